// Attack, kill, freeze and stun blocks: the swing's timing and its peak, the lethal hit and its
// preview, and which monsters a state change reaches.
#include <gtest/gtest.h>

#include "game/rules/blocks/apply_monster_effect_card_block.h"
#include "game/rules/blocks/attack_card_block.h"
#include "game/rules/blocks/kill_card_block.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/monsters/monster_freeze_controller.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_push_stun_controller.h"
#include "game/rules/monsters/monster_stun_controller.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Strings = std::vector<std::string>;

// Records the battle clock at each execute, and the targets it was given.
class ClockProbe : public DskCardBlockBase {
 public:
  ClockProbe() : DskCardBlockBase("clock") {}
  bool Prepare(DskCardContext, uint32_t) override { return !refuse; }
  void Execute(DskCardContext context, EffectOrigin origin) override {
    // A context without a dungeon is recorded as clock 0, so a missing board fails the comparison
    // with the expected time instead of crashing the test.
    clocks.push_back(context.dungeon ? context.dungeon->battleClock : 0);
    targets.push_back(context.targets.size());
    origins.push_back(origin);
  }
  void CollectResources(DskResourceList&) override {}
  bool refuse = false;
  // The three lists grow together, one entry per Execute, so the same index in each describes the
  // same call, and empty lists mean the block has not run yet.
  std::vector<uint32_t> clocks;
  std::vector<size_t> targets;
  std::vector<EffectOrigin> origins;
};

// Adds a stepped battle clock and a pair of recording effects to the shared blocks fixture. A test
// executes a block, then either inspects the queued controllers as they stand or calls Run to let
// them act.
class MonsterEffectBlocksTest : public BlocksFixture {
 protected:
  // Two tests raise the speed factor to 5, which shortens swings and hits. It goes back to 1 while
  // the fixture still has its arena, so the value cannot carry over into a later test's durations.
  void TearDown() override {
    arena->monsterSpeedFactor = 1.0f;
    BlocksFixture::TearDown();
  }

  // Runs the figures' controllers on the battle clock from `from` to `to` in 10 ms steps.
  void Run(uint32_t from, uint32_t to) {
    // Both ends are included, so Run(0, 600) makes 61 passes. The step limits what a probe can
    // see: a peak at 250 falls on a pass, while one at 255 could not show before 260. The clock is
    // set ahead of the controllers because they are handed the arena and take the time from it.
    for (uint32_t clock = from; clock <= to; clock += 10) {
      arena->battleClock = clock;
      figure->ProcessControllers(arena.Get());
      for (auto& monster : monsters) monster->ProcessControllers(arena.Get());
    }
  }

  // Slot 0 takes the effect for the source and slot 1 the one for the targets, a layout the kill
  // and apply blocks share. Each spawn is logged as effect name plus object id, such as "target on
  // #200", so one list shows who was reached and in what order. Callers keep the returned
  // reference, since the block arrives as a bare new.
  template <class B>
  Vyr::StrongRef<B> WithEffects(B* block) {
    block->InsertObject(new RecordingEffect("source"), 0, 1);
    block->InsertObject(new RecordingEffect("target"), 1, 1);
    return Numbered(block);
  }
};

TEST_F(MonsterEffectBlocksTest, AttackSwingsFor500MsAndRunsItsChildrenAtThePeak) {
  auto monster = AddMonster(200);
  Vyr::StrongRef<DskAttackCardBlock> attack(new DskAttackCardBlock("attack"));
  attack->InsertObject(new RecordingEffect("swing"), DskAttackCardBlock::EFFECTS_ON_SOURCE, 1);
  // The raw pointer is kept for reading the records later. It stays usable because the attack
  // holding the probe lives to the end of the test.
  auto* probe = new ClockProbe();
  attack->InsertObject(probe, DskAttackCardBlock::BLOCKS_ON_PEAK, 1);
  DskCardContext context = Context();
  context.targets = {monster.Get()};
  EXPECT_TRUE(attack->Prepare(context, 0));
  // Execute gets a real origin on purpose: the probe later finds none, which shows that the swing
  // runs its children without passing the origin on.
  attack->Execute(context, Vyr::Point2D<float>{5.0f, 5.0f});
  ASSERT_EQ(figure->queuedControllers.size(), 1u);
  auto* swing = Vyr::Cast<DskCharacterMeleeAttackController>(figure->queuedControllers.front().Get());
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->GetDuration(), 500u);
  EXPECT_EQ(swing->sourceId, figure->id);
  EXPECT_TRUE(probe->clocks.empty());  // nothing lands before the swing does

  Run(0, 600);
  // The peak is the middle of the 500 ms swing, 250 ms after its start at clock 0. Comparing the
  // whole list also proves that the children ran once, although the run goes on to 600.
  EXPECT_EQ(probe->clocks, (std::vector<uint32_t>{250}));
  EXPECT_EQ(probe->targets, (std::vector<size_t>{1}));
  ASSERT_EQ(probe->origins.size(), 1u);
  EXPECT_FALSE(probe->origins.front().has_value());  // the origin is not kept
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"swing on #1"}));  // when the swing started
  EXPECT_FALSE(figure->HasControllers());
}

TEST_F(MonsterEffectBlocksTest, AttackSpeedFollowsTheSetterAndTheMonsterTurn) {
  Vyr::StrongRef<DskAttackCardBlock> attack(new DskAttackCardBlock("attack"));
  attack->SetSpeedMultiplier(0.05f);
  // The setter raises 0.05 to its lower bound of 0.1. The multiplier is a divisor in the swing's
  // duration, so the bound also caps the swing at 1000 / 0.1 = 10000 ms at normal monster speed.
  EXPECT_EQ(attack->speedMultiplier, 0.1f);
  attack->SetSpeedMultiplier(4.0f);
  arena->monsterSpeedFactor = 5.0f;
  attack->Execute(Context(), std::nullopt);
  ASSERT_EQ(figure->queuedControllers.size(), 1u);
  EXPECT_EQ(figure->queuedControllers.back()->GetDuration(), 50u);  // 1000 / (4 x 5)

  // A hero decided elsewhere: no swing here.
  figure->authoritative = false;
  attack->Execute(Context(), std::nullopt);
  // The count is still the 1 left by the first Execute, so the second call added nothing to the
  // queue.
  EXPECT_EQ(figure->queuedControllers.size(), 1u);

  // A stored speed passes the setter.
  auto loaded = ContentTest::Adopt<DskAttackCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskAttackCardBlock", "a", [](ContentTest::FieldWriter& w) { w.Byte(1).Byte(1).Float(0.0f); })));
  ASSERT_TRUE(loaded);
  // The record stores 0, which would leave the duration dividing by zero. Loading goes through the
  // same bound as the setter and yields 0.1.
  EXPECT_EQ(loaded->speedMultiplier, 0.1f);
}

TEST_F(MonsterEffectBlocksTest, AttackRefusesWhenAChildAtThePeakRefuses) {
  Vyr::StrongRef<DskAttackCardBlock> attack(new DskAttackCardBlock("attack"));
  attack->InsertObject(new ProbeBlock("first"), DskAttackCardBlock::BLOCKS_ON_PEAK, 1);
  attack->InsertObject(new ProbeBlock("refusing", true), DskAttackCardBlock::BLOCKS_ON_PEAK, 1);
  attack->InsertObject(new ProbeBlock("after"), DskAttackCardBlock::BLOCKS_ON_PEAK, 1);
  EXPECT_FALSE(attack->Prepare(Context(), 0));
  // Prepare asks the children in slot order and stops at the first refusal, so "after" is never
  // asked. A child whose Prepare has side effects therefore depends on its place in the slot.
  EXPECT_EQ(ProbeBlock::Calls(), (Strings{"first prepare", "refusing prepare"}));
}

TEST_F(MonsterEffectBlocksTest, KillPreviewShowsTheWholeHPAsIncomingDamage) {
  auto hurt = AddMonster(200);
  hurt->hitPoints = 17;
  hurt->incomingDamage = 4;
  auto dead = AddMonster(201);
  dead->hitPoints = 0;
  auto kill = WithEffects(new DskKillCardBlock("kill"));
  DskCardContext context = Context();
  // The hero stands among the targets to show that a preview passes over a non-monster and still
  // succeeds.
  context.targets = {hurt.Get(), dead.Get(), figure.Get()};
  EXPECT_TRUE(kill->Prepare(context, 0));  // not the preview: nothing shows
  EXPECT_EQ(hurt->incomingDamage, 4);
  EXPECT_TRUE(kill->Prepare(context, DskCardBlockBase::kPreview));
  // The preview adds the monster's current hit points to what is already announced: 4 + 17 = 21.
  // It does not replace the earlier amount, so previews of several blocks can add up.
  EXPECT_EQ(hurt->incomingDamage, 21);
  EXPECT_EQ(hurt->lastIncomingDamage, 21);
  // A monster at 0 hit points gets nothing added, so its announced damage stays 0.
  EXPECT_EQ(dead->incomingDamage, 0);
}

TEST_F(MonsterEffectBlocksTest, KillQueuesALethalPiercingHitWithoutTheVictimAmongItsTargets) {
  auto victim = AddMonster(200);
  victim->hitPoints = 30;
  auto other = AddMonster(201);
  auto kill = WithEffects(new DskKillCardBlock("kill"));
  DskCardContext context = Context();
  // The list mixes the cases on purpose: the victim twice, a second monster, and the hero, who is
  // no monster and only causes the log line.
  context.targets = {victim.Get(), other.Get(), victim.Get(), figure.Get()};
  kill->receivers = RECEIVERS_TARGETS;
  kill->defaultSwoosh = false;
  VyrTest::LogCapture log;
  kill->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskKillCardBlock::Execute -> target is not a monster"));
  // The source effect comes first and plays once, then one target effect per listed monster in
  // list order. The repeated victim is not merged, and the hero gets no effect.
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1", "target on #200", "target on #201", "target on #200"}));
  ASSERT_EQ(victim->queuedControllers.size(), 2u);  // listed twice, killed twice
  auto* hit = Vyr::Cast<DskMonsterHitController>(victim->queuedControllers.front().Get());
  ASSERT_NE(hit, nullptr);
  // The hit carries the largest 16-bit amount, 65535, instead of the victim's 30 hit points, so
  // hit points gained before the hit lands do not save it.
  EXPECT_EQ(hit->damage, 0xFFFFu);
  EXPECT_EQ(hit->damageFlags, 0x20);
  EXPECT_EQ(hit->sourceObjectId, figure->id);
  EXPECT_FALSE(hit->showSwoosh);
  EXPECT_EQ(hit->duration, 250u);
  ASSERT_TRUE(hit->cache.has_value());
  // The cached targets leave out each entry of the victim, not just the first: of 200, 201, 200
  // and the hero, 201 and the hero remain in their order. The hero stays in although no hit is
  // queued for him.
  EXPECT_EQ(hit->cache->targetIds, (std::vector<int32_t>{201, static_cast<int32_t>(figure->id)}));

  // Two hits of 250 ms need 500 ms one after the other, so a run to 600 covers both.
  Run(0, 600);
  EXPECT_TRUE(victim->IsDead());
  EXPECT_FALSE(other->IsDead() && other->hitPoints > 0);
}

TEST_F(MonsterEffectBlocksTest, KillCarriesTheChosenTrailAndShortensInTheFastMonsterTurn) {
  auto victim = AddMonster(200);
  auto kill = WithEffects(new DskKillCardBlock("kill"));
  kill->defaultSwoosh = true;
  kill->swooshLook = 3;
  arena->monsterSpeedFactor = 5.0f;
  DskCardContext context = Context();
  context.targets = {victim.Get()};
  kill->Execute(context, std::nullopt);
  ASSERT_EQ(victim->queuedControllers.size(), 1u);
  auto* hit = Vyr::Cast<DskMonsterHitController>(victim->queuedControllers.front().Get());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->showSwoosh);
  EXPECT_EQ(hit->swooshKind, 3u);
  // The monster speed factor divides the hit's normal 250 ms: 250 / 5 = 50.
  EXPECT_EQ(hit->duration, 50u);

  // A monster decided elsewhere: the effects play, no hit is queued here.
  auto guest = AddMonster(201);
  guest->authoritative = false;
  context.targets = {guest.Get()};
  // The spawn list is shared by all recording effects, so the entries of the first kill must go
  // before the second one is checked.
  RecordingEffect::Spawns().clear();
  kill->Execute(context, std::nullopt);
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"source on #1", "target on #201"}));
  EXPECT_TRUE(guest->queuedControllers.empty());
}

TEST_F(MonsterEffectBlocksTest, FreezeAndStunReachOnlyEligibleMonsters) {
  using B = DskApplyMonsterEffectCardBlock;
  enum Start { PLAIN, FROZEN, STUNNED, STUN_IMMUNE, FREEZE_IMMUNE };
  // One row sets the monster's starting state and what must hold after Execute. A monster is
  // eligible when the action would change it: applying needs the state absent and no immunity,
  // removing needs it present. An unknown type matches nobody.
  struct Case {
    const char* name;
    uint8_t action, type;
    Start start;
    bool eligible;
    bool frozenAfter, stunnedAfter, stunQueued;
  } cases[] = {
      {"freeze", B::ACTION_APPLY, B::TYPE_FREEZE, PLAIN, true, true, false, false},
      {"freeze a frozen one", B::ACTION_APPLY, B::TYPE_FREEZE, FROZEN, false, true, false, false},
      {"freeze the immune", B::ACTION_APPLY, B::TYPE_FREEZE, FREEZE_IMMUNE, false, false, false, false},
      {"thaw", B::ACTION_REMOVE, B::TYPE_FREEZE, FROZEN, true, false, false, false},
      {"thaw a thawed one", B::ACTION_REMOVE, B::TYPE_FREEZE, PLAIN, false, false, false, false},
      {"stun arrives in turn", B::ACTION_APPLY, B::TYPE_STUN, PLAIN, true, false, false, true},
      {"stun the immune", B::ACTION_APPLY, B::TYPE_STUN, STUN_IMMUNE, false, false, false, false},
      {"stun a stunned one", B::ACTION_APPLY, B::TYPE_STUN, STUNNED, false, false, true, false},
      {"end a stun", B::ACTION_REMOVE, B::TYPE_STUN, STUNNED, true, false, false, false},
      {"end a stun not there yet", B::ACTION_REMOVE, B::TYPE_STUN, PLAIN, false, false, false, false},
      {"unknown type", B::ACTION_APPLY, 2, PLAIN, false, false, false, false},
  };
  uint32_t id = 200;
  for (const Case& c : cases) {
    // Each case gets a fresh monster with its own id, so no state leaks from one row to the next
    // and the expected spawn text names the right object.
    auto monster = AddMonster(id++);
    // The starting state is a real parallel controller, because the block's result is looked up in
    // the same place.
    if (c.start == FROZEN) monster->StartParallelController(new DskMonsterFreezeController(), arena.Get());
    if (c.start == STUNNED) monster->StartParallelController(new DskMonsterStunController(), arena.Get());
    monster->stunImmune = c.start == STUN_IMMUNE;
    monster->freezeImmune = c.start == FREEZE_IMMUNE;
    auto block = WithEffects(new DskApplyMonsterEffectCardBlock("apply"));
    block->action = c.action;
    block->type = c.type;
    // With the default effect off, a freeze started by the block must carry showEffect false,
    // which is checked further down.
    block->defaultFX = false;
    DskCardContext context = Context();
    context.targets = {monster.Get()};
    RecordingEffect::Spawns().clear();
    VyrTest::LogCapture log;
    block->Execute(context, std::nullopt);
    // Here the target effect precedes the source effect, the reverse of the kill block. With no
    // eligible monster even the source effect stays silent.
    const Strings expected = c.eligible ? Strings{"target on #" + std::to_string(monster->id), "source on #1"}
                                        : Strings{};
    EXPECT_EQ(RecordingEffect::Spawns(), expected) << c.name;
    // A freeze acts at once as a parallel controller. A stun goes into the queue first, so "stun
    // arrives in turn" expects no parallel stun yet but a push stun controller waiting.
    EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE) != nullptr, c.frozenAfter) << c.name;
    EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_STUN) != nullptr, c.stunnedAfter) << c.name;
    DskDungeonObjController* queued =
        monster->queuedControllers.empty() ? nullptr : monster->queuedControllers.back().Get();
    EXPECT_EQ(Vyr::Cast<DskMonsterPushStunController>(queued) != nullptr, c.stunQueued) << c.name;
    // The flag is checked just for eligible rows: in "freeze a frozen one" the controller was
    // started by the test, not by the block, and says nothing about defaultFX.
    if (auto* freeze =
            Vyr::Cast<DskMonsterFreezeController>(monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE));
        freeze && c.eligible) {
      EXPECT_FALSE(freeze->showEffect) << c.name;
    }
    // The effects' sounds are in no package here: the lines of the root and the sound manager about
    // that are not the block's.
    Strings lines = log.Lines();
    std::erase_if(lines, [](const std::string& line) { return line.find("sound_emw\\") != std::string::npos; });
    // An ineligible monster is passed over without a warning, unlike a hero among the targets,
    // which is logged.
    EXPECT_EQ(lines, Strings{}) << c.name;
  }
}

TEST_F(MonsterEffectBlocksTest, ApplyWarnsAboutHeroesAndPlaysSourceEffectsOnceForSeveralMonsters) {
  auto first = AddMonster(200);
  auto second = AddMonster(201);
  second->authoritative = false;  // decided elsewhere: effects only
  auto block = WithEffects(new DskApplyMonsterEffectCardBlock("apply"));
  // The action is left at its default, and the freeze found on the first monster shows that this
  // default applies the state.
  block->type = DskApplyMonsterEffectCardBlock::TYPE_FREEZE;
  DskCardContext context = Context();
  context.targets = {figure.Get(), first.Get(), second.Get()};
  VyrTest::LogCapture log;
  block->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskApplyMonsterEffectCardBlock::Execute -> Target is not a monster"));
  // The source effect waits until the targets are done and plays once for both monsters. The
  // second monster has its effect but no controller, as its state is not decided here.
  EXPECT_EQ(RecordingEffect::Spawns(), (Strings{"target on #200", "target on #201", "source on #1"}));
  EXPECT_NE(first->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
  EXPECT_EQ(second->GetParallelController(DskMonsterObjController::TYPE_FREEZE), nullptr);
}

TEST_F(MonsterEffectBlocksTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskKillCardBlock> kill(new DskKillCardBlock("kill"));
  kill->receivers = RECEIVERS_MONSTERS;
  kill->defaultSwoosh = true;
  kill->swooshLook = 7;
  auto loaded = ContentTest::Adopt<DskKillCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(kill.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->receivers, RECEIVERS_MONSTERS);
  EXPECT_TRUE(loaded->defaultSwoosh);
  // The loaded block falls back to 0 although 7 was set before saving, so code that needs a look
  // must set it after loading.
  EXPECT_EQ(loaded->swooshLook, 0);  // not stored

  Vyr::StrongRef<DskApplyMonsterEffectCardBlock> apply(new DskApplyMonsterEffectCardBlock("apply"));
  apply->action = 1;
  apply->type = 1;
  apply->defaultFX = false;
  auto applied = ContentTest::Adopt<DskApplyMonsterEffectCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(apply.Get())));
  ASSERT_TRUE(applied);
  EXPECT_EQ(applied->action, 1);
  EXPECT_EQ(applied->type, 1);
  EXPECT_FALSE(applied->defaultFX);

  Vyr::StrongRef<DskAttackCardBlock> attack(new DskAttackCardBlock("attack"));
  attack->InsertObject(new DskKillCardBlock("inner"), DskAttackCardBlock::BLOCKS_ON_PEAK, 1);
  auto attacked = ContentTest::Adopt<DskAttackCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(attack.Get())));
  ASSERT_TRUE(attacked);
  // A child in the peak slot is saved and restored with its parent.
  EXPECT_EQ(attacked->BlocksOnPeak().Size(), 1u);

  VyrTest::LogCapture log;
  // The version is the record's first byte. Both neighbours of 1 are refused, the older as well as
  // the newer, so a changed layout needs a reader for its new number.
  for (uint8_t version : {0, 2})
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
        "DskKillCardBlock", "k", [&](ContentTest::FieldWriter& w) { w.Byte(version).Byte(1).Byte(0); })));
}

}  // namespace
}  // namespace BlocksTest
