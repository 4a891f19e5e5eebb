// The reactions: block for attack cards, block returned to an ally, heals answered with heals and
// gemstones exchanged for HP at the first turn start.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/influences/leaf_influence.h"
#include "game/rules/influences/momentum_influence.h"
#include "game/rules/influences/remove_gemstones_influence.h"
#include "game/rules/influences/silver_mirror_influence.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Battle events are raised by hand and the answers are read from the controllers queued on the
// heroes. The helpers announce a block or an HP change without carrying it out, so a queue holds
// nothing but what the influences put there. Tests clear the queues between cases, since each case
// compares the whole queue.
class ReactionTest : public TurnRuleFixture {
 protected:
  // A block controller from `giver` starting on `receiver`, as the battle announces it.
  void BlockStarts(DskCharacterObj* giver, DskCharacterObj* receiver, int32_t amount) {
    // This controller is announced but never pushed to the receiver. A source id of 0 stands for
    // block that no hero gave.
    StrongRef<DskCharacterBlockController> block(new DskCharacterBlockController());
    block->Setup(amount, true, nullptr, false);
    block->sourceId = giver ? giver->id : 0;
    DskEventObjControllerStarted started(DskDungeonObjController::kHeroSide, receiver, block.Get(), arena.Get());
    influences->ProcessEvent(&started);
  }
  // A change of a hero's HP, as its piles announce it.
  void HPChanged(DskCharacterDungeonComponent* piles, int32_t difference, const char* reason) {
    DskEventCharacterParamChanged changed(piles, DskCharacterDungeonComponent::PARAM_HP, difference, reason);
    influences->ProcessEvent(&changed);
  }
};

TEST_F(ReactionTest, BlockAndHealsAreAnsweredOnlyWhereTheyShouldBe) {
  Ally ally = AddAlly("ally");
  Ally remote = AddAlly("remote");
  // Decisions for this hero are made elsewhere, so neither momentum nor the mirror may queue
  // anything on it.
  remote.figure->authoritative = false;

  // Momentum: attack cards of its hero give "Block" x counter to every local hero, or to the hero.
  DskInfluenceClass* momentum = AddClass("momentum", "DskMomentumInfluence", 1, 2);
  Set<ParamObjectInt>(momentum, "Block", 3);
  auto* rush = Push<DskMomentumInfluence>("momentum");
  DskCardClass* slash = AddCard("slash", 0, "");
  DskCardClass* parry = AddCard("parry", 1, "");
  struct PlayCase {
    DskCardClass* card;
    bool toAll;
    std::vector<int32_t> own, ally, remote;
  };
  // "Block" 3 times the counter of 2 gives 6. The attack card reaches the hero and the local ally,
  // or the hero alone when "Give to all" is off; the other card gives nothing.
  const PlayCase plays[] = {{slash, true, {6}, {6}, {}}, {parry, true, {}, {}, {}}, {slash, false, {6}, {}, {}}};
  for (const PlayCase& p : plays) {
    Set<ParamObjectBool>(momentum, "Give to all", p.toAll);
    DskEventCardPlayed played(nullptr, Context(p.card));
    influences->ProcessEvent(&played);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), p.own);
    EXPECT_EQ(Queued<DskCharacterBlockController>(ally.figure.Get()), p.ally);
    EXPECT_EQ(Queued<DskCharacterBlockController>(remote.figure.Get()), p.remote);
    for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
  }
  // Taken out before the next part, so that the mirror is the one whose answers are in the queues.
  rush->MarkForRemoval();
  Frame(0.01f);

  // Silver mirror at 50%: an ally's block comes back halved and rounded down.
  DskInfluenceClass* mirror = AddClass("mirror", "DskSilverMirrorInfluence", 1, 1);
  Set<ParamObjectInt>(mirror, "block_percentage", 50);
  Push("mirror");
  struct BlockCase {
    DskCharacterObj* giver;
    DskCharacterObj* receiver;
    int32_t amount;
    std::vector<int32_t> back;
  };
  // Half of 5 is 2.5, which comes back as 2. Half of 1 rounds down to 0, and then no controller is
  // queued at all. Nothing comes back either for negative block, for the hero's own block, for a
  // giver decided elsewhere, for block given to someone else, or for block without a giver.
  const BlockCase blocks[] = {{ally.figure.Get(), figure.Get(), 5, {2}},  {ally.figure.Get(), figure.Get(), 1, {}},
                              {ally.figure.Get(), figure.Get(), -4, {}},  {figure.Get(), figure.Get(), 5, {}},
                              {remote.figure.Get(), figure.Get(), 8, {}}, {figure.Get(), ally.figure.Get(), 8, {}},
                              {nullptr, figure.Get(), 8, {}}};
  for (const BlockCase& b : blocks) {
    BlockStarts(b.giver, b.receiver, b.amount);
    // With no giver there is no one to look at, so the hero's own queue is checked for a stray
    // answer.
    DskCharacterObj* giver = b.giver ? b.giver : figure.Get();
    EXPECT_EQ(Queued<DskCharacterBlockController>(giver), b.back) << b.amount;
    for (DskCharacterObj* each : arena->GetCharacters()) each->queuedControllers.clear();
  }
  // Without its parameter the mirror returns nothing and says so.
  StrongRef<DskSilverMirrorInfluence> blind(new DskSilverMirrorInfluence("blind"));
  // Set up with a class that lacks the percentage and never pushed, so the method is called
  // directly and does not go through an event.
  blind->Init(AddClass("bare", "DskDummyInfluence", 1, 1), figure->id);
  VyrTest::LogCapture log;
  EXPECT_EQ(blind->GetReturnedBlock(10), 0);
  EXPECT_TRUE(log.Contains("missing param 'block'"));

  // Leaf: another hero's heal heals the leaf's hero; its own heals and leaf heals do not.
  DskInfluenceClass* leaf = AddClass("leaf", "DskLeafInfluence", 1, 1);
  Set<ParamObjectInt>(leaf, "Heal amount", 4);
  Push("leaf");
  struct HealCase {
    DskCharacterDungeonComponent* healed;
    int32_t difference;
    const char* reason;
    std::vector<int32_t> heals;
  };
  // The answer is a flat 4, whatever the size of the heal. The last two rows carry the leaf's tag,
  // once alone and once within a longer reason; if such heals were answered, leaves on two heroes
  // could go on healing each other without end.
  const HealCase heals[] = {{ally.hero->piles.Get(), 5, "", {4}},
                            {ally.hero->piles.Get(), -5, "", {}},
                            {hero->piles.Get(), 5, "", {}},
                            {ally.hero->piles.Get(), 5, DskLeafInfluence::kSourceTag, {}},
                            {ally.hero->piles.Get(), 5, "potion,from_leaf", {}}};
  for (const HealCase& h : heals) {
    HPChanged(h.healed, h.difference, h.reason);
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), h.heals) << h.difference << " " << h.reason;
    // The heal must carry the tag as its reason, since that is what lets another leaf recognise
    // and ignore it.
    for (auto& controller : figure->queuedControllers)
      EXPECT_EQ(Vyr::Cast<DskCharacterHPController>(controller.Get())->reason, DskLeafInfluence::kSourceTag);
    figure->queuedControllers.clear();
  }
}

TEST_F(ReactionTest, GemstonesBeyondTheKeptOnesHealAtTheFirstTurnStart) {
  DskInfluenceClass* gems = AddClass("lancet", "DskRemoveGemstonesInfluence", 1, 1);
  Set<ParamObjectInt>(gems, "Heal per gemstone", 10);
  Set<ParamObjectInt>(gems, "Gemstones left", 1);
  Set<ParamObjectFloat>(gems, "Gemstones multiplier", 1.0f);
  struct Case {
    int32_t gems;
    float multiplier;
    int16_t hp;
    std::vector<int32_t> heals;
    int32_t gemsAfter;
  };
  // Gemstones times the multiplier, rounded down, less the 1 kept, gives the number exchanged at
  // 10 HP each. At 0.5, 7 becomes 3, so 2 are exchanged for 20 HP and 5 remain. At 1.0, 6 are
  // exchanged for 60, but the heal stops at the missing HP, 30 or 5 here. At full health the
  // gemstones still go, without a heal.
  const Case cases[] = {{7, 1.0f, 20, {30}, 1}, {7, 1.0f, 45, {5}, 1}, {1, 1.0f, 20, {}, 1},
                        {7, 0.5f, 20, {20}, 5}, {3, 1.0f, 50, {}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gems << " x" << c.multiplier << " at " << c.hp);
    Set<ParamObjectFloat>(gems, "Gemstones multiplier", c.multiplier);
    // Each case builds a hero of its own, because the gemstones are held in the run state and the
    // HP in the battle component; the influence reaches both through the hero whose id it is
    // given.
    StrongRef<DskCharacterInstanceSingle> runState(new DskCharacterInstanceSingle("gem_hero"));
    runState->SetCharParam(CP_GEMSTONES, c.gems);
    StrongRef<DskCharacterObj> gemHero = arena->CreateCharacterObj(runState.Get());
    StrongRef<DskCharacterDungeonComponent> piles(new DskCharacterDungeonComponent("piles"));
    piles->hitPoints = c.hp;
    piles->maxHitPoints = 50;
    gemHero->SetBattleComponent(piles.Get());
    StrongRef<DskRemoveGemstonesInfluence> lancet = Make<DskRemoveGemstonesInfluence>("lancet", gemHero->id);
    EXPECT_EQ(lancet->GetCounter(), 1);
    RunPhase(lancet.Get(), Phase::PHASE_TURN_START);
    // The counter drops from 1 to 0 at this turn start, also in the cases that exchange nothing,
    // so the exchange is spent after one turn.
    EXPECT_EQ(lancet->GetCounter(), 0);
    EXPECT_EQ(Queued<DskCharacterHPController>(gemHero.Get()), c.heals);
    EXPECT_EQ(runState->GetCharParam(CP_GEMSTONES), c.gemsAfter);
    arena->RemoveObject(gemHero.Get());
  }
}

TEST_F(ReactionTest, TheLancetBehaviourCarriesItsGemstoneValue) {
  // The class is found by its name and the value is set below from text through its property name,
  // so renaming either one breaks the lookup here. Without any text the value is 1.
  const Vyr::Class* cls = Vyr::Class::FindClass("DskThumbLancetBehaviour");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsBuildableFromStreams());
  StrongRef<DskThumbLancetBehaviour> lancet(new DskThumbLancetBehaviour("lancet"));
  EXPECT_EQ(lancet->hpForGemstone, 1);
  Vyr::ValueProperty* property = lancet->GetClass()->FindValueProperty("HP for a gemstone");
  ASSERT_NE(property, nullptr);
  EXPECT_TRUE(property->SetText(lancet.Get(), "7"));
  EXPECT_EQ(lancet->hpForGemstone, 7);
}

}  // namespace
}  // namespace InfluenceTest
