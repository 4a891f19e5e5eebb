/*
 * Shows the general statistics screen: one block for all classes together and one per hero class,
 * each prepared for both the standard and the endless view. Construction binds the widgets and
 * starts a worker that loads the saved runs; UpdateWidget polls it and builds the blocks when it
 * is done. From then on the view selector swaps prepared blocks in the list, while the torment
 * selector recomputes the figures of the blocks listed. A non-null worker_ means the runs are
 * still loading and must not be read.
 */
#include "game/screens/almanac/general_statistics_frame.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/screens/almanac/combined_characters_statistics_widget.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/general_statistics_widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskGeneralStatistics;

using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::STANDARD;
using DskStatisticsHelpers::Find;

VYR_CLASS(DskGeneralStatisticsFrame, DskGUIFrame)

void DskGeneralStatisticsFrame::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskGUIFrame::CONTROLS, Vyr::GUIWidget::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls (above paper treatment)", DskGUIFrame::ABOVE_PAPER,
                                               Vyr::GUIWidget::StaticClass()));
}

// The order matters: the layout must be imported before BindWidgets looks for its children, and
// CreatePadMarks needs both torment_ and the variant_ that BindWidgets sets. The blocks do not
// exist yet when the constructor ends.
DskGeneralStatisticsFrame::DskGeneralStatisticsFrame(std::string name) : DskGUIFrame(std::move(name)) {
  if (Vyr::StrongRef<Vyr::File> file(DskGUIHelpers::LoadFrameFile(kFrameFile)); file) ImportLayout(file.Get());
  torment_ = new DskTormentSelectorWidget("Torment selector");
  torment_->SetPosition({560, 90, 0});
  InsertObject(torment_.Get());
  BindWidgets();
  StartThread();
  CreatePadMarks();
  UpdateScrollbarVisibility();
}

void DskGeneralStatisticsFrame::CreatePadMarks() {
  const Vyr::Point3D<float> selector = variant_->GetPosition();
  const Vyr::Point3D<float> frame = GetAbsolutePosition();
  // Turns a button's absolute position into one relative to this frame, since the marks become the
  // frame's children. With the frame at x 100, a button at x 700 and dx -40, the mark lands at
  // 560. A null button counts as the frame's own origin.
  auto relative = [&frame](Vyr::GUIWidget* button, float dx, float dy) {
    const Vyr::Point3D<float> at = button ? button->GetAbsolutePosition() : frame;
    return Vyr::Point3D<float>{at.x - frame.x + dx, at.y - frame.y + dy, 0};
  };
  // UpdateWidget relies on this order: index 0 belongs to the view selector, the others to the
  // torment selector.
  const std::pair<const char*, Vyr::Point3D<float>> marks[3] = {
      {"\\szB", {selector.x - 35, selector.y + 16, selector.z}},
      {"\\szF", relative(torment_->GetDecrease(), -40, 10)},
      {"\\szG", relative(torment_->GetIncrease(), 60, 10)}};
  for (const auto& [glyph, at] : marks) {
    marks_.emplace_back(DskStatisticsHelpers::CreateGamepadMark(glyph, at));
    InsertObject(marks_.back().Get());
  }
}

DskGeneralStatisticsFrame::~DskGeneralStatisticsFrame() {
  // Joins the worker, which fills the runs held here.
  delete worker_;
  worker_ = nullptr;
}

void DskGeneralStatisticsFrame::BindWidgets() {
  close_ = Find<Vyr::GUIWidget>(this, kClosePath);
  if (close_) close_->SetEventId(kCloseId);
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(this, "List"));
  // The list moves from its place in the layout to the group above the paper treatment. list_
  // keeps it alive while it has no parent.
  list_->DetachFromParents();
  InsertObject(list_.Get(), ABOVE_PAPER, 1);
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(this, "Scroll"));
  spinner_ = Find<Vyr::GUISpriteWidget>(this, "Spinner");
  variant_ = DskStatisticsHelpers::CreateViewSelector(this);
}

// Until UpdateWidget clears worker_, OnTormentChanged ignores changes, because the worker is still
// filling runs_.
void DskGeneralStatisticsFrame::StartThread() {
  runs_ = new DskSavedRuns;
  auto* worker = new DskSavedRunsThread(runs_.Get());
  delete worker_;
  worker_ = worker;
  worker_->Start();
}

const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>>& DskGeneralStatisticsFrame::GetBlocks(
    int32_t view) const {
  // Static, so that the returned reference stays valid for a view without blocks, as is the case
  // before FillStatistics has run.
  static const std::vector<Vyr::StrongRef<DskGeneralStatisticsWidget>> kNone;
  auto it = blocks_.find(view);
  return it != blocks_.end() ? it->second : kNone;
}

int DskGeneralStatisticsFrame::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  // Tested before the activation events because here the parameter is a torment level, not a
  // widget id; a level could otherwise be mistaken for kCloseId.
  if (event->kind == &DskTormentEventLevelChanged::kKind)
    return OnTormentChanged(static_cast<Vyr::Event*>(event)->param);
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  switch (static_cast<Vyr::Event*>(event)->param) {
    case kCloseId:
      NotifyBackRequested();
      return 1;
    case DskStatisticsHelpers::kViewSelectorId:
      // Without a selector the standard view is chosen.
      SetView(variant_ && variant_->GetChoice() == DskStatisticsHelpers::kEndlessChoice ? ENDLESS : STANDARD);
      return 0;
    default:
      return 1;
  }
}

void DskGeneralStatisticsFrame::AddClassBlock(int32_t view, DskCharacterClass* heroClass) {
  Vyr::StrongRef<DskGeneralStatisticsWidget> block(new DskGeneralStatisticsWidget("Statistics widget"));
  // LoadLayout has to come first: it creates the title, the portrait and the labels that SetClass
  // and SetValues write to.
  block->LoadLayout(view);
  block->SetClass(heroClass);
  block->SetValues(view_, ComputeStatistics(runs_->Heroes(), -1, view, heroClass));
  if (view == view_) list_->InsertObject(block.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  // blocks_ holds a reference to each block, so those of the view not shown survive outside the
  // list.
  blocks_[view].push_back(block);
}

// Runs once per load. In each view the combined block comes first and the classes follow in the
// manager's order, which SetView repeats when it refills the list. Without a character manager
// only the combined blocks are made.
void DskGeneralStatisticsFrame::FillStatistics() {
  blocks_[STANDARD];
  blocks_[ENDLESS];
  const std::vector<DskCharacterInstanceBase*> heroes = runs_->Heroes();
  for (int32_t view : {STANDARD, ENDLESS}) {
    Vyr::StrongRef<DskGeneralStatisticsWidget> all(new DskCombinedCharactersStatisticsWidget("Statistics widget"));
    all->LoadLayout(view);
    all->SetValues(view, ComputeStatistics(heroes, -1, view, nullptr));
    if (view == STANDARD) list_->InsertObject(all.Get());
    blocks_[view].push_back(all);
    if (DskCharacterManager* manager = DskCharacterManager::Instance())
      for (DskCharacterClass* heroClass : manager->Classes().Members()) AddClassBlock(view, heroClass);
  }
  list_->Arrange();
  // The constructor measured an empty list, so the visibility is worked out again now that the
  // blocks are in and arranged.
  if (UpdateScrollbarVisibility()) DskStatisticsHelpers::UpdateScrollRange(scroll_.Get(), list_.Get());
}

void DskGeneralStatisticsFrame::SetView(int32_t view) {
  if (view == view_) return;
  view_ = view;
  // Emptying the list does not destroy the blocks, as blocks_ still refers to them; a switch
  // therefore needs no new layouts.
  DskStatisticsHelpers::ClearList(list_.Get());
  for (const auto& block : GetBlocks(view)) list_->InsertObject(block.Get(), Vyr::VYR_GROUP_DEFAULT, 1);
  list_->Arrange();
  if (scrollEnabled_) DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(), 0, 0);
  if (view == ENDLESS) {
    // Torment levels filter the standard view only. torment_ keeps the detached selector for the
    // way back.
    torment_->DetachFromParents();
    return;
  }
  torment_->SetSelected(DskTormentSelectorWidget::kAllLevels);
  torment_->UpdateLabel();
  torment_->Refresh();
  if (torment_->GetParentCount() == 0) InsertObject(torment_.Get());
  // The standard blocks may still show the level picked before the endless view was opened, so
  // their figures are recomputed to match the reset selector.
  OnTormentChanged(DskTormentSelectorWidget::kAllLevels);
}

int DskGeneralStatisticsFrame::OnTormentChanged(int32_t torment) {
  if (!runs_ || worker_) return 0;
  const std::vector<DskCharacterInstanceBase*> heroes = runs_->Heroes();
  // Only listed blocks are recomputed. The combined block has no hero class, and that null makes
  // ComputeStatistics take in all classes.
  for (Vyr::Object* child : DskStatisticsHelpers::ListItems(list_.Get()))
    if (auto* block = Vyr::Cast<DskGeneralStatisticsWidget>(child))
      block->SetValues(view_, ComputeStatistics(heroes, torment, STANDARD, block->GetHeroClass()));
  return 0;
}

bool DskGeneralStatisticsFrame::UpdateScrollbarVisibility() {
  scrollEnabled_ = DskStatisticsHelpers::UpdateScrollbarVisibility(scroll_.Get(), list_.Get(), this);
  return scrollEnabled_;
}

int DskGeneralStatisticsFrame::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (spinner_) spinner_->SetRotation(spinner_->GetRotation() + static_cast<float>(dt));
  // The finished worker is deleted and worker_ cleared, so this branch runs once per load and
  // torment changes are accepted from here on.
  if (worker_ && !worker_->IsRunning()) {
    if (spinner_) spinner_->DetachFromParents();
    delete worker_;
    worker_ = nullptr;
    FillStatistics();
  }
  if (scrollEnabled_) {
    // While the selector's list is open the pad contributes no scrolling, so its movement does not
    // also shift the blocks behind it.
    const bool listOpen = variant_ && variant_->GetOpenList();
    DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(),
                                     listOpen ? 0 : DskStatisticsHelpers::PadScroll(dt, false), dt);
  }
  const bool pad = DskStatisticsHelpers::PadActive();
  const bool standard = !variant_ || variant_->GetChoice() != DskStatisticsHelpers::kEndlessChoice;
  // The torment marks are hidden in the endless view, where their selector is detached; the first
  // mark depends only on the pad being active.
  for (size_t i = 0; i < marks_.size(); ++i)
    DskStatisticsHelpers::ShowGamepadMark(marks_[i].Get(), pad && (i == 0 || standard));
  if (close_) DskGamepadHelpers::UpdatePadSprite(close_.Get());
  return DskGUIFrame::UpdateWidget(dt, offset);
}
