// The monster battle object: its dead test, damage, the controller queue, actions and intents, a
// boss's score and the two co-op state forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "dungeon/objects/text_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/monsters/monster_action_conditional.h"
#include "game/rules/monsters/monster_class_rules.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/score_run_event.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/monsters/monster_fixture.h"
#include "tests/support/log_capture.h"

namespace MonsterBehaviourTest {
namespace {

// A controller that ends at a fixed clock time whatever its start (never before its start), counts
// its updates and answers done when told.
class FixedEndController : public DskMonsterObjController {
 public:
  // `end_` is a point on the battle clock, not a length, so the duration depends on when the queue
  // lets the controller start.
  explicit FixedEndController(uint32_t end_) : end(end_) {}
  uint8_t GetTypeId() override { return TYPE_WAIT; }
  // The comparison comes before the subtraction because both values are unsigned. With an end of
  // 50 and a start of 100, a bare `end - startTime` would wrap to about 4.29 billion; here the
  // duration is 0 and the controller ends at 100.
  uint32_t GetDuration() override { return end > startTime ? end - startTime : 0; }
  bool Update(DskDungeon*, DskMultiplayerObj*) override {
    ++updates;
    return done;
  }
  uint32_t end;
  int updates = 0;
  bool done = false;
};

// A controller running beside the queue under its own type.
class ParallelController : public FixedEndController {
 public:
  // The largest 32-bit end lies far beyond the clock values the tests use (2000 at most), so in
  // practice only `done` can finish this controller.
  ParallelController() : FixedEndController(0xFFFFFFFFu) {}
  uint8_t GetTypeId() override { return TYPE_STUN; }
};

// Hands `write` a fresh in-memory file and returns what it wrote, so a test can keep the encoded
// state as plain bytes, alter them and decode them later through Stream.
std::vector<uint8_t> Encode(const std::function<void(Vyr::File*)>& write) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  write(file.Get());
  return file->Bytes();
}

// The bytes are assigned directly instead of being written through the file, so the read position
// is still at the start. The tests that check the position after a decode rely on this.
Vyr::StrongRef<Vyr::VectorFile> Stream(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  return file;
}

// Looks at the queue and at the running slot, since a death that has already started is no longer
// among the queued controllers and would otherwise be missed.
int CountDeaths(DskMonsterObj* monster) {
  int deaths = 0;
  for (auto& queued : monster->queuedControllers)
    deaths += queued->GetTypeId() == DskMonsterObjController::TYPE_DEATH;
  if (monster->runningController && monster->runningController->GetTypeId() == DskMonsterObjController::TYPE_DEATH)
    ++deaths;
  return deaths;
}

TEST(MonsterObj, IsDeadByHitPointsOrState) {
  struct Case {
    int32_t hitPoints;
    uint32_t state;
    bool dead;
  };
  // Either condition is enough: no hit points left, or a state that counts as dead even with 5 hit
  // points. DMS_HIDDEN is the exception among the later states, as a hidden monster is alive. The
  // bare 12 lies above DMS_DEAD_PRE_EXP, which is 10, and still counts as dead.
  const Case cases[] = {{1, DMS_IDLE, false},      {0, DMS_IDLE, true},         {-3, DMS_IDLE, true},
                        {5, DMS_DISAPPEAR, true},  {5, DMS_HIDDEN, false},      {5, DMS_DEAD, true},
                        {5, DMS_DEAD_PRE_EXP, true}, {5, 12, true}};
  for (const Case& c : cases) {
    Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
    monster->hitPoints = c.hitPoints;
    monster->state = c.state;
    EXPECT_EQ(monster->IsDead(), c.dead) << c.hitPoints << " " << c.state;
  }
}

TEST(MonsterObj, OnlyTheParallelControllerRunningForItsTypeStops) {
  struct Listener : Vyr::Object {
    Listener() : Object("listener") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // The kind is stored as a pointer and later compared by address with the `kKind` members, so
      // no text is compared and the order of arrival is kept.
      tags.push_back(static_cast<const char*>(event->kind));
      return 1;
    }
    std::vector<const char*> tags;
  };
  Vyr::StrongRef<Listener> listener(new Listener);
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  // Both are wait controllers on purpose: they compete for the same type slot, which lets the test
  // tell a check by type from a check by object.
  Vyr::StrongRef<DskMonsterWaitController> a(new DskMonsterWaitController), b(new DskMonsterWaitController);
  a->AddObserver(listener.Get());
  EXPECT_TRUE(monster->StartParallelController(a.Get(), nullptr));
  EXPECT_FALSE(monster->StartParallelController(b.Get(), nullptr));  // one per type
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_WAIT), a.Get());
  // Cleared here so that the next checks see only what StopParallelController does to the flag,
  // whatever starting a controller did to it.
  monster->dirty = false;
  // `b` has the type of the running controller but is not the one running. The call must compare
  // the object itself, answer false and leave the monster unmarked, or a stale reference could end
  // someone else's controller.
  EXPECT_FALSE(monster->StopParallelController(nullptr, b.Get()));
  EXPECT_FALSE(monster->dirty);
  EXPECT_TRUE(monster->StopParallelController(nullptr, a.Get()));
  EXPECT_TRUE(monster->dirty);
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_WAIT), nullptr);
  EXPECT_EQ(listener->tags, (std::vector<const char*>{&DskEventObjControllerStarted::kKind,
                                                      &DskEventObjControllerFinished::kKind}));
}

class MonsterObjTest : public MonsterFixture {
 protected:
  // The hit point limit and both intents are put on the class before Init, because Init reads the
  // class. A test that changes class values which Init uses has to call Init again, as the range
  // test does.
  void SetUp() override {
    MonsterFixture::SetUp();
    monsterClass->maxHp = 40;
    bite = AddIntent(new TestLeaf("bite"));
    claw = AddIntent(new TestLeaf("claw"));
    monster->Init(monsterClass.Get());
  }
  TestLeaf* bite = nullptr;
  TestLeaf* claw = nullptr;
};

TEST_F(MonsterObjTest, InitRollsWithinTheClassRanges) {
  monsterClass->startingHp = {10, 12};
  // A range with equal ends leaves nothing to chance, so the strength can be compared exactly
  // while the hit points can only be checked against their bounds.
  monsterClass->strength = {3, 3};
  monsterClass->boss = true;
  // The starting hit points are rolled anew by each Init, so one pass could miss a roll outside 10
  // to 12. Twenty passes make an off-by-one at either end likely to show.
  for (int i = 0; i < 20; ++i) {
    monster->Init(monsterClass.Get());
    EXPECT_GE(monster->hitPoints, 10);
    EXPECT_LE(monster->hitPoints, 12);
    EXPECT_EQ(monster->strength, 3);
  }
  // The maximum comes from the class's `maxHp` and not from the roll: a monster may start with 11
  // hit points out of 40.
  EXPECT_EQ(monster->maxHitPoints, 40);
  EXPECT_EQ(monster->GetSequenceCounters().size(), size_t(monsterClass->GetTotalSequenceCounters()));
  EXPECT_EQ(monster->state, uint32_t(DMS_HIDDEN));
  EXPECT_EQ(monster->statusBar.kind, 2);  // the boss frame
  EXPECT_FALSE(monster->HasFlags(EmwDungObj::FLAG_BLOCKING | EmwDungObj::FLAG_COLLIDES_WITH_WALLS));
}

TEST_F(MonsterObjTest, TakeDamageSpendsBlockThenHitPoints) {
  struct Case {
    const char* name;
    int32_t hp, block;
    uint16_t damage, flags;
    int result;
    int32_t hpAfter, blockAfter;
    int deaths;
  };
  // The result is 0 when no hit points were lost, 1 when some were and 2 when the hit killed. For
  // "block breaks first", 10 damage uses up the 5 block and the other 5 take 20 down to 15. For
  // "lethal", 2 of the 10 go into block and the remaining 8 exceed the 6 hit points, which stop at
  // 0 instead of going to -2.
  const Case cases[] = {
      {"piercing ignores block", 20, 5, 10, DskMonsterObj::kHitPiercing, 1, 10, 5, 0},
      {"block breaks first", 20, 5, 10, 0, 1, 15, 0, 0},
      {"all blocked", 20, 15, 10, 0, 0, 20, 5, 0},
      {"a hit of 0", 20, 5, 0, 0, 0, 20, 5, 0},
      {"lethal", 6, 2, 10, 0, 2, 0, 0, 1},
      {"overkill stops at 0", 3, 0, 50, 0, 2, 0, 0, 1},
      {"already at 0", 0, 0, 10, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row counts the deaths it queued itself, so one left over from the row before must not
    // be seen.
    monster->queuedControllers.clear();
    monster->hitPoints = c.hp;
    monster->block = c.block;
    EXPECT_EQ(monster->TakeDamage(figure.Get(), {c.damage, c.flags}, arena.Get(), nullptr, "Strike"), c.result);
    EXPECT_EQ(monster->hitPoints, c.hpAfter);
    EXPECT_EQ(monster->block, c.blockAfter);
    EXPECT_EQ(CountDeaths(monster.Get()), c.deaths);
  }
  // A dead monster hit again never dies twice.
  monster->TakeDamage(figure.Get(), {5, 0}, arena.Get(), nullptr, "Strike");
  EXPECT_EQ(CountDeaths(monster.Get()), 0);
  // The first 9 damage kills and queues the death; the second finds 0 hit points and must not
  // queue another. A second death controller would run the whole death again.
  monster->hitPoints = 4;
  monster->TakeDamage(figure.Get(), {9, 0}, arena.Get(), nullptr, "Strike");
  monster->TakeDamage(figure.Get(), {9, 0}, arena.Get(), nullptr, "Strike");
  EXPECT_EQ(CountDeaths(monster.Get()), 1);
  auto* death = Vyr::Cast<DskMonsterDeathController>(monster->queuedControllers.front().Get());
  ASSERT_NE(death, nullptr);
  // The death controller carries the killer's id and the name of the damage source from the hit
  // that killed.
  EXPECT_EQ(death->killerId, figure->id);
  EXPECT_EQ(death->sourceName, "Strike");
  EXPECT_TRUE(monster->IsDead());
  // Dying means that a death is queued while the monster still counts as alive. Here the hit
  // points are already 0, so IsDead takes over; the test with a death pushed at 5 hit points shows
  // the other side.
  EXPECT_FALSE(monster->IsDying());  // dead already
}

// A hit shows what the monster lost, block included, rising from 60 under its bar; a bar lower than
// that starts the number at the monster's feet, never under them.
TEST_F(MonsterObjTest, AHitsNumberShowsBlockAndHitPointsLostFromUnderTheBarButNeverUnderTheFeet) {
  struct Case {
    const char* name;
    float barHeight;
    int32_t block;
    uint16_t damage, flags;
    const char* text;
    float start;
  };
  // The start height is the bar height less 60, but at least 0: 110 gives 50, 75 gives 15, and 35
  // would give -25 and becomes 0. The tall bar's "-7" is made of 2 block and 5 hit points, while
  // the piercing hit shows "-5" because the 3 block is left alone.
  const Case cases[] = {
      {"a tall bar", 110, 2, 7, 0, "-7", 50},       {"a bar 60 up", 60, 0, 7, 0, "-7", 0},
      {"a low bar", 35, 0, 7, 0, "-7", 0},          {"all blocked", 75, 10, 4, 0, "-4", 15},
      {"piercing past block", 75, 3, 5, DskMonsterObj::kHitPiercing, "-5", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    monster->hitPoints = 20;
    monster->block = c.block;
    monster->barHeight = c.barHeight;
    // TakeDamage does not return the number it creates, so the texts already in the arena are
    // noted first and the one not among them afterwards is taken as the new one.
    std::set<EmwTextObj*> before;
    for (EmwTextObj* text : DungeonTest::ObjectsIn<EmwTextObj>(arena.Get())) before.insert(text);
    monster->TakeDamage(figure.Get(), {c.damage, c.flags}, arena.Get(), nullptr, "Strike");
    EmwTextObj* number = nullptr;
    for (EmwTextObj* text : DungeonTest::ObjectsIn<EmwTextObj>(arena.Get()))
      if (!before.count(text)) number = text;
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, c.text);
    EXPECT_FLOAT_EQ(number->heightOffset, c.start);
    EXPECT_FLOAT_EQ(number->x, monster->x);
    EXPECT_FLOAT_EQ(number->y, monster->y);
    arena->RemoveDungObj(number, 0.0f);
  }
}

TEST_F(MonsterObjTest, ADeathOnTheQueueMakesTheMonsterDying) {
  EXPECT_FALSE(monster->IsDying());
  monster->hitPoints = 5;
  Vyr::StrongRef<DskMonsterDeathController> death(new DskMonsterDeathController(0, nullptr, ""));
  monster->PushController(death.Get());
  EXPECT_TRUE(monster->IsDying());
}

TEST_F(MonsterObjTest, PushedControllersAreNumberedAndStartAfterTheOneAhead) {
  std::vector<Vyr::StrongRef<FixedEndController>> pushed;
  // The middle end of 50 lies before its own start. The first controller runs from 0 to 100, the
  // second starts at 100 and ends at once, so the third starts at 100 too and ends at 300.
  for (uint32_t end : {100u, 50u, 300u}) {
    pushed.emplace_back(new FixedEndController(end));
    monster->PushController(pushed.back().Get());
  }
  EXPECT_EQ(pushed[0]->sequence, 1u);
  EXPECT_EQ(pushed[2]->sequence, 3u);
  EXPECT_EQ(pushed[0]->startTime, 0u);
  EXPECT_EQ(pushed[1]->startTime, 100u);
  EXPECT_EQ(pushed[2]->startTime, 100u);
  EXPECT_EQ(monster->GetControllersEndTime(), 300u);

  // One pushed at the front behind a running controller waits for its end.
  monster->queuedControllers.clear();
  Vyr::StrongRef<FixedEndController> running(new FixedEndController(1000)), front(new FixedEndController(0));
  // Set directly instead of being pushed, so the running controller takes no sequence number. The
  // next push therefore gets 4, which also shows that clearing the queue does not restart the
  // numbering.
  monster->runningController = running.Get();
  monster->PushController(front.Get(), true);
  EXPECT_EQ(front->startTime, 1000u);
  EXPECT_EQ(front->sequence, 4u);
}

TEST_F(MonsterObjTest, AControllerFinishesAndTheNextStartsInOneFrameWhileParallelOnesWait) {
  Vyr::StrongRef<FixedEndController> first(new FixedEndController(1000)), second(new FixedEndController(2000));
  Vyr::StrongRef<ParallelController> parallel(new ParallelController);
  monster->PushController(first.Get());
  monster->PushController(second.Get());
  ASSERT_TRUE(monster->StartParallelController(parallel.Get(), arena.Get()));
  arena->battleClock = 0;
  // This first call only starts the front controller. Its first Update comes with the second call,
  // which is why `updates` is 1 and not 2 after both.
  monster->RunControllers(arena.Get());
  EXPECT_EQ(monster->runningController.Get(), first.Get());
  EXPECT_EQ(parallel->updates, 1);  // the front began this frame: parallel ones advance

  monster->RunControllers(arena.Get());
  EXPECT_EQ(parallel->updates, 1);  // a running controller holds them back
  EXPECT_EQ(first->updates, 1);

  // Done early, and the next one (moved to start at 1000) is due: both in this frame.
  first->done = true;
  // The clock stands exactly at the second controller's start, so being due includes the moment
  // itself. The finished one leaves its sequence number behind in the order of finishing.
  arena->battleClock = 1000;
  monster->RunControllers(arena.Get());
  EXPECT_EQ(monster->runningController.Get(), second.Get());
  EXPECT_EQ(monster->finishedSequences, (std::vector<uint32_t>{1}));

  parallel->done = true;
  // `second` never answers done, so here it is the clock reaching 2000 that ends it. With nothing
  // left running, the parallel controller gets its update in the same call and is removed, and its
  // end adds nothing to `finishedSequences`.
  arena->battleClock = 2000;
  monster->RunControllers(arena.Get());
  EXPECT_EQ(monster->runningController.Get(), nullptr);
  EXPECT_EQ(monster->finishedSequences, (std::vector<uint32_t>{1, 2}));
  EXPECT_TRUE(monster->parallelControllers.empty());
}

TEST_F(MonsterObjTest, APreferredIntentIsTriedOnce) {
  auto* branch = AddIntent(new DskMonsterActionConditional("if"));
  // With no operands the condition holds, so the "else" leaf cannot be chosen now.
  TestLeaf* unusable = Leaf(branch, "else", true, DskMonsterActionConditional::INTENTS_FALSE);
  TestLeaf* usable = Leaf(branch, "then", true, DskMonsterActionConditional::INTENTS_TRUE);
  monsterClass->AssignBlockIds();  // leaves added below an intent keep their numbers until then
  monster->SetMonsterClass(monsterClass.Get());

  EXPECT_TRUE(monster->IsActionUsable(arena.Get(), usable));
  EXPECT_FALSE(monster->IsActionUsable(arena.Get(), unusable));
  EXPECT_TRUE(monster->IsActionUsable(arena.Get(), claw));

  // Asking for the action uses the preference up, so it steers one choice and later ones go back
  // to the class's own selection.
  monster->SetPreferredIntent(static_cast<uint32_t>(claw->GetId()));
  EXPECT_EQ(monster->GetMonsterAction(arena.Get()), claw);
  EXPECT_FALSE(monster->GetPreferredIntent().has_value());

  VyrTest::LogCapture log;
  monster->SetPreferredIntent(static_cast<uint32_t>(unusable->GetId()));
  // An unusable preference is logged and dropped, not kept for a better moment, and another action
  // is chosen in the same call. Otherwise the monster could be left without an intent.
  EXPECT_NE(monster->GetMonsterAction(arena.Get()), unusable);
  EXPECT_TRUE(log.Contains("Cannot use preferred intent (" + std::to_string(unusable->GetId()) + ")"));
  EXPECT_FALSE(monster->GetPreferredIntent().has_value());

  // No action of the class has this id. The case is logged with a message of its own, apart from
  // the unusable one, and still yields an action.
  monster->SetPreferredIntent(9999);
  EXPECT_NE(monster->GetMonsterAction(arena.Get()), nullptr);
  EXPECT_TRUE(log.Contains("Preferred intent not found (9999)"));
}

TEST_F(MonsterObjTest, IntentsAreShownPerformedAndChained) {
  Vyr::WeakRef watch;
  {
    // The only strong reference of the test ends with this block, so the weak one can show whether
    // the monster took its own. Clearing the intent afterwards must drop the last reference.
    Vyr::StrongRef<TestLeaf> loose(new TestLeaf("loose"));
    watch = loose.Get();
    monster->SetIntent(loose.Get());
  }
  EXPECT_TRUE(watch.IsAlive());  // the monster holds its intent
  EXPECT_TRUE(monster->IsIntentShown());
  monster->SetIntent(nullptr);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_FALSE(monster->IsIntentShown());

  bite->spriteIdOverride = 57;
  bite->reservedValue = 58;
  monster->SetIntent(bite);
  EXPECT_EQ(monster->statusBar.intentSprite, 57u);
  // Setting the field does not touch the status bar by itself. Showing the intent again is what
  // picks the icon anew, now from `reservedValue` instead of `spriteIdOverride`.
  monster->frozen = true;
  monster->SetIntentShown(true);
  EXPECT_EQ(monster->statusBar.intentSprite, 58u);  // the frozen look

  // Performing queues the intent; the running action's chain runs next.
  Vyr::StrongRef<TestLeaf> next(new TestLeaf("next"));
  bite->InsertObject(next.Get(), DskMonsterActionBase::ACTION_CHAIN, 1);
  monster->PerformIntent();
  EXPECT_EQ(monster->GetIntent(), nullptr);
  EXPECT_FALSE(monster->IsIntentShown());
  monster->RunActions(0.1f, arena.Get());
  EXPECT_EQ(monster->GetRunningAction(), bite);
  monster->RunActions(0.1f, arena.Get());  // a leaf ends at once; its chain waits a frame
  EXPECT_EQ(monster->GetRunningAction(), next.Get());
  EXPECT_EQ(monster->GetActionHistory().size(), 1u);

  VyrTest::LogCapture log;
  // `bite` is no longer the running action, so its end is reported too late. The call must log
  // this and leave `next` running; acting on it would cut off the wrong action.
  monster->NotifyActionEnded(bite, false);
  EXPECT_TRUE(log.Contains("DskMonsterObj::NotifyActionEnded -> logic error"));
  EXPECT_EQ(monster->GetRunningAction(), next.Get());
}

// An intent's own effect plays on the intent icon exactly while that intent shows: hidden, not let go,
// when the intent is hidden, performed, cleared or replaced by one without an effect.
TEST_F(MonsterObjTest, AnIntentsEffectShowsAndHidesWithTheIntent) {
  Vyr::StrongRef<Vyr::ParticleEffect> fear(new Vyr::ParticleEffect("effects\\fear.vyr"));
  // The intent names its effect only by path, so the effect has to be registered with the manager
  // before the intent is shown.
  Vyr::EffectManager::Get()->InsertObject(fear.Get());
  bite->intentFx = "effects\\fear.vyr";
  DskMonsterObj* subject = monster.Get();
  struct Step {
    const char* what;
    std::function<void()> act;
    bool shown;
  };
  // The steps build on each other and must stay in this order. The last one sets the intent again
  // before clearing it, because performing has already hidden the effect and clearing alone would
  // prove nothing.
  const Step steps[] = {
      {"the intent comes up", [&] { subject->SetIntent(bite); }, true},
      {"the intent is hidden", [&] { subject->SetIntentShown(false); }, false},
      {"the intent shows again", [&] { subject->SetIntentShown(true); }, true},
      {"an intent without an effect", [&] { subject->SetIntent(claw); }, false},
      {"the intent with the effect again", [&] { subject->SetIntent(bite); }, true},
      {"the intent is performed", [&] { subject->PerformIntent(); }, false},
      {"a new intent, then none", [&] {
         subject->SetIntent(bite);
         subject->SetIntent(nullptr);
       }, false},
  };
  Vyr::EffectInstObj* first = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Vyr::EffectInstObj* effect = monster->statusBar.GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetEffect(), fear.Get());
    // The instance from the first step is the reference for the rest. Even switching to `claw`,
    // which has no effect, and back to `bite` must reuse it instead of creating another.
    if (!first) first = effect;
    EXPECT_EQ(effect, first) << "one instance, shown and hidden";
    EXPECT_EQ(monster->statusBar.IsEffectHidden(), !step.shown);
  }
}

TEST_F(MonsterObjTest, AnUnusableCheckedIntentIsChosenAgainOnTheQueue) {
  auto* branch = AddIntent(new DskMonsterActionConditional("if"));
  TestLeaf* unusable = Leaf(branch, "else", true, DskMonsterActionConditional::INTENTS_FALSE);
  monsterClass->AssignBlockIds();
  monster->SetMonsterClass(monsterClass.Get());
  // The last argument asks for a check of usability. The intent fails it, so nothing is set at
  // once; a controller that chooses an intent goes on the queue instead, which keeps the new
  // choice in order with the other controllers.
  monster->SetIntent(unusable, arena.Get(), true);
  EXPECT_EQ(monster->GetIntent(), nullptr);
  ASSERT_EQ(monster->queuedControllers.size(), 1u);
  auto* choose = Vyr::Cast<DskMonsterChooseIntentController>(monster->queuedControllers[0].Get());
  ASSERT_NE(choose, nullptr);
  // The expected index is asked from the class rules and not written down, so the test does not
  // depend on which usable intent they prefer.
  EXPECT_EQ(choose->intentIndex,
            DskMonsterClassRules::GetMonsterAction(*monsterClass, arena.Get(), monster.Get())->GetId());

  // A peer that does not decide keeps what it was told.
  monster->queuedControllers.clear();
  monster->authoritative = false;
  // Set without the check so that the peer has a known intent. The checked call that follows must
  // neither replace it nor queue a choice, since only the deciding side may choose.
  monster->SetIntent(bite, arena.Get(), false);
  monster->SetIntent(unusable, arena.Get(), true);
  EXPECT_EQ(monster->GetIntent(), bite);
  EXPECT_TRUE(monster->queuedControllers.empty());
}

TEST_F(MonsterObjTest, ABossKillScoresByWhereTheLocalHeroStands) {
  Vyr::StrongRef<DskCharacterInstanceSingle> run(new DskCharacterInstanceSingle("knight"));
  Vyr::StrongRef<DskCharacterObj> local = arena->CreateCharacterObj(run.Get());
  ASSERT_NE(local.Get(), nullptr);
  local->SetBattleComponent(hero->piles.Get());
  hero->piles->hitPoints = 10;
  figure->authoritative = false;  // the fixture's hero plays elsewhere
  monsterClass->boss = true;
  const int32_t sectors = static_cast<int32_t>(arena->GetSpace().GetSectorCount());
  const int32_t heroSector = arena->GetSpace().GetSectorIndex(local->x, local->y);
  // The hero must stand in a real sector, or the row with origin -1 would match the hero's own
  // value and no longer stand for an invalid origin.
  ASSERT_GE(heroSector, 0);

  struct Case {
    uint16_t floorMin, floorMax;
    int32_t origin;
    uint32_t score;
    bool logged;
  };
  // With floors 12 to 12 the score is 103. With floors 5 to 6 it is 101 when the hero stands in
  // the monster's origin sector and 102 when not; an origin of -1 counts as elsewhere and is
  // logged. The neighbouring sector wraps around, so in an arena with a single sector it is the
  // hero's own and 101 is expected.
  const Case cases[] = {
      {12, 12, (heroSector + 1) % std::max(sectors, 1), 103, false},
      {5, 6, heroSector, 101, false},
      {5, 6, (heroSector + 1) % std::max(sectors, 1), sectors > 1 ? 102u : 101u, false},
      {5, 6, -1, 102, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    monsterClass->floorRange = {c.floorMin, c.floorMax};
    monster->originSector = c.origin;
    run->UnsentEvents().clear();
    VyrTest::LogCapture log;
    monster->OnBossKilled(arena.Get());
    EXPECT_EQ(log.Contains("invalid origin sector"), c.logged);
    ASSERT_EQ(run->UnsentEvents().size(), 1u);
    auto* score = Vyr::Cast<DskScoreRunEvent>(run->UnsentEvents()[0].Get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->scoreType, c.score);
  }
}

TEST_F(MonsterObjTest, SummoningABossIsRefused) {
  monster->SetSummoned(300);
  EXPECT_TRUE(monster->IsSummoned());
  EXPECT_TRUE(monster->barSummoned);
  monsterClass->boss = true;
  VyrTest::LogCapture log;
  // The refusal leaves the earlier summoner in place: the id stays 300 and does not become 301.
  monster->SetSummoned(301);
  EXPECT_TRUE(log.Contains("Logic error: summoned boss"));
  EXPECT_EQ(monster->summonerId, 300u);
}

TEST_F(MonsterObjTest, OnlyTheDecidingMachineStartsActions) {
  arena->battleClock = 0;
  monster->PushAction(bite, false);
  // The order matters: with `false` first the action has to stay pending, and the same action is
  // then started once the machine decides. The other way round it would be gone before the second
  // pass.
  for (bool decides : {false, true}) {
    monster->authoritative = decides;
    monster->UpdateObj(0.016f, arena.Get());
    EXPECT_EQ(monster->GetRunningAction() == bite, decides);
    EXPECT_EQ(monster->GetPendingActions().empty(), decides);
  }
}

TEST_F(MonsterObjTest, TheDrawnFigureGlidesAfterAMovedPosition) {
  monster->SetPos(100.0f, 200.0f);
  monster->OffsetPos(60.0f, -30.0f);  // as a walk step or a push of the arena moves it
  monster->UpdateObj(0.016f, arena.Get());
  // One frame must move the drawn point part of the way and no further: x between 100 and the
  // target 160, y between 200 and the target 170. About half a second of frames then brings both
  // within 0.5 of the target.
  EXPECT_GT(monster->smoothed.x, 100.0f);
  EXPECT_LT(monster->smoothed.x, 160.0f);
  EXPECT_LT(monster->smoothed.y, 200.0f);
  EXPECT_GT(monster->smoothed.y, 170.0f);
  for (int frame = 0; frame < 30; ++frame) monster->UpdateObj(0.016f, arena.Get());
  EXPECT_NEAR(monster->smoothed.x, 160.0f, 0.5f);
  EXPECT_NEAR(monster->smoothed.y, 170.0f, 0.5f);
}

TEST_F(MonsterObjTest, TimersAndTheIncomingDamageLabelAdvanceWithTheFrame) {
  // After an update of 0.1 s the call set for 0.5 s has to be still waiting, while the one set for
  // 0 s is gone from the list.
  monster->ScheduleTimerCall(0.0f, 1);
  monster->ScheduleTimerCall(0.5f, 2);
  monster->UpdateVisual(0.1f, arena.Get());
  ASSERT_EQ(monster->timerCalls.size(), 1u);  // a timer of 0 s fires on the next update
  EXPECT_EQ(monster->timerCalls[0].id, 2);

  monster->incomingDamage = 7;
  // Half a second is more than the label needs to appear, so the level must stop at 1. Fading out
  // is still under way after 0.2 s and complete after 0.4 s.
  monster->UpdateVisual(0.5f, arena.Get());
  EXPECT_FLOAT_EQ(monster->incomingLabelLevel, 1.0f);
  monster->incomingDamage = 0;
  monster->UpdateVisual(0.2f, arena.Get());
  EXPECT_GT(monster->incomingLabelLevel, 0.0f);
  EXPECT_EQ(monster->lastIncomingDamage, 7);  // still shown while it fades
  monster->UpdateVisual(0.2f, arena.Get());
  EXPECT_FLOAT_EQ(monster->incomingLabelLevel, 0.0f);
}

// ---- co-op ----

class MonsterStateTest : public MonsterObjTest {
 protected:
  void SetUp() override {
    MonsterObjTest::SetUp();
    // The peer is a second monster in the same arena, built from the same class, so the action ids
    // in a state lead to the same action objects on both sides and can be compared by pointer.
    peer = DskMonsterObj::CreateOn(*arena, 0, 0);
    peer->Init(monsterClass.Get());
    peer->authoritative = false;
  }
  void TearDown() override {
    // Released before the base fixture is taken down, the reverse of the order in SetUp.
    peer.Reset();
    MonsterObjTest::TearDown();
  }
  Vyr::StrongRef<DskMonsterHPController> Heal(int32_t change) {
    Vyr::StrongRef<DskMonsterHPController> heal(new DskMonsterHPController);
    heal->change = change;
    heal->duration = 100;
    heal->showEffect = false;
    heal->startTime = monster->GetControllersEndTime();
    monster->PushController(heal.Get());
    return heal;
  }
  // Sends the incremental state from `monster` to `peer` through bytes, as two machines would. The
  // result is the decoder's answer: false means the state was refused, while a gap in the numbers
  // still gives true.
  bool Sync() {
    auto stream = Stream(Encode([&](Vyr::File* f) { monster->EncodeState(f); }));
    return peer->DecodeState(stream.Get(), arena.Get());
  }
  std::vector<uint32_t> PeerSequences() {
    std::vector<uint32_t> out;
    for (auto& queued : peer->queuedControllers) out.push_back(queued->sequence);
    return out;
  }
  Vyr::StrongRef<DskMonsterObj> peer;
};

TEST_F(MonsterStateTest, TheIncrementalStateReachesThePeer) {
  Heal(3);
  Heal(4);
  monster->PushAction(claw, false);
  monster->SetIntent(bite);
  // A value that differs from a fresh counter, so that equal counters on the peer prove they were
  // sent and not just left as Init made them.
  monster->SetSequenceCounter(0, 7);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(PeerSequences(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(peer->GetIntent(), bite);
  EXPECT_TRUE(peer->IsIntentShown());
  ASSERT_EQ(peer->GetPendingActions().size(), 1u);
  EXPECT_EQ(peer->GetPendingActions()[0].Get(), claw);
  EXPECT_EQ(peer->GetSequenceCounters(), monster->GetSequenceCounters());
  EXPECT_FALSE(peer->resyncRequested);

  // The same state again adds nothing; one more controller adds one.
  ASSERT_TRUE(Sync());
  EXPECT_EQ(PeerSequences(), (std::vector<uint32_t>{1, 2}));
  Heal(5);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(PeerSequences(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_FALSE(peer->resyncRequested);
}

TEST_F(MonsterStateTest, AGapInSequenceNumbersRequestsAResync) {
  Heal(1);
  ASSERT_TRUE(Sync());
  Heal(2);
  Heal(3);
  // The peer never hears of controller 2.
  monster->queuedControllers.erase(monster->queuedControllers.begin() + 1);
  ASSERT_TRUE(Sync());
  EXPECT_EQ(PeerSequences(), (std::vector<uint32_t>{1, 3}));
  EXPECT_TRUE(peer->resyncRequested);

  // The full state replaces the peer's and answers the request.
  monster->hitPoints = 17;
  monster->block = 4;
  monster->strength = 6;
  monster->baseStrength = 2;
  monster->baseMaxHitPoints = 33;
  monster->SetSummoned(250);
  monster->SetPreferredIntent(static_cast<uint32_t>(claw->GetId()));
  monster->turnsSinceStun = 1;
  monster->freezeImmune = true;
  monster->x = 40;
  monster->y = -25;
  monster->state = DMS_IDLE;
  auto stream = Stream(Encode([&](Vyr::File* f) { monster->EncodeFullState(f); }));
  ASSERT_TRUE(peer->DecodeFullState(stream.Get(), arena.Get()));
  // The full state replaces the queue instead of adding to it, and the missing 2 is no longer
  // taken for a loss: the sender's queue is now the truth.
  EXPECT_EQ(PeerSequences(), (std::vector<uint32_t>{1, 3}));
  EXPECT_FALSE(peer->resyncRequested);
  EXPECT_TRUE(peer->finishedSequences.empty());
  EXPECT_EQ(peer->hitPoints, 17);
  EXPECT_EQ(peer->block, 4);
  EXPECT_EQ(peer->strength, 6);
  EXPECT_EQ(peer->baseStrength, 2);
  EXPECT_EQ(peer->baseMaxHitPoints, 33);
  EXPECT_EQ(peer->summonerId, 250u);
  EXPECT_EQ(peer->GetPreferredIntent(), std::optional<uint32_t>(claw->GetId()));
  EXPECT_EQ(peer->turnsSinceStun, 1);
  EXPECT_TRUE(peer->freezeImmune);
  EXPECT_FALSE(peer->stunImmune);
  EXPECT_FLOAT_EQ(peer->x, 40);
  EXPECT_FLOAT_EQ(peer->y, -25);
  EXPECT_EQ(peer->state, uint32_t(DMS_IDLE));
  // Whatever follows must be read where the full state ended.
  EXPECT_EQ(stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT), static_cast<int>(stream->Bytes().size()));

  // A visual state past the last one a monster knows is refused with the whole state.
  monster->state = DMS_DEAD_PRE_EXP;
  std::vector<uint8_t> bytes = Encode([&](Vyr::File* f) { monster->EncodeFullState(f); });
  // The state is stored as four bytes, lowest first, followed by x. 40.0f is 0x42200000, hence 0,
  // 0, 0x20, 0x42. Searching for both together finds the spot without a fixed offset, which would
  // break whenever a field before it changes.
  const uint8_t pattern[] = {DMS_DEAD_PRE_EXP, 0, 0, 0, 0, 0, 0x20, 0x42};  // the state, then x = 40.0f
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(at, bytes.end());
  *at = DMS_DEAD_PRE_EXP + 1;
  // The encoded state says 17 hit points, so a peer that still has 5 afterwards shows that nothing
  // was applied before the refusal.
  peer->hitPoints = 5;
  auto strange = Stream(bytes);
  VyrTest::LogCapture log;
  EXPECT_FALSE(peer->DecodeFullState(strange.Get(), arena.Get()));
  EXPECT_EQ(peer->hitPoints, 5);
  EXPECT_EQ(peer->state, uint32_t(DMS_IDLE));
  EXPECT_TRUE(peer->resyncRequested);
  EXPECT_TRUE(log.Contains("DskMonsterObj::DecodeFullState -> unknown state 11, state dropped"));

  // So is a position that is not a number.
  *at = DMS_DEAD_PRE_EXP;
  const float nan = std::nanf("");
  // x follows the four bytes of the state, hence `at + 4`. The state byte has been put back to a
  // known value first, so only the position can be the reason for the refusal.
  std::memcpy(&*(at + 4), &nan, 4);
  auto adrift = Stream(bytes);
  EXPECT_FALSE(peer->DecodeFullState(adrift.Get(), arena.Get()));
  EXPECT_EQ(peer->hitPoints, 5);
  EXPECT_TRUE(log.Contains("DskMonsterObj::DecodeFullState -> position is not a number, state dropped"));
}

TEST_F(MonsterStateTest, AStateThatCannotBeTrustedChangesNothingAndAsksForAResync) {
  const std::vector<uint8_t> good = Encode([&](Vyr::File* f) {
    // The heal and the action are pushed while encoding, just before the write, so these bytes
    // hold exactly one controller and one pending action. The offsets below depend on that.
    Heal(2);
    monster->PushAction(claw, false);
    monster->EncodeState(f);
  });
  // Offsets in a state with one queued HP controller (no observers).
  const size_t typeByte = 4;
  const size_t afterController = typeByte + 1 + 20 + 9;
  const size_t counterCount = afterController + 4 + 4 + 5 + 1 + 1;

  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> corrupt;
  };
  // Each row spoils a different part of the state. The counts set to 0xFFFFFFFF must be held
  // against the bytes that are left before anything is read or reserved for them, and the cut of
  // one byte fails only at the very end, after the rest has been read.
  const Case cases[] = {
      {"unknown controller type", [&](auto& b) { b[typeByte] = 99; }},
      {"controller count beyond the bytes", [&](auto& b) { std::memset(&b[0], 0xFF, 4); }},
      {"action count beyond the bytes", [&](auto& b) { std::memset(&b[afterController + 4], 0xFF, 4); }},
      {"counters not the class's count", [&](auto& b) { b[counterCount] += 1; }},
      {"cut short", [&](auto& b) { b.resize(b.size() - 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.corrupt(bytes);
    // Reset for each row, so that a request left from the row before cannot pass for this one's.
    peer->resyncRequested = false;
    auto stream = Stream(bytes);
    VyrTest::LogCapture log;
    EXPECT_FALSE(peer->DecodeState(stream.Get(), arena.Get()));
    EXPECT_TRUE(peer->resyncRequested);
    // Controllers come before actions in the bytes, so a decoder that applied them as it read
    // would leave the heal behind in the later rows. Everything has to be read and checked first.
    EXPECT_TRUE(peer->queuedControllers.empty());
    EXPECT_TRUE(peer->GetPendingActions().empty());
    // A refused state also puts the read position back to where it began.
    EXPECT_EQ(stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
  }
  // The good one still reads.
  auto stream = Stream(good);
  EXPECT_TRUE(peer->DecodeState(stream.Get(), arena.Get()));
  EXPECT_EQ(peer->GetPendingActions().size(), 1u);
}

TEST_F(MonsterStateTest, AnActionIndexTheClassDoesNotKnowIsAnEmptyEntry) {
  monster->PushAction(claw, false);
  monster->PushAction(bite, false);
  std::vector<uint8_t> bytes = Encode([&](Vyr::File* f) { monster->EncodeState(f); });
  // No controllers: the pending count is at 8, the first entry's index at 13.
  const uint32_t unknown = 9999;
  // The byte at 12 belongs to the first entry and comes before its index, which is why the index
  // starts at 13 and not right after the count.
  std::memcpy(&bytes[13], &unknown, 4);
  auto stream = Stream(bytes);
  ASSERT_TRUE(peer->DecodeState(stream.Get(), arena.Get()));
  // The unknown entry keeps its place as null instead of being dropped, so the number and order of
  // the pending actions still match the sender's.
  ASSERT_EQ(peer->GetPendingActions().size(), 2u);
  EXPECT_EQ(peer->GetPendingActions()[0].Get(), nullptr);
  EXPECT_EQ(peer->GetPendingActions()[1].Get(), bite);
  // The empty entry is skipped when actions run.
  peer->authoritative = true;
  // A single call has to pass over the null entry and start `bite`; the gap must not cost a frame
  // or stop the queue.
  peer->RunActions(0.1f, arena.Get());
  EXPECT_EQ(peer->GetRunningAction(), bite);
}

}  // namespace
}  // namespace MonsterBehaviourTest
