/*
 * Turns stick pushes into steps between widgets and writes the chosen spot to the pointer.
 * GamepadGuiArea gathers widgets into a layered point set just before each step, then keeps the
 * pointer on the current point. GamepadCommunicationArea holds plain screen coordinates in two
 * rows until a selector is found, and from then on passes the stick to that selector. Buttons are
 * read through GamepadScopedInput, which changes the shared InputState while it lives, so its
 * scope decides which code sees the cleared flag.
 */
#include "game/screens/gamepad/gui_areas.h"

#include <algorithm>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/battle/influence_bar.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/characters/character_slot_widget.h"
#include "game/screens/characters/lobby_player_banner_widget.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/coop_screens/game_lobby_gui.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_widget.h"
#include "game/screens/torment_screens/endless_modifier_lobby_widget.h"
#include "game/screens/torment_screens/endless_modifier_select_gui.h"
#include "game/screens/torment_screens/endless_permanent_modifier_info_gui.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/app/visualisation_layer.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_grid.h"

using Pad = Vyr::VyrController;

namespace {

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }


// Looks at direct children only, in the parent's order. A null parent gives an empty list. The
// plain pointers keep nothing alive, so use the list at once and don't store it.
template <class T>
std::vector<T*> ChildWidgetsOf(Vyr::GUIWidget* parent) {
  std::vector<T*> found;
  if (!parent) return found;
  for (Vyr::GUIWidget* child : parent->Widgets().Members())
    if (T* cast = Vyr::Cast<T>(child)) found.push_back(cast);
  return found;
}

}  // namespace

bool IsDisabledButton(Vyr::Object* widget) {
  auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
  return button && !button->IsEnabled();
}

bool GamepadWindowOverScreens(DskGameCommonGUI* common) {
  if (!common) return false;
  for (const Vyr::Class* cls :
       {Vyr::GUIFrame::StaticClass(), DskCharacterDetailsGUI::StaticClass(), DskAlmanacGUI::StaticClass()})
    if (common->FindObject(nullptr, cls)) return true;
  return false;
}

// Down is tested first. The caller's reader is passed in because a second one would clear the flag
// again and see presses an earlier action had already consumed.
bool OpenDeckOrAlmanac(const GamepadScopedInput& input, DskGameCommonGUI* common) {
  if (!common) return false;
  if (input.Pressed(Vyr::VyrController::BUTTON_DPAD_DOWN)) {
    common->ShowCards();
    return true;
  }
  if (input.Pressed(Vyr::VyrController::BUTTON_DPAD_UP)) {
    common->ShowAlmanacWithDefaultCharacter();
    return true;
  }
  return false;
}

// ---- scoped input

GamepadScopedInput::GamepadScopedInput(const Vyr::VyrController& pad) : pad_(pad), saved_(Input().blocked) {
  // Pressed tests this same shared flag. Example: it is 1 on entry, so saved_ keeps 1 and the flag
  // becomes 0; if handling A sets it to 1, a later test for B gives false.
  Input().blocked = 0;
  Input().autoUnblock = 1;
}

// Writes back the value from construction whatever happened in between, so of two nested readers
// the one made last must go first.
GamepadScopedInput::~GamepadScopedInput() {
  Input().blocked = saved_;
  Input().autoUnblock = 1;
}

bool GamepadScopedInput::Pressed(int button) const {
  return button >= 0 && button < Pad::BUTTON_COUNT && (pad_.buttons[button] & Vyr::KEY_PRESSED) && !Input().blocked;
}

int GetStickDpadDirection(const Vyr::VyrController& controller) {
  return CardGridGamepadInput::StickDirection(controller);
}

// ---- GUI area

GamepadGuiArea::GamepadGuiArea() { points.layerCount = 4; }

void GamepadGuiArea::DropUnusableCurrent() {
  const std::optional<GamepadFocusPoint> current = points.GetCurrent();
  if (current && (!current->IsAlive() || IsDisabledButton(current->widget.GetAs<Vyr::Object>())))
    points.SetCurrent(std::nullopt);
}

// Runs when switching off as well as on. A usable current point survives, so the focus stays where
// it was. Otherwise only the screen's own points are gathered; the options, info and bottom bars
// join at the first stick step, through RebuildPoints.
void GamepadGuiArea::SetActive(bool value) {
  if (value == active) return;
  active = value;
  DropUnusableCurrent();
  if (points.GetCurrent()) return;
  points.ClearPoints();
  AddScreenPoints();
  points.FocusFirst();
}

void GamepadGuiArea::Update(const Vyr::VyrController& controller) {
  if (!active) return;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!battleScreen.Get() && common) {
    // The braces end the reader, and so put the consumed flag back, before the stick is handled.
    GamepadScopedInput input(controller);
    if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER)) common->ToggleCommunicationMenu();
    OpenDeckOrAlmanac(input, common);
  }
  DropUnusableCurrent();
  MoveByStick(controller);
  if (active) points.MovePointerToCurrent();
}

void GamepadGuiArea::MoveByStick(const Vyr::VyrController& controller) {
  const auto [dirX, dirY] = GetStickDirection(controller);
  if (!points.WantsStickStep(dirX, dirY, stickHeld)) return;
  // Rebuilt only when a step is due, and before StepTo, which would otherwise choose among widgets
  // that may have vanished or been disabled since the last push.
  RebuildPoints();
  points.StepTo(dirX, dirY);
}

void GamepadGuiArea::Add(Vyr::GUIWidget* widget, uint8_t layer, bool priority) {
  // A disabled button cannot be pressed: the focus would only rest on it again.
  if (!widget || IsDisabledButton(widget)) return;
  // AddWidget has to append a point, since the next lines write to the last one. The early return
  // matters for the same reason: without a new point, back() would be an earlier widget's.
  points.AddWidget(widget);
  points.points.back().layer = layer;
  points.points.back().priority = priority;
}

void GamepadGuiArea::AddTormentGrid(Vyr::Object* object, uint8_t layer) {
  auto* grid = Vyr::Cast<OrvWidgetGrid>(object);
  if (!grid) return;
  // While combined, the grid gives one point however many torments it holds, and its separate
  // entries are not added.
  if (auto* torments = Vyr::Cast<DskTormentGrid>(grid); torments && torments->IsCombined()) {
    Add(torments->GetCombinedIcon(), layer);
    return;
  }
  for (Vyr::GUIWidget* entry : grid->Widgets().Members()) Add(entry, layer);
}

void GamepadGuiArea::RebuildPoints() {
  points.ClearPoints();
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  DskGameBottomBar* bottomBar = common ? common->GetBottomBar() : nullptr;
  const bool barShown = bottomBar && bottomBar->IsShown();
  if (common) {
    if (DskGameOptionsBar* options = common->GetOptionsBar())
      for (size_t i = DskGameOptionsBar::CARDS; i <= DskGameOptionsBar::MENU; ++i)
        if (const OptionsBarButton& button = options->GetButton(i); button.shown) Add(button.button.Get(), LAYER_BARS);
    if (DskGameInfoBar* info = common->GetInfoBar(); info && info->shown)
      AddTormentGrid(info->GetTormentGrid(), LAYER_BARS);
    if (barShown) {
      for (DskGameBottomBarSection* section : bottomBar->Sections().Members()) {
        Add(section->GetPortraitButton(), LAYER_SECTIONS);
        if (Vyr::GUIWidget* artifacts = section->GetArtifactGrid())
          for (Vyr::GUIWidget* artifact : artifacts->Widgets().Members()) Add(artifact, LAYER_SECTIONS);
        Add(section->GetCommunicationButton(), LAYER_SECTIONS);
        if (Vyr::GUIButton* mute = section->GetMuteButton(); mute && mute->IsEnabled()) Add(mute, LAYER_SECTIONS);
      }
    }
  }
  if (auto* battle = battleScreen.GetAs<DskBattleGUI>()) {
    if (barShown) {
      for (DskGameBottomBarSection* section : bottomBar->Sections().Members()) {
        DskCharacterInstanceBase* hero = section->GetCharacter();
        DskCharacterDungeonComponent* component = hero ? hero->GetDungeonComponent() : nullptr;
        Add(battle->GetManaWidget(component), LAYER_SECTIONS);
        for (DskInfluenceWidget* influence : ChildWidgetsOf<DskInfluenceWidget>(battle->GetInfluenceBar(component)))
          Add(influence, LAYER_SECTIONS);
      }
    }
    // The end turn button, toggle and piles join only once the fade has reached 1.0; at 0.9 they
    // are left out, while influence widgets are collected at any fade.
    if (battle->GetFade() >= 1.0f) {
      if (DskEndTurnButton* endTurn = battle->GetEndTurnButton()) Add(endTurn->GetButton(), LAYER_CONTROLS);
      Add(battle->GetToggleButton(), LAYER_CONTROLS);
      Add(battle->GetDrawPile(), LAYER_CONTROLS);
      Add(battle->GetDiscardPile(), LAYER_CONTROLS);
    }
    for (DskInfluenceWidget* influence : ChildWidgetsOf<DskInfluenceWidget>(battle->GetGlobalInfluences()))
      Add(influence, LAYER_BARS);
  }
  AddScreenPoints();
}

// The first screen alive ends the search. A reward screen without its summary frame adds no points
// but still returns true, so a location screen is not looked at.
bool GamepadGuiArea::AddScreenPoints() {
  if (auto* reward = rewardScreen.GetAs<DskRewardGUI>()) {
    if (DskBattleEndedFrame* frame = reward->GetSummaryFrame()) {
      // Walked from the last child to the first, with the skip button after them. Three rows with
      // enabled buttons are collected as 3, 2, 1, skip.
      std::vector<DskRewardWidget*> rows = ChildWidgetsOf<DskRewardWidget>(frame->GetRewardsList());
      for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (Vyr::GUIButton* button = (*row)->GetButton(); button && button->IsEnabled()) Add(button, LAYER_ENTRIES);
      Add(frame->GetSkipButton(), LAYER_ENTRIES);
    }
    return true;
  }
  if (auto* location = locationScreen.GetAs<DskLocationGUI>()) {
    for (const Vyr::StrongRef<DskLocationWidget>& column : location->GetColumns())
      for (DskLocationOptionButton* option : column->GetOptionButtons())
        if (option->GetState() == DskLocationOptionButton::STATE_AVAILABLE) Add(option, LAYER_ENTRIES, true);
    Add(location->GetGoDownButton(), LAYER_CONTROLS);
    return true;
  }
  if (Vyr::Object* party = partyScreen.GetAs<DskGameLobbyGUI>()) {
    AddPartyPoints(party);
    return true;
  }
  return false;
}

// The caller has already checked the type, so the cast result is used directly. A modifier
// selection or info popup returns early, which keeps the focus off the lobby controls while it is
// there.
void GamepadGuiArea::AddPartyPoints(Vyr::Object* object) {
  auto* party = Vyr::Cast<DskGameLobbyGUI>(object);
  if (auto* selection = Vyr::Cast<DskEndlessModifierSelectGUI>(party->GetModifierSelection())) {
    for (const auto& card : selection->GetCards()) Add(card.Get(), LAYER_ENTRIES, true);
    return;
  }
  if (auto* popup = Vyr::Cast<DskEndlessPermanentModifierInfoGUI>(party->GetModifierInfo())) {
    Add(popup->GetOkButton(), LAYER_ENTRIES, true);
    return;
  }
  Add(party->GetReadyButton(), LAYER_BARS);
  Add(party->GetLeaveButton(), LAYER_BARS);
  for (int place = 0; place < DskGameLobbyGUI::kSlotCount; ++place) {
    DskCharacterSlotWidget* slot = party->GetSlot(place);
    if (!slot) continue;
    if (DskLobbyPlayerBannerWidget* banner = slot->GetBanner()) {
      if (banner->IsClickable()) {
        Add(banner->GetEndlessArea(), LAYER_BARS);
        Add(banner->GetNode(), LAYER_BARS);
      }
      AddTormentGrid(banner->GetTormentGrid(), LAYER_BARS);
    }
    // Each layout a slot shows keeps its buttons in a "buttons" row.
    for (Vyr::GUIWidget* part : slot->Widgets().Members())
      if (auto* row = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(part, "buttons")))
        for (Vyr::GUIButton* button : ChildWidgetsOf<Vyr::GUIButton>(row))
          if (button->IsEnabled()) Add(button, LAYER_BARS);
  }
}

// ---- communication area

void GamepadCommunicationArea::SetActive(bool value) {
  if (value == active) return;
  active = value;
  // Emptied rows make the next Update with a centred stick collect the entries again. Until then
  // the selection may point at nothing, which Update checks before using it.
  rows[0].clear();
  rows[1].clear();
  row = 0;
  index = 1;
}

void GamepadCommunicationArea::CollectEntries() {
  rows[0].clear();
  rows[1].clear();
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  auto* menu = common ? Vyr::Cast<DskCommunicationMenu>(common->FindObject(
                            nullptr, DskCommunicationMenu::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))
                      : nullptr;
  if (!menu) return;
  int counted = 0;
  for (int i = 0; i < menu->GetButtonCount(); ++i) {
    const DskCommunicationMenu::Button& button = menu->GetButton(i);
    auto* widget = button.widget.GetAs<Vyr::GUIWidget>();
    if (button.state == DskCommunicationMenu::DISABLED || !widget) continue;
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    // counted runs over usable entries, not menu indexes: with button 1 disabled, buttons 0, 2 and
    // 3 fill row 0 and button 4 starts row 1. The stored point is the widget's centre.
    rows[counted < 3 ? 0 : 1].push_back({at.x + size.x * 0.5f, at.y + size.y * 0.5f});
    ++counted;
  }
  if (auto* layer = debugLayer.GetAs<OrvVisualisationLayer>()) {
    OrvDebugShapeSet& shapes = layer->Shapes();
    shapes.clear();
    for (int r = 0; r < 2; ++r)
      for (size_t i = 0; i < rows[r].size(); ++i) {
        const bool selected = r == row && static_cast<int>(i) == index;
        shapes.insert(OrvDebugShape::Ring(rows[r][i].x, rows[r][i].y, kMarkerSize, selected, kMarkerColour, 0));
      }
  }
}

// Example: row 0 has three entries and row 1 two. Down from row 0, index 2 gives row 1, and index
// 2 is limited to 1. Left from index 0 gives -1, which returns to 0; nothing changed, so moved
// stays false. If the old row is empty too, the old index is kept, because clamp must not get an
// upper limit of -1.
void GamepadCommunicationArea::ClampSelection(int oldRow, int oldIndex) {
  row = std::clamp(row, 0, 1);
  if (rows[row].empty()) row = oldRow;
  if (!rows[row].empty())
    index = std::clamp(index, 0, static_cast<int>(rows[row].size()) - 1);
  else
    index = oldIndex;
  if (row != oldRow || index != oldIndex) moved = true;
}

void GamepadCommunicationArea::MoveSelector(int direction, float dt) {
  auto* panel = selector.GetAs<DskCommunicationMenuSelector>();
  if (direction == 0) {
    moved = false;
    return;
  }
  // An expired timer only clears moved; the step comes a frame later. With frames of 0.1 s, a step
  // sets the timer to 0.15, the next two frames leave 0.05 and -0.05, and the frame after them
  // steps again.
  if (moved) {
    repeatTimer -= dt;
    if (repeatTimer <= 0) moved = false;
    return;
  }
  if (!panel) return;
  moved = true;
  repeatTimer = kRepeatDelay;
  auto* grid = Vyr::Cast<OrvWidgetGrid>(panel->GetIconGrid());
  const bool list = panel->GetVoicelineList() != nullptr;
  // Up and down jump a whole grid row: with four columns, down moves the focus by 4. A voiceline
  // list, or a panel without a grid, steps by 1. The max keeps a column count of zero from giving
  // a step of 0.
  const int rowStep = list || !grid ? 1 : std::max(1, static_cast<int>(grid->GetColumnCount()));
  switch (direction) {
    case 1: panel->MoveFocus(-1); break;
    case 3: panel->MoveFocus(1); break;
    case 2: panel->MoveFocus(-rowStep); break;
    case 4: panel->MoveFocus(rowStep); break;
    default: break;
  }
}

void GamepadCommunicationArea::Update(float dt, const Vyr::VyrController& controller) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!active || !common || common->HasOpenOverlay()) return;
  // An empty reference means no selector was found yet or the last one is gone. FocusFirst runs
  // only on finding one, so later frames keep the player's choice.
  if (!selector.Get()) {
    selector.Reset();
    if (auto* found = Vyr::Cast<DskCommunicationMenuSelector>(
            common->FindObject(nullptr, DskCommunicationMenuSelector::StaticClass(), Vyr::VYR_GROUP_MULTIPLE))) {
      selector = found;
      found->FocusFirst();
    }
  }
  if (auto* panel = selector.GetAs<DskCommunicationMenuSelector>()) {
    GamepadScopedInput input(controller);
    if (input.Pressed(Pad::BUTTON_A)) panel->ConfirmFocused();
    // Read after A on the same reader, so B is ignored if confirming consumed the input. The
    // selector is fetched again after Select, which may already have ended it; one still there is
    // marked for removal.
    if (input.Pressed(Pad::BUTTON_B)) {
      if (auto* menu = Vyr::Cast<DskCommunicationMenu>(
              common->FindObject(nullptr, DskCommunicationMenu::StaticClass(), Vyr::VYR_GROUP_MULTIPLE)))
        menu->Select(DskCommunicationMenu::kButtonCount);
      if (auto* still = selector.GetAs<DskCommunicationMenuSelector>()) still->remove = true;
    }
  }
  const int direction = GetStickDpadDirection(controller);
  auto* panel = selector.GetAs<DskCommunicationMenuSelector>();
  if (panel) {
    MoveSelector(direction, dt);
  } else if (direction == 0) {
    // Centring the stick allows the next step. Unlike the selector, the rows have no timed repeat:
    // after a step that changed the selection, moved stays true while the stick is held.
    moved = false;
    if (rows[0].empty() && rows[1].empty()) {
      CollectEntries();
      ClampSelection(row, index);
    }
  } else if (!moved) {
    CollectEntries();
    const int oldRow = row, oldIndex = index;
    switch (direction) {
      case 1: --index; break;
      case 2: --row; break;
      case 3: ++index; break;
      case 4: ++row; break;
      default: break;
    }
    ClampSelection(oldRow, oldIndex);
  }
  Vyr::InputState& input = Input();
  // A selector gets the pointer at its own centre, whichever icon has the focus. Without one, the
  // range test covers empty rows, where the starting index of 1 has no entry and the cursor is
  // left alone.
  if (panel) {
    const Vyr::Point3D<float> at = panel->GetAbsolutePosition();
    const Vyr::Point2D<float> size = panel->GetSize();
    input.cursorX = static_cast<int32_t>(at.x + size.x * 0.5f);
    input.cursorY = static_cast<int32_t>(at.y + size.y * 0.5f);
  } else if (row >= 0 && row < 2 && index >= 0 && index < static_cast<int>(rows[row].size())) {
    input.cursorX = static_cast<int32_t>(rows[row][static_cast<size_t>(index)].x);
    input.cursorY = static_cast<int32_t>(rows[row][static_cast<size_t>(index)].y);
  }
}
