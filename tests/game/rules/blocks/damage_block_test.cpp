// The damage block: its formula through the influences and the monster's block, the memo shared by
// prepare and execute, the previews, the hit controllers it hands the damage to, the groups their
// events run, and its record.
#include <gtest/gtest.h>

#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {

// Adds a bonus to every card's damage and records what the battle tells it about card damage.
class DamageWatcher : public DskInfluenceInstanceBase,
                      public ICardDamageModifierInfluence,
                      public IClampFinalCardDamageInfluence,
                      public IOnMonsterDamageInfluence,
                      public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DamageWatcher)
 public:
  explicit DamageWatcher(std::string name = "watcher") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return global; }
  // The bonus goes in at the additive step only. The multiplicative step hands its damage back
  // unchanged, so expected totals can be worked out by plain addition.
  int32_t GetModifiedDamage_Additive(DskCardContext, EmwDungObj*, int32_t damage) override { return damage + bonus; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  // The extra amount is what earlier blocks have already predicted for the same target. It is
  // logged only when the caller asks for it to be applied, which tells a preview pass from a plain
  // computation.
  int32_t ClampFinalCardDamage(DskCardContext, EmwDungObj*, int32_t damage, int32_t extra, bool applyExtra) override {
    log.push_back(applyExtra ? "clamp so far " + std::to_string(extra) : "clamp");
    // A cap of zero or less means no limit.
    return cap > 0 ? std::min(damage, cap) : damage;
  }
  void OnMonsterDamaged(DskDungeon*, DskMonsterObj*, EmwDungObj*, int32_t, int32_t, uint32_t) override {}
  // The battle calls this while damage is being computed, not when it is dealt, so the log shows
  // which previews a computation set off.
  void OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext, int32_t damage) override {
    log.push_back("damage preview " + std::to_string(damage));
  }
  void OnMonsterKilled(DskDungeon*, DskMonsterObj*, EmwDungObj*, DskCardContextCache*) override {}
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override { log.push_back("kill preview"); }

  int32_t bonus = 0;
  int32_t cap = 0;
  bool global = false;
  std::vector<std::string> log;
};

// Each hook interface is registered as a base next to the C++ inheritance above; an interface
// added to the class needs its line here too.
VYR_IMPLEMENT_CLASS(DamageWatcher, "BlocksTestDamageWatcher", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DamageWatcher, DskInfluenceInstanceBase),
                    VYR_BASE(DamageWatcher, ICardDamageModifierInfluence),
                    VYR_BASE(DamageWatcher, IClampFinalCardDamageInfluence),
                    VYR_BASE(DamageWatcher, IOnMonsterDamageInfluence),
                    VYR_BASE(DamageWatcher, IOnMonsterKilledInfluence))

namespace {

using Lines = std::vector<std::string>;

// Sets up one watcher influence in the hero's group and one monster with 9 of 20 hit points behind
// 3 block. A hit that does not pierce thus needs more than 3 to get through and at least 12 to
// kill. Channel 0 of the played card starts at 6, the base damage in most of the sums below.
class DamageBlockTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    influences = new DskBattleInfluenceController("Influence Controller");
    influences->InsertObject(new DskInfluenceGroup(), DskInfluenceController::GROUPS, 0);
    influences->InsertObject(new DskInfluenceGroup(hero.Get()), DskInfluenceController::GROUPS, 1);
    arena->SetInfluenceController(influences.Get());
    watcherClass = new DskInfluenceClass("watcher");
    watcherClass->multiplicity = 2;
    watcher = new DamageWatcher();
    watcher->Init(watcherClass.Get(), figure->id);
    influences->PushInfluence(watcher.Get(), hero.Get(), 1);
    monster = AddMonster(200);
    monster->maxHitPoints = 20;
    monster->hitPoints = 9;
    monster->block = 3;
    played->Params().values[0] = 6;
  }
  void TearDown() override {
    // One test raises the factor to 5; it is put back here, before the base fixture's teardown.
    arena->monsterSpeedFactor = 1.0f;
    watcher.Reset();
    watcherClass.Reset();
    influences.Reset();
    monster.Reset();
    BlocksFixture::TearDown();
  }

  // A damage block in the played card's "OnPlay" list, numbered with the list.
  DskDamageCardBlock* InCard(DskDamageCardBlock* block) {
    cardClass->InsertObject(block, DskCardClass::ON_PLAY, 1);
    return block;
  }
  // Each call builds a new context with its own target list, but they all share the block of the
  // played card. Channels, memo and predictions therefore carry over from one call to the next.
  DskCardContext Aimed() {
    DskCardContext context = Context();
    context.targets = {monster.Get()};
    return context;
  }
  // Looks at the newest controller in the queue, so it must be asked before something else is
  // queued on the same target.
  DskMonsterHitController* QueuedHit(DskMultiplayerObj* target) {
    if (target->queuedControllers.empty()) return nullptr;
    return Vyr::Cast<DskMonsterHitController>(target->queuedControllers.back().Get());
  }

  Vyr::StrongRef<DskInfluenceController> influences;
  Vyr::StrongRef<DskInfluenceClass> watcherClass;
  Vyr::StrongRef<DamageWatcher> watcher;
  Vyr::StrongRef<DskMonsterObj> monster;
};

TEST_F(DamageBlockTest, TheFormulaRunsThroughInfluencesAndPreviewsWhatGetsPastTheBlock) {
  // The last field is what the watcher must have logged, in order: the clamp first, then the
  // damage preview, then the kill preview.
  struct Case {
    const char* name;
    int16_t p0;
    float multiplier;
    int32_t bonus;
    bool piercing;
    int16_t damage;
    Lines heard;
  } cases[] = {
      // 6 x 1.5 = 9 against 9 HP: piercing reaches 9, so both previews fire.
      {"piercing kill", 6, 1.5f, 0, true, 9, {"clamp", "damage preview 9", "kill preview"}},
      // Behind 3 block the reach is 12: the damage gets past the block, nothing dies.
      {"blocked", 6, 1.5f, 0, false, 9, {"clamp", "damage preview 9"}},
      {"only block", 2, 1.0f, 0, false, 2, {"clamp"}},
      {"influence adds", 6, 1.0f, 7, false, 13, {"clamp", "damage preview 13", "kill preview"}},
      // Nothing to deal: no influence is asked.
      {"zero", 0, 1.0f, 7, true, 0, {}},
      {"negative", -4, 1.0f, 7, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new block for each row, so no setting is carried over from the row before.
    Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
    block->multiplierA = c.multiplier;
    block->piercing = c.piercing;
    watcher->bonus = c.bonus;
    watcher->log.clear();
    played->Params().values[0] = c.p0;
    // The returned number is the damage before block. In the "blocked" row it is still 9 although
    // the monster has 3 block, which only decides the previews. A base of 0 or less gives 0, and
    // the watcher's bonus of 7 is not added.
    EXPECT_EQ(block->ComputeDamage(Aimed(), monster.Get(), 0, std::nullopt), c.damage);
    EXPECT_EQ(watcher->log, c.heard);
  }
}

TEST_F(DamageBlockTest, TheResultIsHeldToSixteenBitsAndTheMonstersFeaturesAreAsked) {
  Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
  played->Params().values[0] = 30000;
  watcher->bonus = 30000;
  // 30000 + 30000 = 60000 does not fit into a signed 16-bit value, so the result stops at 32767
  // and does not wrap to a negative number.
  EXPECT_EQ(block->ComputeDamage(Aimed(), monster.Get(), 0, std::nullopt), 32767);
  // A hero target gets no monster previews.
  watcher->log.clear();
  watcher->bonus = 0;
  played->Params().values[0] = 5;
  EXPECT_EQ(block->ComputeDamage(Aimed(), figure.Get(), 0, std::nullopt), 5);
  // The clamp is asked for a hero target too; the damage and kill previews are for monsters.
  EXPECT_EQ(watcher->log, (Lines{"clamp"}));
}

TEST_F(DamageBlockTest, PreviewsAccumulateAcrossBlocksAndShowOnTheMonster) {
  DskDamageCardBlock* first = InCard(new DskDamageCardBlock("first"));
  DskDamageCardBlock* second = InCard(new DskDamageCardBlock("second"));
  // The second block reads its own channel with the value 2, so the two predictions, 6 and 2, can
  // be told apart in the sum of 8.
  second->channelA = 4;
  played->Params().values[4] = 2;
  DskMonsterObj* dead = AddMonster(201).Get();
  // Already dead and still in the target list: it must get no log lines and no prediction.
  dead->hitPoints = 0;
  DskCardContext context = Aimed();
  context.targets.push_back(dead);
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, DskCardBlockBase::kPreview));
  // The second block was told what the first predicted (once per pass).
  // 2 stays behind the monster's 3 block: no damage preview for it.
  EXPECT_EQ(watcher->log, (Lines{"clamp so far 0", "damage preview 6", "clamp so far 6", "clamp so far 0",
                                 "damage preview 6", "clamp so far 6"}));
  // The log shows each block's computation twice, yet the sum is 6 + 2 = 8 and not 16. The running
  // prediction starts again from 0 with each pass.
  EXPECT_EQ(played->Params().predictedDamage[200], 8);
  EXPECT_EQ(played->Params().predictedDamage.count(201), 0u);
  EXPECT_EQ(monster->incomingDamage, 8);
  EXPECT_EQ(monster->lastIncomingDamage, 8);

  // Without "Increment damage" the prediction is kept but not shown.
  monster->incomingDamage = 0;
  monster->lastIncomingDamage = 0;
  first->incrementDamage = false;
  second->incrementDamage = false;
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, DskCardBlockBase::kPreview));
  EXPECT_EQ(played->Params().predictedDamage[200], 8);
  EXPECT_EQ(monster->incomingDamage, 0);
  EXPECT_EQ(monster->lastIncomingDamage, 0);
}

TEST_F(DamageBlockTest, ThePreviewLightsUpTheInfluencesThatChangedTheDamage) {
  Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
  // Without the preview flag nothing lights up. With it, an influence that changed the damage
  // lights up, except a global one when incrementDamage is off.
  struct Case {
    uint32_t flags;
    bool increment, global, lit;
  } cases[] = {
      {DskCardBlockBase::kPreview, true, false, true},   {DskCardBlockBase::kPreview, true, true, true},
      {DskCardBlockBase::kPreview, false, false, true},  {DskCardBlockBase::kPreview, false, true, false},
      {0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << c.increment << c.global);
    // An influence stays active until it is switched off, so without this a lit row would spoil
    // the next one.
    watcher->SetActive(false);
    // A bonus of 1 makes the watcher really change the damage, from 6 to 7; the highlight is for
    // influences that do.
    watcher->bonus = 1;
    watcher->global = c.global;
    block->incrementDamage = c.increment;
    block->ComputeDamage(Aimed(), monster.Get(), c.flags, std::nullopt);
    EXPECT_EQ(watcher->GetActive(), c.lit);
  }
}

TEST_F(DamageBlockTest, ExecuteReusesThePreparedDamageAndQueuesACardHit) {
  DskDamageCardBlock* block = InCard(new DskDamageCardBlock("damage"));
  block->piercing = true;
  block->defaultSwoosh = true;
  block->swooshLook = 3;
  DskMonsterObj* other = AddMonster(202).Get();
  DskCardContext context = Aimed();
  context.targets.push_back(other);
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  // The influence would now add more; the memo keeps what prepare computed.
  watcher->bonus = 10;
  arena->monsterSpeedFactor = 5.0f;
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  DskMonsterHitController* hit = QueuedHit(monster.Get());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->damage, 6);
  // The two flags are combined: the hit is marked as coming from a card and as going past block.
  EXPECT_EQ(hit->damageFlags, DskDamageCardBlock::kFromCard | DskDamageCardBlock::kPiercing);
  EXPECT_EQ(hit->sourceObjectId, figure->id);
  EXPECT_TRUE(hit->showSwoosh);
  EXPECT_EQ(hit->swooshKind, 3u);
  // This length belongs to the speed factor of 5 set just before the blocks were executed.
  EXPECT_EQ(hit->duration, 50u);
  ASSERT_TRUE(hit->cache.has_value());
  // Each hit keeps only its own target.
  EXPECT_EQ(hit->cache->targetIds, (std::vector<int32_t>{200}));
  // Something has to listen to the hit for its events to run the damage and death groups later.
  EXPECT_EQ(hit->Observers().size(), 1u);
  ASSERT_NE(QueuedHit(other), nullptr);
  EXPECT_EQ(QueuedHit(other)->cache->targetIds, (std::vector<int32_t>{202}));
  EXPECT_EQ(QueuedHit(other)->damage, 6);

  // The damage saved to a channel is the memoised one.
  block->saveCalculatedDamage = true;
  block->calculatedDamageChannel = 7;
  // The bonus goes back to 0 so that the new Prepare arrives at 6 once more, and is raised again
  // before Execute. A value of 16 in channel 7 would mean the damage had been recomputed.
  watcher->bonus = 0;
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, Aimed(), 0));
  watcher->bonus = 10;
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, Aimed(), std::nullopt);
  EXPECT_EQ(played->Params().values[7], 6);
}

TEST_F(DamageBlockTest, APeerWithoutTheTargetShowsEffectsButDealsNothing) {
  Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
  block->InsertObject(new RecordingEffect("swing"), DskDamageCardBlock::EFFECTS_ON_SOURCE, 1);
  block->InsertObject(new RecordingEffect("spark"), DskDamageCardBlock::EFFECTS_ON_TARGET, 1);
  monster->authoritative = false;
  // Execute runs here without a Prepare before it, so the block must manage without a stored
  // damage.
  block->Execute(Aimed(), std::nullopt);
  // Effects are shown on each machine, on the source first and then on the target. The hit itself
  // is queued only where the monster is decided.
  EXPECT_EQ(RecordingEffect::Spawns(), (Lines{"swing on #1", "spark on #200"}));
  EXPECT_TRUE(monster->queuedControllers.empty());

  // A dead monster gets no target effects but still its hit where it is decided.
  RecordingEffect::Spawns().clear();
  monster->authoritative = true;
  monster->hitPoints = 0;
  block->Execute(Aimed(), std::nullopt);
  EXPECT_EQ(RecordingEffect::Spawns(), (Lines{"swing on #1"}));
  EXPECT_NE(QueuedHit(monster.Get()), nullptr);
}

TEST_F(DamageBlockTest, AHeroTargetGetsACharacterHit) {
  Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
  // The target comes from the receivers setting, which is why Context() is enough and no target
  // list is filled.
  block->receivers = RECEIVERS_SELF;
  block->Execute(Context(), std::nullopt);
  ASSERT_FALSE(figure->queuedControllers.empty());
  auto* hit = Vyr::Cast<DskCharacterHitController>(figure->queuedControllers.back().Get());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->hit.amount, 6);
  // Only the card flag is set, since piercing is off by default; the swoosh is absent for the same
  // reason.
  EXPECT_EQ(hit->hit.flags, DskDamageCardBlock::kFromCard);
  EXPECT_FALSE(hit->swoosh.has_value());
  EXPECT_EQ(hit->duration, 250u);
}

TEST_F(DamageBlockTest, TheHitsEventsRunTheDamageAndDeathGroups) {
  DskDamageCardBlock* block = InCard(new DskDamageCardBlock("damage"));
  // The event's damage is written to channel 5 before the group runs. Both probes read that
  // channel, so their log shows which group ran and what had been stored by then.
  block->saveDamageToChannel = true;
  block->damageChannel = 5;
  auto* onDamage = new ValueProbe("damaged", 5);
  auto* onDeath = new ValueProbe("died", 5);
  block->InsertObject(onDamage, DskDamageCardBlock::BLOCKS_ON_DAMAGE, 1);
  block->InsertObject(onDeath, DskDamageCardBlock::BLOCKS_ON_DEATH, 1);
  // With no block and 20 hit points the 6 arrives in full: 14 are left and only the damage group
  // runs.
  monster->block = 0;
  monster->hitPoints = 20;
  DskCardContext context = Aimed();
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  monster->RunControllers(arena.Get());
  EXPECT_EQ(monster->hitPoints, 14);
  EXPECT_EQ(ValueProbe::Log(), (Lines{"damaged=6"}));

  monster->hitPoints = 4;
  ValueProbe::Log().clear();
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  cardClass->ExecuteCardBlocks(DskCardClass::ON_PLAY, context, std::nullopt);
  // The clock is moved to the time at which the monster's queued controllers end, so the new hit
  // can run its course in the two calls below.
  arena->battleClock = monster->GetControllersEndTime();
  monster->RunControllers(arena.Get());
  monster->RunControllers(arena.Get());
  // A hit of 6 on a monster with 4 hit points stores 4, the amount really lost. A killing hit runs
  // the death group and not the damage group as well.
  EXPECT_EQ(ValueProbe::Log(), (Lines{"died=4"}));
}

TEST_F(DamageBlockTest, AnEventsDamageIsSavedByTheChannelRule) {
  Vyr::StrongRef<DskDamageCardBlock> block(Numbered(new DskDamageCardBlock("damage")));
  block->saveDamageToChannel = true;
  // Each row lists the first eight channels after the event. The 6 in channel 0 is there from the
  // start and must stay, so a write to the wrong place would show.
  struct Case {
    uint8_t channel;
    int32_t damage;
    int16_t stored[8];
  } cases[] = {
      {3, -2, {6, 0, 0, 0, 0, 0, 0, 0}},
      {3, 5, {6, 0, 0, 5, 0, 0, 0, 0}},
      {6, -2, {6, 0, 0, 0, 0, 0, -2, 0}},
      // Selectors past the channels write nothing.
      {9, 5, {6, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.channel));
    std::fill(played->Params().values, played->Params().values + 8, int16_t(0));
    played->Params().values[0] = 6;
    block->damageChannel = c.channel;
    // The event is handed over directly, without a hit, so amounts such as -2 can be tried.
    block->OnTargetEvent(c.damage, Context(), DskDamageCardBlock::BLOCKS_ON_DAMAGE);
    EXPECT_TRUE(std::equal(c.stored, c.stored + 8, played->Params().values));
  }
}

TEST_F(DamageBlockTest, RecordsRoundTripKeepOneByteOfTheLookAndRefuseNewerVersions) {
  Vyr::StrongRef<DskDamageCardBlock> block(new DskDamageCardBlock("damage"));
  block->receivers = 5;
  block->channelA = 2;
  block->multiplierA = 2.5f;
  block->operation = 3;
  block->channelB = 6;
  block->multiplierB = 0.5f;
  // A negative lower bound checks that the range keeps its sign in the record.
  block->range = {-4, 40};
  block->piercing = true;
  block->defaultSwoosh = true;
  block->saveDamageToChannel = true;
  block->damageChannel = 3;
  block->ignoreStun = true;
  block->incrementDamage = false;
  // More than a byte can hold: the record keeps the low eight bits, 300 - 256 = 44, which is what
  // comes back below.
  block->swooshLook = 300;
  block->saveCalculatedDamage = true;
  block->calculatedDamageChannel = 7;
  block->InsertObject(new DskDamageCardBlock("inner"), DskDamageCardBlock::BLOCKS_ON_DEATH, 1);
  auto loaded = ContentTest::Adopt<DskDamageCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->receivers, 5);
  EXPECT_EQ(loaded->channelA, 2);
  EXPECT_FLOAT_EQ(loaded->multiplierA, 2.5f);
  EXPECT_EQ(loaded->operation, 3);
  EXPECT_EQ(loaded->channelB, 6);
  EXPECT_FLOAT_EQ(loaded->multiplierB, 0.5f);
  EXPECT_EQ(loaded->range.x, -4);
  EXPECT_EQ(loaded->range.y, 40);
  EXPECT_TRUE(loaded->piercing && loaded->defaultSwoosh && loaded->saveDamageToChannel && loaded->ignoreStun);
  EXPECT_FALSE(loaded->incrementDamage);
  EXPECT_EQ(loaded->damageChannel, 3);
  EXPECT_EQ(loaded->swooshLook, 44);
  EXPECT_TRUE(loaded->saveCalculatedDamage);
  EXPECT_EQ(loaded->calculatedDamageChannel, 7);
  EXPECT_EQ(loaded->Blocks(DskDamageCardBlock::BLOCKS_ON_DEATH).Size(), 1u);

  // Writes the fields common to all versions: the version byte, then receivers through "Increment
  // damage", with a range of 0 to 50. Callers add what later versions put after that.
  const auto version = [](uint8_t v, ContentTest::FieldWriter& w) {
    w.Byte(v).Byte(1).Byte(0).Float(1.0f).Byte(0).Byte(4).Float(1.0f).U16(0).U16(50).Byte(0).Byte(0).Byte(0).Byte(6)
        .Byte(0).Byte(1);
  };
  // Version 1 stops after "Increment damage": the look and the calculated channel keep their defaults.
  auto old = ContentTest::Adopt<DskDamageCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskDamageCardBlock", "d", [&](ContentTest::FieldWriter& w) { version(1, w); })));
  ASSERT_TRUE(old);
  // The range lies in the middle of the record, so reading 50 here shows that the fields before it
  // were read at their right sizes.
  EXPECT_EQ(old->range.y, 50);
  EXPECT_EQ(old->swooshLook, 0);
  EXPECT_FALSE(old->saveCalculatedDamage);
  VyrTest::LogCapture log;
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskDamageCardBlock", "d", [&](ContentTest::FieldWriter& w) {
    // The fields are complete, including the look and the calculated channel, so it is the version
    // number 4 alone that gets the record refused.
    version(4, w);
    w.Byte(0).Byte(0).Byte(6);
  })));
}

}  // namespace
}  // namespace BlocksTest
