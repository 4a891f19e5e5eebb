/*
 * Loads the finished runs on a worker thread and shows those of one game variant as scrolling
 * rows. The constructor starts the worker on the holder in saved_; UpdateWidget polls it and, once
 * it has stopped, TakeOver drops the runs without time, builds a row for each hero left and sorts
 * by date. Sorting and reversing work on the stored runs of every view, while Relayout puts only
 * those of view_ into the widget list. SetView and Reverse therefore change nothing on screen
 * until Relayout runs.
 */
#include "game/screens/almanac/run_history_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_list.h"

using DskStatisticsHelpers::Find;
using DskStatisticsHelpers::RegisterControls;

VYR_IMPLEMENT_CLASS(DskRunHistoryList, "DskRunHistoryList", &Vyr::NamedFactoryOf<DskRunHistoryList>,
                    &Vyr::DefaultFactoryOf<DskRunHistoryList>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunHistoryList, Vyr::GUIWidget))

DskRunHistoryList::DskRunHistoryList(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = Vyr::AdoptRef(DskStatisticsHelpers::LoadPackageLayout(kLayoutFile));
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(layout_.Get(), "List"));
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(layout_.Get(), "Scroll"));
  spinner_ = Find<Vyr::GUISpriteWidget>(layout_.Get(), "Spinner");
  // The holder must exist before the worker that fills it, and saved_ must not be read for heroes
  // until that worker has stopped.
  saved_ = new DskSavedRuns;
  worker_ = new DskSavedRunsThread(saved_.Get());
  worker_->Start();
  UpdateScrollbarVisibility();
}

// worker_ is still set here only if the list goes before UpdateWidget saw the loading end;
// otherwise it is null and the delete does nothing.
DskRunHistoryList::~DskRunHistoryList() {
  // Joins the worker, which fills the runs held here.
  delete worker_;
  worker_ = nullptr;
}

const std::vector<DskRunHistoryList::Run>& DskRunHistoryList::GetRuns(int32_t view) const {
  static const std::vector<Run> kNone;
  auto it = runs_.find(view);
  return it != runs_.end() ? it->second : kNone;
}

// Files the run under its gameVariant as it stands, so it shows only while view_ holds that same
// value. Run::hero is a bare pointer: the holder in saved_ or the row's own reference has to keep
// the hero alive.
void DskRunHistoryList::AddRun(DskCharacterInstanceBase* hero, DskRunHistoryWidget* row) {
  if (!hero || !row) return;
  runs_[hero->gameVariant].push_back({hero, Vyr::StrongRef<DskRunHistoryWidget>(row)});
}

// Sorts every view, not just the shown one, so a later change of view needs only Relayout. Sorting
// starts afresh from DskRunHistory::Before and so undoes an earlier Reverse.
void DskRunHistoryList::SetSortingFactor(int32_t factor) {
  for (auto& [view, runs] : runs_)
    std::sort(runs.begin(), runs.end(),
              [factor](const Run& a, const Run& b) { return DskRunHistory::Before(factor, a.hero, b.hero); });
  Relayout();
}

void DskRunHistoryList::Reverse() {
  for (auto& [view, runs] : runs_) std::reverse(runs.begin(), runs.end());
}

void DskRunHistoryList::Relayout() {
  DskStatisticsHelpers::ClearList(list_.Get());
  // Each row goes in at the front: the shown order is the stored order reversed.
  for (const Run& run : GetRuns(view_)) list_->InsertObject(run.row.Get());
  // The range is needed only while the rows overflow the list; otherwise the bar is detached.
  if (UpdateScrollbarVisibility()) DskStatisticsHelpers::UpdateScrollRange(scroll_.Get(), list_.Get());
}

bool DskRunHistoryList::UpdateScrollbarVisibility() {
  scrollEnabled_ = DskStatisticsHelpers::UpdateScrollbarVisibility(scroll_.Get(), list_.Get(), layout_.Get());
  return scrollEnabled_;
}

void DskRunHistoryList::TakeOver() {
  if (spinner_) spinner_->DetachFromParents();
  saved_->RemoveUntimed();
  for (DskCharacterInstanceBase* hero : saved_->Heroes()) {
    Vyr::StrongRef<DskRunHistoryWidget> row(new DskRunHistoryWidget("Run history widget", hero->gameVariant));
    row->ImportCharacterRunStats(hero);
    AddRun(hero, row.Get());
  }
  SetSortingFactor(DskRunHistory::DATE);
}

int DskRunHistoryList::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (spinner_) spinner_->SetRotation(spinner_->GetRotation() + static_cast<float>(dt));
  // The worker is deleted and cleared before TakeOver, so the takeover happens once and no thread
  // touches the runs while rows are made.
  if (worker_ && !worker_->IsRunning()) {
    delete worker_;
    worker_ = nullptr;
    TakeOver();
  }
  // With pad scrolling disallowed the pad part is 0, but the mouse wheel and the bar still move
  // the list.
  if (scrollEnabled_)
    DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(),
                                     padScrollAllowed_ ? DskStatisticsHelpers::PadScroll(dt, false) : 0, dt);
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
