// Kill triggers and victory rewards: cards fetched, added or discarded on kills, block for kills,
// kills counted into healing, and the heals a won battle gives.
#include <gtest/gtest.h>

#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/heal_for_kill_count_after_battle_influence.h"
#include "game/rules/influences/thriftness_influence.h"
#include "game/rules/influences/victory_influences.h"
#include "tests/game/rules/influences/kill_influences_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Gives each test one card class tagged "fire" and one without a tag, so that a fetch by tag can
// be told from any other card movement.
class KillTriggerTest : public KillFixture {
 protected:
  void SetUp() override {
    KillFixture::SetUp();
    ember = AddCard("ember", DskCardClass::TYPE_ATTACK, "fire");
    plain = AddCard("plain", DskCardClass::TYPE_SKILL, "");
  }
  // Marking alone does not take the influence out of its group; the frame that follows does, so
  // later kills in the same test no longer reach it.
  void Drop(DskInfluenceInstanceBase* influence) {
    influence->MarkForRemoval();
    Frame(0.01f);
  }
  size_t Pile(uint8_t pile) { return hero->piles->PileSize(pile); }
  // Walks the pile numbers from PILE_HAND to PILE_DISCARD, so it depends on the order of those
  // constants. The cards go to the void pile, which the tests do not count.
  void EmptyPiles() {
    for (uint8_t pile = PILE_HAND; pile <= PILE_DISCARD; ++pile)
      for (DskCardInstance* card : hero->piles->Pile(pile)) hero->piles->MoveCardFromAnyPile(card, PILE_VOID, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }

  DskCardClass* ember = nullptr;
  DskCardClass* plain = nullptr;
};

TEST_F(KillTriggerTest, KillsTriggerCardsBlockAndCountedHeals) {
  Ally ally = AddAlly("ally");
  // The five kill triggers together; the last monster's death reaches only three of them.
  DskInfluenceClass* hunt = AddClass("hunt", "DskOnMonsterKillInfluence", 1, 1);
  Set<ParamObjectString>(hunt, "Take card: tags", std::string("fire"));
  Set<ParamObjectInt>(hunt, "Take card: count", 1);
  Set<ParamObjectInt>(hunt, "Add card: count", 0);
  AddClass("revenge", "DskDemonicRevengeInfluence", 1, 1);
  DskInfluenceClass* thrift = AddClass("thrift", "DskThriftnessInfluence", 1, 1);
  Set<ParamObjectString>(thrift, "Card tag", std::string("fire"));
  DskInfluenceClass* guard = AddClass("guard", "DskBlockOnKillInfluence", 1, 2);
  Set<ParamObjectBool>(guard, "Block on self kill only", true);
  Set<ParamObjectBool>(guard, "Block self only", true);
  DskInfluenceClass* tally = AddClass("tally", "DskHealForKillCountAfterBattleInfluence", 1, 0);
  Set<ParamObjectInt>(tally, "Monster killed threshold", 10);
  Set<ParamObjectBool>(tally, "Non-summoned only", true);
  Set<ParamObjectInt>(tally, "Heal multiplier", 1);
  auto* onKill = Push("hunt");
  auto* demonic = Push("revenge", true);
  auto* thrifty = Push<DskThriftnessInfluence>("thrift");
  auto* blocker = Push("guard");
  auto* counted = Push<DskHealForKillCountAfterBattleInfluence>("tally");
  // With others left, the hand goes 2 + 2 fetched - 1 discarded = 3. For the last monster it is 2
  // + 1 = 3 with no discard, so only the discard pile tells the two cases apart.
  struct LastKillCase {
    bool othersRemain;
    size_t handAfter, discardAfter;
    std::vector<int32_t> block;
  };
  // Draw pile: two fire cards; hand: two plain cards. The hunt and the thrift each fetch one fire
  // card; the revenge discards one card of the hand.
  const LastKillCase lastKills[] = {{true, 2 + 2 - 1, 1, {2}}, {false, 2 + 1, 0, {2}}};
  for (const LastKillCase& c : lastKills) {
    SCOPED_TRACE(c.othersRemain ? "monsters remain" : "the last monster");
    EmptyPiles();
    AddCardTo(ember, PILE_DRAW, 1);
    AddCardTo(ember, PILE_DRAW, 2);
    AddCardTo(plain, PILE_HAND, 3);
    AddCardTo(plain, PILE_HAND, 4);
    RunPhase(thrifty, Phase::PHASE_TURN_START);
    StrongRef<DskMonsterObj> spare;
    if (c.othersRemain) spare = AddMonster(-300, 0);
    StrongRef<DskMonsterObj> prey = AddMonster(200, 0);
    // The tally keeps its count from one round to the next, so the check is on the difference and
    // not on a fixed number.
    const int32_t countedBefore = counted->GetCounter();
    Kill(prey.Get(), figure.Get());
    EXPECT_EQ(Pile(PILE_HAND), c.handAfter);
    EXPECT_EQ(Pile(PILE_DISCARD), c.discardAfter);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), c.block);
    EXPECT_EQ(counted->GetCounter(), countedBefore + 1);
    figure->queuedControllers.clear();
    // Setting the HP directly bypasses TakeDamage, so no kill trigger answers, and the next
    // round's prey is then the last monster.
    if (spare) spare->hitPoints = 0;
  }
  // Only the hunt stays, so the hand sizes below come from it alone.
  Drop(demonic);
  Drop(blocker);
  Drop(thrifty);
  Drop(counted);

  // Once per turn: a second kill in the turn does nothing until the next turn start.
  Set<ParamObjectBool>(hunt, "Once per turn", true);
  Set<ParamObjectString>(hunt, "Take card: tags", std::string());
  Set<ParamObjectString>(hunt, "Add card: tags", std::string("fire"));
  Set<ParamObjectInt>(hunt, "Add card: count", 1);
  Set<ParamObjectBool>(hunt, "Add card: multiply by counter", true);
  onKill->SetCounter(2);
  EmptyPiles();
  // This monster lives until the test ends, so none of the kills below is of the last monster. The
  // revenge further down needs that, as it discards nothing for a last kill.
  StrongRef<DskMonsterObj> spare = AddMonster(-300, 0);
  // Each paid kill adds count 1 times counter 2 = 2 cards. Kill 0 gives 2, kill 1 has no turn
  // start before it and adds none, and kill 2 follows a new turn start and makes 4.
  const size_t expectedHands[] = {2, 2, 4};
  for (int kill = 0; kill < 3; ++kill) {
    if (kill != 1) RunPhase(onKill, Phase::PHASE_TURN_START);
    Kill(AddMonster(200, 0).Get(), figure.Get());
    EXPECT_EQ(Pile(PILE_HAND), expectedHands[kill]) << "kill " << kill;
  }
  for (DskCardInstance* card : hero->piles->Pile(PILE_HAND)) EXPECT_EQ(card->GetCardClass(), ember);
  Drop(onKill);

  // A full hand sends fetched cards to the discard pile; an untagged thrift says why it fetches none.
  EmptyPiles();
  for (uint16_t id = 1; id <= 10; ++id) AddCardTo(plain, PILE_HAND, id);
  AddCardTo(ember, PILE_DRAW, 21);
  thrifty = Push<DskThriftnessInfluence>("thrift");
  // The counter allows three fetches, but the draw pile holds one fire card, so one card moves and
  // the rest come to nothing.
  thrifty->SetCounter(3);
  Kill(AddMonster(200, 0).Get(), figure.Get());
  EXPECT_EQ(Pile(PILE_HAND), 10u);
  EXPECT_EQ(Pile(PILE_DISCARD), 1u);
  EXPECT_EQ(Pile(PILE_DRAW), 0u);
  Set<ParamObjectString>(thrift, "Card tag", std::string());
  {
    // The capture has to exist before the kill, since the message is logged while the kill is
    // handled.
    VyrTest::LogCapture log;
    Kill(AddMonster(200, 0).Get(), figure.Get());
    EXPECT_TRUE(log.Contains("ThriftnessInfluence -> card tag is not specified"));
  }
  Drop(thrifty);

  // Demonic revenge with counter 3 and a hand of 2 discards both and stops.
  EmptyPiles();
  AddCardTo(plain, PILE_HAND, 1);
  AddCardTo(plain, PILE_HAND, 2);
  demonic = Push("revenge", true);
  demonic->SetCounter(3);
  Kill(AddMonster(200, 0).Get(), figure.Get());
  EXPECT_EQ(Pile(PILE_HAND), 0u);
  EXPECT_EQ(Pile(PILE_DISCARD), 2u);
  Drop(demonic);

  // Block on kill: to every local hero, or for anyone's kill, as set.
  struct BlockCase {
    bool selfKillOnly, selfOnly, byAlly;
    std::vector<int32_t> own, ally;
  };
  // The third row shows that "self" is the killer and not the influence's owner: the ally kills,
  // and the ally alone gets the 2 block. In the second row the same kill pays nobody, because only
  // the owner's kills count there. The last row pays both heroes for the owner's kill.
  const BlockCase blocks[] = {{true, true, false, {2}, {}}, {true, true, true, {}, {}},
                              {false, true, true, {}, {2}}, {true, false, false, {2}, {2}}};
  blocker = Push("guard");
  for (const BlockCase& b : blocks) {
    Set<ParamObjectBool>(guard, "Block on self kill only", b.selfKillOnly);
    Set<ParamObjectBool>(guard, "Block self only", b.selfOnly);
    Kill(AddMonster(200, 0).Get(), b.byAlly ? ally.figure.Get() : figure.Get());
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), b.own);
    EXPECT_EQ(Queued<DskCharacterBlockController>(ally.figure.Get()), b.ally);
    figure->queuedControllers.clear();
    ally.figure->queuedControllers.clear();
  }
  Drop(blocker);
}

TEST_F(KillTriggerTest, AWonBattleHealsByKillsAndByHealth) {
  // Kills counted over the battle heal per full threshold after the victory, never above maximum.
  DskInfluenceClass* tally = AddClass("tally", "DskHealForKillCountAfterBattleInfluence", 1, 0);
  Set<ParamObjectBool>(tally, "Non-summoned only", true);
  struct CountCase {
    int32_t kills, summonedKills, threshold, multiplier;
    int16_t hp, hpAfter;
  };
  // 25 kills at threshold 10 are 2 full thresholds, times 3 = 6 HP, so 40 becomes 46. From 48 the
  // same heal stops at 50. 9 kills reach no threshold, and a threshold of zero or below heals
  // nothing.
  const CountCase counts[] = {{25, 0, 10, 3, 40, 46}, {25, 3, 10, 3, 48, 50}, {9, 0, 10, 3, 40, 40},
                              {25, 0, 0, 3, 40, 40},  {25, 0, -4, 3, 40, 40}};
  for (const CountCase& c : counts) {
    SCOPED_TRACE(testing::Message() << c.kills << " kills, threshold " << c.threshold);
    Set<ParamObjectInt>(tally, "Monster killed threshold", c.threshold);
    Set<ParamObjectInt>(tally, "Heal multiplier", c.multiplier);
    // A new instance for each case starts counting at 0; the Drop at the end of the loop keeps two
    // tallies from healing together.
    auto* counted = Push<DskHealForKillCountAfterBattleInfluence>("tally");
    for (int32_t i = 0; i < c.kills; ++i) Kill(AddMonster(200, 0).Get(), figure.Get());
    for (int32_t i = 0; i < c.summonedKills; ++i) Kill(AddSummoned(200, 0).Get(), figure.Get());
    // Summoned kills must show here: 25 or 28 kills would both give 2 thresholds and so the same
    // heal.
    EXPECT_EQ(counted->GetCounter(), c.kills);
    // HP and the healed total are set after the kills, right before the hook, so that the checks
    // below measure the victory heal alone.
    hero->piles->hitPoints = c.hp;
    hero->piles->healed = 0;
    DskInfluenceHooks::OnVictory(influences, arena.Get());
    EXPECT_EQ(hero->piles->hitPoints, c.hpAfter);
    EXPECT_EQ(hero->piles->healed, c.hpAfter - c.hp);
    Drop(counted);
  }

  // Tiny anchor: at 30 % of 100 it heals 67 after the victory and shows lit; at 34 % nothing.
  DskInfluenceClass* anchor = AddClass("anchor", "DskTinyAnchorInfluence", 1, 1);
  Set<ParamObjectInt>(anchor, "Heal percentage", 67);
  Set<ParamObjectInt>(anchor, "Threshold percentage", 33);
  auto* tiny = Push("anchor");
  AddClass("bandaid", "DskBandaidInfluence", 1, 5);
  auto* bandaid = Push("bandaid");
  struct VictoryCase {
    int16_t hp, maxHP;
    std::vector<int32_t> anchorHeals;
    bool lit;
    int16_t hpAfterBandaid;
  };
  // The anchor's heal is only queued, while the bandaid's 5 reaches the HP at once, so 30 becomes
  // 35 and not 102. The threshold is inclusive: 33 still heals, 34 does not. 97 + 5 stops at 100,
  // and a hero at 0 HP gets nothing from either.
  const VictoryCase victories[] = {{30, 100, {67}, true, 35},  {33, 100, {67}, true, 38},
                                   {34, 100, {}, false, 39},  {97, 100, {}, false, 100},
                                   {0, 100, {}, false, 0}};
  for (const VictoryCase& v : victories) {
    SCOPED_TRACE(testing::Message() << v.hp << "/" << v.maxHP);
    hero->piles->hitPoints = v.hp;
    hero->piles->maxHitPoints = v.maxHP;
    hero->piles->healed = 0;
    // The lit state follows the HP only after a frame, so this must come between setting the HP
    // and reading GetActive.
    Frame(0.01f);
    EXPECT_EQ(tiny->GetActive(), v.lit);
    DskInfluenceHooks::OnVictory(influences, arena.Get());
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), v.anchorHeals);
    EXPECT_EQ(hero->piles->hitPoints, v.hpAfterBandaid);
    EXPECT_EQ(hero->piles->healed, v.hpAfterBandaid - v.hp);
    figure->queuedControllers.clear();
  }
  // A counter of 0 is enough to have the bandaid removed by the next frame, without
  // MarkForRemoval.
  bandaid->SetCounter(0);
  Frame(0.01f);
  EXPECT_FALSE(Listed(bandaid));
}

TEST_F(KillTriggerTest, WinningTheBattleAsksTheVictoryHooksBeforeTheGroupsEmpty) {
  AddClass("bandaid", "DskBandaidInfluence", 1, 5);
  Push("bandaid");
  hero->piles->hitPoints = 30;
  // Here the battle itself has to reach the hook. If the groups were emptied first, the bandaid
  // would be gone and the HP would stay at 30.
  battle->WinBattle();
  EXPECT_EQ(hero->piles->hitPoints, 35);
}

}  // namespace
}  // namespace InfluenceTest
