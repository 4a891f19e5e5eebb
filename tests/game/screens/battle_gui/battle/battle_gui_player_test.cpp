// A scripted player at the battle screen of the sample battle, with a real
// window opened headless: it reads the screen (the hand's cards, the monsters
// on the board, the end-turn button) and acts only through mouse and key events
// that enter as a player's do, through the window's messages. One that plays
// its cards on the monsters wins; one that only ends its turns loses.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/app/mouse_position.h"
#include "engine/app/window_proc.h"
#include "engine/gui/gui_button.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/end_turn_button.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_set_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261215;
constexpr int32_t kMaxFrames = 40000;
constexpr uint8_t kAimedAtAMonster = 2;

struct Point {
  int32_t x = 0, y = 0;
};

class BattlePlayerTest : public SampleBattle::SampleBattleTest {
protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    if (HasFatalFailure())
      return;
    // The cards' faces, as the game makes them at its start: they give the
    // cards their size.
    renderers_ = std::make_unique<CardRendererProvider>();
    Vyr::DestroyAppWindow();
    Win32::ClearMessageQueue();
    Vyr::GetWindowProcState() = Vyr::WindowProcState{};
    // The screen is laid out on the game's design size; the window is smaller,
    // as on a small desktop.
    Vyr::GraphicsSettings settings = root->GetSettings();
    settings.designWidth = 1920;
    settings.designHeight = 1080;
    ASSERT_TRUE(root->VyrInit(settings));
    ASSERT_TRUE(Vyr::CreateAppWindow(root->GetSettings()));
    window = Vyr::GetAppWindow();
    ASSERT_NE(window, nullptr);
    Pump();
    ASSERT_TRUE(root->IsActive());
  }
  void TearDown() override {
    Vyr::DestroyAppWindow();
    Win32::ClearMessageQueue();
    renderers_.reset();
    SampleBattleTest::TearDown();
  }

  // ---- input, as the platform layer receives it
  uint32_t WindowId() const {
    return SDL_GetWindowID(Win32::GetSdlWindow(window));
  }
  // Moves the pointer to that design point: the event carries the window's
  // pixel under it.
  void MoveTo(Point p) {
    pointer = p;
    const Vyr::GraphicsSettings &s = root->GetSettings();
    cursor = {static_cast<int32_t>(std::lround(static_cast<double>(p.x) *
                                               s.width / s.DesignWidth())),
              static_cast<int32_t>(std::lround(static_cast<double>(p.y) *
                                               s.height / s.DesignHeight()))};
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = cursor.x;
    e.motion.y = cursor.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void LeftButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = cursor.x;
    e.button.y = cursor.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void KeyE(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_E;
    e.key.keysym.sym = SDLK_e;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The window's messages, as the program's frame loop dispatches them.
  void Pump() {
    Win32::MSG m;
    while (Win32::PeekMessage(&m, nullptr, 0, 0, Win32::PM_REMOVE)) {
      Win32::TranslateMessage(&m);
      Win32::DispatchMessage(&m);
    }
  }
  // One frame of the program: the messages, the pointer read, the battle and
  // its screen, then the root's end of frame (the input's edges cleared).
  void Step(Battle &battle, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Pump();
      Vyr::UpdateMousePosition();
      battle.Frame(frameSeconds);
      root->Update(frameSeconds);
      ++frames_;
    }
  }
  bool Over(const Battle &battle) const {
    return Vyr::Cast<DskEndBattleState>(battle.Controller()->GetState()) !=
           nullptr;
  }
  // The heroes may act and the screen has dealt the hand.
  bool Ready(const Battle &battle) const {
    return battle.IsHeroTurn() && battle.Screen()->IsCardFlowIdle();
  }
  bool WaitUntil(Battle &battle, const std::function<bool()> &done, int limit) {
    for (int i = 0; i < limit && !Over(battle); ++i) {
      if (done())
        return true;
      Step(battle);
    }
    return done();
  }

  // The board is planned on a worker thread: frames go on, giving it the
  // processor, until it is in.
  void WaitForBoard(Battle &battle) {
    for (int i = 0; i < 100000 && Vyr::Cast<DskInitializeBattleStateSingle>(
                                      battle.Controller()->GetState());
         ++i) {
      Step(battle);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frames_ = 0;
  }

  // ---- reading the screen
  static Point Centre(float left, float top, float right, float bottom) {
    return {static_cast<int32_t>(std::lround((left + right) / 2)),
            static_cast<int32_t>(std::lround((top + bottom) / 2))};
  }
  // Points of the card's drawn quad, on the screen, its upper middle first (the
  // hand fans its cards over one another from the left).
  static std::vector<Point> CardPoints(CardSetWidget *hand, CardWidget *card) {
    const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
    const CardRect b = card->GetBounds();
    std::vector<Point> points;
    for (float fy : {0.25f, 0.5f, 0.1f})
      for (float fx : {0.75f, 0.5f, 0.9f})
        points.push_back({static_cast<int32_t>(std::lround(
                              at.x + b.left + (b.right - b.left) * fx)),
                          static_cast<int32_t>(std::lround(
                              at.y + b.top + (b.bottom - b.top) * fy))});
    return points;
  }
  // Moves the pointer over the card until the hand highlights it.
  bool HoverCard(Battle &battle, CardSetWidget *hand, CardWidget *card) {
    for (Point p : CardPoints(hand, card)) {
      MoveTo(p);
      Step(battle, 2);
      if (hand->GetHighlightedCard() == card)
        return true;
    }
    return false;
  }
  // Moves the pointer up from the monster's feet until the board picks the
  // monster under it.
  bool PointAtMonster(Battle &battle, DskMonsterObj *monster) {
    DskDungeon *arena = battle.Arena();
    const Vyr::Point2D<float> feet =
        arena->WorldToScreen(monster->x, monster->y);
    for (int dy : {40, 20, 70, 100, 5, 130})
      for (int dx : {0, -15, 15}) {
        MoveTo({static_cast<int32_t>(std::lround(feet.x)) + dx,
                static_cast<int32_t>(std::lround(feet.y)) - dy});
        Step(battle);
        if (arena->GetHoveredObject() == monster)
          return true;
      }
    return false;
  }
  // The first card of the hand that is played on a monster.
  static CardWidget *AimedCard(CardSetWidget *hand) {
    for (CardWidget *card : hand->Cards()) {
      DskCardInstance *instance = CardWidgetCardProp::GetCardInstance(card);
      CardWidgetCommonProperties *common = GetCommonProperties(card);
      if (instance && common && common->draggable && instance->GetCardClass() &&
          instance->GetCardClass()->targetType == kAimedAtAMonster)
        return card;
    }
    return nullptr;
  }
  static bool LeftTheHand(const Battle &battle, DskCardInstance *card) {
    DskCharacterDungeonComponent *piles = battle.Screen()->GetLocalComponent();
    if (!piles)
      return false;
    const std::vector<DskCardInstance *> inHand = piles->Pile(PILE_HAND);
    return std::find(inHand.begin(), inHand.end(), card) == inHand.end();
  }
  static DskMonsterObj *Leftmost(const Battle &battle) {
    const std::vector<DskMonsterObj *> living = battle.LivingMonsters();
    return living.empty() ? nullptr : living.front();
  }
  // The sample battle at the heroes' first turn with its hand dealt: the hand's first card aimed at
  // a monster and the leftmost monster, both held.
  struct Opening {
    Vyr::StrongRef<DskCharacterInstanceSingle> hero;
    std::unique_ptr<Battle> battle;
    DskBattleCardHand *hand = nullptr;
    Vyr::StrongRef<CardWidget> card;
    Vyr::StrongRef<DskMonsterObj> monster;
    int32_t before = 0; // the monster's hit points and block
    // The card has left the hand and the monster took its blow.
    bool Played() const {
      return LeftTheHand(*battle, CardWidgetCardProp::GetCardInstance(card.Get())) &&
             monster->hitPoints + monster->block < before;
    }
  };
  void Open(Opening &o) {
    o.hero = SampleBattle::MakeHero(1);
    o.battle = std::make_unique<Battle>(o.hero.Get(), kSeed, true);
    Battle &battle = *o.battle;
    ASSERT_TRUE(battle.Screen());
    WaitForBoard(battle);
    ASSERT_TRUE(WaitUntil(battle, [&] { return Ready(battle); }, 4000));
    o.hand = battle.Screen()->GetLocalHand();
    o.card = AimedCard(o.hand);
    ASSERT_TRUE(o.card) << "the opening hand holds a card aimed at a monster";
    o.monster = Leftmost(battle);
    ASSERT_TRUE(o.monster);
    o.before = o.monster->hitPoints + o.monster->block;
  }

  // ---- acting
  // Drags the card from the hand onto the monster (the board's own pick),
  // holding the button.
  bool DragCardOnto(Battle &battle, CardSetWidget *hand, CardWidget *card,
                    DskMonsterObj *monster) {
    if (!HoverCard(battle, hand, card))
      return false;
    LeftButton(true);
    Step(battle, 8); // held past the drag threshold
    if (hand->GetDraggedCard() != card) {
      LeftButton(false);
      Step(battle, 2);
      return false;
    }
    bool aimed = true;
    if (monster) {
      aimed = PointAtMonster(battle, monster);
    } else {
      // A card played without a target is let go above the hand.
      const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
      MoveTo(Centre(at.x, at.y - 400, at.x + hand->GetSize().x, at.y - 300));
      Step(battle, 2);
    }
    Step(battle, 2);
    LeftButton(false);
    Step(battle, 2);
    return aimed;
  }
  void ClickEndTurn(Battle &battle) {
    DskEndTurnButton *button = battle.Screen()->GetEndTurnButton();
    const Vyr::GUIRect r =
        button->GetButton()->GetRect(button->GetAbsolutePosition());
    MoveTo(Centre(r.left, r.top, r.right, r.bottom));
    Step(battle, 2);
    LeftButton(true);
    Step(battle);
    LeftButton(false);
    Step(battle);
  }
  void PressE(Battle &battle) {
    KeyE(true);
    Step(battle);
    KeyE(false);
    Step(battle);
  }
  // Ends the turn, by the button or the key by turns, and waits until the turn
  // is over.
  bool EndTurn(Battle &battle) {
    if (endWithKey_)
      PressE(battle);
    else
      ClickEndTurn(battle);
    endWithKey_ = !endWithKey_;
    return WaitUntil(
        battle, [&] { return !battle.IsHeroTurn(); }, 200);
  }

  // Plays the hand's playable cards on the leftmost monster, then ends the
  // turn; until the battle ends. The number of cards that left the hand through
  // a drop.
  int PlayBattle(Battle &battle, bool playCards) {
    WaitForBoard(battle);
    int played = 0;
    while (frames_ < kMaxFrames && !Over(battle)) {
      if (!WaitUntil(
              battle, [&] { return Ready(battle); }, 4000))
        break;
      DskBattleCardHand *hand = battle.Screen()->GetLocalHand();
      std::vector<DskCardInstance *> tried;
      while (playCards && Ready(battle) && !Over(battle)) {
        CardWidget *pick = nullptr;
        for (CardWidget *card : hand->Cards()) {
          DskCardInstance *instance = CardWidgetCardProp::GetCardInstance(card);
          CardWidgetCommonProperties *common = GetCommonProperties(card);
          if (!instance || !common || !common->draggable)
            continue;
          if (std::find(tried.begin(), tried.end(), instance) != tried.end())
            continue;
          pick = card;
          break;
        }
        DskMonsterObj *target = Leftmost(battle);
        if (!pick || !target)
          break;
        DskCardInstance *instance = CardWidgetCardProp::GetCardInstance(pick);
        tried.push_back(instance);
        Vyr::StrongRef<CardWidget> hold(pick);
        const bool aimed =
            instance->GetCardClass() &&
            instance->GetCardClass()->targetType == kAimedAtAMonster;
        DragCardOnto(battle, hand, pick, aimed ? target : nullptr);
        WaitUntil(
            battle, [&] { return Over(battle) || Ready(battle); }, 400);
        // The screen lets go of the hero's piles once the battle is over.
        DskCharacterDungeonComponent *piles =
            battle.Screen()->GetLocalComponent();
        const std::vector<DskCardInstance *> inHand =
            piles ? piles->Pile(PILE_HAND) : std::vector<DskCardInstance *>{};
        if (std::find(inHand.begin(), inHand.end(), instance) == inHand.end()) {
          ++played;
          tried.clear();
        }
      }
      if (Over(battle) || !Ready(battle))
        continue;
      if (!EndTurn(battle))
        break;
    }
    return played;
  }

  std::unique_ptr<CardRendererProvider> renderers_;
  Win32::HWND window = nullptr;
  Point cursor;
  Point pointer; // the design point the pointer was last moved to
  float frameSeconds = Battle::kFrame;
  int32_t frames_ = 0;
  bool endWithKey_ = false;
};

TEST_F(BattlePlayerTest, CardsDraggedOntoTheMonstersWinTheBattle) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed, true);
  ASSERT_TRUE(battle.Screen());
  const int played = PlayBattle(battle, true);
  const SampleBattle::Result result = battle.Summary();
  ASSERT_EQ(result.endState, "DskEndBattleState")
      << "after " << frames_ << " frames, " << played << " cards played, "
      << result.rounds << " rounds, hero HP " << result.heroHP << ", "
      << battle.LivingMonsters().size() << " monsters";
  EXPECT_EQ(result.endKind, END_VICTORY);
  EXPECT_GT(played, 0);
  EXPECT_TRUE(battle.LivingMonsters().empty());
  EXPECT_GT(result.heroHP, 0);
}

// A monster standing low on the board, drawn inside the hand's area beside its cards, is aimed at by
// dragging a card straight from the hand onto it: the pointer never leaves the hand's widget.
TEST_F(BattlePlayerTest, ACardDraggedStraightOntoAMonsterBehindTheHandIsPlayedOnIt) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed, true);
  ASSERT_TRUE(battle.Screen());
  WaitForBoard(battle);
  ASSERT_TRUE(WaitUntil(battle, [&] { return Ready(battle); }, 4000));
  DskBattleCardHand *hand = battle.Screen()->GetLocalHand();
  CardWidget *pick = AimedCard(hand);
  ASSERT_NE(pick, nullptr) << "the opening hand holds a card aimed at a monster";
  Vyr::StrongRef<CardWidget> hold(pick);
  DskCardInstance *played = CardWidgetCardProp::GetCardInstance(pick);

  // The camera moves so that the monster stands in the hand's upper left part, where the board shows
  // through: low enough that every point the pointer tries on its body lies inside the hand's widget,
  // beside the cards and above the hand's middle.
  const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
  const Vyr::Point2D<float> size = hand->GetSize();
  DskMonsterObj *monster = Leftmost(battle);
  ASSERT_NE(monster, nullptr);
  Vyr::StrongRef<DskMonsterObj> keepMonster(monster);
  DskDungeon *arena = battle.Arena();
  auto *camera = Vyr::Cast<DskDungeonCamera>(arena->GetCamera());
  ASSERT_NE(camera, nullptr);
  const Vyr::Point2D<float> there = arena->ScreenToWorld(at.x + size.x * 0.1f, at.y + size.y / 2 - 5);
  camera->bounds = {-1e6f, -1e6f, 1e6f, 1e6f};
  camera->x += monster->x - there.x;
  camera->y += monster->y - there.y;
  arena->cameraX = static_cast<int32_t>(camera->x);
  arena->cameraY = static_cast<int32_t>(camera->y);
  Step(battle, 2);
  const Vyr::Point2D<float> feet = arena->WorldToScreen(monster->x, monster->y);
  float cardsLeft = 1e9f;
  for (const CardHandSlot &slot : hand->Slots())
    cardsLeft = std::min(cardsLeft, at.x + slot.x - hand->GetMaxCardSize().x / 2);
  ASSERT_LT(feet.x + 15, cardsLeft) << "the monster stands beside the cards";
  ASSERT_GE(feet.y - 130, at.y) << "its body lies inside the hand's widget";
  ASSERT_LT(feet.y, at.y + size.y / 2) << "in the hand's upper half";
  const int32_t before = monster->hitPoints + monster->block;

  ASSERT_TRUE(HoverCard(battle, hand, pick));
  LeftButton(true);
  Step(battle, 8); // held past the drag threshold
  ASSERT_EQ(hand->GetDraggedCard(), pick);
  ASSERT_TRUE(PointAtMonster(battle, monster)) << "the board picks the monster under the pointer";
  const Vyr::InputState &input = root->GetInputState();
  EXPECT_TRUE(hand->GetRect({0, 0, 0}).Contains(static_cast<float>(input.cursorX),
                                                static_cast<float>(input.cursorY)))
      << "the pointer is inside the hand's widget";
  EXPECT_TRUE(hand->IsOutOfHand()) << "off the cards, the card has left the hand";
  Step(battle, 2);
  LeftButton(false);
  Step(battle, 2);
  WaitUntil(battle, [&] { return Over(battle) || Ready(battle); }, 400);
  EXPECT_TRUE(LeftTheHand(battle, played)) << "the card was played";
  EXPECT_LT(monster->hitPoints + monster->block, before) << "on the monster";
}

// ---- a slow frame rate (a software renderer's), clicks shorter than a frame

// Four frames a second, the pointer's presses as a scripted desktop sends them: a card of the hand
// picked up and played on a monster by clicks whose press and release fall in one frame or in two,
// by a click sent together with the jump onto the monster, and by a drag that leaves the card in
// the first frame after its press.
TEST_F(BattlePlayerTest, AtASlowFrameRateEveryClickAndDragOfACardCounts) {
  enum How { CLICK_IN_ONE_FRAME, CLICK_OVER_TWO_FRAMES, JUMP_AND_CLICK, DRAG_MOVING_AT_ONCE };
  const struct {
    const char *name;
    How how;
  } cases[] = {
      {"press and release in one frame", CLICK_IN_ONE_FRAME},
      {"press and release in consecutive frames", CLICK_OVER_TWO_FRAMES},
      {"the pointer jumps onto the monster and clicks in one frame", JUMP_AND_CLICK},
      {"a held drag that moves off the card in its first frame", DRAG_MOVING_AT_ONCE},
  };
  frameSeconds = 0.25f;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Opening o;
    ASSERT_NO_FATAL_FAILURE(Open(o));
    Battle &battle = *o.battle;
    DskBattleCardHand *hand = o.hand;
    CardWidget *pick = o.card.Get();
    DskMonsterObj *monster = o.monster.Get();
    // Where the board picks the monster, found before anything is carried.
    ASSERT_TRUE(PointAtMonster(battle, monster));
    const Point aim = pointer;

    ASSERT_TRUE(HoverCard(battle, hand, pick));
    auto click = [&] {
      LeftButton(true);
      if (c.how == CLICK_OVER_TWO_FRAMES)
        Step(battle);
      LeftButton(false);
    };
    if (c.how == DRAG_MOVING_AT_ONCE) {
      LeftButton(true);
      MoveTo(aim);
      Step(battle, 3);
      ASSERT_EQ(hand->GetDraggedCard(), pick) << "the drag picked the card up";
      LeftButton(false);
    } else {
      click();
      Step(battle, 3);
      ASSERT_EQ(hand->GetDraggedCard(), pick) << "the click lifted the card";
      MoveTo(aim);
      if (c.how != JUMP_AND_CLICK)
        Step(battle, 2);
      click();
    }
    Step(battle, 2);
    WaitUntil(battle, [&] { return Over(battle) || Ready(battle); }, 400);
    EXPECT_TRUE(o.Played()) << "the card was played on the monster";
  }
}

// A card aimed at a monster docks at the hand's lower corner while it waits for its target; with
// the monster standing there, the card docks elsewhere so that the monster it aims at stays in
// sight, and the click on the monster plays it.
TEST_F(BattlePlayerTest, ACarriedCardLeavesTheMonsterItAimsAtInSight) {
  frameSeconds = 0.25f;
  Opening o;
  ASSERT_NO_FATAL_FAILURE(Open(o));
  Battle &battle = *o.battle;
  DskBattleCardHand *hand = o.hand;
  CardWidget *pick = o.card.Get();
  DskMonsterObj *monster = o.monster.Get();

  // The camera puts the monster's feet at the foot of the hand's lower right corner, where the card
  // would dock.
  const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
  const Vyr::Point2D<float> size = hand->GetSize();
  DskDungeon *arena = battle.Arena();
  auto *camera = Vyr::Cast<DskDungeonCamera>(arena->GetCamera());
  ASSERT_NE(camera, nullptr);
  const float cardWidth = hand->GetMaxCardSize().x * hand->draggedZoom;
  const Vyr::Point2D<float> there =
      arena->ScreenToWorld(at.x + size.x - cardWidth / 2, at.y + size.y - DskCardTargetting::kDockLift);
  camera->bounds = {-1e6f, -1e6f, 1e6f, 1e6f};
  camera->x += monster->x - there.x;
  camera->y += monster->y - there.y;
  arena->cameraX = static_cast<int32_t>(camera->x);
  arena->cameraY = static_cast<int32_t>(camera->y);
  // The pointer waits over the monster, away from the edges that scroll the board.
  const Vyr::Point2D<float> onScreen = arena->WorldToScreen(monster->x, monster->y);
  MoveTo({static_cast<int32_t>(std::lround(onScreen.x)), static_cast<int32_t>(std::lround(onScreen.y)) - 40});
  Step(battle, 2);
  ASSERT_TRUE(PointAtMonster(battle, monster));
  const Point aim = pointer;

  ASSERT_TRUE(HoverCard(battle, hand, pick));
  LeftButton(true);
  LeftButton(false);
  Step(battle, 3);
  ASSERT_EQ(hand->GetDraggedCard(), pick);
  MoveTo(aim);
  Step(battle, 6);
  ASSERT_EQ(hand->GetDraggedCard(), pick);
  ASSERT_TRUE(hand->IsOutOfHand());

  // The card as drawn, and the monster's figure as the board hit-tests it, on the screen.
  const CardRect b = pick->GetBounds();
  const float left = at.x + b.left, top = at.y + b.top, right = at.x + b.right, bottom = at.y + b.bottom;
  const Vyr::Point2D<float> feet = arena->WorldToScreen(monster->x, monster->y);
  int covered = 0, figure = 0;
  for (float y = feet.y - 400; y <= feet.y + 40; y += 4)
    for (float x = feet.x - 200; x <= feet.x + 200; x += 4) {
      const Vyr::Point2D<float> world = arena->ScreenToWorld(x, y);
      if (!monster->HitTest(arena, world.x, world.y, true, false))
        continue;
      ++figure;
      if (x >= left && x <= right && y >= top && y <= bottom)
        ++covered;
    }
  ASSERT_GT(figure, 0) << "the monster's figure is on the screen";
  EXPECT_EQ(covered, 0) << "the card (" << left << ", " << top << ", " << right << ", " << bottom
                        << ") hides the monster at (" << feet.x << ", " << feet.y << ")";

  LeftButton(true);
  LeftButton(false);
  Step(battle, 2);
  WaitUntil(battle, [&] { return Over(battle) || Ready(battle); }, 400);
  EXPECT_TRUE(o.Played()) << "the card was played on the monster";
}

TEST_F(BattlePlayerTest, OnlyEndingTheTurnsLosesTheBattle) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed, true);
  ASSERT_TRUE(battle.Screen());
  EXPECT_EQ(PlayBattle(battle, false), 0);
  const SampleBattle::Result result = battle.Summary();
  ASSERT_EQ(result.endState, "DskEndBattleState")
      << "after " << frames_ << " frames, " << result.rounds
      << " rounds, hero HP " << result.heroHP;
  EXPECT_EQ(result.endKind, END_DEFEAT);
  EXPECT_FALSE(battle.LivingMonsters().empty());
  EXPECT_LE(result.heroHP, 0);
  EXPECT_GT(result.rounds, 1u) << "the turns were ended, one after the other";
}

} // namespace
