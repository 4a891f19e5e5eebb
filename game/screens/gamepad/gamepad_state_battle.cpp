/*
 * Lets a pad play a battle by moving the game's own pointer onto hands, GUI points, figures and
 * aim points. Update works out which area has the focus, handles the buttons, hands the result to
 * the areas as active flags and then runs arena, GUI, cards and communication in that order. The
 * card picked from a hand links the areas: CardsUpdate records it, and the next Update turns it
 * into the targeting focus and copies it to the arena, which aims it. The mark shows where the
 * next focus switch would lead. Pointer position and speed live in the shared input state, so each
 * activation must be matched by a release.
 */
#include "game/screens/gamepad/gamepad_state_battle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "dungeon/objects/visual_base_smoothed_obj.h"
#include "dungeon/objects/visual_objects.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/screens/coop_screens/communication_rose.h"
#include "game/screens/coop_screens/emoticon_selection.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_gui.h"
#include "launcher/app/app.h"
#include "launcher/app/visualisation_layer.h"

using Pad = Vyr::VyrController;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kCandidateColour = 0xFFFF0000u, kTargetColour = 0xFF00FF00u, kConeColour = 0x18FFFF00u;

Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

// Size in design units, the space in which pointer and widget positions are compared here.
std::pair<float, float> ScreenSize() {
  const Vyr::GraphicsSettings& screen = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(screen.DesignWidth()), static_cast<float>(screen.DesignHeight())};
}

// Corrects by one turn at most, which is enough for the difference of two atan2 results. Angles of
// 3.0 and -3.0 differ by 6.0, which wraps to about -0.28, the short way round.
float WrapAngle(float angle) {
  if (angle > kPi) angle -= 2 * kPi;
  if (angle < -kPi) angle += 2 * kPi;
  return angle;
}

// An exact comparison: the slightest non-zero component counts as a push.
bool IsZero(std::pair<float, float> v) { return v.first == 0 && v.second == 0; }

Vyr::Point2D<float> CentreOf(Vyr::GUIWidget* widget) {
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x + size.x * 0.5f, at.y + size.y * 0.5f};
}

// The card class's target type of a picked card widget, or -1 when it cannot be read.
int TargetTypeOf(CardWidget* widget) {
  DskCardInstance* card = widget ? CardWidgetCardProp::GetCardInstance(widget) : nullptr;
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return cls ? cls->targetType : -1;
}

// The types aimed by choosing a figure. Aim passes the same number on as the filter of
// PassesFilter, so the two lists have to agree.
bool IsObjectTargetType(int type) { return type == 1 || type == 2 || type == 3 || (type >= 9 && type <= 11); }

// None has no name, so SetFocus writes no log line for it.
const char* FocusName(BattleFocus focus) {
  switch (focus) {
    case BattleFocus::Arena: return "Arena";
    case BattleFocus::GUI: return "GUI";
    case BattleFocus::Cards: return "Cards";
    case BattleFocus::Targetting: return "Targetting";
    case BattleFocus::Communication: return "Communication";
    default: return nullptr;
  }
}

// While either window is open in the arena, ArenaUpdate neither selects nor pans, and Activate
// starts in the arena instead of the hands.
bool ArenaShowsCommunication(DskDungeon* board) {
  return board && (board->GetCommunication().IsRoseOpen() || board->GetCommunication().IsSelectionOpen());
}

// Where a figure is drawn, which is where it takes the pointer: a figure of smoothed movement is
// drawn (and hit) at its smoothed position, which a push of the arena does not carry along.
Vyr::Point2D<float> DrawnAt(const EmwDungObj* object) {
  if (auto* figure = dynamic_cast<const EmwVisualBaseSmoothedObj*>(object)) return figure->smoothed;
  return {object->x, object->y};
}

}  // namespace

// ---- arena area

bool GamepadBattleArenaArea::PassesFilter(EmwDungObj* object, int filter) {
  // Null and dead objects fail under each filter, including 0, so a target that dies is replaced
  // at the next check.
  if (!object || object->IsDead()) return false;
  const bool hero = Vyr::Cast<DskCharacterObj>(object) != nullptr, monster = Vyr::Cast<DskMonsterObj>(object) != nullptr;
  // Filters are card target types: 1 takes heroes, 2 and 9 to 11 take monsters, 3 takes both. Any
  // other number, such as the 0 used without a card, accepts whatever is alive.
  switch (filter) {
    case 1: return hero;
    case 2:
    case 9:
    case 10:
    case 11: return monster;
    case 3: return hero || monster;
    default: return true;
  }
}

// ---- state

GamepadStateBattle::GamepadStateBattle(GamepadController* owner, DskBattleGUI* screen)
    : GamepadControllerState(owner), battleGui(screen) {}

// Takes back the mark and the pointer hold even if the state goes without Deactivate; after a
// Deactivate the hold is already released and is not counted down twice.
GamepadStateBattle::~GamepadStateBattle() {
  RemoveMark();
  HoldPointer(false);
}

// The count of pointer users is shared, so the flag limits this state to one entry. Two holds in a
// row add 1 once, and a release without a hold subtracts nothing.
void GamepadStateBattle::HoldPointer(bool hold) {
  if (hold == holdsPointer_) return;
  Vyr::Root* root = Vyr::Root::Instance();
  // Without a root the flag stays unchanged, as no count was altered.
  if (!root) return;
  holdsPointer_ = hold;
  root->GetInputState().cursorUsers += hold ? 1 : -1;
}

DskBattleGUI* GamepadStateBattle::Screen() const { return battleGui.GetAs<DskBattleGUI>(); }

DskDungeon* GamepadStateBattle::Board() const {
  DskBattleGUI* screen = Screen();
  return screen ? screen->GetBattleBoard() : nullptr;
}

void GamepadStateBattle::Activate() {
  LogActivation("GamepadStateBattle", true);
  // The GUI and card areas keep their own references to the screen, set again at each activation.
  gui.battleScreen = battleGui;
  cards.battleGui = battleGui;
  SetFocus(ArenaShowsCommunication(Board()) ? BattleFocus::Arena : BattleFocus::Cards);
  // The pointer is placed by code here; a speed left over from elsewhere would make it drift off
  // its target.
  Input().padCursorSpeed = 0;
  HoldPointer(true);
}

void GamepadStateBattle::Deactivate() {
  // Dropping the focus first runs the clean-up of the area being left. SetFocus returns early if
  // nothing had the focus, hence the separate RemoveMark.
  SetFocus(BattleFocus::None);
  RemoveMark();
  HoldPointer(false);
  LogActivation("GamepadStateBattle", false);
}

// None can be entered at any time; the other areas need a pad in use and a living screen, and the
// arena also needs a board.
bool GamepadStateBattle::IsFocusAvailable(BattleFocus area) const {
  if (area == BattleFocus::None) return true;
  if (!Input().activePad || !Screen()) return false;
  if (area == BattleFocus::Arena) return Board() != nullptr;
  return true;
}

// The switch button cycles Arena, GUI, Cards and back to Arena. From any other focus it leads back
// to the area held before.
BattleFocus GamepadStateBattle::NextFocus() const {
  BattleFocus candidate;
  switch (focus) {
    case BattleFocus::Arena: candidate = BattleFocus::GUI; break;
    case BattleFocus::GUI: candidate = BattleFocus::Cards; break;
    case BattleFocus::Cards: candidate = BattleFocus::Arena; break;
    default: candidate = previousFocus; break;
  }
  if (IsFocusAvailable(candidate)) return candidate;
  // Without an arena the cycle skips it.
  if (candidate == BattleFocus::Arena && focus == BattleFocus::Cards && IsFocusAvailable(BattleFocus::GUI))
    return BattleFocus::GUI;
  // With no way onward the focus stays where it is, or falls to None when its own area has become
  // unavailable, for example because the pad is gone.
  return IsFocusAvailable(focus) ? focus : BattleFocus::None;
}

// The order matters: the old area is cleaned up while focus still names it, then the fields
// change, and the mark comes last because UpdateMark reads the new focus.
void GamepadStateBattle::SetFocus(BattleFocus area) {
  if (area == focus) return;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  switch (focus) {
    case BattleFocus::Arena:
      if (DskDungeon* board = Board()) {
        // Leaving the arena ends its communication windows, which would otherwise keep ArenaUpdate
        // from running: an open selection is closed and an open rose is confirmed.
        if (DskEmoticonSelection* selection = DskCommunicationWindows::SelectionOf(board->GetCommunication()))
          selection->Close();
        if (DskCommunicationRose* rose = DskCommunicationWindows::RoseOf(board->GetCommunication())) rose->Confirm();
      }
      break;
    default: break;
  }
  if (const char* name = FocusName(focus)) Vyr::Log(4, (std::string("Left: ") + name).c_str());
  // Remembered so that an interruption can be undone: Cards, then None under a window, comes back
  // as Cards once the window is gone.
  previousFocus = focus;
  focus = area;
  // Leaving the menu's own area, or any other move, closes the communication menu.
  if (area != BattleFocus::Communication && common && common->IsCommunicationMenuOpen())
    common->CloseCommunicationMenu();
  if (const char* name = FocusName(area)) Vyr::Log(4, (std::string("Focus: ") + name).c_str());
  UpdateMark();
}

// True whenever the pad must keep its hands off the battle: no screen, state not active, gamepad
// mode off, a window above the screens, or a reward GUI in the app.
bool GamepadStateBattle::IsCovered() const {
  if (!Screen() || !active || Input().padMode == 0) return true;
  if (GamepadWindowOverScreens(DskGameCommonGUI::Instance())) return true;
  OrvApp* app = OrvApp::Instance();
  return app && app->FindObject(nullptr, DskRewardGUI::StaticClass(), Vyr::VYR_GROUP_MULTIPLE);
}

void GamepadStateBattle::Update(float dt) {
  if (IsCovered()) {
    // Giving up the focus also removes the mark and closes the communication menu. The area flags
    // are left as they were, as the return skips the code that sets them.
    SetFocus(BattleFocus::None);
    return;
  }
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  auto firstAvailable = [this](std::initializer_list<BattleFocus> areas) {
    for (BattleFocus area : areas)
      if (area != BattleFocus::None && IsFocusAvailable(area)) return area;
    return BattleFocus::None;
  };
  switch (focus) {
    case BattleFocus::None:
      // The area held before the interruption comes first, then the hands, then the GUI. If none
      // is available the focus stays None and the rest of the update does little.
      SetFocus(firstAvailable({previousFocus, BattleFocus::Cards, BattleFocus::GUI}));
      break;
    case BattleFocus::Cards:
      // The picked card was recorded by CardsUpdate at the end of the previous update, so
      // targeting starts one update after the pick and ends one update after the card is dropped
      // or played.
      if (cards.pickedCard.Get()) SetFocus(BattleFocus::Targetting);
      break;
    case BattleFocus::Targetting:
      if (!cards.pickedCard.Get()) SetFocus(BattleFocus::Cards);
      break;
    case BattleFocus::Communication:
      if (!common || !common->IsCommunicationMenuOpen())
        SetFocus(IsFocusAvailable(previousFocus) ? previousFocus : BattleFocus::GUI);
      break;
    default: break;
  }
  UpdateMark();
  const Vyr::VyrController* pad = Input().activePad;
  if (!pad) return;
  HandleInput(*pad);

  // The flags are derived after HandleInput, since a button may just have moved the focus.
  gui.SetActive(focus == BattleFocus::GUI);
  cards.active = focus == BattleFocus::Cards;
  // Targeting uses the arena too, so both focuses keep it active.
  const bool arenaActive = focus == BattleFocus::Arena || focus == BattleFocus::Targetting;
  if (arenaActive != arena.active) {
    arena.active = arenaActive;
    if (arenaActive)
      arena.dirty = true;
    else
      Input().padCursorSpeed = 0;
  }
  // The arena works on its own copy of the picked card. A change, including to no card, marks the
  // aim dirty so that Aim puts the pointer back on the aim point before reading it.
  if (cards.pickedCard.Get() != arena.pickedCard.Get()) {
    arena.pickedCard = cards.pickedCard;
    arena.pickedCardSet = cards.focusedSet;
    arena.dirty = true;
  }
  communication.SetActive(focus == BattleFocus::Communication);

  // The debug layer goes to the active area while it is shown; an empty reference turns the
  // drawing off in the others.
  if (OrvVisualisationLayer* layer = OrvVisualisationLayer::Instance()) {
    const bool shown = layer->GetShow();
    gui.points.debugLayer = shown && gui.active ? Vyr::WeakRef(layer) : Vyr::WeakRef();
    cards.points.debugLayer = shown && cards.active ? Vyr::WeakRef(layer) : Vyr::WeakRef();
    arena.debugLayer = shown && arena.active ? Vyr::WeakRef(layer) : Vyr::WeakRef();
    communication.debugLayer = shown && communication.active ? Vyr::WeakRef(layer) : Vyr::WeakRef();
  }

  if (focus == BattleFocus::None) return;
  if (Board()) ArenaUpdate(dt, *pad);
  gui.Update(*pad);
  // Runs even when the hands are not active, because it refreshes the picked card that the next
  // update checks to end targeting.
  CardsUpdate(dt, *pad);
  communication.Update(dt, *pad);
}

// Does nothing unless the focused set has a drag to cancel. The focus itself follows on a later
// update, once CardsUpdate sees no dragged card.
void GamepadStateBattle::CancelPickedCard() {
  auto* drag = Vyr::Cast<ICardSetDragControl>(cards.focusedSet.GetAs<CardSetWidget>());
  if (drag && cards.pickedCard.Get()) drag->CancelDrag();
}

void GamepadStateBattle::HandleInput(const Vyr::VyrController& controller) {
  DskBattleGUI* screen = Screen();
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  // Read once before any button is handled, so ending the turn is judged by the menu as it stood
  // at the start of this call.
  const bool menuOpen = common && common->IsCommunicationMenuOpen();
  GamepadScopedInput input(controller);
  if (input.Pressed(Pad::BUTTON_Y) && focus != BattleFocus::None && focus != BattleFocus::Targetting && !menuOpen &&
      screen && screen->visible) {
    DskEndTurnButton* endTurn = screen->GetEndTurnButton();
    if (Vyr::GUIButton* button = endTurn ? endTurn->GetButton() : nullptr) {
      DskGamepadHelpers::PressWidget(button);
      // The activation is built by hand with the end turn widget's own event id and given straight
      // to that widget, so its own handler carries out the rest.
      Vyr::Event click(&Vyr::GUIEventActivated, endTurn->GetEventId(), button);
      endTurn->ProcessEvent(&click);
    }
  }
  bool switched = false;
  // Ignored while targeting, where the focus follows the picked card and not the cycle.
  if (input.Pressed(Pad::BUTTON_X) && focus != BattleFocus::Targetting) {
    SetFocus(NextFocus());
    switched = true;
  }
  // Moves on from an area that has become unavailable. After a switch this is not needed, as
  // NextFocus returns an available area or None.
  if (!switched && !IsFocusAvailable(focus)) SetFocus(NextFocus());
  // Worked out after the switch above, so it applies to the new focus.
  const bool communicationAvailable = focus != BattleFocus::Targetting && common && common->IsCommunicationAvailable();
  if (input.Pressed(Pad::BUTTON_RIGHT_SHOULDER) && communicationAvailable) {
    common->ToggleCommunicationMenu();
    SetFocus(BattleFocus::Communication);
  }
  // With the selector open, B is left alone here and the menu stays open.
  if (input.Pressed(Pad::BUTTON_B) && communicationAvailable && common->IsCommunicationMenuOpen() &&
      !common->IsCommunicationSelectorOpen())
    common->ToggleCommunicationMenu();
  if (input.Pressed(Pad::BUTTON_BACK) && common) common->OpenCurrenctCharacterDetails();
  if (input.Pressed(Pad::BUTTON_RIGHT_STICK) && Board())
    if (auto* camera = Vyr::Cast<DskDungeonCamera>(Board()->GetCamera())) camera->Recentre(Board());
  // Each window button puts a picked card back first hand: the window would cover its aim.
  if (input.Pressed(Pad::BUTTON_LEFT_SHOULDER) && screen) {
    screen->ToggleHand();
    CancelPickedCard();
  }
  if (input.Pressed(Pad::BUTTON_DPAD_LEFT) && screen) {
    screen->ShowCardPile(PILE_DRAW);
    CancelPickedCard();
  }
  if (input.Pressed(Pad::BUTTON_DPAD_RIGHT) && screen) {
    screen->ShowCardPile(PILE_DISCARD);
    CancelPickedCard();
  }
  if (OpenDeckOrAlmanac(input, common)) CancelPickedCard();
}

// ---- pad mark

void GamepadStateBattle::UpdateMark() {
  // The mark sits on the area the switch button would reach, not on the current one: with the
  // focus on the hands and a board present, it is on a figure in the arena.
  if (active && (focus == BattleFocus::Arena || focus == BattleFocus::GUI || focus == BattleFocus::Cards))
    ShowMarkFor(NextFocus());
  else
    RemoveMark();
}

void GamepadStateBattle::ShowMarkFor(BattleFocus area) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!common) return;
  Vyr::RefObj* target = nullptr;
  if (area == BattleFocus::Arena) {
    // A living arena target is kept. Otherwise the figure nearest to the pointer is marked and
    // also stored as the target, so entering the arena starts on the marked figure.
    auto* current = arena.target.GetAs<EmwDungObj>();
    if (!GamepadBattleArenaArea::PassesFilter(current, 0)) {
      const Vyr::InputState& input = Input();
      DskDungeon* board = Board();
      const Vyr::Point2D<float> at = board ? board->ScreenToWorld(static_cast<float>(input.cursorX),
                                                                  static_cast<float>(input.cursorY))
                                           : Vyr::Point2D<float>{0, 0};
      current = board ? NearestObject(at.x, at.y, 0) : nullptr;
      arena.target = current;
    }
    target = current;
  } else if (area == BattleFocus::GUI) {
    std::optional<GamepadFocusPoint> point = gui.points.GetCurrent();
    // If the GUI has no current point, its points are rebuilt and one is looked up without a
    // direction. It serves the mark and is not made the current point here.
    if (!point) {
      gui.RebuildPoints();
      point = gui.points.FindNext(0, 0);
    }
    target = point ? point->widget.Get() : nullptr;
  } else if (area == BattleFocus::Cards) {
    std::optional<GamepadFocusPoint> point = cards.points.GetCurrent();
    if (!point) {
      CollectHands();
      point = cards.points.FindNext(0, 0);
    }
    target = point ? point->widget.Get() : nullptr;
  }
  common->SetGamepadMark(target, kMarkLabel);
  Vyr::GUITextWidget* mark = common->GetGamepadMark();
  // The target is refreshed on each call, but the mark changes its parent only when the kind of
  // area changes.
  if (!mark || area == markKind) return;
  markKind = area;
  // Detaching may drop the last other reference, so this one keeps the mark alive until it has a
  // new parent.
  Vyr::StrongRef<Vyr::GUITextWidget> held(mark);
  mark->DetachFromParents();
  // For the GUI area the mark is not inserted into the battle screen; this flag on the common GUI
  // is set instead.
  common->gamepadMarkVisible = area == BattleFocus::GUI;
  if (DskBattleGUI* screen = Screen()) {
    if (area == BattleFocus::Cards) screen->InsertObject(mark, DskBattleGUI::GUI_ELEMENTS, 0);
    if (area == BattleFocus::Arena) screen->InsertObject(mark, DskBattleGUI::GUI_ELEMENTS, 1);
  }
}

void GamepadStateBattle::RemoveMark() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (!common) return;
  common->SetGamepadMark(nullptr, kMarkLabel);
  Vyr::GUITextWidget* mark = common->GetGamepadMark();
  if (!mark || markKind == BattleFocus::None) return;
  // Resetting the kind makes the next ShowMarkFor attach the mark again, even for the same area as
  // before.
  markKind = BattleFocus::None;
  Vyr::StrongRef<Vyr::GUITextWidget> held(mark);
  mark->DetachFromParents();
  common->gamepadMarkVisible = false;
}

// ---- arena

void GamepadStateBattle::PointerToWorld(float x, float y) {
  DskDungeon* board = Board();
  if (!board) return;
  const Vyr::Point2D<float> at = board->WorldToScreen(x, y);
  // The pointer holds whole units, so 812.7 becomes 812. The aim keeps its own float position, and
  // repeated calls therefore do not add up rounding errors.
  Input().cursorX = static_cast<int32_t>(at.x);
  Input().cursorY = static_cast<int32_t>(at.y);
}

// Compares squared distances, which gives the same order without a root. On a tie the first one
// found stays, so a hero wins over an equally near monster. Null when no object passes the filter.
EmwDungObj* GamepadStateBattle::NearestObject(float x, float y, int filter) const {
  DskDungeon* board = Board();
  if (!board) return nullptr;
  EmwDungObj* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto* map : {&board->CharacterMap(), &board->MonsterMap()})
    for (const auto& [id, ref] : *map) {
      auto* object = ref.GetAs<EmwDungObj>();
      if (!GamepadBattleArenaArea::PassesFilter(object, filter)) continue;
      const float dx = object->x - x, dy = object->y - y, d2 = dx * dx + dy * dy;
      if (d2 < best) best = d2, nearest = object;
    }
  return nearest;
}

void GamepadStateBattle::ArenaUpdate(float dt, const Vyr::VyrController& controller) {
  DskDungeon* board = Board();
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  // An open communication window or overlay stops panning as well as selecting.
  if (!board || ArenaShowsCommunication(board) || (common && common->HasOpenOverlay())) return;
  if (arena.active) {
    // Only the stick's direction aims and selects: its dead zone is half a deflection.
    const std::pair<float, float> stick = GetStickDirection(controller);
    if (arena.pickedCard.Get())
      Aim(stick, dt);
    else
      SelectByStick(0, stick);
  }
  float vx = 0, vy = 0;
  const float rx = controller.rightStickX, ry = -controller.rightStickY;
  const float rm = std::sqrt(rx * rx + ry * ry);
  // The dead zone is 0.1 of a deflection, compared as a square; it also keeps the division by rm
  // away from zero. Beyond it the rest is stretched to 0..1 and squared for fine control: 0.55
  // gives 0.5, so a quarter of the pan speed, and 1.0 gives all of it.
  if (rm * rm > 0.010000001f) {
    const float speed = ((rm - 0.1f) * 1.1111112f) * ((rm - 0.1f) * 1.1111112f) * kPanSpeed;
    vx = rx / rm * speed, vy = ry / rm * speed;
  }
  auto* target = arena.target.GetAs<EmwDungObj>();
  const int type = TargetTypeOf(arena.pickedCard.GetAs<CardWidget>());
  // The camera follows the target by itself only while the right stick rests, and not for cards
  // aimed at a place or direction, where the target is not what is being aimed at.
  if (target && arena.active && vx == 0 && vy == 0 && (!arena.pickedCard.Get() || IsObjectTargetType(type))) {
    const auto [width, height] = ScreenSize();
    const Vyr::Point2D<float> drawn = DrawnAt(target);
    const Vyr::Point2D<float> at = board->WorldToScreen(drawn.x, drawn.y);
    if (at.x < kEdgeMargin) vx = -kPanSpeed;
    if (at.x > width - kEdgeMargin) vx = kPanSpeed;
    // The vertical margins differ: with a design height of 1080, a target above 170 pans up and
    // one below 760 pans down.
    if (at.y < 170) vy = -kPanSpeed;
    if (at.y > height - 320) vy = kPanSpeed;
  }
  if (auto* camera = Vyr::Cast<DskDungeonCamera>(board->GetCamera())) {
    // Speed times frame time keeps the pan independent of the frame rate; it is added to any
    // offset still pending.
    camera->pendingOffset.x += vx * dt;
    camera->pendingOffset.y += vy * dt;
  }
}

// A valid aim is kept and just gets the pointer back. Otherwise aiming starts at the target or,
// without one, at the camera.
void GamepadStateBattle::ResetAim() {
  if (!arena.aimValid) {
    if (auto* target = arena.target.GetAs<EmwDungObj>()) {
      arena.aimX = target->x, arena.aimY = target->y;
    } else if (EmwDungObj* camera = Board() ? Board()->GetCamera() : nullptr) {
      arena.aimX = camera->x, arena.aimY = camera->y;
    }
    arena.aimValid = true;
  }
  PointerToWorld(arena.aimX, arena.aimY);
  arena.dirty = false;
}

void GamepadStateBattle::Aim(std::pair<float, float> stick, float dt) {
  auto* card = arena.pickedCard.GetAs<CardWidget>();
  const int type = TargetTypeOf(card);
  Vyr::InputState& input = Input();
  // A card that cannot be read must not leave the pointer moving at the speed of an earlier one.
  if (type < 0) {
    input.padCursorSpeed = 0;
    return;
  }
  // For types 5 to 7 the pointer moves by its own speed and is read back below; for the others the
  // speed is 0 and the code sets the position.
  input.padCursorSpeed = type >= 5 && type <= 7 ? kAreaPointerSpeed : 0;
  // Not checked for null, so Aim may be called only with a board present; ArenaUpdate returns
  // earlier without one.
  DskDungeon* board = Board();
  const DskDungeonSpace& space = board->GetSpace();
  const float cx = space.GetCentreX(), cy = space.GetCentreY();
  if (type == 0) {
    const auto [width, height] = ScreenSize();
    if (card) {
      // Above the hand by half the card as it is drawn.
      float top = std::numeric_limits<float>::max(), bottom = -top;
      for (const auto& corner : card->GetCorners()) top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
      // The card's position is in its set's space.
      auto* set = arena.pickedCardSet.GetAs<Vyr::GUIWidget>();
      input.cursorX = static_cast<int32_t>(card->position.x + (set ? set->GetAbsolutePosition().x : 0));
      // With a height of 1080 and a card drawn 200 tall, the pointer goes to 1080 - 120 - 100 =
      // 860.
      input.cursorY = static_cast<int32_t>(height - 120 - (bottom - top) * 0.5f);
    } else {
      input.cursorX = static_cast<int32_t>(width / 2), input.cursorY = static_cast<int32_t>(height / 2);
    }
  } else if (IsObjectTargetType(type)) {
    SelectByStick(type, stick);
  } else if (type == 4) {
    if (arena.dirty) ResetAim();
    if (!IsZero(stick)) {
      const float a = std::atan2(stick.second, stick.first), c = std::atan2(arena.aimY - cy, arena.aimX - cx);
      const float d = WrapAngle(a - c);
      // Turns the short way round at 4 pi per second, two full turns. At 60 frames a second that
      // is 12 degrees a frame, so a quarter turn takes 8 frames; the minimum stops it from
      // overshooting the stick's angle.
      const float angle = c + (d >= 0 ? 1.0f : -1.0f) * std::min(4 * kPi * dt, std::fabs(d));
      arena.aimX = cx + GamepadBattleArenaArea::kDirectionRadius * std::cos(angle);
      arena.aimY = cy + GamepadBattleArenaArea::kDirectionRadius * std::sin(angle);
      arena.aimValid = true;
    }
    // Written even with the stick at rest, so the pointer stays on the same spot of the board
    // while the camera moves.
    PointerToWorld(arena.aimX, arena.aimY);
  } else if (type >= 5 && type <= 7) {
    // Must come before the pointer is read: otherwise its old position would overwrite the aim
    // being resumed.
    if (arena.dirty) ResetAim();
    const Vyr::Point2D<float> at =
        board->ScreenToWorld(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
    arena.aimX = at.x, arena.aimY = at.y, arena.aimValid = true;
  } else if (type == 8) {
    if (arena.dirty) ResetAim();
    if (IsZero(stick)) {
      // One push makes one step: the stick has to return to rest before the aim can move again.
      arena.stickHeld = false;
    } else if (!arena.stickHeld) {
      arena.stickHeld = true;
      const float direction = std::atan2(stick.second, stick.first);
      // At least one sector, since the count is a divisor below.
      const uint32_t sectors = std::max<uint32_t>(1, space.GetSectorCount());
      bool found = false;
      float bestD2 = std::numeric_limits<float>::max(), bestX = 0, bestY = 0;
      for (uint32_t i = 0; i < sectors; ++i) {
        // Each sector offers its middle angle on two rings, counted from pi / 2. With 6 sectors
        // the first middle is at 90 + 30 = 120 degrees, the next at 180.
        const float angle = kPi / 2 + (static_cast<float>(i) + 0.5f) * 2 * kPi / static_cast<float>(sectors);
        for (float radius : {GamepadBattleArenaArea::kInnerRing, GamepadBattleArenaArea::kOuterRing}) {
          const float px = cx + radius * std::cos(angle), py = cy + radius * std::sin(angle);
          const float dx = px - arena.aimX, dy = py - arena.aimY, d2 = dx * dx + dy * dy;
          if (d2 < 1e-6f) continue;  // the aim point itself
          // Only points within 60 degrees either side of the stick's direction count; the nearest
          // of them wins.
          if (std::fabs(WrapAngle(std::atan2(dy, dx) - direction)) > kPi / 3) continue;
          if (d2 < bestD2) bestD2 = d2, bestX = px, bestY = py, found = true;
        }
      }
      // If nothing lies that way, the aim stays where it is.
      if (found) arena.aimX = bestX, arena.aimY = bestY, arena.aimValid = true;
    }
    PointerToWorld(arena.aimX, arena.aimY);
  }
}

void GamepadStateBattle::SelectByStick(int filter, std::pair<float, float> stick) {
  DskDungeon* board = Board();
  if (!board) return;
  Vyr::InputState& input = Input();
  auto* target = arena.target.GetAs<EmwDungObj>();
  // Taken before the filter check, so a target the new card cannot hit still serves as the
  // starting point of the search.
  Vyr::Point2D<float> at = target ? Vyr::Point2D<float>{target->x, target->y}
                                  : board->ScreenToWorld(static_cast<float>(input.cursorX),
                                                         static_cast<float>(input.cursorY));
  if (target && !GamepadBattleArenaArea::PassesFilter(target, filter)) {
    arena.target.Reset();
    target = nullptr;
  }
  if (IsZero(stick)) {
    arena.stickHeld = false;
  } else if (!arena.stickHeld) {
    // Set even if no figure is found, so holding the stick does not run through the figures frame
    // by frame.
    arena.stickHeld = true;
    const float direction = std::atan2(stick.second, stick.first);
    std::vector<EmwDungObj*> candidates;
    for (const auto* map : {&board->CharacterMap(), &board->MonsterMap()})
      for (const auto& [id, ref] : *map) {
        auto* object = ref.GetAs<EmwDungObj>();
        if (!object || object == target || !GamepadBattleArenaArea::PassesFilter(object, filter)) continue;
        // A quarter-turn cone, 45 degrees to each side. The wrap matters near the half turn: a
        // figure at -170 degrees and a stick at 175 differ by 15, not 345.
        if (std::fabs(WrapAngle(std::atan2(object->y - at.y, object->x - at.x) - direction)) > kPi / 4) continue;
        candidates.push_back(object);
      }
    EmwDungObj* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EmwDungObj* object : candidates) {
      const float dx = object->x - at.x, dy = object->y - at.y, d2 = dx * dx + dy * dy;
      if (d2 < best) best = d2, nearest = object;
    }
    // Without a candidate the present target stays.
    if (nearest) arena.target = target = nearest;
    if (auto* layer = arena.debugLayer.GetAs<OrvVisualisationLayer>()) {
      OrvDebugShapeSet& shapes = layer->Shapes();
      shapes.clear();
      for (EmwDungObj* object : candidates)
        shapes.insert(OrvDebugShape::Ring(object->x, object->y, 8, false, kCandidateColour, 0));
      if (target) shapes.insert(OrvDebugShape::Ring(target->x, target->y, 6, false, kTargetColour, 0));
      shapes.insert(OrvDebugShape::Wedge(at.x, at.y, std::cos(direction), std::sin(direction), kPi / 2, 1000,
                                         kConeColour, 0));
    }
  }
  // Covers the first selection as well as a target that died or failed the filter: the nearest
  // figure that passes is taken without any push of the stick.
  if (!target) {
    target = NearestObject(at.x, at.y, filter);
    arena.target = target;
  }
  if (target) {
    // The pointer goes above the figure's position: by the bar height for a monster, 90 for a hero
    // and 40 for anything else.
    float h = 40;
    if (auto* monster = Vyr::Cast<DskMonsterObj>(target))
      h = monster->barHeight;
    else if (Vyr::Cast<DskCharacterObj>(target))
      h = 90;
    const Vyr::Point2D<float> drawn = DrawnAt(target);
    PointerToWorld(drawn.x, drawn.y - h);
  } else if (EmwDungObj* camera = board->GetCamera()) {
    // No figure passes the filter, so the pointer rests where the camera looks.
    PointerToWorld(camera->x, camera->y);
  }
}

// ---- hands

void GamepadStateBattle::CollectHands() {
  // Cleared before the checks, so a hidden bar or missing screen leaves no hands to choose from.
  cards.points.ClearPoints();
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  DskBattleGUI* screen = Screen();
  if (!bar || !bar->IsShown() || !screen) return;
  // A hand whose centre lies in the lowest 30 units or beneath is passed over: with a height of
  // 1080 the centre must be above 1050.
  const float bottom = ScreenSize().second - 30;
  for (DskGameBottomBarSection* section : bar->Sections().Members()) {
    DskCharacterInstanceBase* hero = section->GetCharacter();
    DskBattleCardHand* hand = hero ? screen->GetVisibleHand(hero->GetDungeonComponent()) : nullptr;
    if (hand && !hand->Cards().empty() && CentreOf(hand).y < bottom) cards.points.AddWidget(hand);
  }
}

void GamepadStateBattle::MoveBetweenHands(std::pair<float, float> direction) {
  if (std::optional<GamepadFocusPoint> current = cards.points.GetCurrent()) {
    auto* set = current->widget.GetAs<CardSetWidget>();
    // The hand has sunk below the screen. It is let go, and the cooldown holds off the next
    // choice.
    if (set && CentreOf(set).y > ScreenSize().second) {
      cards.points.SetCurrent(std::nullopt);
      cards.cooldown = GamepadBattleCardsArea::kCooldown;
      return;
    }
    if (!set || set->Cards().empty()) {
      cards.points.SetCurrent(std::nullopt);
      return;
    }
    // No change of hand while a card is highlighted or dragged; clearing the flag lets a later
    // push be judged afresh.
    if (set->GetHighlightedCard() || set->GetDraggedCard()) {
      cards.stickHeld = false;
      return;
    }
  }
  if (!cards.points.WantsStickStep(direction.first, direction.second, cards.stickHeld)) return;
  // Collected again before each step, so hands that were emptied or hidden since the last one
  // cannot be chosen.
  CollectHands();
  cards.points.SetCurrent(cards.points.FindNext(direction.first, direction.second));
}

void GamepadStateBattle::CardsUpdate(float dt, const Vyr::VyrController& controller) {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  if (common && common->HasOpenOverlay()) return;
  if (cards.active) {
    bool reset = false;
    {
      GamepadScopedInput input(controller);
      reset = input.Pressed(Pad::BUTTON_RIGHT_SHOULDER);
    }
    // If communication is available, HandleInput has already used this button to move the focus
    // away, so the reset happens only when it is not. The hand is dropped after a short extra
    // update of the screen.
    if (reset) {
      if (DskBattleGUI* screen = Screen()) screen->Update(0.01f);
      cards.points.SetCurrent(std::nullopt);
      cards.cooldown = GamepadBattleCardsArea::kCooldown;
    }
    if (cards.cooldown > 0)
      cards.cooldown -= dt;
    else
      MoveBetweenHands(GetStickDirection(controller));
  }
  // Read after the movement above, so the references describe the hand chosen in this update.
  const std::optional<GamepadFocusPoint> current = cards.points.GetCurrent();
  if (auto* set = current ? current->widget.GetAs<CardSetWidget>() : nullptr) {
    cards.hoveredCard = set->GetHighlightedCard();
    cards.pickedCard = set->GetDraggedCard();
    cards.focusedSet = set;
  } else {
    // Without a current hand the picked card is cleared too, which makes the next Update leave
    // targeting.
    cards.hoveredCard.Reset();
    cards.pickedCard.Reset();
    cards.focusedSet.Reset();
  }
  if (cards.active) PlacePointerOnHand();
}

void GamepadStateBattle::PlacePointerOnHand() {
  // A picked card's pointer belongs to Aim; moving it back to the hand would spoil the aim.
  if (cards.pickedCard.Get()) return;
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
  Vyr::InputState& input = Input();
  const std::optional<GamepadFocusPoint> current = cards.points.GetCurrent();
  auto* widget = current ? current->widget.GetAs<Vyr::GUIWidget>() : nullptr;
  if (widget && CentreOf(widget).y <= ScreenSize().second - 30 && bar && bar->IsShown()) {
    // The hands are collected once more to make sure at least one can be used; if none can, the
    // pointer goes to the bar below.
    CollectHands();
    if (!cards.points.points.empty()) {
      const Vyr::Point2D<float> centre = CentreOf(widget);
      input.cursorX = static_cast<int32_t>(centre.x), input.cursorY = static_cast<int32_t>(centre.y);
      return;
    }
  }
  // The fallback is the bar section of the common GUI's character: the pointer goes to its middle,
  // 3 units below the top edge. Without such a section it stays put.
  DskGameBottomBarSection* section = bar && common ? bar->FindSection(common->GetCharacter()) : nullptr;
  if (!section) return;
  const Vyr::Point3D<float> at = section->GetAbsolutePosition();
  input.cursorX = static_cast<int32_t>(at.x + section->GetSize().x * 0.5f);
  input.cursorY = static_cast<int32_t>(at.y + 3);
}
