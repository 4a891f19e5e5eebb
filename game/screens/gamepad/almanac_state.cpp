/*
 * Turns pad input into almanac navigation, one pass per Update: the buttons are handled first,
 * then the section that is current afterwards decides what the stick does. The open class list and
 * the artifacts share one focus component, whose points are thrown away and rebuilt at each move,
 * so they follow whatever is on screen at that moment. The state holds the almanac weakly and
 * looks up its widgets again on each use, which is why the lookups end in null checks.
 */
#include "game/screens/gamepad/almanac_state.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/almanac_artifacts_widget.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/gui/widget_list.h"

namespace {

using Pad = Vyr::VyrController;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// A card's upgrade view opened from the almanac has the pad while it is open.
bool CardUpgradeOpen() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  return common && common->FindObject(nullptr, DskCardUpgradeFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE);
}

// Copies the members into a vector of its own, so walking the result does not depend on the
// container's list staying unchanged. A null container gives an empty vector, which lets callers
// loop without a check.
std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget* container) {
  if (!container) return {};
  const auto& members = container->Widgets().Members();
  return {members.begin(), members.end()};
}

// The drawer answers event 1 with its button click.
void PlayClick(Vyr::GUIWidget* widget) {
  if (Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::GetCurrent()) {
    int code = Vyr::NOTIFY_PRESSED;
    drawer->NotifyWidget(widget, code, {0, 0, 0}, 0);
  }
}

}  // namespace

// The almanac is kept as a weak reference: this state does not keep the screen alive, and
// IsFinished relies on the reference turning null.
GamepadStateAlmanac::GamepadStateAlmanac(GamepadController* owner, DskAlmanacGUI* almanac)
    : GamepadControllerState(owner), almanacGUI_(almanac) {}

DskAlmanacGUI* GamepadStateAlmanac::GetAlmanac() const { return almanacGUI_.GetAs<DskAlmanacGUI>(); }

void GamepadStateAlmanac::Activate() {
  // The pointer is placed by this state itself, on the focused point, mid-screen or at the origin,
  // so the pad's own cursor speed is set to zero.
  Input().padCursorSpeed = 0;
  LogActivation("GamepadStateAlmanac", true);
}

void GamepadStateAlmanac::Deactivate() { LogActivation("GamepadStateAlmanac", false); }

bool GamepadStateAlmanac::IsFinished() { return GetAlmanac() == nullptr; }

void GamepadStateAlmanac::Update(float dt) {
  // The strong reference keeps the almanac alive to the end of the update, even if a button
  // handled below starts closing it.
  Vyr::StrongRef<DskAlmanacGUI> gui(GetAlmanac());
  if (!gui || !Input().padMode || !Input().activePad) return;
  if (CardUpgradeOpen()) return;
  const Pad& pad = *Input().activePad;
  HandleButtons(pad);
  // Read after HandleButtons, so a shoulder press that changed the section already steers this
  // frame's navigation.
  switch (gui->GetCurrentSection()) {
    case DskAlmanac::CARDS:
      CardsUpdate(dt, pad);
      break;
    case DskAlmanac::ARTIFACTS:
      if (DskScrollableWidgetList* list = GetArtifactsList()) {
        ItemsUpdate(dt, pad);
        // Scrolling comes after the move, so it follows the point that has just been focused.
        ScrollToCurrent(list->GetList(), list->GetScrollbar());
      }
      break;
    case DskAlmanac::COMPLETION:
    case DskAlmanac::COMPANIONS:
    case DskAlmanac::COSMETICS:
      // These sections have no focus points here, so the pointer is parked at the origin on each
      // update.
      SetPointer(0, 0);
      break;
    default:
      break;
  }
}

DskAlmanacCardsWidget* GamepadStateAlmanac::GetCardsWidget() const {
  DskAlmanacGUI* gui = GetAlmanac();
  DskAlmanacFrame* frame = gui ? gui->GetAlmanacFrame() : nullptr;
  return frame ? Vyr::Cast<DskAlmanacCardsWidget>(frame->GetCurrentSectionWidget()) : nullptr;
}

DskScrollableWidgetList* GamepadStateAlmanac::GetArtifactsList() const {
  DskAlmanacGUI* gui = GetAlmanac();
  DskAlmanacFrame* frame = gui ? gui->GetAlmanacFrame() : nullptr;
  return frame ? Vyr::Cast<DskScrollableWidgetList>(frame->GetCurrentSectionWidget()) : nullptr;
}

bool GamepadStateAlmanac::IsChoiceListOpen() const {
  DskAlmanacCardsWidget* cards = GetCardsWidget();
  DskComboWidget* box = cards ? cards->GetClassSelector() : nullptr;
  return box && box->GetOpenList();
}

void GamepadStateAlmanac::CloseChoiceList() {
  // The open check has already proved that both the cards widget and its class box exist, so the
  // chain needs no null checks of its own.
  if (IsChoiceListOpen()) GetCardsWidget()->GetClassSelector()->ToggleList();
}

void GamepadStateAlmanac::HandleButtons(const Pad& controller) {
  Vyr::StrongRef<DskAlmanacGUI> gui(GetAlmanac());
  if (!gui) return;
  GamepadScopedInput input(controller);
  for (const auto& [button, step] :
       {std::pair{Pad::BUTTON_LEFT_SHOULDER, -1}, std::pair{Pad::BUTTON_RIGHT_SHOULDER, 1}}) {
    if (!input.Pressed(button)) continue;
    // Closed while the cards are still the shown content: a hidden list would stay open behind the
    // next section.
    CloseChoiceList();
    // The sections do not wrap round: from section 0 a step left gives -1, and from the last one a
    // step right gives kSectionCount, and both are dropped without a click. The section is read
    // inside the loop, so with both shoulders pressed the second step starts from the result of
    // the first.
    const int32_t section = gui->GetCurrentSection() + step;
    if (section < 0 || section >= DskAlmanac::kSectionCount) continue;
    gui->SelectSection(section);
    PlayClick(gui.Get());
  }
  // With the class list open, B belongs to CardsUpdate, which closes just the list; without this
  // test one press would also close the almanac.
  if (input.Pressed(Pad::BUTTON_B) && !IsChoiceListOpen()) {
    if (DskAlmanacFrame* frame = gui->GetAlmanacFrame()) DskGamepadHelpers::PressWidget(frame->GetCloseButton());
    gui->StartClosing();
  }
}

void GamepadStateAlmanac::CardsUpdate(float dt, const Pad& controller) {
  GamepadScopedInput input(controller);
  Vyr::StrongRef<DskAlmanacCardsWidget> cards(GetCardsWidget());
  if (!cards) return;
  DskComboWidget* box = cards->GetClassSelector();
  // The box is toggled before its state is read, so a list opened by this press is navigated in
  // the same frame.
  if (input.Pressed(Pad::BUTTON_DPAD_LEFT) && box) box->ToggleList();
  const bool open = box && box->GetOpenList();
  if (open) {
    ItemsUpdate(dt, controller);
    if (input.Pressed(Pad::BUTTON_B)) box->ToggleList();
  } else {
    // Inside the card grid, where its own pad input takes over.
    const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
    // Truncated to whole pixels: a design width of 1365 gives 682.5 and so 682.
    SetPointer(std::trunc(static_cast<float>(screen.DesignWidth()) * 0.5f),
               std::trunc(static_cast<float>(screen.DesignHeight()) * 0.5f));
  }
  // Uses the state from before B was handled: in the frame that closes the list the grid's own
  // input is still barred, and it is allowed again on the next update.
  cards->SetGridPadInputAllowed(!open);
}

void GamepadStateAlmanac::ItemsUpdate(float dt, const Pad& controller) {
  // A step is returned just when a move is due; the held flag and the timer are passed in because
  // they must last from frame to frame.
  if (const auto step = RepeatingStickStep(itemsFocus, held, repeatTimer, kRepeatDelay, dt, controller))
    Move(step->first, step->second);
  itemsFocus.MovePointerToCurrent();
}

void GamepadStateAlmanac::Move(float dirX, float dirY) {
  // The old points go first, so widgets that have left the screen cannot be chosen. In sections
  // other than these two nothing is added again.
  itemsFocus.ClearPoints();
  DskAlmanacGUI* gui = GetAlmanac();
  const int32_t section = gui ? gui->GetCurrentSection() : -1;
  if (section == DskAlmanac::CARDS)
    RebuildChoicePoints();
  else if (section == DskAlmanac::ARTIFACTS)
    RebuildArtifactPoints();
  itemsFocus.SetCurrent(itemsFocus.FindNext(dirX, dirY));
  itemsFocus.DrawDebug(dirX, dirY);
}

void GamepadStateAlmanac::RebuildChoicePoints() {
  DskAlmanacCardsWidget* cards = GetCardsWidget();
  DskComboWidget* box = cards ? cards->GetClassSelector() : nullptr;
  DskSelectListWidget* list = box ? box->GetOpenList() : nullptr;
  // The rows are the entries a click picks.
  if (list)
    for (Vyr::GUIWidget* row : Children(list->GetItems())) itemsFocus.AddWidget(row);
  // The first row is taken just when nothing is focused yet; otherwise the next step would lose
  // its starting place.
  if (!itemsFocus.points.empty() && !itemsFocus.current) itemsFocus.FocusFirst();
}

void GamepadStateAlmanac::RebuildArtifactPoints() {
  // The artifacts sit two levels down: the list holds rows, and each row's grid holds the
  // artifacts. List entries of another type fail the cast and are skipped.
  if (DskScrollableWidgetList* artifacts = GetArtifactsList())
    for (Vyr::GUIWidget* item : Children(artifacts->GetList()))
      if (auto* row = Vyr::Cast<DskAlmanacArtifactsWidget>(item))
        for (Vyr::GUIWidget* artifact : Children(row->GetGrid())) itemsFocus.AddWidget(artifact);
  // Hands the last known scroll offset to the focus, so the pointer can allow for the scrolling of
  // the list.
  itemsFocus.SetPointerOffset(0, contentOffset);
  if (!itemsFocus.points.empty() && !itemsFocus.current) itemsFocus.FocusFirst();
}

void GamepadStateAlmanac::ScrollToCurrent(OrvWidgetList* list, Vyr::GUIScrollbar* scrollbar) {
  // An empty result leaves the stored offset as it was; a new one reaches the focus at the next
  // rebuild of the artifact points.
  if (std::optional<float> offset = ScrollToFocus(itemsFocus, scrollbar, list, 1.0f, GamepadScrollFollow::SHOWN))
    contentOffset = *offset;
}
