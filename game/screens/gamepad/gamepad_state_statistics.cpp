/*
 * Lets a controller work the statistics screens by putting the mouse pointer on widgets and by
 * toggling, pressing or scrolling them directly. While pad mode is on, Update finds a focus for
 * the frame on show if it has none that still fits, then passes the active pad to it. The
 * choice-box focuses turn the rows of an open list into points, step between them with the stick
 * and keep the pointer on the current one. The run-details focus instead keeps an area and a
 * selection of its own. Focuses refer to their frame weakly, so its disappearance is what triggers
 * a new choice.
 */
#include "game/screens/gamepad/gamepad_state_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/background_gui.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/select_list_widget.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/app/app.h"
#include "launcher/gui/widget_list.h"

using DskGamepadHelpers::FindChildOf;

namespace {

using Pad = Vyr::VyrController;

// The torment selector steps its level down on activation 10 and up on 20.
constexpr int32_t kTormentDownId = 10, kTormentUpId = 20;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

void PointerToScreenCentre() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  SetPointer(static_cast<float>(screen.DesignWidth()) * 0.5f, static_cast<float>(screen.DesignHeight()) * 0.5f);
}

// `extraY` corrects for scrolling: the card list passes its content offset. A widget of 100 by 40
// at (200, 300) with an extraY of -50 puts the pointer at (250, 270).
void PointerToCentre(Vyr::GUIWidget* widget, float extraY = 0) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  SetPointer(at.x + size.x * 0.5f, at.y + extraY + size.y * 0.5f);
}

// A missing box counts as closed, so callers may pass the result of a getter unchecked.
bool IsOpen(DskComboWidget* combo) { return combo && combo->GetOpenList(); }

// The test is needed because ToggleList works both ways: on a closed box it would open the list.
void CloseList(DskComboWidget* combo) {
  if (IsOpen(combo)) combo->ToggleList();
}

void LogFocusChange(const char* what, const char* className) { Vyr::Log(4, "%s: %s", what, className); }

// Returns a copy of the member pointers, so a loop over it is not disturbed if the container
// changes. No container gives an empty vector.
std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget* container) {
  if (!container) return {};
  const auto& members = container->Widgets().Members();
  return {members.begin(), members.end()};
}

}  // namespace

// Fractions are cut toward zero: 250.9 becomes 250 and -3.7 becomes -3.
void SetPointer(float x, float y) {
  Vyr::InputState& input = Input();
  input.cursorX = static_cast<int32_t>(std::trunc(x));
  input.cursorY = static_cast<int32_t>(std::trunc(y));
}

void ResetPointer() { SetPointer(0, 0); }

// ---- the choice boxes' walk

void GamepadStateStatisticsChoiceFocus::ItemsUpdate(float dt, const Pad& controller) {
  if (const auto step = RepeatingStickStep(points, held, repeatTimer, kRepeatDelay, dt, controller))
    Move(step->first, step->second);
  // Done on every call, not just after a step, so the pointer stays with the current entry between
  // pushes.
  points.MovePointerToCurrent();
}

// The points are collected again at each step because a list may have opened, closed or changed
// since the last one. This must come before FindNext, which searches them.
void GamepadStateStatisticsChoiceFocus::Move(float dirX, float dirY) {
  RebuildPoints();
  points.SetCurrent(points.FindNext(dirX, dirY));
  points.DrawDebug(dirX, dirY);
}

void GamepadStateStatisticsChoiceFocus::AddListButtons(DskComboWidget* combo) {
  DskSelectListWidget* list = combo ? combo->GetOpenList() : nullptr;
  if (!list) return;
  // The rows are the entries a click picks.
  for (Vyr::GUIWidget* row : Children(list->GetItems())) points.AddWidget(row);
}

// ---- general statistics

GamepadStateStatisticsGeneral::GamepadStateStatisticsGeneral(DskGeneralStatisticsFrame* shown) : frame(shown) {}

DskGeneralStatisticsFrame* GamepadStateStatisticsGeneral::GetFrame() const {
  return frame.GetAs<DskGeneralStatisticsFrame>();
}
bool GamepadStateStatisticsGeneral::HasFrame() const { return GetFrame() != nullptr; }
void GamepadStateStatisticsGeneral::Enter() { LogFocusChange("Enter", "GamepadStateStatisticsGeneral"); }
void GamepadStateStatisticsGeneral::Leave() { LogFocusChange("Leave", "GamepadStateStatisticsGeneral"); }

// The first entry is taken only when none is current, so a rebuild in the middle of a walk keeps
// its place.
void GamepadStateStatisticsGeneral::RebuildPoints() {
  points.ClearPoints();
  if (DskGeneralStatisticsFrame* shown = GetFrame()) AddListButtons(shown->GetViewSelector());
  if (!points.points.empty() && !points.current) points.FocusFirst();
}

void GamepadStateStatisticsGeneral::HandleInput(const Pad& controller, float dt) {
  // The strong reference keeps the frame alive for the whole call, including NotifyBackRequested
  // after the close button has been pressed.
  Vyr::StrongRef<DskGeneralStatisticsFrame> shown(GetFrame());
  if (!shown) return;
  GamepadScopedInput input(controller);
  DskComboWidget* variant = shown->GetViewSelector();
  if (input.Pressed(Pad::BUTTON_DPAD_LEFT) && variant) variant->ToggleList();
  if (IsOpen(variant)) {
    ItemsUpdate(dt, controller);
    if (input.Pressed(Pad::BUTTON_B)) CloseList(variant);
  } else {
    // Repeated each frame while the list is closed, so the pointer does not linger where the last
    // row was.
    PointerToScreenCentre();
  }
  // The step is sent to the selector as an event, without moving the pointer: id 10 for the left
  // shoulder, 20 for the right. Either button also closes the view list.
  for (const auto& [button, id] : {std::pair{Pad::BUTTON_LEFT_SHOULDER, kTormentDownId},
                                   std::pair{Pad::BUTTON_RIGHT_SHOULDER, kTormentUpId}}) {
    if (!input.Pressed(button)) continue;
    if (DskTormentSelectorWidget* torment = shown->GetTormentSelector()) {
      Vyr::Event step(&Vyr::GUIEventActivated, id, nullptr);
      torment->ProcessEvent(&step);
    }
    CloseList(variant);
  }
  // A list closed above still counts as open until its next update. One press of B therefore
  // closes the list and it takes a second one to leave the screen.
  if (input.Pressed(Pad::BUTTON_B) && !IsOpen(variant)) {
    DskGamepadHelpers::PressWidget(shown->GetCloseButton());
    shown->NotifyBackRequested();
  }
}

// ---- leaderboards

GamepadStateStatisticsLeaderboards::GamepadStateStatisticsLeaderboards(DskLeaderboardsFrame* shown) : frame(shown) {}

DskLeaderboardsFrame* GamepadStateStatisticsLeaderboards::GetFrame() const {
  return frame.GetAs<DskLeaderboardsFrame>();
}
bool GamepadStateStatisticsLeaderboards::HasFrame() const { return GetFrame() != nullptr; }
void GamepadStateStatisticsLeaderboards::Enter() { LogFocusChange("Enter", "GamepadStateStatisticsLeaderboards"); }
void GamepadStateStatisticsLeaderboards::Leave() { LogFocusChange("Leave", "GamepadStateStatisticsLeaderboards"); }

void GamepadStateStatisticsLeaderboards::RebuildPoints() {
  points.ClearPoints();
  // The first open box in this order supplies all the points, so the rows of two lists never mix
  // in one walk.
  if (DskLeaderboardsFrame* shown = GetFrame())
    for (auto combo : {DskLeaderboardsFrame::CLASS_COMBO, DskLeaderboardsFrame::BOARD_COMBO,
                       DskLeaderboardsFrame::MODE_COMBO, DskLeaderboardsFrame::RANGE_COMBO})
      if (IsOpen(shown->GetCombo(combo))) {
        AddListButtons(shown->GetCombo(combo));
        break;
      }
  if (!points.points.empty() && !points.current) points.FocusFirst();
  // The pointer rests at the centre while no list is open. With an entry current it stays put: the
  // search for the next entry starts from the pointer, and the walk puts it on the entry found.
  if (!points.current) PointerToScreenCentre();
}

void GamepadStateStatisticsLeaderboards::HandleInput(const Pad& controller, float dt) {
  Vyr::StrongRef<DskLeaderboardsFrame> shown(GetFrame());
  if (!shown) return;
  GamepadScopedInput input(controller);
  using Frame = DskLeaderboardsFrame;
  const std::pair<int, Frame::Combo> boxes[] = {{Pad::BUTTON_DPAD_LEFT, Frame::BOARD_COMBO},
                                                {Pad::BUTTON_DPAD_UP, Frame::MODE_COMBO},
                                                {Pad::BUTTON_DPAD_RIGHT, Frame::CLASS_COMBO},
                                                {Pad::BUTTON_DPAD_DOWN, Frame::RANGE_COMBO}};
  // The pressed box is toggled and the other three are closed. With the mode list open, left opens
  // the board list and closes the mode list; left again closes the board list.
  for (const auto& [button, combo] : boxes) {
    if (!input.Pressed(button)) continue;
    if (DskComboWidget* box = shown->GetCombo(combo)) box->ToggleList();
    for (const auto& [other, otherCombo] : boxes)
      if (otherCombo != combo) CloseList(shown->GetCombo(otherCombo));
  }
  if (input.Pressed(Pad::BUTTON_B)) {
    for (auto combo : {Frame::CLASS_COMBO, Frame::BOARD_COMBO, Frame::MODE_COMBO, Frame::RANGE_COMBO})
      CloseList(shown->GetCombo(combo));
    // A list closed just now stays until its next update, so this press does not also leave.
    if (!shown->IsAnyComboOpen()) {
      DskGamepadHelpers::PressWidget(shown->GetCloseButton());
      shown->NotifyBackRequested();
    }
  }
  // Runs even with every list closed. A stick step then rebuilds an empty set of points, and
  // RebuildPoints centres the pointer if nothing is current.
  ItemsUpdate(dt, controller);
}

// ---- run history

GamepadStateStatisticsRunHistory::GamepadStateStatisticsRunHistory(DskRunHistoryFrame* shown) : frame(shown) {}

DskRunHistoryFrame* GamepadStateStatisticsRunHistory::GetFrame() const { return frame.GetAs<DskRunHistoryFrame>(); }
// Turning false when details open makes Update choose again, and ChooseFocus looks for details
// first. Once they close, the history gets a new focus object, which starts without a current row
// and with a content offset of 0.
bool GamepadStateStatisticsRunHistory::HasFrame() const {
  return GetFrame() && !FindChildOf<DskRunDetailsFrame>(OrvApp::Instance());
}
void GamepadStateStatisticsRunHistory::Enter() { LogFocusChange("Enter", "GamepadStateStatisticsRunHistory"); }
void GamepadStateStatisticsRunHistory::Leave() { LogFocusChange("Leave", "GamepadStateStatisticsRunHistory"); }

// The points come from one of two sets: the entries of the view list while it is open, otherwise
// the details button of each run. Children of the row list that are not run widgets are skipped.
void GamepadStateStatisticsRunHistory::RebuildPoints() {
  points.ClearPoints();
  if (DskRunHistoryFrame* shown = GetFrame()) {
    if (IsOpen(shown->GetViewSelector())) {
      AddListButtons(shown->GetViewSelector());
    } else if (DskRunHistoryList* runs = shown->GetList()) {
      for (Vyr::GUIWidget* child : Children(runs->GetRowList()))
        if (auto* row = Vyr::Cast<DskRunHistoryWidget>(child)) points.AddWidget(row->GetDetailsButton());
    }
  }
  // Passes on the offset last stored by ScrollToCurrent, so that the pointer allows for the
  // scrolled rows.
  points.SetPointerOffset(0, contentOffset);
  if (!points.points.empty() && !points.current) points.FocusFirst();
}

// When ScrollToFocus returns no value, the last offset stays in force.
void GamepadStateStatisticsRunHistory::ScrollToCurrent() {
  DskRunHistoryFrame* shown = GetFrame();
  DskRunHistoryList* runs = shown ? shown->GetList() : nullptr;
  OrvWidgetList* list = runs ? runs->GetRowList() : nullptr;
  Vyr::GUIScrollbar* bar = runs ? runs->GetScrollbar() : nullptr;
  // With the view list open the points are its entries, and following them would scroll the runs
  // instead.
  if (!shown || IsOpen(shown->GetViewSelector())) return;
  // A row scrolls once one more row past its edge would leave the list.
  if (std::optional<float> offset = ScrollToFocus(points, bar, list, 1.5f, GamepadScrollFollow::SETTLED))
    contentOffset = *offset;
}

void GamepadStateStatisticsRunHistory::HandleInput(const Pad& controller, float dt) {
  Vyr::StrongRef<DskRunHistoryFrame> shown(GetFrame());
  if (!shown) return;
  GamepadScopedInput input(controller);
  DskComboWidget* variant = shown->GetViewSelector();
  if (input.Pressed(Pad::BUTTON_DPAD_LEFT)) {
    if (variant) variant->ToggleList();
    // Toggling swaps the set of points between entries and runs, so the old current one is
    // dropped. The next rebuild then starts at the first point of the new set.
    points.current.reset();
    ResetPointer();
  }
  ItemsUpdate(dt, controller);
  // Must follow ItemsUpdate, since it scrolls to the entry that the step has just made current.
  ScrollToCurrent();
  const bool back = input.Pressed(Pad::BUTTON_B);
  if (back) {
    CloseList(variant);
    ResetPointer();
  }
  // The shoulders move the pad focus along the sort buttons, and Y acts on the button that has it.
  if (input.Pressed(Pad::BUTTON_LEFT_SHOULDER)) {
    shown->MovePadFocusLeft();
    CloseList(variant);
  }
  if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER)) {
    shown->MovePadFocusRight();
    CloseList(variant);
  }
  if (input.Pressed(Pad::BUTTON_Y)) {
    // A press on the focused sort button: the active one reverses its order.
    if (DskRunSortButton* sort = shown->GetPadFocusedSortButton()) shown->ProcessSortEvent(sort);
    CloseList(variant);
  }
  // Leaves only if no list was open when B was pressed: one closed a few lines up still reads as
  // open in this frame.
  if (back && input.Pressed(Pad::BUTTON_B) && !IsOpen(variant)) {
    DskGamepadHelpers::PressWidget(shown->GetCloseButton());
    shown->NotifyBackRequested();
  }
}

// ---- run details

GamepadStateStatisticsRunDetails::GamepadStateStatisticsRunDetails(DskRunDetailsFrame* shown) : frame(shown) {}

DskRunDetailsFrame* GamepadStateStatisticsRunDetails::GetFrame() const { return frame.GetAs<DskRunDetailsFrame>(); }
bool GamepadStateStatisticsRunDetails::HasFrame() const { return GetFrame() != nullptr; }

void GamepadStateStatisticsRunDetails::Enter() {
  LogFocusChange("Enter", "GamepadStateStatisticsRunDetails");
  // The stick steps between widgets here and the focus places the pointer itself, so the pad's own
  // cursor speed is set to zero.
  Input().padCursorSpeed = 0;
  // A new focus already starts in AREA_BUTTON, so this returns at once; the next HandleInput puts
  // the pointer on the close button.
  SetArea(AREA_BUTTON);
}

void GamepadStateStatisticsRunDetails::Leave() { LogFocusChange("Leave", "GamepadStateStatisticsRunDetails"); }

void GamepadStateStatisticsRunDetails::SetArea(int value) {
  // Besides saving work, this keeps a repeated request for the cards from clearing and reselecting
  // the focused card.
  if (value == area) return;
  DskRunDetailsFrame* shown = GetFrame();
  DskCardList* cards = shown ? shown->GetCardList() : nullptr;
  // Must run before `area` is overwritten, as it depends on the area being left.
  if (area == AREA_CARDS && cards) {
    rememberedCard = cards->GetFocusedItem();
    cards->SetFocusedItem(nullptr);
  }
  area = value;
  // Indexed by the Area values, so the names must keep the order of the enum.
  static const char* const kNames[] = {"Artifacts", "Cards", "Button"};
  if (area >= AREA_ARTIFACTS && area <= AREA_BUTTON) Vyr::Log(4, "Focus: %s", kNames[area]);
  // On a first visit no card is remembered. CardsInput then selects one itself as soon as it finds
  // none focused and no step up, down or left to handle.
  if (area == AREA_CARDS && cards && cards->SetFocusedItem(rememberedCard.GetAs<Vyr::GUIWidget>()) &&
      cards->GetFocusedItem())
    cards->ScrollToFocused();
}

void GamepadStateStatisticsRunDetails::HandleInput(const Pad& controller, float dt) {
  Vyr::StrongRef<DskRunDetailsFrame> shown(GetFrame());
  if (!shown) return;
  // 0 is no direction, 1 left, 2 up, 3 right and 4 down.
  int d = GetStickDpadDirection(controller);
  if (d == 0) {
    repeatTimer = 0;
    lastDirection = 0;
  } else if (d != lastDirection) {
    lastDirection = d;
    repeatTimer = kRepeatDelay;
  } else {
    // Holding a direction repeats it; in between, `d` is cleared so the areas see no step. At 0.06
    // s a frame the timer runs 0.15, 0.09, 0.03, -0.03, so the third frame after the first step
    // moves again. The timer restarts at the full delay and the overrun is dropped.
    repeatTimer -= dt;
    if (repeatTimer <= 0)
      repeatTimer = kRepeatDelay;
    else
      d = 0;
  }
  // Called with `d` at 0 too, because each area also places the pointer. After a change of area
  // the new one takes the pointer on the next call.
  switch (area) {
    case AREA_ARTIFACTS:
      MoveInArtifacts(d);
      break;
    case AREA_CARDS:
      CardsInput(d);
      break;
    case AREA_BUTTON:
      if (Vyr::GUIButton* close = shown->GetCloseButton()) PointerToCentre(close);
      if (d == 2) SetArea(AREA_CARDS);
      if (d == 1) SetArea(AREA_ARTIFACTS);
      break;
    default:
      break;
  }
}

// Uses the frame unchecked, so it may be called only from HandleInput, which holds it. Down past
// the last card goes to the close button, while up on the first card stays in the list.
void GamepadStateStatisticsRunDetails::CardsInput(int d) {
  DskCardList* cards = GetFrame()->GetCardList();
  if (!cards) return;
  if (d == 4) {
    if (!cards->SelectNext()) SetArea(AREA_BUTTON);
  } else if (d == 2) {
    cards->SelectPrevious();
  } else if (d == 1) {
    SetArea(AREA_ARTIFACTS);
  } else if (!cards->GetFocusedItem()) {
    cards->SelectNext();
  }
  // A step above may have left the cards; the pointer is then no longer this area's to place.
  if (area != AREA_CARDS) return;
  if (DskCardListItemWidget* card = cards->GetFocusedItem()) {
    OrvWidgetList* list = cards->GetList();
    PointerToCentre(card, list ? list->GetContentOffset() : 0);
  }
}

// With 10 artifacts in 4 columns, right from index 3 goes to the cards, as index 4 lies on the
// next row. Down from 5 selects 9, but from 6 it goes to the button because 10 - 6 is not more
// than 4. Up from the top row goes to the cards, and left in the first column does nothing. With
// nothing selected, right, up and down still leave, so an empty grid is no trap.
void GamepadStateStatisticsRunDetails::MoveInArtifacts(int d) {
  DskArtifactGrid* grid = GetFrame()->GetArtifactGrid();
  const std::vector<Vyr::GUIWidget*> items = Children(grid);
  const auto count = static_cast<std::ptrdiff_t>(items.size());
  const auto found = std::find(items.begin(), items.end(), selectedArtifact.GetAs<Vyr::GUIWidget>());
  // The selected artifact may have been destroyed or removed from the grid; either way it counts
  // as no selection.
  const bool hasSelected = selectedArtifact.Get() && found != items.end();
  const std::ptrdiff_t i = hasSelected ? found - items.begin() : -1;
  // At least 1, because with 0 a step down would select the same artifact again and never reach
  // the button.
  const std::ptrdiff_t columns = grid ? std::max<std::ptrdiff_t>(1, grid->GetColumnCount()) : 1;
  // Reads items[i], so it may be called only after `hasSelected` has been tested; `i` is -1
  // otherwise.
  auto sameRow = [&](std::ptrdiff_t j) {
    return j >= 0 && j < count && items[j]->GetPosition().y == items[i]->GetPosition().y;
  };
  switch (d) {
    case 3:
      if (hasSelected && sameRow(i + 1))
        selectedArtifact = items[i + 1];
      else
        SetArea(AREA_CARDS);
      break;
    case 1:
      if (hasSelected && sameRow(i - 1)) selectedArtifact = items[i - 1];
      break;
    case 4:
      if (hasSelected && count - i > columns)
        selectedArtifact = items[i + columns];
      else
        SetArea(AREA_BUTTON);
      break;
    case 2:
      if (hasSelected && i >= columns)
        selectedArtifact = items[i - columns];
      else
        SetArea(AREA_CARDS);
      break;
    default:
      break;
  }
  auto* selected = selectedArtifact.GetAs<Vyr::GUIWidget>();
  // Falls back to the first artifact on the first visit or when the selected one has gone. An
  // empty grid leaves the selection null and the pointer where it is.
  if (!selected || std::find(items.begin(), items.end(), selected) == items.end()) {
    selectedArtifact = items.empty() ? nullptr : items.front();
    selected = selectedArtifact.GetAs<Vyr::GUIWidget>();
  }
  if (selected) PointerToCentre(selected);
}

// ---- the state

GamepadStateStatistics::~GamepadStateStatistics() = default;

void GamepadStateStatistics::Activate() {
  ChooseFocus();
  LogActivation("GamepadStateStatistics", true);
}

void GamepadStateStatistics::Deactivate() {
  DropFocus();
  LogActivation("GamepadStateStatistics", false);
}

// Leave runs while the focus still exists. Without a focus this does nothing, so it may be called
// repeatedly.
void GamepadStateStatistics::DropFocus() {
  if (!focus) return;
  focus->Leave();
  focus.reset();
}

// A focus that still has its frame is kept, and with it the walk's position and timers. Without
// one, the search is repeated at each update until a frame appears. Leaving pad mode calls
// ChooseFocus just to drop the focus.
void GamepadStateStatistics::Update(float dt) {
  if (Input().padMode) {
    if (!focus || !focus->HasFrame()) ChooseFocus();
  } else if (focus) {
    ChooseFocus();
  }
  if (Vyr::VyrController* pad = Input().activePad)
    if (focus) focus->HandleInput(*pad, dt);
}

void GamepadStateStatistics::ChooseFocus() {
  if (!Input().padMode) {
    DropFocus();
    return;
  }
  // Details are looked for first because they open over the frame the background still shows.
  Vyr::Object* shown = FindChildOf<DskRunDetailsFrame>(OrvApp::Instance());
  if (!shown) {
    DskBackgroundGUI* background = FindChildOf<DskBackgroundGUI>(OrvApp::Instance());
    shown = background ? background->GetCurrentFrame() : nullptr;
  }
  if (!shown) {
    DropFocus();
    return;
  }
  // The new focus is built before the old one is touched: a frame of any other type returns below
  // and leaves the present focus in place.
  std::unique_ptr<GamepadStateStatisticsFocus> next;
  if (auto* general = Vyr::Cast<DskGeneralStatisticsFrame>(shown))
    next = std::make_unique<GamepadStateStatisticsGeneral>(general);
  else if (auto* history = Vyr::Cast<DskRunHistoryFrame>(shown))
    next = std::make_unique<GamepadStateStatisticsRunHistory>(history);
  else if (auto* details = Vyr::Cast<DskRunDetailsFrame>(shown))
    next = std::make_unique<GamepadStateStatisticsRunDetails>(details);
  else if (auto* boards = Vyr::Cast<DskLeaderboardsFrame>(shown))
    next = std::make_unique<GamepadStateStatisticsLeaderboards>(boards);
  else
    return;
  if (focus) focus->Leave();
  // Holds the old focus until the function ends, so it is destroyed only after the new one has
  // been entered.
  std::unique_ptr<GamepadStateStatisticsFocus> old = std::move(focus);
  focus = std::move(next);
  focus->Enter();
}
