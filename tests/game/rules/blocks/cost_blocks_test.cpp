// HP and parts cost blocks: affordability, payment on the machine that runs the hero, branches.
#include <gtest/gtest.h>

#include "game/rules/board/character_hp_controller.h"
#include "game/rules/blocks/combine_card_block.h"
#include "game/rules/blocks/hp_loss_card_block.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {

// A counter influence, as the screws and crystals are.
class CounterInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(CounterInfluence)
 public:
  // The default name is needed because Push creates its influences with new T().
  explicit CounterInfluence(std::string name = "counter") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
};

// Halves every HP cost.
class HalvingInfluence : public DskInfluenceInstanceBase, public IModifyHPLossCostInfluence {
  VYR_DECLARE_CLASS(HalvingInfluence)
 public:
  explicit HalvingInfluence(std::string name = "halving") : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int16_t ModifyHPLossCost(DskCardContext, int16_t cost) override {
    // Whole-number division drops the fraction: 12 becomes 6, and 5 would become 2. The switch
    // lets one pushed influence serve table rows with and without halving.
    return enabled ? static_cast<int16_t>(cost / 2) : cost;
  }
  bool enabled = true;
};

VYR_IMPLEMENT_CLASS(CounterInfluence, "BlocksTestCounterInfluence", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(CounterInfluence, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(HalvingInfluence, "BlocksTestHalvingInfluence", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HalvingInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(HalvingInfluence, IModifyHPLossCostInfluence))

namespace {

using Calls = std::vector<std::string>;

// Gives the hero 10 of 50 hit points and an influence controller with two groups, one without an
// owner and one for the hero. The cost blocks read hit points from the piles and parts from the
// counters of the influences pushed here.
class CostBlocksTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    influences = new DskBattleInfluenceController("Influence Controller");
    influences->InsertObject(new DskInfluenceGroup(), DskInfluenceController::GROUPS, 0);
    influences->InsertObject(new DskInfluenceGroup(hero.Get()), DskInfluenceController::GROUPS, 1);
    arena->SetInfluenceController(influences.Get());
    hero->piles->maxHitPoints = 50;
    hero->piles->hitPoints = 10;
  }
  void TearDown() override {
    classes.clear();
    influences.Reset();
    BlocksFixture::TearDown();
  }

  // An influence of that class name and counter in the hero's group.
  template <class T>
  T* Push(const std::string& className, int32_t counter) {
    // Each call makes a class object of its own, even for a name used before, so two "screws"
    // influences share only their name.
    Vyr::StrongRef<DskInfluenceClass> cls(new DskInfluenceClass(className));
    cls->multiplicity = 2;
    // The fixture keeps its own reference until TearDown, so the class outlives this call.
    classes.push_back(cls);
    Vyr::StrongRef<T> influence(new T());
    influence->Init(cls.Get(), figure->id);
    influence->SetCounter(counter);
    influences->PushInfluence(influence.Get(), hero.Get(), 1);
    // The local reference ends here and a plain pointer is returned. It stays good as long as the
    // influence is held by the group it was pushed into.
    return influence.Get();
  }

  // Puts one probe into each of the three groups, so the recorded calls tell which branch ran.
  // With inCard false the block is not added to the card class, and the caller has to hold it in a
  // StrongRef.
  DskHPLossCardBlock* HPBlock(bool inCard = true) {
    auto* block = new DskHPLossCardBlock("hp");
    for (auto [group, name] : {std::pair{DskHPLossCardBlock::BLOCKS_ALWAYS, "always"},
                               std::pair{DskHPLossCardBlock::BLOCKS_ENOUGH, "enough"},
                               std::pair{DskHPLossCardBlock::BLOCKS_NOT_ENOUGH, "short"}})
      block->InsertObject(new ProbeBlock(name), group, 1);
    if (inCard) cardClass->InsertObject(block, DskCardClass::ON_PLAY, 1);
    int32_t counter = 1;
    block->AssignIds(counter);
    return block;
  }

  // Unlike the HP block this one gets no "always" probe, so a run of it records only "enough" or
  // "short".
  DskCombineCardBlock* PartsBlock() {
    auto* block = new DskCombineCardBlock("parts");
    block->InsertObject(new ProbeBlock("enough"), DskCombineCardBlock::BLOCKS_ENOUGH, 1);
    block->InsertObject(new ProbeBlock("short"), DskCombineCardBlock::BLOCKS_NOT_ENOUGH, 1);
    cardClass->InsertObject(block, DskCardClass::ON_PLAY, 1);
    int32_t counter = 1;
    block->AssignIds(counter);
    return block;
  }

  // The HP change the block queued on the figure, if any.
  DskCharacterHPController* QueuedHP() {
    if (figure->queuedControllers.empty()) return nullptr;
    return Vyr::Cast<DskCharacterHPController>(figure->queuedControllers.back().Get());
  }

  Vyr::StrongRef<DskInfluenceController> influences;
  std::vector<Vyr::StrongRef<DskInfluenceClass>> classes;
};

TEST_F(CostBlocksTest, HPCostDecidesPlayabilityBranchAndLoss) {
  // The mode makes a difference only when the cost is not affordable: 0 takes nothing, 1 stops at
  // one hit point and 2 goes down to zero. An affordable cost is taken in full, 10 - 4 = 6, in
  // mode 0 as well as in mode 1. A null branch marks a row that is refused and so not executed.
  struct Case {
    int16_t cost;
    uint8_t mode;
    bool suppress;
    bool halving;
    bool playable;
    const char* branch;
    int16_t hpAfter;
  } cases[] = {
      {4, 1, true, false, true, "enough", 6},
      // Paying every hit point left is not affordable.
      {10, 1, true, false, false, nullptr, 10},
      {10, 1, false, false, true, "short", 1},
      {12, 0, false, false, true, "short", 10},
      {4, 0, false, false, true, "enough", 6},
      // Halved to 6: affordable, and 6 is what is lost.
      {12, 1, true, true, true, "enough", 4},
      // Last: the hero dies.
      {10, 2, false, false, true, "short", 0},
  };
  auto* halving = Push<HalvingInfluence>("halving", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cost " << c.cost << " mode " << int(c.mode) << " suppress " << c.suppress
                                    << " halving " << c.halving);
    // The rows share one hero and one figure, so hit points, state, controllers and recorded calls
    // are all put back first. Otherwise a row would start from the loss of the row before it.
    hero->piles->hitPoints = 10;
    figure->state = DskCharacterObj::STATE_IDLE;
    figure->runningController.Reset();
    figure->queuedControllers.clear();
    ProbeBlock::Calls().clear();
    halving->enabled = c.halving;
    // Held here and kept out of the card class, so each row's block is released with the row and
    // the card does not collect them.
    Vyr::StrongRef<DskHPLossCardBlock> block(HPBlock(false));
    block->subtractionMode = c.mode;
    block->suppressPlay = c.suppress;
    DskCardContext context = Context();
    // Channel 4 is the one the block reads its cost from when hpChannel is left at its default.
    context.params->values[4] = c.cost;
    EXPECT_EQ(block->Prepare(context, 0), c.playable);
    if (!c.playable) continue;
    // Prepare also reaches the probes and is recorded, so the list is emptied to leave just the
    // calls made by Execute.
    ProbeBlock::Calls().clear();
    block->Execute(context, std::nullopt);
    EXPECT_EQ(ProbeBlock::Calls(), (Calls{"always execute", std::string(c.branch) + " execute"}));
    // A controller is queued even where nothing is lost, as in the row with cost 12 and mode 0.
    ASSERT_NE(QueuedHP(), nullptr);
    EXPECT_FALSE(QueuedHP()->defaultEffect);
    EXPECT_EQ(QueuedHP()->sourceId, figure->id);
    // Execute only queues the loss; the hit points change when the figure works through its
    // controllers.
    figure->ProcessControllers(arena.Get());
    EXPECT_EQ(hero->piles->hitPoints, c.hpAfter);
  }
}

TEST_F(CostBlocksTest, APeerWithoutTheHeroPaysNothingButRunsTheSameBranch) {
  // Both blocks sit in the same card and read channel 4 by default, so the single cost of 3 set
  // below is asked of hit points and screws alike.
  DskHPLossCardBlock* hp = HPBlock();
  DskCombineCardBlock* parts = PartsBlock();
  auto* screws = Push<CounterInfluence>("screws", 3);
  // Marks this machine as one that does not decide for the figure. The verdict and the branch must
  // still come out as on the deciding machine, but neither hit points nor counters may be touched.
  figure->authoritative = false;
  DskCardContext context = Context();
  context.params->values[4] = 3;
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  ProbeBlock::Calls().clear();
  hp->Execute(context, std::nullopt);
  parts->Execute(context, std::nullopt);
  // The HP block gives the first two entries and the parts block the third. Three screws cover a
  // cost of exactly 3, while the HP block needs at least one hit point to remain.
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"always execute", "enough execute", "enough execute"}));
  EXPECT_TRUE(figure->queuedControllers.empty());
  EXPECT_EQ(screws->GetCounter(), 3);
}

TEST_F(CostBlocksTest, ExecuteWithoutAPreparedVerdictRecomputesItWithAWarning) {
  DskHPLossCardBlock* hp = HPBlock();
  DskCombineCardBlock* parts = PartsBlock();
  DskCardContext context = Context();
  context.params->values[4] = 20;
  VyrTest::LogCapture log;
  // Execute normally takes the verdict that Prepare left behind. With none there it logs a warning
  // and works the verdict out again, here "short" for both blocks: 20 exceeds the 10 hit points,
  // and there are no screws at all.
  hp->Execute(context, std::nullopt);
  parts->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskHPLossCardBlock::Execute -> value not cached"));
  EXPECT_TRUE(log.Contains("DskCombineCardBlock::Execute -> value not cached"));
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"always execute", "short execute", "short execute"}));
}

TEST_F(CostBlocksTest, PartsArePaidAcrossInfluencesAndNeverBelowZero) {
  DskCombineCardBlock* parts = PartsBlock();
  auto* first = Push<CounterInfluence>("screws", 2);
  auto* second = Push<CounterInfluence>("screws", 1);
  auto* crystals = Push<CounterInfluence>("crystals", 1);
  DskCardContext context = Context();
  context.params->values[4] = 3;  // screws
  context.params->values[5] = 1;  // crystals
  // Affordability adds up all influences of the same class name: 2 + 1 screws meet the cost of 3,
  // though neither influence would do alone.
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  parts->Execute(context, std::nullopt);
  EXPECT_EQ(first->GetCounter(), 0);
  EXPECT_EQ(second->GetCounter(), 1);
  EXPECT_EQ(crystals->GetCounter(), 0);
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"enough prepare", "enough execute"}));

  // Now 1 screw is left for a cost of 3: the play is refused, or runs the other branch.
  ProbeBlock::Calls().clear();
  context.params->values[5] = 0;
  EXPECT_FALSE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  // With suppressPlay on, as it is by default, a cost that cannot be met refuses the play. Turned
  // off, the play is allowed and the other branch runs.
  parts->suppressPlay = false;
  EXPECT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  parts->Execute(context, std::nullopt);
  // The refused pass before this left no entry, so a refusal stops before the child blocks are
  // prepared.
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"short prepare", "short execute"}));
  // The "short" branch takes no parts, so the last screw is still there.
  EXPECT_EQ(second->GetCounter(), 1);
}

TEST_F(CostBlocksTest, AWebbedCardCountsAsAffordableAndPaysWhatItCan) {
  DskCombineCardBlock* parts = PartsBlock();
  auto* screws = Push<CounterInfluence>("screws", 1);
  DskCardContext context = Context();
  // This flag makes the cost count as met whatever the hero owns. Payment then stops at zero: one
  // screw against a cost of 3 leaves 0 and not -2.
  context.params->webbed = true;
  context.params->values[4] = 3;
  context.params->values[5] = 2;  // no crystals influence at all: nothing to take from
  ASSERT_TRUE(cardClass->PrepareCardBlocks(DskCardClass::ON_PLAY, context, 0));
  parts->Execute(context, std::nullopt);
  EXPECT_EQ(screws->GetCounter(), 0);
  EXPECT_EQ(ProbeBlock::Calls(), (Calls{"enough prepare", "enough execute"}));
}

TEST_F(CostBlocksTest, ThePreviewPassLightsUpTheInfluencesACostTakesFrom) {
  DskCombineCardBlock* parts = PartsBlock();
  auto* screws = Push<CounterInfluence>("screws", 5);
  auto* crystals = Push<CounterInfluence>("crystals", 5);
  DskCardContext context = Context();
  context.params->values[4] = 2;
  context.params->values[5] = 0;
  // The plain pass comes first because an influence stays lit once it is active. After a preview
  // this check could no longer tell the two passes apart.
  parts->Prepare(context, 0);
  EXPECT_FALSE(screws->GetActive());
  parts->Prepare(context, DskCardBlockBase::kPreview);
  EXPECT_TRUE(screws->GetActive());
  // The cost in crystals is 0, so that influence stays dark even though its counter is 5.
  EXPECT_FALSE(crystals->GetActive());
}

TEST_F(CostBlocksTest, OverlappingChannelsWarnButTheBlockWorks) {
  DskCombineCardBlock* parts = PartsBlock();
  parts->screwsChannel = parts->crystalsChannel = 5;
  {
    // The capture ends with this block, so its warning cannot turn up in the second capture, which
    // has to be free of it.
    VyrTest::LogCapture log;
    EXPECT_TRUE(parts->Validate());
    EXPECT_TRUE(log.Contains("DskCombineCardBlock::Validate -> Block named parts: influences channels overlap"));
  }
  Push<CounterInfluence>("screws", 2);
  Push<CounterInfluence>("crystals", 2);
  DskCardContext context = Context();
  // One channel now serves both kinds, so the value 2 is asked of screws and crystals alike, and
  // each counter covers it.
  context.params->values[5] = 2;
  EXPECT_TRUE(parts->Prepare(context, 0));
  VyrTest::LogCapture log;
  parts->screwsChannel = 4;
  EXPECT_TRUE(parts->Validate());
  EXPECT_FALSE(log.Contains("overlap"));
}

TEST_F(CostBlocksTest, RecordsRoundTripAndRefuseNewerVersions) {
  Vyr::StrongRef<DskHPLossCardBlock> hp(new DskHPLossCardBlock("hp"));
  hp->hpChannel = 6;
  hp->subtractionMode = 2;
  hp->suppressPlay = false;
  hp->costVisibility = 0;
  // A block inside a child group shows that the record carries the whole tree and not only the
  // block's own fields.
  hp->InsertObject(new DskHPLossCardBlock("inner"), DskHPLossCardBlock::BLOCKS_NOT_ENOUGH, 1);
  auto loaded = ContentTest::Adopt<DskHPLossCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(hp.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->hpChannel, 6);
  EXPECT_EQ(loaded->subtractionMode, 2);
  EXPECT_FALSE(loaded->suppressPlay);
  EXPECT_EQ(loaded->costVisibility, 0);
  EXPECT_EQ(loaded->Blocks(DskHPLossCardBlock::BLOCKS_NOT_ENOUGH).Size(), 1u);

  Vyr::StrongRef<DskCombineCardBlock> parts(new DskCombineCardBlock("parts"));
  parts->screwsChannel = 1;
  parts->crystalsChannel = 2;
  parts->suppressPlay = false;
  parts->costVisibility = 3;
  auto reloaded = ContentTest::Adopt<DskCombineCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(parts.Get())));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->screwsChannel, 1);
  EXPECT_EQ(reloaded->crystalsChannel, 2);
  EXPECT_FALSE(reloaded->suppressPlay);
  EXPECT_EQ(reloaded->costVisibility, 3);

  // Version 1 of the parts record has no visibility byte; the byte after the screws channel is ignored.
  auto old = ContentTest::Adopt<DskCombineCardBlock>(ContentTest::LoadTree(
      ContentTest::OneRecordTree("DskCombineCardBlock", "p", [](ContentTest::FieldWriter& w) {
        // In order: version 1, screws channel 7, the ignored 99, crystals channel 6, and a last
        // byte of 0. If the 99 were not skipped, it would be read as the crystals channel.
        w.Byte(1).Byte(7).Byte(99).Byte(6).Byte(0);
      })));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->screwsChannel, 7);
  EXPECT_EQ(old->crystalsChannel, 6);
  // The record has no value for this field, so it keeps the default of 1.
  EXPECT_EQ(old->costVisibility, 1);

  VyrTest::LogCapture log;
  // The first byte is the version. The HP block refuses 2 and the parts block below refuses 3, and
  // either way the whole load yields nothing. A new version of a record therefore has to raise the
  // number its reader accepts.
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskHPLossCardBlock", "h", [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(4).Byte(1).Byte(1).Byte(1); })));
  EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
      "DskCombineCardBlock", "p", [](ContentTest::FieldWriter& w) { w.Byte(3).Byte(4).Byte(0).Byte(5).Byte(1).Byte(1); })));
}

}  // namespace
}  // namespace BlocksTest
