/*
 * Turns the event log of a run into a column of rows, one for each finished battle. The
 * constructor takes its parts from the layout file; Fill then collects the battles and the outcome
 * from the log, builds the rows, colours the last one and decides whether the list needs its
 * scrollbar. That decision is kept in scrollEnabled_, which UpdateWidget reads to drive or skip
 * the scrolling.
 */
#include "game/screens/almanac/floor_list.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/close_run_event.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/run_map.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskFloorListShared;

namespace DskFloorListShared {

// Handed to the class registration of both the list and its rows, so a change here affects the
// two.
void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskFloorListShared

// DskFloorList

VYR_IMPLEMENT_CLASS(DskFloorList, "DskFloorList", &Vyr::NamedFactoryOf<DskFloorList>,
                    &Vyr::DefaultFactoryOf<DskFloorList>, nullptr, &RegisterControls,
                    VYR_BASE(DskFloorList, Vyr::GUIWidget))

DskFloorList::DskFloorList(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = Vyr::AdoptRef(DskStatisticsHelpers::LoadPackageLayout(kLayoutFile));
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
  history_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), "FloorHistory"));
  list_ = Vyr::AdoptRef(GetWidgetOrCreateList(history_.Get(), "list"));
  scroll_ = Vyr::AdoptRef(GetWidgetOrCreateScrollbar(history_.Get(), "scroll"));
}

DskFloorList::~DskFloorList() = default;

void DskFloorList::Fill(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  // battles below holds raw pointers taken from this list, so the local list has to last until the
  // rows are built.
  const DskRunEventList events = hero->GetEventLog();
  std::vector<DskBattleFinishedEvent*> battles;
  bool retired = false, closed = false;
  for (const auto& event : events) {
    if (auto* battle = Vyr::Cast<DskBattleFinishedEvent>(event.Get())) battles.push_back(battle);
    if (auto* close = Vyr::Cast<DskCloseRunEvent>(event.Get())) {
      // With several close events the last one in the log decides.
      retired = close->outcome == DskCloseRunEvent::RETIRE;
      closed = true;
    }
  }
  const bool won = closed && DskGUIHelpers::RunWasVictorius(hero);
  for (size_t i = 0; i < battles.size(); ++i) {
    Vyr::StrongRef<DskFloorWidget> row(new DskFloorWidget("Floor widget"));
    // The floor goes in first, because FillFromEvent logs an error and gives up while it is below
    // 1.
    row->SetFloor(battles[i]->floor);
    row->FillFromEvent(*battles[i], hero);
    // Coloured after FillFromEvent, so the outcome replaces an early boss colour on that row. A
    // retired run keeps the colour it has; one without a close event gets the lost colour.
    if (i + 1 == battles.size() && !retired)
      row->GetGroupColour()->SetColor(Vyr::Color(won ? DskFloorWidget::kWonColour : DskFloorWidget::kLostColour));
    list_->InsertObject(row.Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  // 12 battles go without a scrollbar, 13 keep it. scroll_ still owns the detached widget, so a
  // later Fill can insert it again.
  if (battles.size() < kScrollRows) {
    scroll_->DetachFromParents();
    scrollEnabled_ = false;
    return;
  }
  if (scroll_->GetParentCount() == 0) history_->InsertObject(scroll_.Get());
  scrollEnabled_ = true;
  DskStatisticsHelpers::UpdateScrollRange(scroll_.Get(), list_.Get());
}

int DskFloorList::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (scrollEnabled_) {
    const bool pad = Vyr::Root::Get()->GetInputState().padMode != 0;
    DskStatisticsHelpers::ScrollList(scroll_.Get(), list_.Get(), pad ? DskStatisticsHelpers::PadScroll(dt, true) : 0,
                                     dt);
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
