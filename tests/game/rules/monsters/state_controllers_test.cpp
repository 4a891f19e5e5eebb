// The monster's attack and state controllers: their lengths at both monster turn speeds, their wire
// form, the attack's cue, and what intent choice, escape and death do to the monster and the battle.
#include <cstring>
#include <functional>

#include "engine/anim/hierarchy_manager.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_escape_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/core/duskvane_game.h"
#include "dungeon/objects/action_mover.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/monsters/monster_attack_controller.h"
#include "game/rules/monsters/monster_freeze_stun_controllers.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_stun_controller.h"
#include "game/rules/run/character_variants.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/support/log_capture.h"

namespace MonsterBehaviourTest {
namespace {

using Bytes = ControllerBytes;

// The type id is written ahead of the payload because Encode leaves it out, while
// DecodeMonsterController reads it first to pick the class.
std::vector<uint8_t> Encoded(DskDungeonObjController* controller) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  const uint8_t type = controller->GetTypeId();
  file->Write(&type, 1);
  controller->Encode(file.Get());
  return file->Bytes();
}

// Records the controller events it hears: "begin", "cue", "finish <value>".
class Listener : public Vyr::Object {
 public:
  // One listener hears one controller at a time in these tests, and the strings keep the order of
  // arrival, so a test can compare the whole sequence at once.
  Listener() : Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The cast comes before the kind is looked at, so this listener may be attached only where the
    // events are controller records. The record is read in the finish branch alone; other kinds
    // leave no trace.
    auto* record = static_cast<DskEventObjControllerRecord*>(event);
    if (event->kind == &DskEventObjControllerStarted::kKind)
      heard.push_back("begin");
    else if (event->kind == &DskEventObjControllerCustom::kKind)
      heard.push_back("cue");
    else if (event->kind == &DskEventObjControllerFinished::kKind)
      heard.push_back("finish " + std::to_string(record->value));
    return 1;
  }
  std::vector<std::string> heard;
};

// The game's achievement collector, keeping the monster-killed events it receives.
class KillRecorder : public DskAchievementCollector {
 public:
  KillRecorder() : DskAchievementCollector("kills") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // An event that is no achievement event, or one of another type, gives null here and is not
    // recorded. In either case it goes on to the base class, so the collector still does its own
    // work.
    if (auto* killed = dynamic_cast<DskAchievementEvents::MonsterKilled*>(DskAchievementEvents::AsAchievementEvent(event)))
      kills.push_back({killed->killer, killed->monster, killed->sourceName});
    return DskAchievementCollector::ProcessEvent(event);
  }
  // The pointers serve for identity checks and do not keep the objects alive. The killer is null
  // when nobody is credited, while the source name is a copy.
  struct Kill {
    DskCharacterObj* killer;
    DskMonsterClass* monsterClass;
    std::string source;
  };
  std::vector<Kill> kills;
};

class StateControllerTest : public MonsterFixture {
 protected:
  // The base fixture must come first, since it makes the monster and the class used here. The
  // recorder is then installed as the game's achievement collector, which is how kill events reach
  // it without any test passing it along.
  void SetUp() override {
    MonsterFixture::SetUp();
    monster->SetMonsterClass(monsterClass.Get());
    monster->hitPoints = monster->maxHitPoints = 10;
    game = new DuskvaneGame("game");
    recorder = new KillRecorder;
    game->SetAchievements(recorder.Get());
    listener = new Listener;
  }
  // The objects made here are released before the base fixture takes down the board they worked
  // on.
  void TearDown() override {
    listener.Reset();
    recorder.Reset();
    game.Reset();
    MonsterFixture::TearDown();
  }

  // Queues the controller on the monster, heard by the listener, and plays it out.
  void PlayOut(DskMonsterObjController* controller) {
    controller->AddObserver(listener.Get());
    // Starting at the end time of the queue places the controller after whatever the monster
    // already has to play.
    controller->startTime = monster->GetControllersEndTime();
    monster->PushController(controller);
    RunQueue();
  }
  // Advances the battle clock 100 ms a frame until the monster's queue is empty.
  void RunQueue() {
    // Escape and death take the monster off the board in the middle of the loop; this reference
    // keeps the object alive until the queue has been checked.
    Vyr::StrongRef<DskMonsterObj> held(monster);
    // 100 frames of 100 ms make 10 seconds, well above the lengths used here. A controller that
    // never ends then fails the check below instead of hanging the test.
    for (int frame = 0; frame < 100 && held->HasControllers(); ++frame) {
      // The queue is processed before the clock moves, so the first frame runs at the controller's
      // own start time. The monster's time is then kept equal to the battle clock.
      held->ProcessControllers(arena.Get());
      arena->battleClock += 100;
      held->time = arena->battleClock;
    }
    EXPECT_FALSE(held->HasControllers());
  }

  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<KillRecorder> recorder;
  Vyr::StrongRef<Listener> listener;
};

TEST_F(StateControllerTest, LengthsFollowTheMonsterTurnSpeedExceptTheAttack) {
  auto wait = Make<DskMonsterWaitController>();
  wait->duration = 2000;
  struct Case {
    DskMonsterObjController* controller;
    uint32_t normal, fast;
  };
  auto escape = Make<DskMonsterEscapeController>();
  auto appear = Make<DskMonsterAppearController>();
  auto choose = Make<DskMonsterChooseIntentController>();
  auto death = Make<DskMonsterDeathController>();
  auto attack = Make<DskMonsterAttackController>();
  // The fast length is the normal one divided by the factor 5: 1500 becomes 300, 1000 becomes 200,
  // 500 becomes 100 and the wait's own 2000 becomes 400. The attack stays at 1000.
  const Case cases[] = {{escape.Get(), 1500, 300}, {appear.Get(), 1000, 200}, {choose.Get(), 500, 100},
                        {death.Get(), 500, 100},   {wait.Get(), 2000, 400},   {attack.Get(), 1000, 1000}};
  for (const Case& c : cases) {
    arena->monsterSpeedFactor = 1.0f;
    EXPECT_EQ(c.controller->GetDuration(), c.normal) << c.controller->GetClass()->GetName();
    arena->monsterSpeedFactor = 5.0f;
    EXPECT_EQ(c.controller->GetDuration(), c.fast) << c.controller->GetClass()->GetName();
  }
}

TEST_F(StateControllerTest, WaitSetupTakesSecondsAndNeverGoesBelowZero) {
  auto wait = Make<DskMonsterWaitController>();
  // The length is unsigned, so a negative time has to be cut to 0 first; otherwise it would wrap
  // round to an enormous wait.
  wait->Setup(listener.Get(), -3.0f);
  EXPECT_EQ(wait->GetDuration(), 0u);
  // 2.0 seconds become 2000 ms. The second Setup replaces the length but keeps the observer added
  // by the first.
  wait->Setup(nullptr, 2.0f);
  EXPECT_EQ(wait->GetDuration(), 2000u);
  ASSERT_EQ(wait->Observers().size(), 1u);  // the empty observer is not added
  EXPECT_EQ(wait->Observers()[0].Get(), listener.Get());
}

TEST_F(StateControllerTest, EachControllerPutsTheMonsterInItsAnimationState) {
  struct Case {
    Vyr::StrongRef<DskMonsterObjController> controller;
    uint8_t begun, finished;
  };
  // A state that none of the controllers sets, so that "left alone" can be told from "set to
  // idle", which is 0.
  constexpr uint8_t kUntouched = 42;
  // Attack and arrival return to 0 at the end, escape and death keep their state because the
  // monster is leaving, the intent choice sets a state only when it finishes, and the wait sets
  // none.
  const Case cases[] = {
      {new DskMonsterAttackController, 2, 0},  {new DskMonsterEscapeController, 7, 7},
      {new DskMonsterAppearController, 6, 0},  {new DskMonsterChooseIntentController, kUntouched, 0},
      {new DskMonsterDeathController, 9, 9},   {new DskMonsterWaitController, kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    const std::string name = c.controller->GetClass()->GetName();
    // Set afresh for each case, or the state left by the previous controller would pass for this
    // one's.
    monster->state = kUntouched;
    c.controller->NotifyStart(arena.Get(), monster.Get());
    EXPECT_EQ(monster->state, c.begun) << name;
    // Without an arena the finish leaves the monster on the board.
    c.controller->NotifyFinish(nullptr, monster.Get());
    EXPECT_EQ(monster->state, c.finished) << name;
  }
}

TEST_F(StateControllerTest, TheWaitFadesItsMoverOutWhenItEnds) {
  Vyr::StrongRef<Vyr::HierMover> mover(new Vyr::HierMover);
  Vyr::StrongRef<DskMonsterWaitController> wait(new DskMonsterWaitController(mover.Get(), 300));
  PlayOut(wait.Get());
  EXPECT_TRUE(mover->IsBeingKilled());
  EXPECT_FLOAT_EQ(mover->GetKillSpeed(), 5.0f);  // gone within 0.2 s
  // Setting the controller up again drops the mover, so a reused wait does not act on a mover from
  // its earlier use.
  wait->Setup(nullptr, 1.0f);
  EXPECT_EQ(wait->attachedMover.Get(), nullptr);
}

TEST(MonsterStatePayloads, AreByteExactAndReadBack) {
  auto attack = Make<DskMonsterAttackController>();
  attack->animationSpeed = 2.0f;
  attack->duration = 500;
  attack->targetId = 3;
  auto escape = Make<DskMonsterEscapeController>();
  // A negative value travels as 32 bits in two's complement, so -1 appears as 0xFFFFFFFF in the
  // expected bytes.
  escape->transitionType = -1;
  auto appear = Make<DskMonsterAppearController>();
  appear->restoreOpacity = true;
  auto choose = Make<DskMonsterChooseIntentController>();
  choose->intentIndex = 4;
  choose->checkUsability = true;
  auto death = Make<DskMonsterDeathController>();
  death->killerId = 2;
  death->sourceName = "Strike";
  auto wait = Make<DskMonsterWaitController>();
  wait->duration = 750;
  auto freeze = Make<DskMonsterFreezeController>();
  auto stun = Make<DskMonsterStunController>();
  // The two flags get opposite values, so swapping them in the payload would show. Freeze and push
  // stun are left at their defaults, which write a single 1.
  stun->hadIntent = true;
  stun->savedIntentIndex = 6;
  stun->showEffect = false;
  auto pushStun = Make<DskMonsterPushStunController>();

  struct Case {
    DskMonsterObjController* controller;
    std::vector<uint8_t> bytes;
  };
  // The arguments of Head after the type id, 100, 2 and 1, are the start time, sequence and source
  // id that the loop sets on each controller. The attack writes its duration twice, before and
  // after the target id, and a death without a card play ends in a 0.
  const Case cases[] = {
      {attack.Get(), Bytes().Head(1, 100, 2, 1).F32(2.0f).U32(500).U32(3).U32(500).data},
      {escape.Get(), Bytes().Head(13, 100, 2, 1).U32(0xFFFFFFFF).data},
      {appear.Get(), Bytes().Head(14, 100, 2, 1).U8(1).data},
      {choose.Get(), Bytes().Head(15, 100, 2, 1).U32(4).U8(1).data},
      {death.Get(), Bytes().Head(16, 100, 2, 1).U32(2).Str("Strike").U8(0).data},
      {wait.Get(), Bytes().Head(17, 100, 2, 1).U32(750).data},
      {freeze.Get(), Bytes().Head(10, 100, 2, 1).U8(1).data},
      {stun.Get(), Bytes().Head(11, 100, 2, 1).U8(1).U32(6).U8(0).data},
      {pushStun.Get(), Bytes().Head(12, 100, 2, 1).U8(1).data},
  };
  for (const Case& c : cases) {
    const std::string name = c.controller->GetClass()->GetName();
    c.controller->startTime = 100;
    c.controller->sequence = 2;
    c.controller->sourceId = 1;
    EXPECT_EQ(Encoded(c.controller), c.bytes) << name;
    Vyr::StrongRef<DskDungeonObjController> decoded = DecodeMonsterController(c.bytes);
    ASSERT_NE(decoded.Get(), nullptr) << name;
    EXPECT_EQ(decoded->GetClass(), c.controller->GetClass());
    // Encoding the decoded copy again catches a field that was read into the wrong place, which
    // comparing the classes cannot.
    EXPECT_EQ(Encoded(decoded.Get()), c.bytes) << name;
    // A payload cut short makes nothing.
    EXPECT_EQ(DecodeMonsterController(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end() - 1)).Get(), nullptr) << name;
  }
}

// The payload holds two durations, 800 and 600, with the target id 5 between them. They differ on
// purpose: reading 600 shows that the later one wins.
TEST(MonsterStatePayloads, TheAttackKeepsTheSecondDuration) {
  auto decoded = DecodeMonsterController(Bytes().Head(1, 0, 1, 0).F32(1.0f).U32(800).U32(5).U32(600).data);
  auto* attack = Vyr::Cast<DskMonsterAttackController>(decoded.Get());
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->duration, 600u);
  EXPECT_EQ(attack->targetId, 5u);
}

TEST(MonsterStatePayloads, TheDeathCarriesItsCardPlay) {
  auto death = Make<DskMonsterDeathController>();
  // The card play is optional, so it has to be created before its fields can be filled. The round
  // trip must bring back its presence as well as its values, down to the list of targets.
  death->cache.emplace();
  death->cache->characterId = 1;
  death->cache->cardInstanceId = 12;
  death->cache->cardClassName = "Strike";
  death->cache->targetIds = {200};
  std::vector<uint8_t> bytes = Encoded(death.Get());
  auto decoded = DecodeMonsterController(bytes);
  auto* read = Vyr::Cast<DskMonsterDeathController>(decoded.Get());
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->cache.has_value());
  EXPECT_EQ(read->cache->cardInstanceId, 12);
  EXPECT_EQ(read->cache->targetIds, std::vector<int32_t>{200});
  EXPECT_EQ(Encoded(read), bytes);
}

TEST(MonsterControllerIds, EveryBuiltIdMakesItsClassAndUnknownIdsMakeNothing) {
  // Ids 1 to 20 have no gaps. For each one three things must agree: the registered class name, the
  // id that an instance reports, and the class that comes back from the wire.
  for (uint8_t id = 1; id <= 20; ++id) {
    Vyr::Class* cls = DskObjControllerTypes::GetClass(DskObjControllerTypes::MONSTER, id);
    ASSERT_NE(cls, nullptr) << int(id);
    EXPECT_STREQ(cls->GetName().c_str(), DskObjControllerTypes::GetClassName(DskObjControllerTypes::MONSTER, id));
    // Made through the class alone, with no arena and no setup, so each controller must be able to
    // encode its default state.
    Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    auto* controller = Vyr::Cast<DskMonsterObjController>(made.Get());
    ASSERT_NE(controller, nullptr) << int(id);
    EXPECT_EQ(controller->GetTypeId(), id);
    // What a peer sends for the id comes back as the same class.
    std::vector<uint8_t> bytes = Encoded(controller);
    Vyr::StrongRef<DskDungeonObjController> decoded = DecodeMonsterController(bytes);
    ASSERT_NE(decoded.Get(), nullptr) << int(id);
    EXPECT_EQ(decoded->GetClass(), cls);
  }
  for (uint8_t id : {1, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17})
    EXPECT_NE(DskObjControllerTypes::GetClass(DskObjControllerTypes::MONSTER, id), nullptr) << int(id);

  VyrTest::LogCapture log;
  // Type 21 is refused with a log line, type 0 without one: after both calls the line has still
  // been counted once.
  EXPECT_EQ(DecodeMonsterController({21, 0, 0, 0, 0}).Get(), nullptr);
  EXPECT_TRUE(log.Contains("DskMonsterObjController::DecodeAction -> Type 21 not found in mapping"));
  EXPECT_EQ(DecodeMonsterController({0}).Get(), nullptr);
  EXPECT_EQ(log.Count("not found in mapping"), 1u);
}

TEST_F(StateControllerTest, TheAttackCuesOnceAndTellsOnlyItsObserversTheTarget) {
  auto attack = Make<DskMonsterAttackController>();
  attack->targetId = 7;
  attack->AddObserver(listener.Get());
  // Start time and clock are both 0, so with the default length of 1000 ms the clock reads
  // directly as progress: 300 is 0.3 and 1000 is the end.
  attack->startTime = 0;
  arena->battleClock = 0;
  attack->NotifyStart(arena.Get(), monster.Get());
  struct Step {
    uint32_t clock;
    size_t cues;
  };
  // One frame jumps from 0.3 to 1.0; the cue comes there, and never again.
  for (const Step& step : {Step{300, 0}, Step{1000, 1}, Step{1000, 1}}) {
    arena->battleClock = step.clock;
    // Update returns false even at full length; the end is announced by the separate NotifyFinish
    // call below.
    EXPECT_FALSE(attack->Update(arena.Get(), monster.Get()));
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "cue"), long(step.cues)) << step.clock;
  }
  attack->NotifyFinish(arena.Get(), monster.Get());
  // The number in the finish event is the target id set above, which lets an observer learn whom
  // the attack was aimed at.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "cue", "finish 7"}));
}

TEST_F(StateControllerTest, TheLungeIsHalfTheScriptsDistanceTowardsTheArenaCentre) {
  const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
  // Distances are halved along the straight line first, and the vertical part is then squeezed by
  // this factor.
  arena->verticalScale = 0.5f;
  struct Case {
    const char* what;
    Vyr::Point2D<float> position;
    float distance;
    Vyr::Point2D<float> lunge;
  };
  // On the slant the offset (30, 40) has length 50. Half of the distance 50 is 25, which towards
  // the centre gives (-15, -20), and the scale 0.5 turns -20 into -10. On the centre there is no
  // direction, so the lunge must be zero and not a division by a zero length.
  const Case cases[] = {
      {"right of the centre", {cx + 100, cy}, 40, {-20, 0}},
      {"above it, squeezed by the vertical scale", {cx, cy - 300}, 40, {0, 10}},
      {"on a slant", {cx + 30, cy + 40}, 50, {-15, -10}},
      {"on the centre", {cx, cy}, 40, {0, 0}},
      {"a script that names no distance", {cx + 30, cy + 40}, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vyr::Point2D<float> lunge = DskMonsterAttackController::Lunge(arena.Get(), c.position, c.distance);
    EXPECT_NEAR(lunge.x, c.lunge.x, 1e-4f);
    EXPECT_NEAR(lunge.y, c.lunge.y, 1e-4f);
  }
}

// Without an OnAttack the monster plays its attack on the spot at the attack's animation speed and
// faces the way it did before once the attack is over.
TEST_F(StateControllerTest, TheAttackPlaysItsLungeMoverAndTurnsBack) {
  // The figure is registered under its name first, so that SetHierarchy finds it there; without it
  // the monster has no instance to carry a mover.
  Vyr::HierarchyManager::Get()->InsertObject(AnimTest::MakeStandInFigure("monsters\\ghoul.vyr"));
  ASSERT_TRUE(monster->SetHierarchy("monsters\\ghoul.vyr", 5));
  auto attack = Make<DskMonsterAttackController>();
  attack->animationSpeed = 2.0f;
  arena->battleClock = 0;
  attack->NotifyStart(arena.Get(), monster.Get());
  EXPECT_EQ(monster->state, DMS_ATTACK);
  auto* lunge = Vyr::Cast<EmwActionMover>(monster->GetInstance()->GetFirstMover());
  ASSERT_NE(lunge, nullptr);
  // The mover is there even with no distance to cover, because it also carries the animation
  // speed, 2.0 here, as its rate.
  EXPECT_EQ(lunge->delta.x, 0.0f);
  EXPECT_EQ(lunge->delta.y, 0.0f);
  EXPECT_FLOAT_EQ(lunge->rate, 2.0f);
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), 5);
  // Stands for a turn made during the attack. Getting 5 back means that the direction was
  // remembered at the start and not read at the end.
  monster->GetInstance()->SetCurrentDir(9);
  attack->NotifyFinish(arena.Get(), monster.Get());
  EXPECT_EQ(monster->GetInstance()->GetCurrentDir(), 5);
  EXPECT_EQ(monster->state, DMS_IDLE);
}

// Escape and death fade the figure out as they begin; an arrival that restores opacity fades it back
// in as it ends. Each fade starts from the value the figure shows at that moment.
TEST_F(StateControllerTest, EscapeDeathAndArrivalFadeTheFigure) {
  auto restoring = Make<DskMonsterAppearController>();
  restoring->restoreOpacity = true;
  struct Case {
    const char* what;
    Vyr::StrongRef<DskMonsterObjController> controller;
    bool atFinish;
    float from, to, progress;
  };
  // The value showing is 1 + (0 - 1) x 0.25 = 0.75, so a new fade starts at 0.75 with progress 0
  // and the figure does not jump in brightness. The last case leaves all three fields as they
  // were, since that arrival is not asked to restore anything.
  const Case cases[] = {
      {"escape", new DskMonsterEscapeController, false, 0.75f, 0.0f, 0.0f},
      {"death", new DskMonsterDeathController, false, 0.75f, 0.0f, 0.0f},
      {"arrival restoring opacity", restoring.Get(), true, 0.75f, 1.0f, 0.0f},
      {"arrival keeping it", new DskMonsterAppearController, true, 1.0f, 0.0f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Part-way through a fade out: showing 0.75.
    monster->statusBar.fadeFrom = 1.0f;
    monster->statusBar.fadeTo = 0.0f;
    monster->statusBar.fadeProgress = 0.25f;
    if (c.atFinish)
      c.controller->NotifyFinish(nullptr, monster.Get());
    else
      c.controller->NotifyStart(arena.Get(), monster.Get());
    EXPECT_FLOAT_EQ(monster->statusBar.fadeFrom, c.from);
    EXPECT_FLOAT_EQ(monster->statusBar.fadeTo, c.to);
    EXPECT_FLOAT_EQ(monster->statusBar.fadeProgress, c.progress);
  }
  // The figure's update carries the fade on.
  monster->statusBar.fadeFrom = 1.0f;
  monster->statusBar.fadeTo = 1.0f;
  monster->statusBar.fadeProgress = 1.0f;
  auto escape = Make<DskMonsterEscapeController>();
  escape->NotifyStart(arena.Get(), monster.Get());
  // Ten frames of 0.1 s make one second, enough for the fade to run out completely.
  for (int frame = 0; frame < 10; ++frame) monster->UpdateVisual(0.1f, arena.Get());
  EXPECT_FLOAT_EQ(monster->statusBar.GetFadeValue(), 0.0f);
}

TEST_F(StateControllerTest, ChoosingNoIntentChangesNothing) {
  struct Case {
    int32_t index;
    const char* line;
  };
  // -1 asks for no intent at all, while 57 is an index for which the monster has none. They are
  // logged differently but end alike.
  for (const Case& c : {Case{-1, "Choose intent: -1"}, Case{57, "Choose intent: null"}}) {
    listener->heard.clear();
    monster->SetIntent(nullptr, arena.Get(), false);
    auto choose = Make<DskMonsterChooseIntentController>();
    choose->intentIndex = c.index;
    VyrTest::LogCapture log;
    PlayOut(choose.Get());
    EXPECT_TRUE(log.Contains(c.line)) << c.index;
    EXPECT_EQ(monster->GetIntent(), nullptr);
    // The controller still runs its full course and tells its observers, so whoever waits for the
    // finish is not left waiting.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "finish 0"}));
  }
}

TEST_F(StateControllerTest, AnEscapedMonsterLeavesTheBattleUnkilled) {
  // Kept apart because the id is looked up after the monster has left the board.
  const uint32_t id = monster->id;
  ASSERT_NE(arena->GetObjectById(id), nullptr);
  const int32_t livingBefore = arena->CountLivingMonsters();
  auto escape = Make<DskMonsterEscapeController>();
  PlayOut(escape.Get());
  EXPECT_EQ(arena->GetObjectById(id), nullptr);
  EXPECT_EQ(arena->MonsterMap().count(id), 0u);
  EXPECT_EQ(arena->CountLivingMonsters(), livingBefore - 1);
  EXPECT_TRUE(recorder->kills.empty());
  // Full HP and an empty kill list separate an escape from a death, although both take the monster
  // off the board and lower the count of the living.
  EXPECT_EQ(monster->hitPoints, 10);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "finish 0"}));
}

TEST_F(StateControllerTest, TheDeathRemovesTheMonsterAndCountsTheKillerOnce) {
  Vyr::StrongRef<DskCharacterInstanceSingle> run(new DskCharacterInstanceSingle("knight"));
  Vyr::StrongRef<DskCharacterObj> killer = arena->CreateCharacterObj(run.Get());
  ASSERT_NE(killer.Get(), nullptr);

  struct Case {
    uint32_t killerId;
    bool authoritative;
    int32_t kills;
    DskCharacterObj* reported;
  };
  // Without a killer the kill is reported with null. A killer that is not authoritative is
  // reported but not counted in its run. An authoritative one is both reported and counted, once.
  const Case cases[] = {{0, true, 0, nullptr}, {killer->id, false, 0, killer.Get()}, {killer->id, true, 1, killer.Get()}};
  for (const Case& c : cases) {
    // Run and recorder are shared by the cases, so both start from zero each time.
    run->monstersKilled = 0;
    recorder->kills.clear();
    killer->authoritative = c.authoritative;
    Vyr::StrongRef<DskMonsterObj> victim = DskMonsterObj::CreateOn(*arena, 0, 0);
    victim->SetMonsterClass(monsterClass.Get());
    victim->hitPoints = 5;
    // RunQueue plays the fixture's monster, so the victim takes its place for the length of the
    // case. The swap at the end of the loop puts the original back before the next victim is made.
    std::swap(monster, victim);
    const uint32_t id = monster->id;

    EXPECT_FALSE(monster->IsDying());
    Vyr::StrongRef<DskMonsterDeathController> death(new DskMonsterDeathController(c.killerId, nullptr, "Strike"));
    death->startTime = monster->GetControllersEndTime();
    monster->PushController(death.Get(), true);
    // The queued death is what makes the monster dying: its HP alone does not.
    EXPECT_TRUE(monster->IsDying());
    RunQueue();

    EXPECT_EQ(arena->GetObjectById(id), nullptr) << c.killerId;
    EXPECT_EQ(run->monstersKilled, c.kills) << c.killerId << " " << c.authoritative;
    ASSERT_EQ(recorder->kills.size(), 1u);
    EXPECT_EQ(recorder->kills[0].killer, c.reported);
    EXPECT_EQ(recorder->kills[0].monsterClass, monsterClass.Get());
    EXPECT_EQ(recorder->kills[0].source, "Strike");
    std::swap(monster, victim);
  }
}

TEST_F(StateControllerTest, AnArrivingMonsterShowsItsImmunities) {
  struct Case {
    bool stunImmune, freezeImmune;
  };
  // The marks must be cleared as well as set: the second case expects the stun mark of the first
  // to be gone, and the third expects neither.
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    monster->stunImmune = c.stunImmune;
    monster->freezeImmune = c.freezeImmune;
    auto appear = Make<DskMonsterAppearController>();
    PlayOut(appear.Get());
    EXPECT_EQ(monster->statusBar.stunMark, c.stunImmune);
    EXPECT_EQ(monster->statusBar.freezeMark, c.freezeImmune);
    EXPECT_EQ(monster->state, uint32_t(DMS_IDLE));
  }
}

TEST_F(StateControllerTest, AKilledMonsterDiesThroughItsDeathController) {
  const uint32_t id = monster->id;
  // OnKilled queues the death and does not remove the monster at once; it counts as dying from
  // here and leaves the board when the queue has run.
  monster->OnKilled(arena.Get(), figure.Get(), nullptr, "Strike");
  EXPECT_TRUE(monster->IsDying());
  RunQueue();
  EXPECT_EQ(arena->GetObjectById(id), nullptr);
  ASSERT_EQ(recorder->kills.size(), 1u);
  EXPECT_EQ(recorder->kills[0].killer, figure.Get());
  EXPECT_EQ(recorder->kills[0].source, "Strike");
}

TEST_F(StateControllerTest, TheDeathKnowsTheCardPlayThatKilled) {
  DskCardParams params, otherParams;
  // The parameter sets differ in this one slot, so it alone decides whether two contexts count as
  // the same card play.
  params.values[8] = 12;
  otherParams.values[8] = 13;
  DskCardContext context;
  // The context points at the parameters and does not own them, so they are declared first and
  // outlive it.
  context.params = &params;
  context.character = figure.Get();
  context.cardClass = cardClass.Get();
  context.targets = {monster.Get()};
  Vyr::StrongRef<DskMonsterDeathController> death(new DskMonsterDeathController(figure->id, &context, "Strike"));
  ASSERT_TRUE(death->cache.has_value());
  EXPECT_TRUE(death->UsesCardContext(context));
  DskCardContext other = context;
  other.params = &otherParams;
  EXPECT_FALSE(death->UsesCardContext(other));
  // A death built without a context has no card play to compare and matches none.
  EXPECT_FALSE(Make<DskMonsterDeathController>()->UsesCardContext(context));
}

}  // namespace
}  // namespace MonsterBehaviourTest
