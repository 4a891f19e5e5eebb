/*
 * Drives hero creation by passing one focus between three areas: the class grid, the outfit list
 * and the floating widgets around them. The grid and the list are themselves points of the
 * floating area, so landing on one of them hands the focus over at the start of the next Update.
 * Running off an edge makes that same point the floating area's current one again and lets the
 * floating input carry out the move in the same frame. Each area has its own held flag, which
 * limits a push of the stick to one move, and the order of steps in Update is what makes these
 * handovers work.
 */
#include "game/screens/gamepad/character_create_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/characters/outfit_list.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/gamepad/gui_areas.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/app/app.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

namespace {

using Pad = Vyr::VyrController;
using Dir = CardGridGamepadInput::Direction;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// The pointer on the middle of the widget as drawn: `contentOffset` is the scrolling that the
// widget's container adds when it draws it.
void PointerTo(Vyr::GUIWidget* widget, float contentOffset) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  Input().cursorX = static_cast<int32_t>(std::trunc(at.x + size.x * 0.5f));
  // The middle and the scroll offset are truncated separately, so the sum can differ by a pixel
  // from truncating once: 200.6 and 0.6 give 200 + 0 = 200, not 201.
  Input().cursorY =
      static_cast<int32_t>(std::trunc(at.y + size.y * 0.5f)) + static_cast<int32_t>(std::trunc(contentOffset));
}

// The first of the items that is selected gets the highlight, every other item loses it: a highlight
// left on an outfit that was not chosen would make two.
template <class Item, class IsSelected, class SetHighlight>
void HighlightSelected(const std::vector<Item*>& items, IsSelected isSelected, SetHighlight setHighlight) {
  bool found = false;
  for (Item* item : items) {
    // Just the first selected item counts: if the second and third of four are selected, the
    // second is highlighted and the other three are cleared. With nothing selected, all of them
    // lose the highlight.
    const bool first = !found && isSelected(item);
    setHighlight(item, first);
    found = found || first;
  }
}

}  // namespace

// ---- class grid

DskSelectClassFrameGrid* GamepadClassGridNavigator::GetGrid() const { return grid.GetAs<DskSelectClassFrameGrid>(); }

void GamepadClassGridNavigator::SetActive(bool value, DskSelectClassFrameGrid* target) {
  if (value == active || target == grid.Get()) return;
  active = value;
  grid = target;
  // Leaving passes null and ends here. The highlight on the grid is not touched, which is how it
  // is still found when the focus comes back.
  if (!target) return;
  // A kept highlight needs no pointer move here, since HandleInput places the pointer while the
  // grid is active.
  if (target->GetHighlightedButton()) return;
  HighlightSelected(
      target->GetButtons(), [](DskCharacterClassButton* b) { return b->IsSelected(); },
      [](DskCharacterClassButton* b, bool on) { b->SetGamepadHighlighted(on); });
  // Without a selected class there is still no highlight, and the pointer stays where it is.
  if (target->GetHighlightedButton()) PointerToHighlighted();
}

bool GamepadClassGridNavigator::HandleInput(const Vyr::VyrController& controller) {
  DskSelectClassFrameGrid* target = GetGrid();
  // True means that the focus need not leave the grid, so an inactive navigator also answers true;
  // Update relies on this to go on to the outfit list.
  if (!active || !target) return true;
  const int direction = GetStickDpadDirection(controller);
  if (direction == Dir::NONE) {
    held = false;
    PointerToHighlighted();
    return true;
  }
  if (held) {
    PointerToHighlighted();
    return true;
  }
  // Set before the edges are tested, so a push against an edge is used up as well. It also stays
  // set after the focus has left, so on the way back the stick must be centred before the
  // highlight moves.
  held = true;
  const int columns = target->GetColumnCount();
  switch (direction) {
    case Dir::LEFT:
      // The left edge keeps the focus: the grid is the screen's left-most control.
      if (IsAtEdge(Dir::LEFT)) return true;
      target->MoveClassHighlight(-1);
      break;
    case Dir::UP:
      if (IsAtEdge(Dir::UP)) return false;
      // Buttons lie row by row, so one row up or down is a step of a whole column count: with 4
      // columns, up from index 6 leads to index 2.
      target->MoveClassHighlight(-columns);
      break;
    case Dir::RIGHT:
      if (IsAtEdge(Dir::RIGHT)) return false;
      target->MoveClassHighlight(1);
      break;
    case Dir::DOWN:
      if (IsAtEdge(Dir::DOWN)) return false;
      target->MoveClassHighlight(columns);
      break;
    default:
      break;
  }
  PointerToHighlighted();
  return true;
}

bool GamepadClassGridNavigator::IsAtEdge(int32_t direction) {
  DskSelectClassFrameGrid* target = GetGrid();
  DskCharacterClassButton* highlighted = target ? target->GetHighlightedButton() : nullptr;
  if (!highlighted) return false;
  const std::vector<DskCharacterClassButton*> buttons = target->GetButtons();
  const auto at = std::find(buttons.begin(), buttons.end(), highlighted);
  if (at == buttons.end()) return false;
  // i counts from 0 and n from 1. With 3 columns and 3 full rows, index 2 has n = 3: it is on the
  // upper edge (3 <= 3) and the right edge (3 % 3 == 0), but not on the left one (2 % 3 != 0).
  const int i = static_cast<int>(at - buttons.begin()), n = i + 1;
  const int columns = target->GetColumnCount(), rows = target->GetRowCount();
  const bool first = i == 0, last = n == static_cast<int>(buttons.size());
  switch (direction) {
    case Dir::LEFT:
      return i % columns == 0 || first;
    case Dir::UP:
      return n <= columns;
    case Dir::RIGHT:
      return (n > 1 && n % columns == 0) || last;
    case Dir::DOWN:
      // True for places in the last row: with 3 columns and 3 rows, n must be above 6, so the
      // seventh button is the first that counts.
      return n > columns * (rows - 1);
    default:
      return false;
  }
}

void GamepadClassGridNavigator::PointerToHighlighted() {
  DskSelectClassFrameGrid* target = GetGrid();
  DskCharacterClassButton* highlighted = target ? target->GetHighlightedButton() : nullptr;
  if (!highlighted) return;
  OrvWidgetGrid* inner = target->GetGrid();
  // The inner grid scrolls its contents when drawing, so its vertical offset is added to the
  // button's position; without an inner grid the offset is zero.
  PointerTo(highlighted, inner ? inner->GetContentOffset().y : 0.0f);
}

// ---- outfit list

DskOutfitList* GamepadOutfitListNavigator::GetList() const { return list.GetAs<DskOutfitList>(); }

void GamepadOutfitListNavigator::SetActive(bool value, DskOutfitList* target) {
  if (value == active || target == list.Get()) return;
  active = value;
  list = target;
  if (!target) return;
  // There is no early return for an existing highlight as in the class grid: it is set again from
  // the selection on each entry, so a highlight moved without choosing is not kept.
  HighlightSelected(
      target->GetItems(), [](DskOutfitListItem* item) { return item->selected; },
      [](DskOutfitListItem* item, bool on) { item->gamepadHighlighted = on; });
  PointerToHighlighted();
}

bool GamepadOutfitListNavigator::IsAtEdge(int32_t direction) {
  DskOutfitList* target = GetList();
  DskOutfitListItem* highlighted = target ? target->GetHighlightedItem() : nullptr;
  if (!highlighted) return false;
  const std::vector<DskOutfitListItem*> items = target->GetItems();
  if (items.empty()) return false;
  // With a single item both comparisons hold, so up and down each leave the list.
  if (direction == Dir::UP) return highlighted == items.front();
  if (direction == Dir::DOWN) return highlighted == items.back();
  return false;
}

void GamepadOutfitListNavigator::PointerToHighlighted() {
  DskOutfitList* target = GetList();
  DskOutfitListItem* highlighted = target ? target->GetHighlightedItem() : nullptr;
  if (!highlighted) return;
  OrvWidgetList* inner = target->GetList();
  PointerTo(highlighted, inner ? inner->GetContentOffset() : 0.0f);
}

// ---- state

GamepadCharacterCreate::GamepadCharacterCreate(GamepadController* owner) : GamepadControllerState(owner) {}

DskCharacterCreateGUI* GamepadCharacterCreate::GetCreateGUI() const {
  return createGUI_.GetAs<DskCharacterCreateGUI>();
}

void GamepadCharacterCreate::Activate() {
  OrvApp* app = OrvApp::Instance();
  createGUI_ = app ? Vyr::Cast<DskCharacterCreateGUI>(app->FindObject(nullptr, DskCharacterCreateGUI::StaticClass()))
                   : nullptr;
  // The focus starts on the floating widgets because the grid and the list are not known until
  // RebuildFloatingPoints has found them.
  SetFocus(GetCreateGUI() ? FOCUS_FLOATING : FOCUS_NONE);
  // The screen shows the pad's looks while its state drives it.
  if (app) app->gamepad = focus_ != FOCUS_NONE;
  Input().padCursorSpeed = 0;
  LogActivation("GamepadCharacterCreate", true);
}

void GamepadCharacterCreate::Deactivate() {
  // Goes through SetFocus rather than clearing the field, so the area that had the focus is also
  // switched off.
  SetFocus(FOCUS_NONE);
  LogActivation("GamepadCharacterCreate", false);
}

void GamepadCharacterCreate::SetFocus(int32_t area) {
  // Asking for the current area again does nothing, which lets Update call this on each frame.
  if (area == focus_) return;
  switch (focus_) {
    case FOCUS_CLASS_GRID:
      gridNav.SetActive(false, nullptr);
      Vyr::Log(4, "Left: Class Grid");
      break;
    case FOCUS_OUTFIT_LIST:
      outfitNav.SetActive(false, nullptr);
      Vyr::Log(4, "Left: Outfit List");
      break;
    case FOCUS_FLOATING:
      // Cleared on leaving, so that a later return from the grid or the list can use the push that
      // caused it at once.
      stickHeld_ = false;
      Vyr::Log(4, "Leave: Floating Buttons");
      break;
    default:
      break;
  }
  focus_ = area;
  switch (focus_) {
    case FOCUS_CLASS_GRID:
      gridNav.SetActive(true, classGrid_.GetAs<DskSelectClassFrameGrid>());
      Vyr::Log(4, "Focus: Class Grid");
      break;
    case FOCUS_OUTFIT_LIST:
      outfitNav.SetActive(true, outfitList_.GetAs<DskOutfitList>());
      Vyr::Log(4, "Focus: Outfit List");
      break;
    case FOCUS_FLOATING:
      Vyr::Log(4, "Focus: Floating Buttons");
      break;
    default:
      break;
  }
}

void GamepadCharacterCreate::Update(float) {
  DskCharacterCreateGUI* screen = GetCreateGUI();
  if (!screen || Input().padMode == 0) {
    SetFocus(FOCUS_NONE);
    return;
  }
  // Keeps the screen alive for the rest of the update, since the buttons below may start its
  // leaving.
  Vyr::StrongRef<DskCharacterCreateGUI> hold(screen);
  // Takes up a landing made by FloatingInput at the end of an earlier update. The grid and the
  // list are tested for being alive first, so an expired reference is not matched against an
  // expired point.
  if (const std::optional<GamepadFocusPoint> current = floatingFocus.GetCurrent()) {
    Vyr::RefObj* widget = current->widget.Get();
    if (classGrid_.IsAlive() && widget == classGrid_.Get())
      SetFocus(FOCUS_CLASS_GRID);
    else if (outfitList_.IsAlive() && widget == outfitList_.Get())
      SetFocus(FOCUS_OUTFIT_LIST);
  }
  const Vyr::VyrController* pad = Input().activePad;
  if (!pad) return;
  // A window over the screen, or the starting deck it shows, takes the pad.
  const bool deckOpen = screen->FindObject(nullptr, DskCardsFrame::StaticClass()) != nullptr;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if ((common && common->HasOpenOverlay()) || deckOpen) return;
  {
    // The block ends the scoped input before the stick is read for navigation.
    GamepadScopedInput input(*pad);
    if (input.Pressed(Pad::BUTTON_B)) {
      DskGamepadHelpers::PressWidget(screen->GetBackButton());
      screen->Leave();
    }
    Vyr::GUIButton* quick = screen->GetQuickButton();
    // Once the way out has started the hero is made: a second press would save another.
    if (input.Pressed(Pad::BUTTON_Y) && quick && quick->IsEnabled() && !screen->IsLeaving()) {
      DskGamepadHelpers::PressWidget(quick);
      // The screen is left just when the creation succeeds; otherwise it stays open with its
      // choices.
      if (screen->CreateCharacter()) screen->Leave();
    }
    if (input.Pressed(Pad::BUTTON_START) && common) common->OpenPauseMenu();
  }
  if (focus_ != FOCUS_NONE) {
    // An inactive grid answers true, so this also leads to the outfit list, whose own check
    // returns at once unless it is active. One test thus serves all the areas.
    if (!gridNav.HandleInput(*pad))
      LeaveToFloating(*pad);
    else
      OutfitListInput(*pad);
  }
  // Tested afresh rather than as an else branch: if the grid or the list has just given up the
  // focus, the same push makes the floating move now. Without that move the current point would
  // still be the grid or the list, and the next update would hand the focus straight back.
  if (focus_ == FOCUS_FLOATING) FloatingInput(*pad);
}

void GamepadCharacterCreate::OutfitListInput(const Vyr::VyrController& controller) {
  if (!outfitNav.active || !outfitNav.GetList()) return;
  DskOutfitList* list = outfitNav.GetList();
  const int direction = GetStickDpadDirection(controller);
  if (direction == Dir::NONE) {
    outfitNav.held = false;
  } else if (!outfitNav.held) {
    // Set before the direction is examined, so a push that finds nowhere to go is not tried again
    // until the stick is centred.
    outfitNav.held = true;
    switch (direction) {
      case Dir::LEFT:
        // Left is an exit from any item, so it needs no edge test; up and down leave just from the
        // first and the last item.
        LeaveToFloating(controller);
        return;
      case Dir::UP:
        if (outfitNav.IsAtEdge(Dir::UP)) {
          LeaveToFloating(controller);
          return;
        }
        list->MoveOutfitHighlight(-1);
        break;
      case Dir::DOWN:
        if (outfitNav.IsAtEdge(Dir::DOWN)) {
          LeaveToFloating(controller);
          return;
        }
        list->MoveOutfitHighlight(1);
        break;
      default:
        // Right of the list lies nothing to go to.
        break;
    }
  }
  outfitNav.PointerToHighlighted();
}

void GamepadCharacterCreate::FloatingInput(const Vyr::VyrController& controller) {
  // Drops a point whose widget is gone, so that a new starting point is looked for below.
  if (const std::optional<GamepadFocusPoint> current = floatingFocus.GetCurrent(); current && !current->IsAlive())
    floatingFocus.SetCurrent(std::nullopt);
  const std::pair<float, float> direction = GetStickDirection(controller);
  if (direction.first == 0 && direction.second == 0) {
    stickHeld_ = false;
    // Without a current point the move is run even with the stick centred, so that the points get
    // built and a starting one can be picked before the first push.
    if (!floatingFocus.GetCurrent()) MoveFloating(direction);
  } else if (!stickHeld_) {
    stickHeld_ = true;
    MoveFloating(direction);
  }
  floatingFocus.MovePointerToCurrent();
}

void GamepadCharacterCreate::LeaveToFloating(const Vyr::VyrController& controller) {
  // The widget of the area being left, or null when neither the grid nor the list has the focus.
  Vyr::Object* own = focus_ == FOCUS_CLASS_GRID    ? classGrid_.GetAs<Vyr::Object>()
                     : focus_ == FOCUS_OUTFIT_LIST ? outfitList_.GetAs<Vyr::Object>()
                                                   : nullptr;
  const auto [dirX, dirY] = GetStickDirection(controller);
  // Looks ahead from the floating area's current point, among the points of its last rebuild,
  // without moving yet. If nothing lies that way, or just the area itself, the focus stays where
  // it is.
  const std::optional<GamepadFocusPoint> next = floatingFocus.FindNext(dirX, dirY);
  if (!next || next->widget.Get() == own) return;
  // The move is made from the grid's or the list's own point by the floating area's input.
  floatingFocus.SetCurrent(floatingFocus.FindPoint(own));
  SetFocus(FOCUS_FLOATING);
}

void GamepadCharacterCreate::MoveFloating(std::pair<float, float> direction) {
  // The points are built anew for each move, so widgets that have appeared or gone since the last
  // one are accounted for.
  floatingFocus.ClearPoints();
  if (GetCreateGUI()) RebuildFloatingPoints();
  // Runs before the search, so that FindNext has a point to start from.
  if (!floatingFocus.points.empty() && !floatingFocus.GetCurrent()) floatingFocus.FocusFirst();
  floatingFocus.SetCurrent(floatingFocus.FindNext(direction.first, direction.second));
  floatingFocus.DrawDebug(direction.first, direction.second);
}

void GamepadCharacterCreate::RebuildFloatingPoints() {
  // Used without a null check: the caller has to make sure that the screen exists, as MoveFloating
  // does.
  DskCharacterCreateGUI* screen = GetCreateGUI();
  std::vector<Vyr::GUIWidget*> widgets{screen->GetQuickButton(), screen->GetMenuButton(), screen->GetBackButton()};
  if (DskSelectClassFrame* classes = screen->GetSelectClassFrame()) {
    // The whole class grid goes in as one point; its single buttons are left to the grid's
    // navigator.
    widgets.push_back(classes->GetGrid());
    widgets.push_back(classes->GetCardsButton());
  }
  if (DskCharacterCustomizeFrame* customize = screen->GetCustomizeFrame())
    for (Vyr::GUIWidget* widget : customize->GetPadTargets()) widgets.push_back(widget);
  for (Vyr::GUIWidget* widget : widgets) {
    // Screen parts may be null in the list above and are skipped here.
    if (!widget) continue;
    // The grid and the list are remembered here and nowhere else, the first of each type being
    // kept until it is gone. SetFocus and Update depend on these references, so the two areas can
    // take the focus once a rebuild has found them.
    if (!classGrid_.IsAlive())
      if (auto* grid = Vyr::Cast<DskSelectClassFrameGrid>(widget)) classGrid_ = grid;
    if (!outfitList_.IsAlive())
      if (auto* list = Vyr::Cast<DskOutfitList>(widget)) outfitList_ = list;
    floatingFocus.AddWidget(widget);
  }
}
