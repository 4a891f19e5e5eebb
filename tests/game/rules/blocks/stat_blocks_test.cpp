// Param and ReadStats: the change a Param block computes, the stat controllers or run event it
// leaves on heroes and monsters, the stats ReadStats copies into a channel, and their records.
#include <gtest/gtest.h>

#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/blocks/param_card_block.h"
#include "game/rules/blocks/read_stats_card_block.h"
#include "game/rules/blocks/stat_blocks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {

// Adds its bonus to every Param change.
class ParamBonus : public DskInfluenceInstanceBase, public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(ParamBonus)
 public:
  explicit ParamBonus(std::string name = "bonus") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  // Notes which kind of stat it was asked about, then shifts the value. It ignores the target, so
  // the same bonus applies to whatever the block acts on.
  int32_t GetModifiedParamValue(DskCardContext, uint8_t kind, EmwDungObj*, int32_t value) override {
    kinds.push_back(kind);
    return value + bonus;
  }
  // 0 leaves a change as it is, so the influence can stay in place for tests that are not about
  // it.
  int32_t bonus = 0;
  // Grows by one entry per question; the last entry tells which stat the latest change was for.
  std::vector<int> kinds;
};

VYR_IMPLEMENT_CLASS(ParamBonus, "BlocksTestParamBonus", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ParamBonus, DskInfluenceInstanceBase),
                    VYR_BASE(ParamBonus, ICardParamValueModifierInfluence))

namespace {

// Sets up an arena that runs its monsters, one wounded monster, a wounded hero, and an influence
// on that hero which can alter each Param change. Tests pick the stat and the receivers and write
// the amount into the played card.
class StatBlocksTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    // The groups go in before the influence is pushed, since the push names the hero and the
    // second group is the one made for that hero.
    influences = new DskBattleInfluenceController("Influence Controller");
    influences->InsertObject(new DskInfluenceGroup(), DskInfluenceController::GROUPS, 0);
    influences->InsertObject(new DskInfluenceGroup(hero.Get()), DskInfluenceController::GROUPS, 1);
    arena->SetInfluenceController(influences.Get());
    // Controllers for monsters are queued on the server alone; without this the monster tests
    // would see effects but no controllers.
    arena->SetServer(true);
    bonusClass = new DskInfluenceClass("bonus");
    bonus = new ParamBonus();
    bonus->Init(bonusClass.Get(), figure->id);
    influences->PushInfluence(bonus.Get(), hero.Get(), 1);
    // Monster and hero both start below their maximum and above zero, so a change in either
    // direction has room before it meets a bound.
    monster = AddMonster(200);
    monster->maxHitPoints = 20;
    monster->hitPoints = 10;
    hero->piles->maxHitPoints = 50;
    hero->piles->hitPoints = 30;
  }
  // The influence and its class are released before the controller that holds the influence, and
  // all of them before the base takes the arena down.
  void TearDown() override {
    bonus.Reset();
    bonusClass.Reset();
    influences.Reset();
    monster.Reset();
    BlocksFixture::TearDown();
  }
  // Builds a Param block that reads its amount from channel 4 of the played card. A test therefore
  // writes the amount to `values[4]` before it executes the block.
  Vyr::StrongRef<DskParamCardBlock> Param(uint8_t type, uint8_t receivers) {
    Vyr::StrongRef<DskParamCardBlock> block(new DskParamCardBlock());
    // Uses the setter because it also renames the block to match the type.
    block->SetType(type);
    block->receivers = receivers;
    // This is a channel number and not the amount of the change.
    block->value = 4;
    return block;
  }
  // The same context with the monster as chosen target, for blocks whose receivers are the
  // targets; `Context()` is enough for those that act on the hero.
  DskCardContext Aimed() {
    DskCardContext context = Context();
    context.targets = {monster.Get()};
    return context;
  }

  Vyr::StrongRef<DskInfluenceController> influences;
  Vyr::StrongRef<DskInfluenceClass> bonusClass;
  Vyr::StrongRef<ParamBonus> bonus;
  Vyr::StrongRef<DskMonsterObj> monster;
};

// The amount is multiplied and cut, the resulting stat is held at 0, or at 1 with clamping, and
// the difference is the change. From 5, -8 gives -5, or -4 when clamped. At the upper end 32760 +
// 100 stops at 32767, a change of 7.
TEST_F(StatBlocksTest, TheChangeStopsAtZeroOrOneAndStaysInSixteenBits) {
  struct Case {
    int16_t channel;
    float multiplier;
    bool clamp;
    // Added to the change after the floor: -100 from 20 becomes -20, then -20 - 30000 = -30020.
    // With -40000 on top of -5 the sum -40005 does not fit and is held at -32768.
    int32_t bonus;
    int32_t current;
    int16_t change;
  } cases[] = {
      {-8, 1.0f, false, 0, 5, -5},
      {-8, 1.0f, true, 0, 5, -4},
      {3, 0.5f, false, 0, 5, 1},
      {3, 1.0f, true, 0, 0, 3},
      // Clamped at 1 from 0: the stat rises to 1.
      {-2, 1.0f, true, 0, 0, 1},
      {100, 1.0f, false, 0, 32760, 7},
      // Influences come after the floor at 0 and may push past it; the 16-bit bound still holds.
      {-100, 1.0f, false, -30000, 20, -30020},
      {-8, 1.0f, false, -40000, 5, -32768},
      {4, 1.0f, false, 3, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channel << " x" << c.multiplier << " clamp " << c.clamp << " bonus "
                                    << c.bonus << " from " << c.current);
    Vyr::StrongRef<DskParamCardBlock> block = Param(STAT_HP, RECEIVERS_TARGETS);
    block->valueMultiplier = c.multiplier;
    block->clampResult = c.clamp;
    bonus->bonus = c.bonus;
    played->Params().values[4] = c.channel;
    // The current value is passed in, so the monster's own 10 hit points play no part and each row
    // can start from any number.
    EXPECT_EQ(block->ComputeChange(c.current, Aimed(), monster.Get()), c.change);
  }
  // The influence is told which stat is changing, so a real one can answer for some stats and not
  // for others.
  EXPECT_EQ(bonus->kinds.back(), STAT_HP);
}

TEST_F(StatBlocksTest, SettingTheTypeNamesTheBlock) {
  const char* names[] = {"Block", "HP", "Max HP", "Mana", "Strength", "Gemstones"};
  DskParamCardBlock block("Param");
  for (uint8_t type = 0; type < 6; ++type) {
    block.SetType(type);
    EXPECT_EQ(block.GetName(), names[type]);
  }
  // 9 names no stat. The number is stored as given, but the name stays that of the last known
  // type, here "Gemstones".
  block.SetType(9);
  EXPECT_EQ(block.GetName(), "Gemstones");
  EXPECT_EQ(block.type, 9);
}

// The channel holds 4 and the bonus is 0, so each queued controller must carry a change of 4. Mana
// and gemstones are refused with a message, and the unknown type 8 does nothing without one.
TEST_F(StatBlocksTest, MonstersGetTheirStatControllersOnTheServerOnly) {
  played->Params().values[4] = 4;
  struct Case {
    uint8_t type;
    const char* controller;
    const char* error;
  } cases[] = {
      {STAT_BLOCK, "DskMonsterBlockController", nullptr},
      {STAT_HP, "DskMonsterHPController", nullptr},
      {STAT_MAX_HP, "DskMonsterMaxHPController", nullptr},
      {STAT_STRENGTH, "DskMonsterStrengthController", nullptr},
      {STAT_MANA, nullptr, "DskParamCardBlock::PushControllers(monster) -> Monsters don't have mana!"},
      {STAT_GEMSTONES, nullptr, "DskParamCardBlock::PushControllers(monster) -> Monsters don't have gems!"},
      {8, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    monster->queuedControllers.clear();
    RecordingEffect::Spawns().clear();
    Vyr::StrongRef<DskParamCardBlock> block = Param(c.type, RECEIVERS_TARGETS);
    block->InsertObject(new RecordingEffect("glow"), DskParamCardBlock::EFFECTS_ON_TARGET, 1);
    // Turned off here so that the queued controller can be checked for it: its `showEffect` must
    // come out false.
    block->defaultFX = false;
    VyrTest::LogCapture log;
    block->Execute(Aimed(), std::nullopt);
    // The block's own effect is expected in all rows, also for the stats a monster lacks, so it
    // does not depend on a controller being queued.
    EXPECT_EQ(RecordingEffect::Spawns(), (std::vector<std::string>{"glow on #200"}));
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error));
    }
    if (!c.controller) {
      EXPECT_TRUE(monster->queuedControllers.empty());
      continue;
    }
    ASSERT_EQ(monster->queuedControllers.size(), 1u);
    DskDungeonObjController* queued = monster->queuedControllers.front().Get();
    EXPECT_EQ(queued->GetClass()->GetName(), c.controller);
    // The source is the figure of the hero who played the card, not the monster that receives the
    // change.
    EXPECT_EQ(queued->sourceId, figure->id);
    // The cast picks the checks that fit the controller in hand; a controller of another type
    // skips this part and is looked at below.
    if (auto* value = dynamic_cast<DskMonsterValueController*>(queued)) {
      EXPECT_EQ(value->change, 4);
      EXPECT_EQ(value->duration, 500u);
      EXPECT_FALSE(value->showEffect);
    }
    if (auto* strength = Vyr::Cast<DskMonsterStrengthController>(queued)) {
      EXPECT_EQ(strength->change, 4);
      EXPECT_FALSE(strength->showEffect);
    }
  }

  // A peer that does not run the monsters shows the effects only; a dead monster gets nothing.
  monster->queuedControllers.clear();
  RecordingEffect::Spawns().clear();
  Vyr::StrongRef<DskParamCardBlock> block = Param(STAT_HP, RECEIVERS_TARGETS);
  block->InsertObject(new RecordingEffect("glow"), DskParamCardBlock::EFFECTS_ON_TARGET, 1);
  // The effect must still appear once, so the server check guards the controllers and not the
  // whole block.
  arena->SetServer(false);
  block->Execute(Aimed(), std::nullopt);
  EXPECT_TRUE(monster->queuedControllers.empty());
  EXPECT_EQ(RecordingEffect::Spawns().size(), 1u);
  arena->SetServer(true);
  // A monster at 0 hit points is no longer a receiver, so even the effect is missing. The spawn
  // log is cleared next because the previous run left one line in it.
  monster->hitPoints = 0;
  RecordingEffect::Spawns().clear();
  block->Execute(Aimed(), std::nullopt);
  EXPECT_TRUE(monster->queuedControllers.empty());
  EXPECT_TRUE(RecordingEffect::Spawns().empty());
}

// A change of -40 is cut to what the hero has: 6 block gives -6, 30 hit points give -30 and 2 mana
// give -2. The maximum of 50 can lose all 40. Strength logs a message and queues nothing.
TEST_F(StatBlocksTest, HeroesGetTheirStatControllersWhereTheyArePlayed) {
  played->Params().values[4] = -40;
  hero->piles->block = 6;
  hero->piles->mana = 2;
  struct Case {
    uint8_t type;
    const char* controller;
    int32_t change;
  } cases[] = {
      {STAT_BLOCK, "DskCharacterBlockController", -6},
      {STAT_HP, "DskCharacterHPController", -30},
      {STAT_MAX_HP, "DskCharacterMaxHPController", -40},
      {STAT_MANA, "DskCharacterManaController", -2},
      {STAT_STRENGTH, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    figure->queuedControllers.clear();
    Vyr::StrongRef<DskParamCardBlock> block = Param(c.type, RECEIVERS_SELF);
    VyrTest::LogCapture log;
    block->Execute(Context(), std::nullopt);
    if (!c.controller) {
      EXPECT_TRUE(log.Contains("DskParamCardBlock::PushControllers(character) -> Characters don't have strength!"));
      EXPECT_TRUE(figure->queuedControllers.empty());
      continue;
    }
    ASSERT_EQ(figure->queuedControllers.size(), 1u);
    auto* queued = figure->queuedControllers.front().Get();
    EXPECT_EQ(queued->GetClass()->GetName(), c.controller);
    EXPECT_EQ(queued->sourceId, figure->id);
    // The controllers differ in class but share this base, which holds the change.
    EXPECT_EQ(dynamic_cast<DskCharacterValueController*>(queued)->change, c.change);
  }
  // The block controller keeps the play's context; a hero played elsewhere gets nothing here.
  figure->queuedControllers.clear();
  Param(STAT_BLOCK, RECEIVERS_SELF)->Execute(Context(), std::nullopt);
  auto* kept = Vyr::Cast<DskCharacterBlockController>(figure->queuedControllers.front().Get());
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->cache.has_value());
  figure->queuedControllers.clear();
  // The queue was cleared just before, so a controller found now would have come from a hero this
  // machine does not play.
  figure->authoritative = false;
  Param(STAT_HP, RECEIVERS_SELF)->Execute(Context(), std::nullopt);
  EXPECT_TRUE(figure->queuedControllers.empty());
}

// Gemstones belong to the run and not to the battle, so the change shows in the run state at once:
// 10 + 3 = 13, with the figure's queue left empty.
TEST_F(StatBlocksTest, GemstonesGoToTheHerosRunLogWithoutAController) {
  Vyr::StrongRef<DskCharacterInstanceSingle> run(new DskCharacterInstanceSingle("knight"));
  run->SetCharParam(CP_GEMSTONES, 10);
  // The figure is created from a real run character, because the fixture's hero keeps no gemstones
  // that could change.
  Vyr::StrongRef<DskCharacterObj> local = arena->CreateCharacterObj(run.Get());
  ASSERT_NE(local.Get(), nullptr);
  // Lends the new figure the fixture hero's piles, so that it has a battle component like any hero
  // in a fight.
  local->SetBattleComponent(hero->piles.Get());
  played->Params().values[4] = 3;
  DskCardContext context = Context();
  context.character = local.Get();
  Param(STAT_GEMSTONES, RECEIVERS_SELF)->Execute(context, std::nullopt);
  EXPECT_TRUE(local->queuedControllers.empty());
  EXPECT_EQ(run->GetCharParam(CP_GEMSTONES), 13);

  // ReadStats reads them back.
  DskReadStatsCardBlock read;
  read.stat = STAT_READ_GEMSTONES;
  // Neither receivers nor channel is set: a new block reads the hero who played the card and
  // writes to channel 6.
  read.Execute(context, std::nullopt);
  EXPECT_EQ(played->Params().values[6], 13);
}

// Each row names who is read, which stat, and the channel it goes to. Incoming damage is the sum
// of the predicted hits, 4 + 5 = 9. Stats a receiver does not have leave the channel untouched.
TEST_F(StatBlocksTest, ReadStatsCopiesTheFirstReceiversStat) {
  hero->piles->block = -3;
  hero->piles->hitPoints = 30;
  hero->piles->maxHitPoints = 50;
  hero->piles->mana = 2;
  // Two separate slots are filled so that the expected 9 shows they are added up, not just the
  // first or the largest taken.
  figure->predicted[0] = 4;
  figure->predicted[3] = 5;
  monster->block = 7;
  monster->strength = 2;
  DskMonsterObj* second = AddMonster(201).Get();
  // 99 differs from the first monster's 10, so the stored number tells which of the two targets
  // was read.
  second->hitPoints = 99;
  struct Case {
    uint8_t receivers, stat, channel;
    int16_t stored;
    const char* log;
  } cases[] = {
      {RECEIVERS_SELF, STAT_BLOCK, 6, -3, nullptr},
      // The cost channel keeps no negative value.
      {RECEIVERS_SELF, STAT_BLOCK, 3, 0, nullptr},
      {RECEIVERS_SELF, STAT_HP, 6, 30, nullptr},
      {RECEIVERS_SELF, STAT_MAX_HP, 6, 50, nullptr},
      {RECEIVERS_SELF, STAT_MANA, 6, 2, nullptr},
      {RECEIVERS_SELF, STAT_INCOMING_DAMAGE, 6, 9, nullptr},
      {RECEIVERS_SELF, STAT_STRENGTH, 6, -1, "Strength is not supported for character"},
      {RECEIVERS_TARGETS, STAT_HP, 6, 10, "more then one target, only first one will be used"},
      {RECEIVERS_TARGETS, STAT_BLOCK, 6, 7, nullptr},
      {RECEIVERS_TARGETS, STAT_STRENGTH, 6, 2, nullptr},
      {RECEIVERS_TARGETS, STAT_MANA, 6, -1, "Mana is not supported for monster"},
      {RECEIVERS_TARGETS, STAT_INCOMING_DAMAGE, 6, -1, "Incoming damage is not supported for monster"},
      {RECEIVERS_TARGETS, STAT_READ_GEMSTONES, 6, -1, "Gemstones is not supported for monster"},
      {RECEIVERS_TARGETS, 9, 6, -1, nullptr},
      // The test hero's run state keeps no gemstones: nothing is written.
      {RECEIVERS_SELF, STAT_READ_GEMSTONES, 6, -1, nullptr},
      // Nobody to read.
      {7, STAT_HP, 6, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.receivers) << "/" << int(c.stat));
    // -1 marks a channel as not written: none of the stats that can be read here gives -1, so
    // finding it afterwards means the block stored nothing.
    played->Params().values[3] = -1;
    played->Params().values[6] = -1;
    DskReadStatsCardBlock read;
    read.receivers = c.receivers;
    read.stat = c.stat;
    read.channel = c.channel;
    DskCardContext context = Aimed();
    // Appended after the first monster, so with the targets as receivers the block has two to
    // choose from and must take the front one.
    context.targets.push_back(second);
    VyrTest::LogCapture log;
    // The copy happens in `Prepare`, without a call to `Execute`. It returns true even when there
    // is nobody to read or the stat is not supported.
    EXPECT_TRUE(read.Prepare(context, 0));
    EXPECT_EQ(played->Params().values[c.channel], c.stored);
    // Rows without a text do not check the log at all; they do not claim that it stayed empty.
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
  }
}

TEST_F(StatBlocksTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskParamCardBlock> param(new DskParamCardBlock("p"));
  param->receivers = 5;
  param->SetType(STAT_MAX_HP);
  // A channel number again, so 2 stands for channel 2 here.
  param->value = 2;
  param->valueMultiplier = 1.5f;
  param->clampResult = true;
  param->defaultFX = false;
  auto loaded = ContentTest::Adopt<DskParamCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(param.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->receivers, 5);
  EXPECT_EQ(loaded->type, STAT_MAX_HP);
  EXPECT_EQ(loaded->value, 2);
  EXPECT_FLOAT_EQ(loaded->valueMultiplier, 1.5f);
  EXPECT_TRUE(loaded->clampResult);
  EXPECT_FALSE(loaded->defaultFX);

  // Stored order: receivers, channel, stat.
  auto read = ContentTest::Adopt<DskReadStatsCardBlock>(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskReadStatsCardBlock", "r", [](ContentTest::FieldWriter& w) { w.Byte(1).Byte(1).Byte(5).Byte(2); })));
  // After the version byte 1 come 1, 5 and 2. Channel and stat differ, so reading them in the
  // wrong order would show below.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->receivers, 1);
  EXPECT_EQ(read->channel, 5);
  EXPECT_EQ(read->stat, 2);

  VyrTest::LogCapture log;
  // The same fields as the accepted record, with 2 in place of 1 as the version, so the version
  // alone causes the refusal.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskReadStatsCardBlock", "r", [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(1).Byte(5).Byte(2); })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree("DskParamCardBlock", "p", [](ContentTest::FieldWriter& w) {
    w.Byte(0).Byte(1).Byte(1).Byte(1).Float(1.0f).Byte(0).Byte(1);
  })));
}

}  // namespace
}  // namespace BlocksTest
