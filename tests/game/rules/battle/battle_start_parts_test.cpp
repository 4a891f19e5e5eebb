// The battle start's parts that need no content: the camera's clamping and scrolling, the heroes'
// start positions and slots, the arena music, the game tip, the spacing of the monsters' appearance
// and the order in which monsters take their turn.
#include <cmath>
#include <string>

#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_setup_steps.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/rules/battle/monster_turn_battle_state_base.h"
#include "game/rules/battle/monster_turn_battle_state_single.h"
#include "game/rules/battle/appear_battle_state_base.h"
#include "game/rules/battle/appear_battle_state_single.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/coop_net/monster_turn_battle_state_multi.h"
#include "game/screens/coop_screens/connecting_gui.h"
#include "game/screens/coop_screens/connecting_screen.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/game/rules/content/monster_test_classes.h"

namespace BattleTest {
namespace {

// A camera in the fixture's arena whose view is 640 x 480 world units at zoom 1.
class CameraTest : public BattleFixture {
 protected:
  // The base fixture has to run first, because the lines after it write to the arena. With a 640 x
  // 480 view inside 2000 x 1600 bounds, the camera at (1000, 800) is far from each edge, so a test
  // meets clamping only if it moves the camera or changes the bounds.
  void SetUp() override {
    BattleFixture::SetUp();
    arena->viewLeft = 0;
    arena->viewTop = 0;
    arena->viewRight = 640;
    arena->viewBottom = 480;
    camera = new DskDungeonCamera();
    camera->bounds = {0, 0, 2000, 1600};
    Place(1000, 800);
  }
  // The camera keeps its position in floats and the arena keeps its own in whole units. Both are
  // set here because View() reads the arena: moving the camera alone would leave the visible
  // rectangle at the old place.
  void Place(float x, float y) {
    camera->x = x;
    camera->y = y;
    arena->cameraX = static_cast<int32_t>(x);
    arena->cameraY = static_cast<int32_t>(y);
  }
  DskDungeonCamera::Rect View() const {
    const DskDungeon::WorldRect r = arena->GetVisibleWorldRect();
    return {r.left, r.top, r.right, r.bottom};
  }
  Vyr::StrongRef<DskDungeonCamera> camera;
};

// Half the view is 320 x 240, so x may run from 320 to 1680 and y from 240 to 1360. A position
// that needs no clamping keeps its fraction, but once one axis is clamped the other is rounded
// down too: (1000.9, 1500) becomes (1000, 1360). When the view is larger than the bounds the right
// and bottom edges win: 500 - 320 = 180 and 300 - 240 = 60, not 12 + 320 and 12 + 240.
TEST_F(CameraTest, ClampKeepsTheVisibleWorldInsideTheBounds) {
  struct Case {
    const char* name;
    DskDungeonCamera::Rect bounds;
    float x, y;
    float expectX, expectY;
  } cases[] = {
      {"inside stays unrounded", {0, 0, 2000, 1600}, 1000.5f, 800.25f, 1000.5f, 800.25f},
      {"past the left edge", {0, 0, 2000, 1600}, 100.7f, 800, 320, 800},
      {"past the top edge", {0, 0, 2000, 1600}, 1000, 30.5f, 1000, 240},
      {"past the right edge", {0, 0, 2000, 1600}, 1900.25f, 800, 1680, 800},
      {"past the bottom edge, rounded down", {0, 0, 2000, 1600}, 1000.9f, 1500, 1000, 1360},
      {"view wider and taller than the bounds", {12, 12, 500, 300}, 1000, 800, 180, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->bounds = c.bounds;
    // The view comes from the arena and is the same for each case; only the position to clamp and
    // the bounds change.
    const Vyr::Point2D<float> p = camera->ClampToBounds(c.x, c.y, View(), 1.0f);
    EXPECT_FLOAT_EQ(p.x, c.expectX);
    EXPECT_FLOAT_EQ(p.y, c.expectY);
  }
}

TEST_F(CameraTest, HoldingRightReachesTopSpeedThenMovesAtIt) {
  DskCameraInput input;
  input.right = true;
  input.scrollSpeed = 50;  // top velocity 10 / 50 = 0.2, reached after 0.2 s
  input.width = 640;
  input.height = 480;
  input.mouseX = 320;
  input.mouseY = 240;
  // Four steps of 0.05 s make up the 0.2 s run-up, so the next step is the first one made wholly
  // at top speed.
  for (int i = 0; i < 4; ++i) camera->Step(0.05f, arena.Get(), input);
  EXPECT_NEAR(camera->velocity.x, 0.2f, 1e-6f);
  const float before = camera->x;
  // This step should cover 60 units. Five steps move the camera 300 units at most, to x 1300, well
  // short of the 1680 where the right edge would stop it.
  camera->Step(0.05f, arena.Get(), input);
  // 24 x s x dt per frame at top speed, rounded down by no clamp.
  EXPECT_NEAR(camera->x - before, 24 * 50 * 0.05f, 1e-3f);
  EXPECT_EQ(arena->cameraX, static_cast<int32_t>(camera->x));
  // Letting go slows it down without reversing.
  input.right = false;
  // Ten steps last 0.5 s against the 0.2 s of the run-up, which leaves time to come to rest. The
  // velocity must then be 0 itself, so braking that overshot into negative values would fail here.
  for (int i = 0; i < 10; ++i) camera->Step(0.05f, arena.Get(), input);
  EXPECT_FLOAT_EQ(camera->velocity.x, 0.0f);
}

TEST_F(CameraTest, DraggingDownMovesTheCameraUpByTheVerticalScale) {
  arena->verticalScale = 0.5f;
  camera->bounds = {0, 0, 4000, 4000};
  DskCameraInput input;
  // Pressed holds for the first frame of a drag only, held for as long as the button is down. The
  // first step just starts the drag at the pointer's place, and movement is measured from there.
  input.middlePressed = input.middleHeld = true;
  input.mouseX = 300;
  input.mouseY = 200;
  camera->Step(0.016f, arena.Get(), input);
  EXPECT_TRUE(camera->dragging);
  input.middlePressed = false;
  // The pointer goes down 10 pixels, which at a vertical scale of 0.5 takes the camera from y 800
  // to 795. The pointer's x is unchanged, so the camera's x must be too.
  input.mouseY = 210;
  camera->Step(0.016f, arena.Get(), input);
  EXPECT_FLOAT_EQ(camera->y, 800 - 10 * 0.5f);
  EXPECT_FLOAT_EQ(camera->x, 1000);
  input.middleHeld = false;
  camera->Step(0.016f, arena.Get(), input);
  EXPECT_FALSE(camera->dragging);
}

TEST_F(CameraTest, SpaceRecentresUnlessTheInterfaceCapturesInput) {
  // A starting velocity lets the test tell a skipped step from a finished one: while input is
  // captured, the camera neither drifts with this velocity nor brakes.
  camera->velocity = {0.1f, 0.1f};
  DskCameraInput input;
  input.spacePressed = true;
  input.captured = true;
  camera->Step(0.016f, arena.Get(), input);
  EXPECT_FLOAT_EQ(camera->x, 1000);
  EXPECT_FLOAT_EQ(camera->velocity.x, 0.1f);
  input.captured = false;
  camera->Step(0.016f, arena.Get(), input);
  // Recentring aims 70 units below the middle of the space. It also clears the velocity, which
  // would otherwise carry the camera off again in the next frames.
  EXPECT_FLOAT_EQ(camera->x, arena->GetSpace().GetCentreX());
  EXPECT_FLOAT_EQ(camera->y, arena->GetSpace().GetCentreY() + 70);
  EXPECT_FLOAT_EQ(camera->velocity.x, 0.0f);
}

// A lone hero stands on the centre itself, where no outward direction exists, so its facing is the
// fixed 11. Two or more heroes stand 55 units out, each in the middle of its sector.
TEST(StartPositions, SectorsAroundTheCentre) {
  const Vyr::Point2D<float> centre{100, 200};
  const DskStartPosition alone = DskComputeStartPosition(0, 1, centre);
  EXPECT_FLOAT_EQ(alone.position.x, 100);
  EXPECT_FLOAT_EQ(alone.position.y, 200);
  EXPECT_EQ(alone.facing, 11u);
  // A hero faces out of the centre along its sector's middle, by the figures' one facing rule: the
  // compass direction from the centre to its place.
  const float d = 55 * std::sqrt(0.5f);
  // Y grows to the south. Four sectors run clockwise from the south-west, and d is about 38.9, so
  // slot 0 of 4 around (100, 200) lands near (61.1, 238.9).
  struct Case {
    uint32_t slot, sectors;
    float dx, dy;
    const char* compass;
  } cases[] = {{0, 2, -55, 0, "west"},     {1, 2, 55, 0, "east"},       {0, 4, -d, d, "south-west"},
               {1, 4, -d, -d, "north-west"}, {2, 4, d, -d, "north-east"}, {3, 4, d, d, "south-east"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " of " + std::to_string(c.sectors));
    const DskStartPosition start = DskComputeStartPosition(c.slot, c.sectors, centre);
    EXPECT_NEAR(start.position.x, centre.x + c.dx, 1e-3f);
    EXPECT_NEAR(start.position.y, centre.y + c.dy, 1e-3f);
    EXPECT_EQ(start.facing, FacingTest::DirectionOf(c.compass));
  }
  // Heroes on opposite sides face opposite ways.
  EXPECT_EQ((DskComputeStartPosition(0, 2, centre).facing + 8) % 16, DskComputeStartPosition(1, 2, centre).facing);
}

TEST(StartPositions, AHeroTakesItsLastSlotWhenStillFree) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  std::vector<uint32_t> slots{2, 0, 1};
  // Slots are matched by value, not by index: slot 0 lies second in the list, is found there and
  // removed, and the others keep their order.
  hero->startSlot = 0;
  EXPECT_EQ(DskTakeStartSlot(slots, hero.Get()), 0u);
  EXPECT_EQ(slots, (std::vector<uint32_t>{2, 1}));
  hero->startSlot = 5;  // no longer a slot: the last one is taken
  EXPECT_EQ(DskTakeStartSlot(slots, hero.Get()), 1u);
}

class ArenaMusicTest : public VyrTest::FreshRootTest {};

// The arenas repeat every twelve floors: 13 plays what 1 plays, and 24 what 12 plays. Save time 0
// picks variant 2 and save time 1 picks variant 1, while the fourth arena has a single piece
// whatever the save time.
TEST_F(ArenaMusicTest, FloorsCycleThroughFourArenasAndTheSaveTimePicksTheVariant) {
  Vyr::StrongRef<DskDungeon> arena(new DskDungeon());
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  struct Case {
    int32_t floor, saveTime;
    const char* ambient;
    const char* battle;
  } cases[] = {
      {1, 0, "music\\arena1_2.ogg", "music\\arena1_2_battle.ogg"},
      {1, 1, "music\\arena1_1.ogg", "music\\arena1_1_battle.ogg"},
      {5, 0, "music\\arena2_2.ogg", "music\\arena2_2_battle.ogg"},
      {9, 1, "music\\arena3_1.ogg", "music\\arena3_1_battle.ogg"},
      {11, 0, "music\\arena3_2.ogg", "music\\arena3_2_battle.ogg"},
      {12, 0, "music\\arena4.ogg", "music\\arena4_battle.ogg"},
      {13, 0, "music\\arena1_2.ogg", "music\\arena1_2_battle.ogg"},
      {24, 7, "music\\arena4.ogg", "music\\arena4_battle.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    // One hero and one arena serve all cases, so floor and save time must both be set before the
    // music is selected.
    hero->SetCharParam(CP_FLOOR, c.floor);
    hero->lastSaveTime = c.saveTime;
    DskSelectArenaMusic(arena.Get(), hero.Get());
    EXPECT_EQ(arena->musicFile, c.ambient);
    EXPECT_EQ(arena->battleLayerFile, c.battle);
  }
}

class GameTipTest : public VyrTest::FreshRootTest {};

TEST_F(GameTipTest, AMissingZeroOrNonNumericTotalGivesTheFallback) {
  const std::string fallback = "NO TOOLTIPS DEFINED CORRECTLY :(";
  // No strings are loaded yet, which is the missing total of the test's name.
  EXPECT_EQ(DskPickGameTip(), fallback);
  // "3x" begins with a digit and still gives the fallback: the whole text has to be a number.
  for (const char* total : {"0", "many", "3x", ""}) {
    SCOPED_TRACE(total);
    ContentTest::LoadStrings(root, std::string("game_tip_total = \"") + total + "\"\n");
    EXPECT_EQ(DskPickGameTip(), fallback);
  }
  // Tips are numbered from 000, so a total of 1 leaves only that one to pick and the random choice
  // has a known result.
  ContentTest::LoadStrings(root, "game_tip_total = \"1\"\ngame_tip_000 = \"Block early\"\n");
  EXPECT_EQ(DskPickGameTip(), "Block early");
  EXPECT_EQ(DskConnectingGUI("Connecting GUI").GetTip(), "Block early");
}

// The spacing spreads the starts so that the last appearance ends at five seconds: (5 - duration)
// / (count - 1), held between 0 and 0.34. For twenty monsters of 0.5 s that is 4.5 / 19, about
// 0.237, the same number as 0.5 - 5 / 19. For two of 6 s it would be -1, hence 0.
TEST(MonsterAppear, SpacingShrinksWithTheNumberOfMonsters) {
  // One monster: 5 s apart would be the spacing, capped at 0.34.
  EXPECT_FLOAT_EQ(DskAppearBattleStateBase::MonsterAppearInterval(1, 1.0f), 0.34f);
  // Twenty monsters of 0.5 s: 0.5 - 5 / 19.
  EXPECT_NEAR(DskAppearBattleStateBase::MonsterAppearInterval(20, 0.5f), 0.5f - 5.0f / 19.0f, 1e-5f);
  // Appearances longer than the five seconds the schedule aims at: all start together.
  EXPECT_FLOAT_EQ(DskAppearBattleStateBase::MonsterAppearInterval(2, 6.0f), 0.0f);
}

using MonsterOrderTest = BattleFixture;

TEST_F(MonsterOrderTest, MonstersActByTruncatedXThenYAndOnlyWithAnIntent) {
  Vyr::StrongRef<MonsterTest::StandInAction> intent(new MonsterTest::StandInAction("hit"));
  struct Placed {
    // The third monster has the smallest x and would act first if a missing intent did not rule it
    // out.
    float x, y;
    bool hasIntent;
  } placed[] = {{10.7f, 50, true}, {10.2f, 20, true}, {3, 90, false}};
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
  for (const Placed& p : placed) {
    Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    monster->SetPos(p.x, p.y);
    if (p.hasIntent) monster->SetIntent(intent.Get());
    monsters.push_back(monster);
  }
  Vyr::StrongRef<DskBattleControllerSingle> battle(new DskBattleControllerSingle("battle"));
  // FindNextMonster is given only the controller and reaches the monsters through its arena, so
  // this must be set before the first search.
  battle->SetArena(arena.Get());
  DskBattleControllerSingle* controller = battle.Get();
  // Both truncate to 10: the smaller y goes first; the one at x 3 has no intent.
  EXPECT_EQ(DskMonsterTurnBattleStateBase::FindNextMonster(controller), monsters[1].Get());
  // Dropping the intent takes a monster out of the search, so the next call finds the one after
  // it. Null means that no monster is left to act.
  monsters[1]->SetIntent(nullptr);
  EXPECT_EQ(DskMonsterTurnBattleStateBase::FindNextMonster(controller), monsters[0].Get());
  monsters[0]->SetIntent(nullptr);
  EXPECT_EQ(DskMonsterTurnBattleStateBase::FindNextMonster(controller), nullptr);
}

}  // namespace
namespace {

using AppearScheduleTest = BattleFixture;

TEST_F(AppearScheduleTest, MonstersAppearNearestFirstAtTheirSpacing) {
  Vyr::StrongRef<DskBattleControllerSingle> controller(new DskBattleControllerSingle("battle"));
  controller->SetArena(arena.Get());
  // The battle clock counts milliseconds while the spacing is in seconds. A start other than 0
  // shows that the start times are reckoned from the clock.
  arena->battleClock = 1000;
  Vyr::StrongRef<DskAppearBattleStateSingle> appear(new DskAppearBattleStateSingle());
  const float centreX = arena->GetSpace().GetCentreX(), centreY = arena->GetSpace().GetCentreY();
  // Each appearance lasts 1 s, and the returned duration ends half a second before the last one
  // does. One monster gives 0.5 s; twenty are 4 / 19 s apart, so the last starts after 4 s and the
  // result is 4.5 s.
  struct Case {
    int count;
    float expectedDuration;
  } cases[] = {{1, 1.0f - 0.5f}, {20, 19 * (1.0f - 15.0f / 19.0f) + 1.0f - 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
    // Created farthest first, so the schedule has to reorder them.
    for (int i = 0; i < c.count; ++i) {
      Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
      // The first monster made stands 10 x count units from the centre and the last one 10, so the
      // i-th nearest is found at count - 1 - i.
      monster->SetPos(centreX + 10.0f * static_cast<float>(c.count - i), centreY);
      monsters.push_back(monster);
    }
    EXPECT_NEAR(appear->ScheduleMonstersAppear(controller.Get()), c.expectedDuration, 1e-4f);
    const float spacing = DskAppearBattleStateBase::MonsterAppearInterval(c.count, 1.0f);
    for (int i = 0; i < c.count; ++i) {
      DskMonsterObj* monster = monsters[static_cast<size_t>(c.count - 1 - i)].Get();  // i-th nearest
      // Stops the test before the index below when nothing was queued. More than one entry would
      // mean that a monster was scheduled twice.
      ASSERT_EQ(monster->queuedControllers.size(), 1u);
      EXPECT_NEAR(static_cast<double>(monster->queuedControllers[0]->startTime), 1000.0 + i * spacing * 1000.0, 1.0);
    }
    // The arena is shared by both cases; a monster left behind would be counted in the next
    // schedule and change its spacing.
    for (auto& monster : monsters) arena->RemoveObject(monster.Get());
  }
}

// The state must be entered, updated and left in that order. The speed factor is read after an
// update, and leaving must put it back to 1 and clear the arena's turn flag, or the monsters would
// stay fast after their turn.
TEST_F(MonsterOrderTest, TheFastMonsterTurnSettingSpeedsMonstersUpOnlyDuringTheirTurn) {
  Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
  Vyr::StrongRef<DskBattleControllerSingle> battle(new DskBattleControllerSingle("battle"));
  battle->SetArena(arena.Get());
  for (const auto& [fast, during] : {std::pair{false, 1.0f}, std::pair{true, 5.0f}}) {
    SCOPED_TRACE(fast);
    // The setting is written before the state is made and entered, and each setting gets a state
    // of its own, so nothing carries over from the slower turn.
    game->GetDuskvaneData().settings.fastMonsterTurn = fast;
    Vyr::StrongRef<DskMonsterTurnBattleStateSingle> turn(new DskMonsterTurnBattleStateSingle());
    turn->OnEnterState(battle.Get());
    EXPECT_TRUE(arena->monsterTurn);
    turn->Update(0.1f, battle.Get());
    EXPECT_FLOAT_EQ(arena->monsterSpeedFactor, during);
    turn->OnExitState(battle.Get());
    EXPECT_FLOAT_EQ(arena->monsterSpeedFactor, 1.0f);
    EXPECT_FALSE(arena->monsterTurn);
  }
}

// Battle states and screen transitions are made without a name: only the default factory makes
// one, and the bases are abstract.
TEST(MonsterTurnRegistration, StatesAndTransitionsAreMadeOnlyByTheirDefaultFactories) {
  struct Case {
    const char* name;
    bool isAbstract;
  } cases[] = {{"DskMonsterTurnBattleStateBase", true},
               {"DskMonsterTurnBattleStateSingle", false},
               {"DskMonsterTurnBattleStateMulti", false},
               {"DskGUIScreenTransitionBase", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->IsAbstract(), c.isAbstract);
    // Making an object by name gives null for concrete classes as well as abstract ones; only the
    // nameless factory below tells them apart.
    EXPECT_EQ(cls->CreateObjInstance(c.name), nullptr);
    Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    EXPECT_EQ(made.Get() != nullptr, !c.isAbstract);
    // Abstract classes end here. The checks below hold for battle states only, and the screen
    // transition base is not one.
    if (!made) continue;
    EXPECT_EQ(made->GetClass(), cls);
    EXPECT_TRUE(cls->IsKindOf(DskMonsterTurnBattleStateBase::StaticClass()));
    EXPECT_TRUE(cls->IsKindOf(DskBattleState::StaticClass()));
    EXPECT_NE(Vyr::Cast<DskBattleState>(made.Get()), nullptr);
  }
  // The concrete transition is checked by its class alone; no instance of it is made here.
  EXPECT_TRUE(Vyr::Class::FindClass("DskGUIScreenTransition")
                  ->IsKindOf(Vyr::Class::FindClass("DskGUIScreenTransitionBase")));
}

}  // namespace
}  // namespace BattleTest
