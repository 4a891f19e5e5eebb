// Moving monsters (walk, jump, teleport, the reservation of the destination, the frozen monster
// that only thaws), the move action's destinations and the block action.
#include <gtest/gtest.h>

#include <set>

#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "dungeon/objects/reserved_space_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_action_block.h"
#include "game/rules/monsters/monster_action_move.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_jump_controller.h"
#include "game/rules/monsters/monster_move_controller.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_special_action.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/monster_walk_controller.h"
#include "game/rules/presentation/teleport_mover.h"
#include "engine/storage/file.h"
#include "game/rules/presentation/battle_movers.h"
#include "engine/storage/vector_file.h"
#include "tests/dungeon/scene/compass_directions.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/monsters/monster_fixture.h"

namespace {

using Vyr::StrongRef;

// Records the kinds of controller events it hears.
class EventRecorder : public Vyr::Object {
  VYR_DECLARE_CLASS(EventRecorder)
 public:
  EventRecorder() : Object("recorder") {}
  // Event kinds are told apart by the address of their static kind object. Events of other kinds
  // are accepted without being counted.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventObjControllerStarted::kKind) ++begins;
    if (event->kind == &DskEventObjControllerCustom::kKind) ++cues;
    if (event->kind == &DskEventObjControllerFinished::kKind) ++finishes;
    return 1;
  }
  int begins = 0, cues = 0, finishes = 0;
};

// Registered without factories, as the tests create the recorder themselves with new.
VYR_IMPLEMENT_CLASS(EventRecorder, "MonsterMovementTestRecorder", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EventRecorder, Vyr::Object))

// Stands beside the queue under the freeze type.
class StandInFreeze : public DskMonsterObjController {
 public:
  uint8_t GetTypeId() override { return TYPE_FREEZE; }
  bool HasDuration() override { return false; }
};

class MonsterMovementTest : public MonsterBehaviourTest::MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("monsters\\ghoul.vyr"));
    for (const char* effect : {"effects\\teleport_appear.vyr", "effects\\teleport_disappear.vyr"})
      Vyr::EffectManager::Get()->InsertObject(new Vyr::ParticleEffect(effect));
    // Asserted because Movers and the facing checks go straight through the monster's figure
    // instance, which must exist.
    ASSERT_TRUE(monster->SetHierarchy("monsters\\ghoul.vyr", 0));
    // The monster stands 100 units east of the arena centre, which makes "west" the direction back
    // to the centre.
    monster->SetPos(900, 800);
    monster->SetMonsterClass(monsterClass.Get());
  }
  // The movers on the monster's figure, newest first.
  std::vector<Vyr::HierMover*> Movers() {
    // The result is a snapshot of the linked list, so a test can remove movers while looping over
    // it.
    std::vector<Vyr::HierMover*> out;
    for (Vyr::HierMover* m = monster->GetInstance()->GetFirstMover(); m; m = m->next) out.push_back(m);
    return out;
  }
  template <class T>
  std::vector<T*> MoversOf() {
    std::vector<T*> out;
    for (Vyr::HierMover* m : Movers())
      if (auto* typed = Vyr::Cast<T>(m)) out.push_back(typed);
    return out;
  }
  // The direction (of 16) that faces the arena centre from the point, by the figures' one facing rule.
  uint8_t FacingCentreFrom(Vyr::Point2D<float> p) {
    return DskDungeonHelpers::DirectionOfVector(arena->GetSpace().GetCentreX() - p.x,
                                                arena->GetSpace().GetCentreY() - p.y);
  }
  // The status bar's fade: the value it starts from, its target and its progress.
  void ExpectFade(float from, float to) {
    // Progress 0 means the fade has just been started. The status bar is not advanced by these
    // tests, so they set its progress by hand where it matters.
    EXPECT_FLOAT_EQ(monster->statusBar.fadeFrom, from);
    EXPECT_FLOAT_EQ(monster->statusBar.fadeTo, to);
    EXPECT_EQ(monster->statusBar.fadeProgress, 0.0f);
  }
  // Runs the controller from its start to its end in steps of `stepMs`.
  void Play(DskMonsterObjController* controller, uint32_t stepMs) {
    // The clock is put on the controller's start before NotifyStart, since progress is measured
    // from there. The last step may pass the end time, so updates must tolerate a clock beyond it.
    // Finishing is a separate call, not a result of the last update.
    arena->battleClock = controller->startTime;
    controller->NotifyStart(arena.Get(), monster.Get());
    while (arena->battleClock < controller->GetEndTime()) {
      arena->battleClock += stepMs;
      controller->Update(arena.Get(), monster.Get());
    }
    controller->NotifyFinish(arena.Get(), monster.Get());
  }
  std::vector<DskDungeonObjController*> Queued() {
    std::vector<DskDungeonObjController*> out;
    for (auto& entry : monster->queuedControllers) out.push_back(entry.Get());
    return out;
  }
};

// A walk covers 200 units a second times speed and the arena's factor: 300 units take 1500 ms, or
// 300 ms at factor 5. Speeds below 0.1 count as 0.1, so 20 units at 0.01 take 1000 ms. A jump
// ignores the length and fits 1000 / 0.67, cut to 1492. A teleport takes 2000 ms divided by the
// speed.
TEST_F(MonsterMovementTest, EachStyleTakesItsTimeFromSpeedAndTheMonsterTurnSpeed) {
  struct Case {
    const char* what;
    float speed;
    uint8_t style;
    float turnSpeed;
    float length;
    uint8_t type;
    uint32_t durationMs;
  };
  const Case cases[] = {
      {"300 units at 200 a second", 1.0f, 0, 1.0f, 300, DskMonsterMoveController::kWalkType, 1500},
      {"fast-forwarded walk", 1.0f, 0, 5.0f, 300, DskMonsterMoveController::kWalkType, 300},
      {"a walk of length 0", 1.0f, 0, 1.0f, 0, DskMonsterMoveController::kWalkType, 1},
      {"slow walks at least 0.1", 0.01f, 0, 1.0f, 20, DskMonsterMoveController::kWalkType, 1000},
      {"jump", 1.0f, 1, 1.0f, 300, DskMonsterMoveController::kJumpType, 1492},
      {"fast-forwarded jump", 1.0f, 1, 5.0f, 300, DskMonsterMoveController::kJumpType, 298},
      {"teleport", 1.0f, 2, 1.0f, 300, DskMonsterMoveController::kTeleportType, 2000},
      {"slow teleport", 0.01f, 2, 1.0f, 300, DskMonsterMoveController::kTeleportType, 20000},
      {"an unknown style walks", 1.0f, 7, 1.0f, 300, DskMonsterMoveController::kWalkType, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena->monsterSpeedFactor = c.turnSpeed;
    StrongRef<DskMonsterMoveController> move(DskMonsterMoveController::Create(c.speed, c.style, nullptr, {100, 100},
                                                                              {100 + c.length, 100}));
    EXPECT_EQ(move->GetTypeId(), c.type);
    EXPECT_EQ(move->GetDuration(), c.durationMs);
    EXPECT_EQ(move->to.x, 100 + c.length);
  }
  // Of all the rows only style 7 may cause this message, and just once.
  EXPECT_EQ(log->Count("DskMonsterMoveController::Create -> undefined move style (7), defaulting to walk"), 1u);
}

TEST_F(MonsterMovementTest, AJumpTakesOffAtAQuarterAndLandsAtThreeQuartersWithOneCue) {
  struct Case {
    float length, height;
  };
  // The height fits 0.4 of the length held between 50 and 300: 50 units would give 20 and are
  // raised to 50, 200 give 80, and 1000 would give 400 and are lowered to 300.
  for (const Case c : {Case{50, 50}, Case{200, 80}, Case{1000, 300}}) {
    SCOPED_TRACE(c.length);
    // Movers left from the previous length would spoil the counts below, so each pass starts with
    // none and with the monster back at its starting point.
    for (Vyr::HierMover* m : Movers()) monster->GetInstance()->RemoveMover(m);
    monster->SetPos(900, 800);
    StrongRef<EventRecorder> recorder(new EventRecorder());
    StrongRef<DskMonsterMoveController> move(
        DskMonsterMoveController::Create(1.0f, 1, recorder.Get(), {900, 800}, {900 + c.length, 800}));
    auto* jump = Vyr::Cast<DskMonsterJumpController>(move.Get());
    ASSERT_NE(jump, nullptr);
    ASSERT_EQ(jump->GetDuration(), 1492u);
    arena->battleClock = 0;
    jump->NotifyStart(arena.Get(), monster.Get());
    EXPECT_EQ(monster->state, DMS_JUMP);
    EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingTest::DirectionOf("east"));  // along its jump
    // The crouch: power 0.2 at four times the speed factor.
    ASSERT_EQ(MoversOf<EmwJumpFlexMover>().size(), 1u);
    EXPECT_FLOAT_EQ(MoversOf<EmwJumpFlexMover>()[0]->flexPower, 0.2f);
    EXPECT_FLOAT_EQ(MoversOf<EmwJumpFlexMover>()[0]->rate, 8.0f * 4.0f * 0.67f);

    // A quarter of 1492 ms is exactly 373 ms, so the two clocks lie one millisecond before the
    // take-off and right on it.
    arena->battleClock = 372;  // progress just below 0.25: still on the ground
    jump->Update(arena.Get(), monster.Get());
    EXPECT_TRUE(MoversOf<EmwJumpFloatMover>().empty());
    EXPECT_FLOAT_EQ(monster->x, 900);
    arena->battleClock = 373;  // 0.25: the arc lasts a quarter of the jump
    jump->Update(arena.Get(), monster.Get());
    ASSERT_EQ(MoversOf<EmwJumpFloatMover>().size(), 1u);
    EmwJumpFloatMover* arc = MoversOf<EmwJumpFloatMover>()[0];
    EXPECT_FLOAT_EQ(arc->height, c.height);
    EXPECT_NEAR(arc->jumpTime + arc->floatTime + arc->fallTime, 1.492f * 0.25f, 1e-5f);
    EXPECT_EQ(recorder->cues, 0);

    // Three quarters of the jump is 1119 ms. At 1118 the crouch is still the one flex mover and no
    // cue has been sent.
    arena->battleClock = 1118;  // just below 0.75
    jump->Update(arena.Get(), monster.Get());
    EXPECT_EQ(MoversOf<EmwJumpFlexMover>().size(), 1u);
    EXPECT_EQ(recorder->cues, 0);
    // One frame jumps past the landing: the landing squash and the cue come once.
    for (uint32_t clock : {1400u, 1492u, 1600u}) {
      arena->battleClock = clock;
      jump->Update(arena.Get(), monster.Get());
    }
    // Newest first: index 0 is the landing squash and index 1 the crouch from the start, which
    // stays in the list because the test does not advance the figure's movers.
    std::vector<EmwJumpFlexMover*> flexes = MoversOf<EmwJumpFlexMover>();
    ASSERT_EQ(flexes.size(), 2u);
    EXPECT_FLOAT_EQ(flexes[0]->flexPower, 0.1f);
    EXPECT_FLOAT_EQ(flexes[0]->rate, 8.0f * 0.5f * 0.67f);
    EXPECT_EQ(recorder->cues, 1);

    // Puts the status bar a quarter of the way from visible to hidden, so its current value is
    // 0.75. The fade started on finishing must continue from there and not jump to either end.
    monster->statusBar.fadeFrom = 1.0f;
    monster->statusBar.fadeTo = 0.0f;
    monster->statusBar.fadeProgress = 0.25f;
    jump->NotifyFinish(arena.Get(), monster.Get());
    EXPECT_EQ(recorder->begins, 1);
    EXPECT_EQ(recorder->cues, 1);
    EXPECT_EQ(recorder->finishes, 1);
    EXPECT_FLOAT_EQ(monster->x, 900 + c.length);
    EXPECT_EQ(monster->state, DMS_IDLE);
    // Back towards the centre at (800, 800).
    EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingTest::DirectionOf("west"));
    // Checked by compass name and by computation, so an error in the facing rule itself cannot
    // hide behind the helper that uses it.
    EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingCentreFrom({900 + c.length, 800}));
    ExpectFade(0.75f, 1.0f);  // back to fully visible from where it stood
  }
}

TEST_F(MonsterMovementTest, ATeleportVanishesMovesWhileHiddenAndShowsUpAtTheDestination) {
  StrongRef<EventRecorder> recorder(new EventRecorder());
  StrongRef<DskMonsterMoveController> move(DskMonsterMoveController::Create(1.0f, 2, recorder.Get(), {900, 800}, {600, 500}));
  ASSERT_EQ(move->GetDuration(), 2000u);
  monster->state = DMS_IDLE;
  arena->battleClock = 0;
  move->NotifyStart(arena.Get(), monster.Get());
  // The fade out and the vanishing effect start with the controller, while the monster stays at
  // its old place and in its old state until 0.4 of the time.
  ExpectFade(1.0f, 0.0f);
  ASSERT_EQ(MoversOf<DskTeleportMover>().size(), 1u);
  EXPECT_FALSE(MoversOf<DskTeleportMover>()[0]->appear);
  EXPECT_EQ(recorder->begins, 1);

  struct Step {
    uint32_t clock;
    uint32_t state;
    float x;
    size_t teleportMovers;
  };
  // Each threshold of the 2000 ms is tried from both sides or on its exact value: 0.4 is 800, 0.5
  // is 1000 and 0.66 is 1320. The position changes between hiding and reappearing, so the jump
  // from 900 to 600 takes place while the state is hidden.
  const Step steps[] = {
      {790, DMS_IDLE, 900, 1},     // below 0.4
      {800, DMS_HIDDEN, 900, 1},   // 0.4: hidden
      {999, DMS_HIDDEN, 900, 1},   //
      {1000, DMS_HIDDEN, 600, 1},  // 0.5: moved while hidden
      {1320, DMS_IDLE, 600, 2},    // 0.66: shows up again
      {1900, DMS_IDLE, 600, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.clock);
    arena->battleClock = step.clock;
    move->Update(arena.Get(), monster.Get());
    EXPECT_EQ(monster->state, step.state);
    EXPECT_FLOAT_EQ(monster->x, step.x);
    EXPECT_EQ(MoversOf<DskTeleportMover>().size(), step.teleportMovers);
  }
  // The newest mover comes first, so this is the appearing one; the vanishing one is still behind
  // it in the list.
  EXPECT_TRUE(MoversOf<DskTeleportMover>()[0]->appear);
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingCentreFrom({600, 500}));
  // A teleport gives its cue on finishing, where a jump has already given it on landing.
  EXPECT_EQ(recorder->cues, 0);
  monster->statusBar.fadeProgress = 1.0f;  // faded out by now
  move->NotifyFinish(arena.Get(), monster.Get());
  EXPECT_EQ(recorder->cues, 1);
  EXPECT_EQ(recorder->finishes, 1);
  ExpectFade(0.0f, 1.0f);
}

TEST_F(MonsterMovementTest, AWalkFollowsItsLineAndArrivesWithACue) {
  StrongRef<EventRecorder> recorder(new EventRecorder());
  StrongRef<DskMonsterMoveController> walk(DskMonsterMoveController::Create(1.0f, 0, recorder.Get(), {700, 800}, {1000, 800}));
  arena->battleClock = 0;
  walk->NotifyStart(arena.Get(), monster.Get());
  // The monster stood at 900 from SetUp. Starting the walk moves it to the start of the line,
  // whatever its place before.
  EXPECT_FLOAT_EQ(monster->x, 700);  // placed on its start
  EXPECT_EQ(monster->state, DMS_MOVE_TO_DEST);
  EXPECT_FLOAT_EQ(monster->GetMoveSpeed(), 200.0f);  // the walk animation follows it
  arena->battleClock = 750;
  walk->Update(arena.Get(), monster.Get());
  // 750 of 1500 ms is half the way: 700 plus 150.
  EXPECT_FLOAT_EQ(monster->x, 850);
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingTest::DirectionOf("east"));  // along its walk
  // Finishing at half time still puts the monster on the destination, so the end position does not
  // depend on the last update having reached it.
  walk->NotifyFinish(arena.Get(), monster.Get());
  EXPECT_FLOAT_EQ(monster->x, 1000);
  EXPECT_EQ(monster->state, DMS_IDLE);
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingTest::DirectionOf("west"));  // the centre
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), FacingCentreFrom({1000, 800}));
  EXPECT_EQ(recorder->cues, 1);
}

TEST_F(MonsterMovementTest, MovingReservesTheDestinationUntilTheMoveEndsAndChoosesTheIntentAgain) {
  auto* intent = AddIntent(new DskMonsterSpecialAction("pause"));
  // Ids are assigned before the intent is set, because the queued choice refers to the intent by
  // its id.
  monsterClass->AssignBlockIds();
  monster->SetIntent(intent);
  StrongRef<EventRecorder> observer(new EventRecorder());
  ASSERT_TRUE(DskDungeonHelpers::MoveMonsterTo(arena.Get(), monster.Get(), 1.0f, 0, observer.Get(), {1000, 800}));
  std::vector<DskDungeonObjController*> queued = Queued();
  // Two controllers in order: the walk, then a choice that starts at the walk's end time. The
  // choice names the present intent and asks for a usability check, since the intent may no longer
  // fit the new place.
  ASSERT_EQ(queued.size(), 2u);
  auto* walk = Vyr::Cast<DskMonsterWalkController>(queued[0]);
  ASSERT_NE(walk, nullptr);
  auto* choose = Vyr::Cast<DskMonsterChooseIntentController>(queued[1]);
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->intentIndex, intent->GetId());
  EXPECT_TRUE(choose->checkUsability);
  EXPECT_EQ(choose->startTime, walk->GetEndTime());
  // The reservation hangs on the walk as its attached object and is in the scene from the moment
  // the move is queued, before the walk has started.
  auto* reserved = walk->attachedObject.GetAs<EmwReservedSpaceObj>();
  ASSERT_NE(reserved, nullptr);
  EXPECT_TRUE(reserved->IsInScene());
  EXPECT_FLOAT_EQ(reserved->x, 1000);
  EXPECT_EQ(reserved->life, -1.0f);
  // Run by hand from start to finish; afterwards the placeholder must be out of the scene, leaving
  // the place to the monster.
  Play(walk, 100);
  EXPECT_FALSE(reserved->IsInScene());
  EXPECT_EQ(observer->cues, 1);

  // Without an intent or a queued choice nothing more is queued.
  StrongRef<DskMonsterObj> other = DskMonsterObj::CreateOn(*arena, 0, 0);
  other->SetPos(700, 700);
  ASSERT_TRUE(DskDungeonHelpers::MoveMonsterTo(arena.Get(), other.Get(), 1.0f, 2, nullptr, {750, 700}));
  EXPECT_EQ(other->queuedControllers.size(), 1u);
}

TEST_F(MonsterMovementTest, AFrozenMonsterToldToMoveOnlyThaws) {
  StrongRef<EventRecorder> observer(new EventRecorder());
  StrongRef<StandInFreeze> freeze(new StandInFreeze());
  monster->SetParallelController(arena.Get(), freeze.Get());
  // The false result means no move was queued. The freeze is taken away, and a wait of 200 ms
  // stands in for the move.
  EXPECT_FALSE(DskDungeonHelpers::MoveMonsterTo(arena.Get(), monster.Get(), 1.0f, 0, observer.Get(), {1000, 800}));
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
  ASSERT_EQ(Queued().size(), 1u);
  auto* wait = Vyr::Cast<DskMonsterWaitController>(Queued()[0]);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->GetDuration(), 200u);
  // The wait takes over the observer, so whoever asked for the move still hears from a controller
  // even though the monster stays where it is.
  EXPECT_EQ(wait->Observers().size(), 1u);

  // Without an observer the frozen monster moves.
  monster->queuedControllers.clear();
  // The call above removed the freeze, so it has to be set again before the second attempt.
  monster->SetParallelController(arena.Get(), freeze.Get());
  EXPECT_TRUE(DskDungeonHelpers::MoveMonsterTo(arena.Get(), monster.Get(), 1.0f, 0, nullptr, {1000, 800}));
  EXPECT_NE(Vyr::Cast<DskMonsterWalkController>(Queued()[0]), nullptr);
}

TEST_F(MonsterMovementTest, AMoveControllerTravelsWithItsStyleFloats) {
  struct Case {
    uint8_t style;
    size_t floats;
  };
  for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 1}}) {
    SCOPED_TRACE(int(c.style));
    StrongRef<DskMonsterMoveController> move(DskMonsterMoveController::Create(1.5f, c.style, nullptr, {1, 2}, {3, 4}));
    move->startTime = 42;
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    move->Encode(file.Get());
    std::vector<uint8_t> bytes = file->Bytes();
    // The copy starts with another speed and other points, so matching values can come from the
    // decoded bytes alone. The style is the same because Create picks the controller class by it.
    StrongRef<DskMonsterMoveController> copy(DskMonsterMoveController::Create(1.0f, c.style, nullptr, {0, 0}, {0, 0}));
    StrongRef<Vyr::VectorFile> in(new Vyr::VectorFile);
    in->Bytes() = bytes;
    ASSERT_TRUE(copy->Decode(in.Get()));
    EXPECT_EQ(copy->startTime, 42u);
    EXPECT_EQ(copy->to.y, 4.0f);
    // The duration depends on the speed, and for a walk on the length too, so equality shows that
    // these were carried along.
    EXPECT_EQ(copy->GetDuration(), move->GetDuration());
    // Reading must use up exactly what was written, and the same bytes with the last one missing
    // must be refused.
    EXPECT_TRUE(in->IsEOF());
    StrongRef<Vyr::VectorFile> shortIn(new Vyr::VectorFile);
    shortIn->Bytes().assign(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(copy->Decode(shortIn.Get()));
  }
}

// ---- the move action ----

class MoveActionTest : public MonsterMovementTest {
 protected:
  // A second hero figure standing at the point.
  DskCharacterObj* AddHero(float x, float y) {
    // The fixture keeps hero and figure in its own vectors, because the returned pointer does not
    // hold the figure.
    auto* extra = new BattleTest::TestHero("second");
    extraHeroes.emplace_back(extra);
    StrongRef<DskCharacterObj> fig = arena->CreateCharacterObj(extra);
    fig->SetPos(x, y);
    extraFigures.push_back(fig);
    return fig.Get();
  }
  void TearDown() override {
    // The figures go first, since they were created from the heroes, and both go before the base
    // fixture takes down the arena.
    extraFigures.clear();
    extraHeroes.clear();
    MonsterMovementTest::TearDown();
  }
  std::vector<StrongRef<BattleTest::TestHero>> extraHeroes;
  std::vector<StrongRef<DskCharacterObj>> extraFigures;
};

TEST_F(MoveActionTest, CandidatesFollowTheTypeTheMonstersRingAndTheHeroesSectors) {
  auto& space = arena->GetSpace();
  // A point in each sector at distance 200 (ring 0) from the centre.
  std::vector<Vyr::Point2D<float>> inSector(3);
  for (int i = 0; i < 3; ++i) {
    // Tries points on the circle in steps of 0.1 radians and keeps the first one that falls into
    // sector i.
    for (float angle = 0; angle < 6.3f; angle += 0.1f) {
      float x = 800 + 200 * std::cos(angle), y = 800 + 200 * std::sin(angle);
      if (space.GetSectorIndex(x, y) == i) {
        inSector[size_t(i)] = {x, y};
        break;
      }
    }
  }
  // Two living heroes share sector 1 and a dead one lies in sector 2, so a candidate for sector 2
  // would reveal that the dead hero was counted.
  figure->SetPos(inSector[1].x, inSector[1].y);
  AddHero(inSector[1].x, inSector[1].y);
  DskCharacterObj* dead = AddHero(inSector[2].x, inSector[2].y);
  dead->state = DskCharacterObj::STATE_DEAD;
  using C = DskMonsterActionMove::Candidate;
  struct Case {
    const char* what;
    uint8_t type;
    Vyr::Point2D<float> at;
    std::vector<C> expected;
  };
  const Vyr::Point2D<float> farAway{800 + 900, 800};
  const int32_t farSector = space.GetSectorIndex(farAway.x, farAway.y);
  // Candidates are pairs of sector and ring, compared in order. A flank gives each living hero's
  // sector in the monster's own ring, a reposition the other ring of its own sector. A shift gives
  // both rings per hero, leaving out the pair where the monster already stands. Two heroes in one
  // sector give the same pair twice; duplicates are kept.
  const Case cases[] = {
      {"flank from another sector: each living hero", 0, inSector[0], {{1, 0}, {1, 0}}},
      {"flank with every hero in the monster's sector", 0, inSector[1], {}},
      {"reposition from ring 0", 1, inSector[1], {{1, 1}}},
      {"reposition from far away", 1, farAway, {{farSector, 0}}},
      {"shift from ring 0 in another sector", 2, inSector[0], {{1, 1}, {1, 0}, {1, 1}, {1, 0}}},
      {"shift in the heroes' sector", 2, inSector[1], {{1, 1}, {1, 1}}},
      {"an unknown type", 5, inSector[0], {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* move = new DskMonsterActionMove("move");
    StrongRef<DskMonsterActionMove> held(move);
    move->type = c.type;
    monster->SetPos(c.at.x, c.at.y);
    EXPECT_EQ(move->CollectCandidates(arena.Get(), monster.Get()), c.expected);
    // The action can be chosen exactly when it has at least one candidate. Whether there is floor
    // to stand on is found out later, in PerformAction.
    EXPECT_EQ(move->GetMonsterAction(arena.Get(), monster.Get()) != nullptr, !c.expected.empty());
  }
}

TEST_F(MoveActionTest, WithoutADestinationTheMonsterWalksInPlaceAndDropsItsChain) {
  auto* move = AddIntent(new DskMonsterActionMove("reposition"));
  move->type = DskMonsterActionMove::REPOSITION;
  // Needed before the counter checks below, which find the action's counter through
  // GetFirstSequenceCounterIndex.
  monsterClass->AssignBlockIds();
  // Without floor no destination can be found.
  for (int cx = 0; cx < 4; ++cx)
    for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = 0;
  move->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(log->Count("DskMonsterActionMove::PerformAction -> failed to find a valid destination"), 1u);
  ASSERT_FALSE(Queued().empty());
  auto* walk = Vyr::Cast<DskMonsterWalkController>(Queued()[0]);
  ASSERT_NE(walk, nullptr);
  // The walk goes from the monster's place to the same place, so its length is 0 and it gets the
  // minimum duration of 1 ms.
  EXPECT_EQ(walk->GetDuration(), 1u);
  EXPECT_EQ(monster->GetSequenceCounter(move->GetFirstSequenceCounterIndex()), 1);

  // A frozen monster records the failed move and ends with its chain dropped.
  monster->queuedControllers.clear();
  StrongRef<StandInFreeze> freeze(new StandInFreeze());
  monster->SetParallelController(arena.Get(), freeze.Get());
  move->PerformAction(arena.Get(), monster.Get());
  EXPECT_EQ(monster->GetSequenceCounter(move->GetFirstSequenceCounterIndex()), 0);
  // The clock does not run here, so the queue is emptied by hand before UpdateAction is asked how
  // the action ended.
  monster->queuedControllers.clear();
  EXPECT_EQ(move->UpdateAction(0, arena.Get(), monster.Get()), DskMonsterActionBase::FINISHED_DROP_CHAIN);
}

// ---- the block action ----

TEST_F(MonsterMovementTest, BlockBoundsStayOrderedWhetherSetOrRead) {
  // The setter called last wins and drags the other bound along: with min 5, setting max to 2
  // lowers min to 2. A negative max counts as 0 and brings min down to 0 as well.
  struct Case {
    const char* what;
    int32_t min, max;  // applied in this order through the setters
    int32_t expectMin, expectMax;
  };
  const Case cases[] = {
      {"min above max raises max", 5, 2, 2, 2},
      {"negative max makes both 0", 3, -1, 0, 0},
      {"ordinary", 3, 7, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<DskMonsterActionBlock> block(new DskMonsterActionBlock("block"));
    block->SetMinBlock(c.min);
    block->SetMaxBlock(c.max);
    EXPECT_EQ(block->GetMinBlock(), c.expectMin);
    EXPECT_EQ(block->GetMaxBlock(), c.expectMax);
  }
  StrongRef<DskMonsterActionBlock> first(new DskMonsterActionBlock("block"));
  // The opposite order: setting min to 5 lifts the max of 2 to 5.
  first->SetMaxBlock(2);
  first->SetMinBlock(5);
  EXPECT_EQ(first->GetMaxBlock(), 5);
}

TEST_F(MonsterMovementTest, BlockRollsBetweenItsBoundsAndGrowsPastFloorTwelve) {
  monsterClass->maxHp = 40;
  struct Case {
    int32_t floor;
    uint8_t mode;
    int32_t low, high, intent;
  };
  // The mode 1 row on floor 17 is five floors past twelve. With maxHp 40 the factor is 1.5, so 3
  // becomes 4 and 7 becomes 10, both cut to whole numbers. Without a mode, or on floor 3, the
  // bounds stay as set.
  for (const Case c : {Case{3, 1, 3, 7, 7}, Case{17, 0, 3, 7, 7}, Case{17, 1, 4, 10, 10}}) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " mode " << int(c.mode));
    // The floor used for scaling is read through the hero, so changing it here is enough.
    hero->floor = c.floor;
    StrongRef<DskMonsterActionBlock> block(new DskMonsterActionBlock("block"));
    block->SetMaxBlock(7);
    block->SetMinBlock(3);
    block->scalingMode = c.mode;
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) seen.insert(block->RollAmount(arena.Get(), monster.Get()));
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
    // Five different results in each row show that the roll comes before the scaling: 3 to 7
    // become 4, 6, 7, 9 and 10. Rolling between scaled bounds could give seven values. With 400
    // rolls, missing one of the five is practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    // The intent shows the upper bound after scaling, not an average or a roll.
    EXPECT_EQ(block->GetIntentValue(arena.Get(), monster.Get()), c.intent);
  }
}

TEST_F(MonsterMovementTest, ABlockRecordWithMaxBelowMinLoadsOrdered) {
  auto bytes = ContentTest::OneRecordTree("DskMonsterActionBlock", "shield", [](ContentTest::FieldWriter& w) {
    w.Byte(1).Float(1).Float(0);
    w.Byte(2).Byte(0).U32(0).U32(0).Text("").Text("").U32(0).Text("");
    // The block's own fields: 9 is min and 4 is max, the wrong way round on purpose, followed by
    // the scaling mode and the default effects flag.
    w.Byte(1).U32(9).U32(4).Byte(1).Byte(1);
  });
  StrongRef<DskMonsterActionBlock> block = ContentTest::Adopt<DskMonsterActionBlock>(ContentTest::LoadTree(bytes));
  ASSERT_NE(block.Get(), nullptr);
  // Loading keeps min and raises max to it. Applying the two values through the setters in this
  // order would instead have ended with 4 and 4.
  EXPECT_EQ(block->GetMinBlock(), 9);
  EXPECT_EQ(block->GetMaxBlock(), 9);
  EXPECT_EQ(block->scalingMode, 1);
  EXPECT_TRUE(block->defaultEffects);
}

}  // namespace
