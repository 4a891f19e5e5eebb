// Hits on a hero: block-left reactions, the HP lost turned into block, large hits reflected, more
// maximum HP after a battle without a wound, and heals or hits answering the hero's damage.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/influences/iron_snowflake_influence.h"
#include "game/rules/influences/mask_of_stone_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/victory_influences.h"
#include "tests/game/rules/influences/kill_influences_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class HeroDamageTest : public KillFixture {
 protected:
  void SetUp() override {
    KillFixture::SetUp();
    // What the reactions hand out; recorded, not run.
    AddClass("stamina", "HookInfluence", 1, 0);
  }
  // A hit controller from the source starting on the hero, as the battle announces it.
  void HitBegins(DskCharacterObj* hero, EmwDungObj* source, int16_t amount) {
    StrongRef<DskCharacterHitController> hit(new DskCharacterHitController());
    hit->hit.amount = amount;
    auto* figure = Vyr::Cast<DskMultiplayerObj>(source);
    hit->sourceObjectId = figure ? figure->id : 0;
    DskEventObjControllerStarted started(DskDungeonObjController::kHeroSide, hero, hit.Get(), arena.Get());
    influences->ProcessEvent(&started);
  }
  void Drop(DskInfluenceInstanceBase* influence) {
    influence->MarkForRemoval();
    Frame(0.01f);
  }
  void SetValues(DskCharacterDungeonComponent* piles, int16_t hp, int16_t maxHP, int16_t block) {
    piles->hitPoints = hp;
    piles->maxHitPoints = maxHP;
    piles->block = block;
    piles->damageTaken = 0;
    piles->healed = 0;
  }
};

TEST_F(HeroDamageTest, BlockLeftReactionsAnswerHitsThatBlockPartlyTook) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);

  // Block-left reactions: they fire only when block took part of the hit and some is left.
  DskInfluenceClass* third = AddClass("third_law", "DskThirdLawInfluence", 1, 1);
  // Without "Influence count" the fallback of 2 stamina applies.
  third->RemoveObject(third->FindParam<ParamObjectInt>("Influence count"), DskInfluenceClass::PARAMS);
  AddClass("snap_back", "DskSnapBackInfluence", 1, 3);
  DskInfluenceClass* counter = AddClass("counter_strike", "DskCounterStrikeInfluence", 1, 5);
  Set<ParamObjectInt>(counter, "Damage returned per stack", 3);
  AddClass("padded", "DskPaddedShieldInfluence", 1, 4);
  struct BlockCase {
    const char* cls;
    int16_t block, amount;
    bool piercing, fromMonster;
    std::vector<int32_t> hitsBack;
    int32_t stamina;
  };
  const BlockCase cases[] = {
      {"third_law", 5, 5, false, true, {}, -1},   {"third_law", 6, 5, false, true, {5}, 2},
      {"third_law", 6, 9, false, true, {}, -1},   {"third_law", 6, 3, true, true, {}, -1},
      {"third_law", 2, 1, false, false, {}, -1},  {"snap_back", 4, 2, false, true, {3}, -1},
      {"counter_strike", 9, 2, false, true, {3}, -1}, {"padded", 4, 2, false, false, {}, 4},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " block " << c.block << " hit " << c.amount << (c.piercing ? " piercing" : ""));
    auto* reaction = Push(c.cls);
    SetValues(hero->piles.Get(), 40, 50, c.block);
    Hit(figure.Get(), c.fromMonster ? static_cast<EmwDungObj*>(brute.Get()) : nullptr, c.amount, c.piercing);
    EXPECT_EQ(HitsOn(brute.Get()), c.hitsBack);
    EXPECT_EQ(CounterOf("stamina"), c.stamina);
    brute->queuedControllers.clear();
    if (DskInfluenceInstanceBase* stamina = influences->FindCharacterInfluence("stamina", figure->id)) Drop(stamina);
    Drop(reaction);
  }
  // A blow back past what a hit carries is held there instead of wrapping.
  for (const auto& [perStack, back] : {std::pair<int32_t, int32_t>{70000, 32767}, {-5, 0}}) {
    Set<ParamObjectInt>(counter, "Damage returned per stack", perStack);
    auto* reaction = Push("counter_strike");
    SetValues(hero->piles.Get(), 40, 50, 9);
    Hit(figure.Get(), brute.Get(), 2, false);
    EXPECT_EQ(HitsOn(brute.Get()), std::vector<int32_t>{back}) << perStack;
    brute->queuedControllers.clear();
    Drop(reaction);
  }
}

TEST_F(HeroDamageTest, IronSnowflakeTurnsTheHPLostIntoBlockAtTheNextTurnStart) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);

  // Iron snowflake: losses of 3 and 4 show 7, and the next turn start grants 14 block.
  DskInfluenceClass* flake = AddClass("snowflake", "DskIronSnowflakeInfluence", 1, 0);
  Set<ParamObjectInt>(flake, "Block multiplier", 2);
  auto* snowflake = Push<DskIronSnowflakeInfluence>("snowflake");
  SetValues(hero->piles.Get(), 40, 50, 2);
  Hit(figure.Get(), brute.Get(), 5);
  Hit(figure.Get(), nullptr, 4);
  EXPECT_EQ(snowflake->GetCounter(), 7);
  figure->queuedControllers.clear();
  RunPhase(snowflake, Phase::PHASE_TURN_START);
  EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), std::vector<int32_t>{14});
  EXPECT_EQ(snowflake->GetCounter(), 0);
  // A peer replays the grant from the record.
  Vyr::VectorFile record;
  snowflake->EncodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  figure->queuedControllers.clear();
  StrongRef<DskIronSnowflakeInfluence> remote = Make<DskIronSnowflakeInfluence>("snowflake");
  remote->DecodeExecution(&record, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), std::vector<int32_t>{14});
  figure->queuedControllers.clear();
  Drop(snowflake);
}

TEST_F(HeroDamageTest, TsantsaReflectsMonsterHitsLargerThanItsCounter) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);
  Ally ally = AddAlly("ally");

  // Tsantsa with counter 4 and multiplier 0.5: 4 is not answered, 5 is answered with 2.
  DskInfluenceClass* head = AddClass("tsantsa", "DskTsantsaInfluence", 1, 4);
  Set<ParamObjectFloat>(head, "Damage multiplier", 0.5f);
  auto* tsantsa = Push("tsantsa");
  struct ReflectCase {
    int32_t counter;
    int16_t amount;
    bool onAlly, fromMonster;
    std::vector<int32_t> reflected;
  };
  const ReflectCase reflects[] = {{4, 4, false, true, {}},  {4, 5, false, true, {2}}, {0, 1, false, true, {}},
                                  {4, 9, true, true, {}},   {4, 9, false, false, {}}};
  for (const ReflectCase& r : reflects) {
    tsantsa->SetCounter(r.counter);
    HitBegins(r.onAlly ? ally.figure.Get() : figure.Get(), r.fromMonster ? static_cast<EmwDungObj*>(brute.Get()) : ally.figure.Get(),
              r.amount);
    EXPECT_EQ(HitsOn(brute.Get()), r.reflected) << r.counter << " vs " << r.amount;
    brute->queuedControllers.clear();
  }
  Drop(tsantsa);
}

TEST_F(HeroDamageTest, ThreeSeashellsHealTheOthersByTheHPItsHeroLoses) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);
  Ally ally = AddAlly("ally");

  // Three seashells: the HP its hero loses heals the others, never above their maximum.
  DskInfluenceClass* shells = AddClass("seashells", "DskThreeSeashellsInfluence", 1, 1);
  auto* seashells = Push("seashells");
  struct ShellCase {
    float multiplier;
    int16_t loss, allyHP;
    std::vector<int32_t> allyHeals;
  };
  const ShellCase shellCases[] = {{0.5f, 3, 30, {1}}, {0.5f, 1, 30, {}}, {2.0f, 5, 45, {5}}, {1.0f, 4, 50, {}}};
  for (const ShellCase& s : shellCases) {
    Set<ParamObjectFloat>(shells, "Heal multiplier", s.multiplier);
    SetValues(hero->piles.Get(), 40, 50, 0);
    ally.hero->piles->hitPoints = s.allyHP;
    Hit(figure.Get(), brute.Get(), s.loss);
    EXPECT_EQ(Queued<DskCharacterHPController>(ally.figure.Get()), s.allyHeals) << s.multiplier << " x " << s.loss;
    EXPECT_TRUE(Queued<DskCharacterHPController>(figure.Get()).empty());
    ally.figure->queuedControllers.clear();
  }
  Drop(seashells);
}

TEST_F(HeroDamageTest, FeedbackLoopHitsBackTheLivingMonsterThatWoundedTheHero) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);
  Ally ally = AddAlly("ally");

  // Feedback loop: a monster that wounds the hero is hit back for twice the loss, unless it is dead.
  DskInfluenceClass* loop = AddClass("feedback", "DskFeedbackLoopInfluence", 1, 1);
  Set<ParamObjectInt>(loop, "Damage multiplier", 2);
  auto* feedback = Push("feedback");
  SetValues(hero->piles.Get(), 40, 50, 0);
  Hit(figure.Get(), brute.Get(), 3);
  Hit(figure.Get(), ally.figure.Get(), 3);
  EXPECT_EQ(HitsOn(brute.Get()), std::vector<int32_t>{6});
  brute->queuedControllers.clear();
  brute->hitPoints = 0;
  Hit(figure.Get(), brute.Get(), 3);
  EXPECT_TRUE(HitsOn(brute.Get()).empty());
  Drop(feedback);
}

// Below its HP threshold (HP under the floor of maximum x share) a hero on the edge draws and gets
// more at the turn start and pays less HP for cards, never below nothing; the other rule raises an
// influence of the hero by multiplier x counter in the phases it is set for.
TEST_F(HeroDamageTest, BelowTheHPThresholdTheHeroDrawsMorePaysLessAndRaisesAnInfluence) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* edgeClass = AddClass("edge", "DskBalancingOnEdgeInfluence", 1, 2);
  Set<ParamObjectFloat>(edgeClass, "HP percentage threshold", 0.5f);
  Set<ParamObjectInt>(edgeClass, "Additional card draw", 2);
  Set<ParamObjectInt>(edgeClass, "Additional mana", 1);
  Push("edge");
  DskInfluenceClass* rally = AddClass("rally", "DskChangeInfluenceCounterOnHpThresholdInfluence", 1, 2);
  Set<ParamObjectFloat>(rally, "HP percentage threshold", 0.5f);
  Set<ParamObjectInt>(rally, "Influence change multiplier", 3);
  Set<ParamObjectString>(rally, "Influence name", std::string("target"));
  Set<ParamObjectBool>(rally, "On turn begin", true);
  Set<ParamObjectBool>(rally, "On player turn end", false);
  AddClass("target", "DskDummyInfluence", 1, 1);
  Push("target");
  auto* raiser = Push("rally");
  struct Case {
    int16_t hp, maxHP;
    DskCharacterObj* asking;
    int32_t draw, mana;
    int16_t hpCost1, hpCost3;
    int32_t raised;  // at the turn start; the heroes' turn end raises nothing
  } cases[] = {
      {24, 50, figure.Get(), 7, 4, 0, 1, 6},           // 24 < 25
      {25, 50, figure.Get(), 5, 3, 1, 3, 0},           // at the threshold
      {24, 49, figure.Get(), 5, 3, 1, 3, 0},           // floor(24.5) = 24
      {10, 50, ally.figure.Get(), 5, 3, 1, 3, 6},      // another hero asks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHP << (c.asking == figure.Get() ? "" : " ally"));
    SetValues(hero->piles.Get(), c.hp, c.maxHP, 0);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, c.asking, 5), c.draw);
    EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), c.asking, 3), c.mana);
    DskCardContext context = Context();
    context.character = c.asking;
    EXPECT_EQ(DskInfluenceHooks::ModifyHPLossCost(HeroGroup(), context, 1), c.hpCost1);
    EXPECT_EQ(DskInfluenceHooks::ModifyHPLossCost(HeroGroup(), context, 3), c.hpCost3);
    const int32_t before = CounterOf("target");
    RunPhase(raiser, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(CounterOf("target"), before);
    RunPhase(raiser, Phase::PHASE_TURN_START);
    EXPECT_EQ(CounterOf("target") - before, c.raised);
  }
}

TEST_F(HeroDamageTest, MaskOfStoneRewardsOnlyABattleWithoutAWound) {
  StrongRef<DskMonsterObj> brute = AddMonster(200, 0);
  DskInfluenceClass* mask = AddClass("mask", "DskMaskOfStoneInfluence", 1, 2);
  Set<ParamObjectInt>(mask, "Max HP change", 5);
  struct Case {
    int16_t hp, maxHP, block, hit;
    int16_t hpAfter, maxAfter, healed;
    bool kept;
  };
  const Case cases[] = {{30, 40, 0, 0, 40, 50, 10, true},  {30, 40, 5, 4, 40, 50, 10, true},
                        {30, 40, 0, 1, 29, 40, 0, false}, {32767 - 3, 32767 - 3, 0, 0, 32767, 32767, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHP << " hit " << c.hit);
    auto* stone = Push<DskMaskOfStoneInfluence>("mask");
    SetValues(hero->piles.Get(), c.hp, c.maxHP, c.block);
    if (c.hit) Hit(figure.Get(), brute.Get(), c.hit);
    Frame(0.01f);
    EXPECT_EQ(Listed(stone), c.kept);
    DskInfluenceHooks::OnVictory(influences, arena.Get());
    EXPECT_EQ(hero->piles->hitPoints, c.hpAfter);
    EXPECT_EQ(hero->piles->maxHitPoints, c.maxAfter);
    EXPECT_EQ(hero->piles->healed, c.healed);
    if (c.kept) Drop(stone);
  }
  // Its state carries the wound to the peers.
  StrongRef<DskMaskOfStoneInfluence> wounded = Make<DskMaskOfStoneInfluence>("mask");
  wounded->OnCharacterDamaged(arena.Get(), figure.Get(), brute.Get(), 2, 0);
  Vyr::VectorFile record;
  ASSERT_TRUE(wounded->EncodeState(&record));
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  StrongRef<DskMaskOfStoneInfluence> copy = Make<DskMaskOfStoneInfluence>("mask");
  ASSERT_TRUE(copy->DecodeState(&record));
  EXPECT_TRUE(copy->HasLostHP());
  // Without its hero it says so and changes nothing.
  StrongRef<DskMaskOfStoneInfluence> orphan = Make<DskMaskOfStoneInfluence>("mask", 77);
  VyrTest::LogCapture log;
  orphan->Execute(arena.Get());
  EXPECT_TRUE(log.Contains("DskMaskOfStoneInfluence::Execute -> missing linked character"));
}

}  // namespace
}  // namespace InfluenceTest
