// Damage caps, damage modifiers and kill rewards: a monster's per-turn cap on card damage, the best
// pal's bonus, the iron pan, the lift's stamina, the heal per kill and the loot crate, driven through
// the damage hooks, the monster's own damage path, the card-played event and the turn phases.
#include <gtest/gtest.h>

#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/content/card_params.h"
#include "game/rules/influences/best_pal_influence.h"
#include "game/rules/influences/cap_damage_from_cards_single_turn_influence.h"
#include "game/rules/influences/heal_on_monster_kill_influence.h"
#include "game/rules/influences/iron_pan_influence.h"
#include "game/rules/influences/lift_influence.h"
#include "game/rules/influences/loot_crate_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Sets up small battles in which a hero or a monster carries one rule, then checks what the rule
// does to damage numbers and rewards. A rule is reached in two ways: the damage hooks are asked
// for a changed amount without a hit landing, and Hit sends real damage through the monster, so
// that counters move and rewards are queued. Rewards are read from the controllers queued on the
// figures. Influences that are used up or marked for removal leave on the next Frame, so a frame
// has to run before the next case.
class DamageRewardTest : public TurnRuleFixture {
 protected:
  void SetUp() override {
    TurnRuleFixture::SetUp();
    arena->SetServer(true);
  }

  // The monster takes a hit the way a hit controller deals it; the card flag marks a card's hit.
  static int Hit(DskMonsterObj* monster, EmwDungObj* source, uint16_t damage, bool fromCard, DskDungeon* arena) {
    const uint16_t flags = fromCard ? DskDamageCardBlock::kFromCard : 0;
    return monster->TakeDamage(source, DskMonsterObj::Hit{damage, flags}, arena, nullptr, "");
  }
  // Asks for the capped amount without dealing it. The 0 and false mean nothing extra to subtract;
  // the cap test passes 5 and true itself.
  int32_t Clamp(DskMonsterObj* monster, int32_t damage) {
    return DskInfluenceHooks::ClampFinalCardDamage(influences, Context(), monster, damage, 0, false);
  }
};

// One influence lives through the whole test, so the order of the steps matters: its counter goes
// 10, 4, 0, 10, 15, 0, 15, 10 and at last 60.
TEST_F(DamageRewardTest, CapLimitsCardDamagePerHeroesTurnAndTaggedCardsRaiseIt) {
  DskInfluenceClass* cap = AddClass("stone_skin", "DskCapDamageFromCardsSingleTurnInfluence", 1, 10);
  Set<ParamObjectString>(cap, "Card tag for cap increase", "meat");
  StrongRef<DskMonsterObj> boss = AddMonster(0.0f, 200.0f);
  StrongRef<DskMonsterObj> other = AddMonster(0.0f, -200.0f);
  auto* influence = Push<DskCapDamageFromCardsSingleTurnInfluence>("stone_skin", true, boss->id);
  EXPECT_EQ(influence->GetBaseCap(), 10);

  // The cap counts the monster's block and the hits already queued on it; other targets are free.
  boss->block = 4;
  DskInfluenceSupport::PushMonsterHit(boss.Get(), figure.Get(), 3);
  struct Clamped {
    DskMonsterObj* target;
    int32_t damage, dealt;
  };
  // The room left is cap 10 + block 4 - queued 3 = 11, so 9 passes, 15 is cut to 11 and 0 stays 0;
  // the other monster takes its 40 whole.
  const Clamped clamps[] = {{boss.Get(), 9, 9}, {boss.Get(), 15, 11}, {boss.Get(), 0, 0}, {other.Get(), 40, 40}};
  for (const Clamped& c : clamps) EXPECT_EQ(Clamp(c.target, c.damage), c.dealt) << c.damage;
  // The extra 5 with the flag set comes off the room too: 11 - 5 = 6.
  EXPECT_EQ(DskInfluenceHooks::ClampFinalCardDamage(influences, Context(), boss.Get(), 15, 5, true), 6);
  EXPECT_EQ(DskInfluenceHooks::ClampFinalCardDamage(influences, Context(), figure.Get(), 15, 5, true), 15);
  // Block and queue must be gone before real hits land: the counter follows HP lost, and a block
  // of 4 would absorb part of the 6 damage below.
  boss->queuedControllers.clear();
  boss->block = 0;

  // Only HP taken by card hits lowers the counter, never below 0.
  struct Taken {
    uint16_t damage;
    bool fromCard;
    DskMonsterObj* target;
    int32_t counter;
  };
  // The counter runs 10 - 6 = 4, holds through a hit that is not from a card and a hit on another
  // monster, then stops at 0 although 9 is more than the 4 left.
  const Taken hits[] = {{6, true, boss.Get(), 4}, {3, false, boss.Get(), 4}, {2, true, other.Get(), 4},
                        {9, true, boss.Get(), 0}};
  for (const Taken& t : hits) {
    Hit(t.target, figure.Get(), t.damage, t.fromCard, arena.Get());
    EXPECT_EQ(influence->GetCounter(), t.counter) << t.damage;
  }
  EXPECT_EQ(Clamp(boss.Get(), 5), 0);

  // The heroes' turn start restores the base cap; a "meat" card raises the limit of this turn and
  // of the later ones by its "P4: Magic #1" value.
  RunPhase(influence, Phase::PHASE_TURN_START);
  EXPECT_EQ(influence->GetCounter(), 10);
  DskCardParams params;
  // Two unlike values show which one was read: 5 is expected while the channel parameter is there,
  // 50 once it has been removed.
  params.values[4] = 5;
  params.values[5] = 50;
  DskCardClass* meat = AddCard("ham", 1, "meat,food");
  DskCardClass* plain = AddCard("bread", 1, "food");
  // Both cards go through the same event. Counting both would give 20; the expected 15 shows that
  // "bread", tagged "food" alone, adds nothing, while "meat" is found within a list of tags.
  for (DskCardClass* card : {meat, plain}) {
    DskCardContext played = Context(card);
    played.params = &params;
    DskEventCardPlayed event(nullptr, played);
    influences->ProcessEvent(&event);
  }
  EXPECT_EQ(influence->GetCounter(), 15);
  EXPECT_EQ(influence->GetBaseCap(), 15);
  // Using up the raised 15 and starting another turn shows that the raise went into the base cap:
  // the counter returns to 15, not 10.
  Hit(boss.Get(), figure.Get(), 15, true, arena.Get());
  EXPECT_EQ(influence->GetCounter(), 0);
  RunPhase(influence, Phase::PHASE_TURN_START);
  EXPECT_EQ(influence->GetCounter(), 15);

  // The other peers take the base cap with the state.
  Hit(boss.Get(), figure.Get(), 5, true, arena.Get());
  // 15 - 5 leaves counter and base cap with different values, so swapping or dropping one of them
  // in the record would show.
  EXPECT_EQ(influence->GetCounter(), 10);
  Vyr::VectorFile state;
  ASSERT_TRUE(influence->EncodeState(&state));
  StrongRef<DskCapDamageFromCardsSingleTurnInfluence> copy =
      Make<DskCapDamageFromCardsSingleTurnInfluence>("stone_skin", boss->id);
  state.Seek(0, SEEK_SET);
  ASSERT_TRUE(copy->DecodeState(&state));
  EXPECT_EQ(copy->GetCounter(), 10);
  EXPECT_EQ(copy->GetBaseCap(), 15);
  Vyr::VectorFile shortState;
  // A record cut by two bytes has to be refused, which the caller learns from the result of
  // DecodeState.
  shortState.Bytes().assign(state.Bytes().begin(), state.Bytes().end() - 2);
  EXPECT_FALSE(copy->DecodeState(&shortState));

  // Without the channel parameter the cap reads "P5: Magic #2", with a log line.
  cap->RemoveObject(cap->FindParam<ParamObjectCardChannel>("Increase amount channel"), DskInfluenceClass::PARAMS);
  // The fixture's log may already hold such lines, so the check compares the counts before and
  // after.
  const size_t missingBefore = log->Count("stone_skin -> Param not found");
  DskCardContext played = Context(meat);
  played.params = &params;
  DskEventCardPlayed event(nullptr, played);
  influences->ProcessEvent(&event);
  // 10 + 50 = 60: the play still raises the limit, now from values[5].
  EXPECT_EQ(influence->GetCounter(), 60);
  EXPECT_EQ(log->Count("stone_skin -> Param not found"), missingBefore + 1);
}

TEST_F(DamageRewardTest, BestPalAndIronPanChangeDamageOnlyForTheirHero) {
  DskInfluenceClass* pal = AddClass("best_pal", "DskBestPalInfluence", 1, 2);
  Set<ParamObjectInt>(pal, "Extra damage", 2);
  auto* bestPal = Push<DskBestPalInfluence>("best_pal");
  StrongRef<DskMonsterObj> monster = AddMonster(0.0f, 200.0f);
  struct Forecast {
    int32_t parts[4];
    int32_t dealt;
  };
  // Only the monsters' attacks count; extra damage from influences does not.
  const Forecast forecasts[] = {{{0, 0, 0, 0}, 7}, {{3, 0, 0, 0}, 5}, {{0, 1, 0, 0}, 5}, {{0, 0, 4, 4}, 7}};
  for (const Forecast& f : forecasts) {
    std::copy(std::begin(f.parts), std::end(f.parts), figure->predicted);
    EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, Context(), monster.Get(), 5, 0, false, {}), f.dealt);
  }
  // With no attack forecast the bonus would apply, so the plain 5 in the next two checks comes
  // from the target being a hero and from the ally being the one who plays.
  std::fill(std::begin(figure->predicted), std::end(figure->predicted), 0);
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, Context(), figure.Get(), 5, 0, false, {}), 5);
  Ally ally = AddAlly("ally");
  DskCardContext allyPlay = Context();
  allyPlay.character = ally.figure.Get();
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, allyPlay, monster.Get(), 5, 0, false, {}), 5);
  // A counter of 0 ends the influence, and the frame that follows takes it out of the hero's
  // group.
  bestPal->SetCounter(0);
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("best_pal"), nullptr);

  // Iron pan: attacks of its type on its hero deal "Damage addition" + floor(damage x multiplier).
  DskInfluenceClass* pan = AddClass("iron_pan", "DskIronPanInfluence", 1, 1);
  Set<ParamObjectFloat>(pan, "Damage multiplier", 0.5f);
  Set<ParamObjectInt>(pan, "Damage addition", 1);
  Set<ParamObjectMonsterAttackType>(pan, "Attack type", uint8_t{DskMonsterAttackAction::MELEE});
  Push<DskIronPanInfluence>("iron_pan");
  StrongRef<DskMonsterAttackAction> attack(new DskMonsterAttackAction("bite"));
  monster->SetIntent(attack.Get());
  struct Attack {
    int32_t type;
    DskCharacterObj* target;
    int32_t strength;
    uint16_t dealt;
  };
  // 7 x 0.5 = 3.5 is floored to 3, plus 1 gives 4. Strength 0 still deals the addition of 1. A
  // missile, or a bite at the ally, keeps its 7.
  const Attack attacks[] = {{DskMonsterAttackAction::MELEE, figure.Get(), 7, 4},
                            {DskMonsterAttackAction::MELEE, figure.Get(), 0, 1},
                            {DskMonsterAttackAction::MISSILE, figure.Get(), 7, 7},
                            {DskMonsterAttackAction::MELEE, ally.figure.Get(), 7, 7}};
  for (const Attack& a : attacks) {
    attack->type = a.type;
    monster->strength = a.strength;
    EXPECT_EQ(attack->GetOutputDamage(arena.Get(), monster.Get(), a.target), a.dealt) << a.type << " " << a.strength;
  }
  // Type melee and strength 7 are left from the last row and the target is the pan's hero, yet the
  // damage stays 7: without an intent on the monster the pan does not act.
  monster->SetIntent(nullptr);
  EXPECT_EQ(attack->GetOutputDamage(arena.Get(), monster.Get(), figure.Get()), 7);
}

// Damage adds to the counter; each full threshold in the sum becomes "Influence gain" of the named
// influence, and the remainder stays as the counter.
TEST_F(DamageRewardTest, LiftTurnsItsHerosDamageIntoStamina) {
  DskInfluenceClass* lift = AddClass("lift", "DskLiftInfluence", 1, 5);
  Set<ParamObjectString>(lift, "Influence name", "grit");
  Set<ParamObjectInt>(lift, "Influence gain", 1);
  AddClass("grit", "DskCountingInfluence", 1, 0);
  Ally ally = AddAlly("ally");
  struct Case {
    int32_t threshold, gain, counter;
    EmwDungObj* source;
    uint16_t damage;
    int32_t counterAfter, grit;
  };
  // In the first row 5 + 12 = 17 holds 8 twice, so 2 grit and 1 left over; a gain of 3 makes it 6
  // grit. 7 stays below the threshold and waits in the counter, the ally's hit changes nothing,
  // and a threshold of 1 turns 4 damage into 4 grit with 0 left.
  const Case cases[] = {
      {8, 1, 5, figure.Get(), 12, 1, 2},  {8, 3, 5, figure.Get(), 12, 1, 6},  {8, 1, 0, figure.Get(), 7, 7, 0},
      {8, 1, 5, ally.figure.Get(), 12, 5, 0}, {1, 1, 0, figure.Get(), 4, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " + " << c.damage << " / " << c.threshold);
    Set<ParamObjectInt>(lift, "Damage treshold", c.threshold);
    Set<ParamObjectInt>(lift, "Influence gain", c.gain);
    auto* influence = Push<DskLiftInfluence>("lift");
    influence->SetCounter(c.counter);
    StrongRef<DskMonsterObj> monster = AddMonster(0.0f, 200.0f);
    Hit(monster.Get(), c.source, c.damage, true, arena.Get());
    EXPECT_EQ(influence->GetCounter(), c.counterAfter);
    EXPECT_EQ(influences->CountInfluence("grit", figure->id, DskInfluenceController::COUNT_SUM_COUNTERS), c.grit);
    // Grit exists just in the cases that granted some. It must go before the next case, since the
    // count sums counters and would carry over.
    if (DskInfluenceInstanceBase* grit = influences->FindCharacterInfluence("grit", figure->id)) grit->MarkForRemoval();
    influence->MarkForRemoval();
    // The frame drops what was marked; a lift left from this case would answer the next hit as
    // well.
    Frame(0.01f);
  }

  // A threshold below 1 grants nothing and keeps the damage, with one log line for the influence.
  Set<ParamObjectInt>(lift, "Damage treshold", 0);
  auto* broken = Push<DskLiftInfluence>("lift");
  broken->SetCounter(5);
  VyrTest::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    StrongRef<DskMonsterObj> monster = AddMonster(0.0f, 200.0f);
    Hit(monster.Get(), figure.Get(), 12, true, arena.Get());
  }
  // 5 + 12 + 12 = 29: the damage adds up although nothing can be divided by the threshold.
  EXPECT_EQ(broken->GetCounter(), 29);
  EXPECT_EQ(influences->CountInfluence("grit", figure->id, DskInfluenceController::COUNT_SUM_COUNTERS), 0);
  EXPECT_EQ(log.Count("Damage treshold"), 1u);

  // A missing stamina class is logged; the remainder is kept all the same.
  Set<ParamObjectInt>(lift, "Damage treshold", 8);
  Set<ParamObjectString>(lift, "Influence name", "no_such_grit");
  StrongRef<DskMonsterObj> monster = AddMonster(0.0f, 200.0f);
  Hit(monster.Get(), figure.Get(), 12, true, arena.Get());
  // The 29 kept from before counts again: 29 + 12 = 41 = 5 x 8 + 1, so 1 is left even though the
  // stamina could not be granted.
  EXPECT_EQ(broken->GetCounter(), 1);
  EXPECT_TRUE(log.Contains("Cannot find influence: no_such_grit"));
}

// The four kills share one heal and one crate, so their order matters: the second kill uses up the
// crate, while the heal stays to the end.
TEST_F(DamageRewardTest, KillRewardsHealOrLootOnlyForTheirHerosKills) {
  AddClass("heal_on_kill", "DskHealOnMonsterKillInfluence", 1, 3);
  DskInfluenceClass* crate = AddClass("loot_crate", "DskLootCrateInfluence", 0, 1);
  Set<ParamObjectInt>(crate, "Draw amount", 1);
  Set<ParamObjectInt>(crate, "Mana amount", 1);
  Ally ally = AddAlly("ally");
  DskCardClass* card = AddCard("slash", 0, "");
  // Two cards wait in the draw pile, so a hand that grows by exactly one shows "Draw amount" and
  // not a pile that ran out.
  AddCardTo(card, PILE_DRAW, 1);
  AddCardTo(card, PILE_DRAW, 2);
  auto* heal = Push<DskHealOnMonsterKillInfluence>("heal_on_kill");
  Push<DskLootCrateInfluence>("loot_crate");

  struct Kill {
    const char* what;
    bool summoned;
    bool byAlly;
    int othersAlive;
    std::vector<int32_t> heals;
  };
  const Kill kills[] = {
      {"by another hero", false, true, 1, {}},
      {"a summoned monster", true, false, 1, {}},
      {"while another lives", false, false, 1, {3}},
      {"the last monster", false, false, 0, {}},
  };
  bool looted = false;
  for (const Kill& k : kills) {
    SCOPED_TRACE(k.what);
    std::vector<StrongRef<DskMonsterObj>> others;
    for (int i = 0; i < k.othersAlive; ++i) others.push_back(AddMonster(0.0f, -200.0f));
    StrongRef<DskMonsterObj> victim = AddMonster(0.0f, 200.0f);
    victim->hitPoints = 5;
    // A summonerId other than 0 marks the monster as summoned; 999 is the fallback for a case
    // without other monsters.
    if (k.summoned) victim->summonerId = others.empty() ? 999 : others[0]->id;
    DskCharacterObj* killer = k.byAlly ? ally.figure.Get() : figure.Get();
    const size_t handBefore = hero->piles->Pile(PILE_HAND).size();
    EXPECT_EQ(Hit(victim.Get(), killer, 9, true, arena.Get()), 2);
    // The heal is the influence's counter of 3. The last kill queues none, since no other monster
    // is left alive.
    EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), k.heals);
    EXPECT_TRUE(Queued<DskCharacterHPController>(ally.figure.Get()).empty());

    // The crate pays the first kill of its hero, summoned monsters and last kills included.
    const bool pays = !k.byAlly && !looted;
    EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), pays ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    EXPECT_EQ(hero->piles->Pile(PILE_HAND).size(), handBefore + (pays ? 1 : 0));
    looted = looted || pays;
    figure->queuedControllers.clear();
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass("loot_crate") == nullptr, looted);
    // With 0 HP these monsters stop counting as alive; otherwise the one from the third case would
    // still be there when "the last monster" dies, and the heal would be paid.
    for (auto& other : others) other->hitPoints = 0;
  }
  EXPECT_EQ(heal->GetCounter(), 3);

  // A card about to kill highlights the heal, unless the target was summoned.
  StrongRef<DskMonsterObj> target = AddMonster(0.0f, 200.0f);
  target->summonerId = 999;
  // The hook announces a kill to come, so no damage is dealt and the active flag is what changes.
  // The summoned target goes first because the flag has to be seen unset before the second call
  // sets it.
  DskInfluenceHooks::OnCardKillsMonster(influences, figure.Get(), target.Get(), Context());
  EXPECT_FALSE(heal->GetActive());
  target->summonerId = 0;
  DskInfluenceHooks::OnCardKillsMonster(influences, figure.Get(), target.Get(), Context());
  EXPECT_TRUE(heal->GetActive());
}

}  // namespace
}  // namespace InfluenceTest
