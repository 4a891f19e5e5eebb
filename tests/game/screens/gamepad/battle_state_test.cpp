// The battle's pad state on the sample battle with its screen and the overlay's bars: the focus
// cycle with and without an arena, picking a card, aiming it and putting it back, the aims of
// direction and sector cards, the target kinds, the right stick's pan, the communication menu, the
// pad mark and the mouse leaving the focus at none.
#include "game/screens/gamepad/gamepad_state_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "engine/app/x_input_source.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_pile_widget.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "platform/xinput/xinput.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using Pad = Vyr::VyrController;
using SampleBattle::Battle;

class BattleStateTest : public SampleBattle::SampleBattleTest {
 protected:
  void TearDown() override {
    state.reset();
    root->GetInputState().activePad = nullptr;
    battle.reset();
    overlay.Reset();
    hero.Reset();
    SampleBattleTest::TearDown();
  }
  // The overlay with its bars, the battle at the hero's first turn, the bars slid in, the pad in
  // use and the state active on the screen.
  // The overlay as the navigator leaves it on a run's battle screen, then the battle with its screen.
  void StartBattle() {
    hero = SampleBattle::MakeHero(1);
    overlay = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    DskNavigatorScreenChanged toParty(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
    overlay->ProcessEvent(&toParty);
    overlay->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
    ASSERT_NE(overlay->GetBottomBar(), nullptr);
    overlay->GetBottomBar()->SetCharacter(hero.Get());
    DskNavigatorScreenChanged toBattle(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE);
    overlay->ProcessEvent(&toBattle);
    battle = std::make_unique<Battle>(hero.Get(), 7, true);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void Start() {
    StartBattle();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(battle->RunUntil(
        SampleBattle::Player::Idle, [&] { return battle->IsHeroTurn() && battle->Screen()->IsCardFlowIdle(); }, 4000));
    for (int i = 0; i < 40; ++i) Frame();
    Vyr::InputState& input = root->GetInputState();
    input.activePad = &pad;
    input.padMode = 1;
    state = std::make_unique<GamepadStateBattle>(nullptr, battle->Screen());
    state->active = true;
    state->Activate();
  }
  void Frame() {
    battle->Frame(Battle::kFrame);
    overlay->Update(static_cast<float>(Battle::kFrame));
    if (state) state->Update(static_cast<float>(Battle::kFrame));
    root->GetInputState().blocked = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // One frame with the button pressed, then released.
  void Press(int button) {
    pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Frame();
    pad.buttons[button] = 0;
    Frame();
  }
  void Stick(float x, float y) { pad.leftStickX = x, pad.leftStickY = y; }
  DskBattleCardHand* Hand() { return battle->Screen()->GetLocalHand(); }
  // Focus on the hand, a card focused and picked up with A; the picked card.
  CardWidget* PickCard() {
    Frames(3);
    Stick(1, 0);
    Frames(2);
    Stick(0, 0);
    Frames(2);
    if (!Hand()->GetHighlightedCard()) return nullptr;
    Press(Pad::BUTTON_A);
    return Hand()->GetDraggedCard();
  }
  static DskCardClass* ClassOf(CardWidget* widget) {
    DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
    return card ? card->GetCardClass() : nullptr;
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero;
  Vyr::StrongRef<DskGameCommonGUI> overlay;
  std::unique_ptr<Battle> battle;
  std::unique_ptr<GamepadStateBattle> state;
  Pad pad;
};

// Each test plays one sample battle: the content and the battle's start take most of its time.

TEST_F(BattleStateTest, TheFocusCyclesWithXThePadMarkShowsWhereItGoesAndTheMouseLeavesNoFocus) {
  Start();
  if (HasFatalFailure()) return;
  Frame();
  EXPECT_EQ(state->focus, BattleFocus::Cards) << "activation starts on the hands";
  EXPECT_TRUE(log->Contains("GamepadStateBattle activated"));
  Vyr::GUITextWidget* mark = overlay->GetGamepadMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->GetLabel(), GamepadStateBattle::kMarkLabel) << "over the arena's figure that X leads to";
  EXPECT_EQ(state->markKind, BattleFocus::Arena);
  EXPECT_FALSE(overlay->gamepadMarkVisible) << "the battle screen draws it";

  const BattleFocus cycle[] = {BattleFocus::Arena, BattleFocus::GUI, BattleFocus::Cards, BattleFocus::Arena};
  const BattleFocus marks[] = {BattleFocus::GUI, BattleFocus::Cards, BattleFocus::Arena, BattleFocus::GUI};
  for (size_t i = 0; i < std::size(cycle); ++i) {
    Press(Pad::BUTTON_X);
    EXPECT_EQ(state->focus, cycle[i]);
    EXPECT_EQ(state->markKind, marks[i]);
    EXPECT_EQ(overlay->gamepadMarkVisible, marks[i] == BattleFocus::GUI) << "the overlay draws the GUI's mark";
  }
  EXPECT_TRUE(log->Contains("Focus: Arena"));
  EXPECT_TRUE(log->Contains("Left: GUI"));

  // The GUI's points: the screen's large controls on layer 2, the hero's mana on the bar's layer 3.
  DskBattleGUI* screen = battle->Screen();
  state->gui.RebuildPoints();
  auto layerOf = [&](Vyr::Object* widget) {
    for (const GamepadFocusPoint& p : state->gui.points.points)
      if (p.widget.Get() == widget) return static_cast<int>(p.layer);
    return -1;
  };
  EXPECT_EQ(layerOf(screen->GetEndTurnButton()->GetButton()), GamepadGuiArea::LAYER_CONTROLS);
  EXPECT_EQ(layerOf(screen->GetDrawPile()), GamepadGuiArea::LAYER_CONTROLS);
  EXPECT_EQ(layerOf(screen->GetDiscardPile()), GamepadGuiArea::LAYER_CONTROLS);
  ASSERT_NE(screen->GetManaWidget(hero->GetDungeonComponent()), nullptr);
  EXPECT_EQ(layerOf(screen->GetManaWidget(hero->GetDungeonComponent())), GamepadGuiArea::LAYER_SECTIONS);

  // The view button opens the hero's details over the screen: no focus while they are open.
  Press(Pad::BUTTON_BACK);
  EXPECT_NE(overlay->FindObject(nullptr, Vyr::Class::FindClass("DskCharacterDetailsGUI"), Vyr::VYR_GROUP_MULTIPLE),
            nullptr);
  EXPECT_EQ(state->focus, BattleFocus::None);
  overlay->RemoveObject(
      overlay->FindObject(nullptr, Vyr::Class::FindClass("DskCharacterDetailsGUI"), Vyr::VYR_GROUP_MULTIPLE));
  Frame();
  EXPECT_EQ(state->focus, BattleFocus::Arena) << "the focus comes back once they are gone";

  // Without an arena its focus moves on, and the cycle is GUI, Cards.
  DskDungeon* board = battle->Screen()->GetBattleBoard();
  battle->Screen()->SetBattleBoard(nullptr);
  state->Update(0.01f);
  EXPECT_EQ(state->focus, BattleFocus::GUI);
  for (BattleFocus want : {BattleFocus::Cards, BattleFocus::GUI, BattleFocus::Cards}) {
    pad.buttons[Pad::BUTTON_X] = Vyr::KEY_PRESSED;
    state->Update(0.01f);
    pad.buttons[Pad::BUTTON_X] = 0;
    EXPECT_EQ(state->focus, want);
  }
  battle->Screen()->SetBattleBoard(board);

  // The mouse in use: no focus, no mark, the pointer left where the mouse put it.
  Vyr::InputState& input = root->GetInputState();
  input.padMode = 0;
  input.cursorX = 321, input.cursorY = 123;
  Stick(1, 0);
  Frames(3);
  Stick(0, 0);
  EXPECT_EQ(state->focus, BattleFocus::None);
  EXPECT_EQ(input.cursorX, 321);
  EXPECT_EQ(input.cursorY, 123);
  EXPECT_EQ(mark->GetLabel(), "");
  EXPECT_FALSE(overlay->gamepadMarkVisible);

  input.padMode = 1;
  Frame();
  EXPECT_EQ(state->focus, BattleFocus::Cards) << "back on the pad, the previous area";
  state->active = false;
  state->Deactivate();
  EXPECT_EQ(state->focus, BattleFocus::None);
  EXPECT_EQ(mark->GetLabel(), "");
  EXPECT_EQ(state->markKind, BattleFocus::None);
  EXPECT_TRUE(log->Contains("GamepadStateBattle deactivated"));
}

TEST_F(BattleStateTest, ACardIsPickedAimedByItsTargetTypeAndPutBack) {
  Start();
  if (HasFatalFailure()) return;
  CardWidget* picked = PickCard();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(state->focus, BattleFocus::Targetting) << "the frame after the pick";
  Press(Pad::BUTTON_X);
  EXPECT_EQ(state->focus, BattleFocus::Targetting) << "X cannot leave a picked card";
  EXPECT_EQ(state->arena.pickedCard.Get(), picked);
  DskCardClass* cls = ClassOf(picked);
  ASSERT_NE(cls, nullptr);
  const uint8_t ownType = cls->targetType;
  const float dt = static_cast<float>(Battle::kFrame);
  const DskDungeonSpace& space = battle->Arena()->GetSpace();
  const float cx = space.GetCentreX(), cy = space.GetCentreY();
  const float pi = std::numbers::pi_v<float>;

  {
    SCOPED_TRACE("target kinds 1 and 2");
    struct Case {
      uint8_t type;
      bool hero;
    } cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(int(c.type));
      cls->targetType = c.type;
      for (float x : {1.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f}) {
        Stick(x, x == 0 ? 0 : 0.3f);
        state->Update(dt);
        auto* target = state->arena.target.GetAs<EmwDungObj>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(Vyr::Cast<DskCharacterObj>(target) != nullptr, c.hero);
        EXPECT_EQ(Vyr::Cast<DskMonsterObj>(target) != nullptr, !c.hero);
      }
    }
  }
  {
    SCOPED_TRACE("a direction card turns the short way at 4 pi per second on a circle of 370");
    cls->targetType = 4;
    state->arena.aimX = cx + GamepadBattleArenaArea::kDirectionRadius, state->arena.aimY = cy;
    state->arena.aimValid = true;
    Stick(-1, 0.05f);  // almost opposite, slightly up on screen: the short way is through negative angles
    state->Update(dt);
    EXPECT_NEAR(std::atan2(state->arena.aimY - cy, state->arena.aimX - cx), -4 * pi * dt, 1e-3f);
    EXPECT_NEAR(std::hypot(state->arena.aimX - cx, state->arena.aimY - cy), 370.0f, 0.05f);
    for (int i = 0; i < 20; ++i) state->Update(dt);
    EXPECT_NEAR(std::atan2(state->arena.aimY - cy, state->arena.aimX - cx), std::atan2(-0.05f, -1.0f), 0.01f)
        << "it settles on the stick";
    Stick(0, 0);
    state->Update(dt);
  }
  {
    SCOPED_TRACE("a sector card moves between the ring places once per push");
    cls->targetType = 8;
    const uint32_t sectors = space.GetSectorCount();
    std::vector<Vyr::Point2D<float>> places;
    for (uint32_t i = 0; i < sectors; ++i) {
      const float a = pi / 2 + (static_cast<float>(i) + 0.5f) * 2 * pi / static_cast<float>(sectors);
      for (float r : {235.0f, 560.0f}) places.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    EXPECT_EQ(places.size(), 2 * sectors);
    auto placeIndex = [&] {
      for (size_t i = 0; i < places.size(); ++i)
        if (std::fabs(places[i].x - state->arena.aimX) < 0.05f && std::fabs(places[i].y - state->arena.aimY) < 0.05f)
          return static_cast<int>(i);
      return -1;
    };
    std::vector<int> visited;
    // From the centre up to the inner place, further up to the outer one, and back down.
    state->arena.aimX = cx, state->arena.aimY = cy;
    for (const auto& [x, y] : {std::pair{0.0f, 1.0f}, std::pair{0.1f, 1.0f}, std::pair{0.0f, -1.0f}}) {
      Stick(x, y);
      state->Update(dt);
      const int reached = placeIndex();
      ASSERT_GE(reached, 0) << "the aim is one of the places of " << sectors << " sectors";
      state->Update(dt);
      EXPECT_EQ(placeIndex(), reached) << "holding does not repeat";
      Stick(0, 0);
      state->Update(dt);
      visited.push_back(reached);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 0})) << "the sample arena has one sector: two places above the centre";
  }
  {
    SCOPED_TRACE("an arena of four sectors offers eight places, reached one push at a time");
    DskDungeonSpace& wide = battle->Arena()->GetSpace();
    wide.Init(4, battle->Arena(), 1, cx, cy);
    std::set<std::pair<int, int>> reached;
    // Out along each sector's middle: the inner place, then the outer one; then back to the centre.
    for (int i = 0; i < 4; ++i) {
      const float a = pi / 2 + (static_cast<float>(i) + 0.5f) * pi / 2;
      state->arena.aimX = cx, state->arena.aimY = cy;
      for (float radius : {235.0f, 560.0f}) {
        Stick(std::cos(a), -std::sin(a));  // the stick's y is up, the arena's down
        state->Update(dt);
        state->Update(dt);  // held: no second move
        EXPECT_NEAR(state->arena.aimX, cx + radius * std::cos(a), 0.05f) << i << " " << radius;
        EXPECT_NEAR(state->arena.aimY, cy + radius * std::sin(a), 0.05f) << i << " " << radius;
        reached.insert({static_cast<int>(std::lround(state->arena.aimX)), static_cast<int>(std::lround(state->arena.aimY))});
        Stick(0, 0);
        state->Update(dt);
      }
    }
    EXPECT_EQ(reached.size(), 8u);
    wide.Init(1, battle->Arena(), 1, cx, cy);
  }
  cls->targetType = ownType;

  Press(Pad::BUTTON_B);
  EXPECT_EQ(Hand()->GetDraggedCard(), nullptr) << "back cancels the card";
  Frame();
  EXPECT_EQ(state->focus, BattleFocus::Cards);

  // Opening the draw pile puts a picked card back in the hand.
  ASSERT_NE(PickCard(), nullptr);
  ASSERT_EQ(state->focus, BattleFocus::Targetting);
  Press(Pad::BUTTON_DPAD_LEFT);
  EXPECT_EQ(Hand()->GetDraggedCard(), nullptr);
}

// A push of the arena moves a figure's position and leaves it drawn, and hit, where it stood: the aim
// goes where the figure is drawn, so that the pointer hovers it as a mouse over it would.
TEST_F(BattleStateTest, AMonsterPushedFromWhereItIsDrawnIsAimedWhereItIsDrawn) {
  Start();
  if (HasFatalFailure()) return;
  CardWidget* picked = PickCard();
  ASSERT_NE(picked, nullptr);
  DskCardClass* cls = ClassOf(picked);
  ASSERT_NE(cls, nullptr);
  const uint8_t ownType = cls->targetType;
  cls->targetType = 2;
  const float dt = static_cast<float>(Battle::kFrame);
  state->Update(dt);
  auto* monster = Vyr::Cast<DskMonsterObj>(state->arena.target.GetAs<EmwDungObj>());
  ASSERT_NE(monster, nullptr);
  Frames(2);
  ASSERT_EQ(battle->Arena()->GetHoveredObject(), monster) << "the aim hovers the monster where it stands";
  const Vyr::Point2D<float> drawn = monster->smoothed;
  monster->OffsetPos(160, 90);
  state->Update(dt);
  const Vyr::Point2D<float> expected = battle->Arena()->WorldToScreen(drawn.x, drawn.y - monster->barHeight);
  const Vyr::InputState& input = root->GetInputState();
  EXPECT_NEAR(input.cursorX, expected.x, 1.0f);
  EXPECT_NEAR(input.cursorY, expected.y, 1.0f);
  Frames(2);
  EXPECT_EQ(battle->Arena()->GetHoveredObject(), monster) << "and where it is drawn once pushed";
  monster->OffsetPos(-160, -90);
  cls->targetType = ownType;
  Press(Pad::BUTTON_B);
}

TEST_F(BattleStateTest, TheRightStickPansAndTheShoulderOpensTheCommunicationMenuUntilItCloses) {
  Start();
  if (HasFatalFailure()) return;
  Press(Pad::BUTTON_X);
  ASSERT_EQ(state->focus, BattleFocus::Arena);
  auto* camera = Vyr::Cast<DskDungeonCamera>(battle->Arena()->GetCamera());
  ASSERT_NE(camera, nullptr);
  // A figure well inside the screen, so that no edge scroll adds to the stick.
  const auto [width, height] = std::pair{root->GetSettings().DesignWidth(), root->GetSettings().DesignHeight()};
  EmwDungObj* inside = nullptr;
  for (DskMonsterObj* monster : battle->LivingMonsters()) {
    const Vyr::Point2D<float> at = battle->Arena()->WorldToScreen(monster->x, monster->y);
    if (at.x > 50 && at.x < width - 50 && at.y > 170 && at.y < height - 320) inside = monster;
  }
  ASSERT_NE(inside, nullptr);
  struct Case {
    float x, y, vx, vy;
  } cases[] = {{0.1f, 0, 0, 0}, {0, -0.08f, 0, 0}, {1, 0, 1800, 0}, {0, 1, 0, -1800}, {0.55f, 0, 450, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    pad.rightStickX = c.x, pad.rightStickY = c.y;
    camera->pendingOffset = {0, 0};
    state->arena.target = inside;
    state->Update(0.1f);
    EXPECT_NEAR(camera->pendingOffset.x, c.vx * 0.1f, 0.5f);
    EXPECT_NEAR(camera->pendingOffset.y, c.vy * 0.1f, 0.5f);
  }
  pad.rightStickX = pad.rightStickY = 0;
  camera->pendingOffset = {0, 0};
  // The right stick's press re-centres the camera as the space bar does.
  camera->x += 200, camera->velocity = {3, 3}, camera->dragging = true;
  pad.buttons[Pad::BUTTON_RIGHT_STICK] = Vyr::KEY_PRESSED;
  state->Update(0.01f);
  pad.buttons[Pad::BUTTON_RIGHT_STICK] = 0;
  EXPECT_FLOAT_EQ(camera->x, battle->Arena()->GetSpace().GetCentreX());
  EXPECT_FLOAT_EQ(camera->y, battle->Arena()->GetSpace().GetCentreY() + 70);
  EXPECT_EQ(camera->velocity.x, 0);
  EXPECT_FALSE(camera->dragging);

  ASSERT_TRUE(overlay->IsCommunicationAvailable());
  Press(Pad::BUTTON_RIGHT_SHOULDER);
  EXPECT_TRUE(overlay->IsCommunicationMenuOpen());
  EXPECT_EQ(state->focus, BattleFocus::Communication);
  EXPECT_TRUE(state->communication.active);
  Press(Pad::BUTTON_B);
  EXPECT_FALSE(overlay->IsCommunicationMenuOpen());
  EXPECT_EQ(state->focus, BattleFocus::Arena) << "back where it came from";
  EXPECT_TRUE(log->Contains("Left: Communication"));
  // Closed any other way, the focus returns too.
  Press(Pad::BUTTON_RIGHT_SHOULDER);
  ASSERT_EQ(state->focus, BattleFocus::Communication);
  overlay->CloseCommunicationMenu();
  Frame();
  EXPECT_EQ(state->focus, BattleFocus::Arena);
}

// The whole battle with nothing but pad states fed to the XInput stand-in: the state and the hand's
// own pad input turn them into picks, aims, plays and the end of each turn.
class PadOnlyBattleTest : public BattleStateTest {
 protected:
  void SetUp() override {
    BattleStateTest::SetUp();
    XInput::SetBackend(&feed);
    source = new Vyr::XInputSource("xinput");
    root->InsertObject(source, Vyr::Root::INPUT_SOURCES, 1);
    source->Attach();
    // The cards' drawn size places a card without a target above the hand.
    renderers = new CardRendererProvider;
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
  }
  void TearDown() override {
    controller.Reset();
    // The renderers hold the card textures: they go before the battle's content and its textures.
    if (CardRendererProvider::Instance() == renderers) delete renderers;
    BattleStateTest::TearDown();
    XInput::SetBackend(nullptr);
  }
  // One frame: the pad read through the source, the battle, the overlay and the gamepad controller,
  // then the end of the frame's input.
  void PadFrame(const XInput::XINPUT_GAMEPAD& gamepad) {
    feed.Set(0, gamepad);
    source->Poll();
    battle->Frame(Battle::kFrame);
    overlay->Update(static_cast<float>(Battle::kFrame));
    controller->Update(Battle::kFrame);
    root->GetInputState().Update(static_cast<float>(Battle::kFrame));
  }
  void Hold(XInput::WORD buttons, int frames, int16_t stickX = 0) {
    XInput::XINPUT_GAMEPAD gamepad;
    gamepad.wButtons = buttons;
    gamepad.sThumbLX = stickX;
    for (int i = 0; i < frames; ++i) PadFrame(gamepad);
  }
  // A press: one frame down, then released for a few frames.
  void Tap(XInput::WORD button) {
    Hold(button, 1);
    Hold(0, 3);
  }

  XInput::Feed feed;
  Vyr::XInputSource* source = nullptr;
  Vyr::StrongRef<GamepadController> controller;
  CardRendererProvider* renderers = nullptr;
};

TEST_F(PadOnlyBattleTest, TheSampleBattleIsWonWithPadStatesAlone) {
  StartBattle();
  if (HasFatalFailure()) return;
  controller = new GamepadController("Gamepad");
  controller->PopBaseState();
  controller->PushBaseState(std::make_shared<GamepadStateBattle>(controller.Get(), battle->Screen()));
  DskBattleGUI* screen = battle->Screen();
  // Held: the battle's end releases the hero's piles while the last play is still being counted.
  Vyr::StrongRef<DskCharacterDungeonComponent> piles(hero->GetDungeonComponent());
  ASSERT_NE(piles.Get(), nullptr);

  int plays = 0, turns = 0;
  std::map<int, int> playedTypes;
  for (int frame = 0; frame < 30000 && !Vyr::Cast<DskEndBattleState>(battle->Controller()->GetState()); ++frame) {
    if (!battle->IsHeroTurn() || !screen->IsCardFlowIdle() || battle->LivingMonsters().empty()) {
      Hold(0, 1);
      continue;
    }
    Hold(0, 10);  // the hands are collected and the pointer rests on the hand
    const size_t before = piles->Pile(PILE_HAND).size();
    // The hand focuses its last card; A picks it up and the state aims it; A plays it.
    Tap(XInput::XINPUT_GAMEPAD_A);
    bool played = false;
    if (CardWidget* picked = Hand()->GetDraggedCard()) {
      const int type = ClassOf(picked) ? ClassOf(picked)->targetType : -1;
      Hold(0, 30);
      Tap(XInput::XINPUT_GAMEPAD_A);
      for (int wait = 0; wait < 400 && !(screen->IsCardFlowIdle() && battle->IsHeroTurn()); ++wait) Hold(0, 1);
      played = piles->Pile(PILE_HAND).size() < before;
      if (played) ++playedTypes[type];
      if (!played && Hand()->GetDraggedCard()) Tap(XInput::XINPUT_GAMEPAD_B);
    }
    if (played) {
      ++plays;
      continue;
    }
    // Nothing more to play from the right end: Y ends the turn.
    Tap(XInput::XINPUT_GAMEPAD_Y);
    ++turns;
    for (int wait = 0; wait < 2000 && battle->IsHeroTurn(); ++wait) Hold(0, 1);
  }
  const SampleBattle::Result result = battle->Summary();
  EXPECT_EQ(result.endState, "DskEndBattleState");
  EXPECT_TRUE(battle->LivingMonsters().empty()) << plays << " cards played over " << turns << " turns";
  EXPECT_GT(result.heroHP, 0);
  EXPECT_GT(playedTypes[0], 0) << "cards without a target";
  EXPECT_GT(playedTypes[2], 0) << "cards aimed at a monster";
}

}  // namespace
