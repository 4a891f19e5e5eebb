// Influences that change what a card costs to play, what it deals or gives, and who may play it.
#include <gtest/gtest.h>

#include "game/rules/board/character_hit_controller.h"
#include "game/rules/influences/eagle_eye_influence.h"
#include "game/rules/influences/salt_lamp_bonus_influence.h"
#include "game/rules/influences/salt_lamp_influence.h"
#include "game/rules/influences/amnesia_influence.h"
#include "game/rules/influences/round_robin_influence.h"
#include "game/rules/influences/cant_block_influence.h"
#include "game/rules/influences/increase_damage_on_no_block_on_turn_end_influence.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/mana_exchange_influences.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/influences/card_side_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Adds two readings to the card fixture, so that a test can compare what an influence did to the
// hero: the hits waiting on its figure and the stacks it holds.
class CardPlayRulesTest : public CardSideFixture {
 protected:
  // The amounts and flags of the hits queued on the hero figure.
  std::vector<std::pair<int16_t, uint8_t>> QueuedHits() {
    // Controllers of other kinds in the queue are passed over by the cast. The hits keep their
    // queue order, so an expected list must name them in that order.
    std::vector<std::pair<int16_t, uint8_t>> hits;
    for (auto& controller : figure->queuedControllers)
      if (auto* hit = Vyr::Cast<DskCharacterHitController>(controller.Get()))
        hits.emplace_back(hit->hit.amount, hit->hit.flags);
    return hits;
  }
  // Sums the counters instead of counting instances, so one influence with 4 stacks gives 4. A
  // hero without the influence gives 0, which the burrito rows rely on.
  int32_t Stacks(const std::string& name) {
    return influences->CountInfluence(name, figure->id, DskInfluenceController::COUNT_SUM_COUNTERS);
  }
};

// A drag lowers the card's cost for the time it is held, and its end must restore it. The payment
// stays only if the card was used in between: burrito then queues a hit, while vigor, which takes
// its stacks at the drag's start, hands them back after an unused drag.
TEST_F(CardPlayRulesTest, MissingManaIsPaidWithHPOrStacksOnlyWhenTheCardIsUsed) {
  // While the hero has an influence named in "Exceptions", the exchange stands aside. The rows
  // with exception set expect no offer, the full cost during the drag and no payment, even where 6
  // stacks would cover it.
  Set<ParamObjectString>(AddClass("burrito", "DskBurritoInfluence", 0, 1), "Exceptions", std::string("stamina_burst"));
  DskInfluenceClass* vigor = AddClass("vigor", "DskVigorInfluence", 0, 1);
  Set<ParamObjectString>(vigor, "Exceptions", std::string("stamina_burst"));
  // The trailing space belongs to the name. The same spelling is used for the class, the pushes
  // and the counts; without the space here, the exchange would name a different influence from the
  // one the test pushes.
  Set<ParamObjectString>(vigor, "Influence name", std::string("stamina "));
  // Two stacks replace one missing mana. With mana 0 and cost 2 the price is 2 * 2 = 4 stacks: 5
  // leave 1, 4 leave 0, and 3 are too few, so that card is not offered and keeps its cost of 2.
  Set<ParamObjectInt>(vigor, "Exhchange ratio", 2);
  AddClass("stamina ", "DskDummyInfluence", 1, 0);
  AddClass("stamina_burst", "DskDummyInfluence", 1, 1);
  DskCardClass* strike = AddCard("strike", 0, "");
  struct Case {
    const char* exchange;
    int16_t mana, cost;
    int32_t stacks;
    bool exception, used;
    // Expected: offered for play, the cost while dragged, the stacks while dragged and after.
    bool offered;
    int16_t dragCost;
    int32_t stacksDuring, stacksAfter;
    std::vector<std::pair<int16_t, uint8_t>> hits;
  };
  const uint8_t piercing = DskCharacterObj::kHitIgnoresBlock;
  // In the first row the hero has 1 mana for a cost of 4: the dragged card costs 1, and the use
  // queues a hit of 4 - 1 = 3 that ignores block. The second row is the same drag without a use,
  // so no hit may follow. In the third row the mana suffices and nothing is paid in HP.
  const Case cases[] = {
      {"burrito", 1, 4, 0, false, true, true, 1, 0, 0, {{3, piercing}}},
      {"burrito", 1, 4, 0, false, false, true, 1, 0, 0, {}},
      {"burrito", 4, 4, 0, false, true, true, 4, 0, 0, {}},
      {"burrito", 0, 2, 0, true, true, false, 2, 0, 0, {}},
      {"vigor", 0, 2, 4, false, false, true, 0, 0, 4, {}},
      {"vigor", 0, 2, 5, false, true, true, 0, 1, 1, {}},
      {"vigor", 0, 2, 3, false, true, false, 2, 3, 3, {}},
      {"vigor", 1, 2, 6, true, true, false, 2, 6, 6, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    // The loop runs over a copy of the list, because removing an influence while walking the
    // group's own list could invalidate the iteration.
    for (DskInfluenceInstanceBase* old : std::vector<DskInfluenceInstanceBase*>(HeroGroup()->Influences()))
      HeroGroup()->RemoveInfluence(old);
    // Hits of the row before would otherwise be counted in this one, as the figure is shared by
    // all rows.
    figure->queuedControllers.clear();
    Push(c.exchange);
    if (c.stacks > 0) Push("stamina ")->SetCounter(c.stacks);
    if (c.exception) Push("stamina_burst");
    hero->piles->mana = c.mana;
    DskCardInstance* card = Deal(strike, c.cost);
    const DskCardContext context = Play(card);
    // Asked before the drag, while the card still has its full cost and the hero all its stacks.
    // Once the drag has begun, the cost is already lowered.
    EXPECT_EQ(DskInfluenceHooks::IgnoresCostCheck(influences, context), c.offered);

    DragBegin(card);
    // Slot 3 of the values holds the cost. Burrito lowers it to the mana at hand, here from 4 to
    // 1, and vigor to 0 in the rows where the stacks suffice.
    EXPECT_EQ(card->Params().values[3], c.dragCost);
    EXPECT_EQ(Stacks("stamina "), c.stacksDuring);
    if (c.used) Use(card);
    DragEnd(card);
    // The cost must come back after a use as well as after a cancelled drag, or the card would
    // stay cheap for its next play.
    EXPECT_EQ(card->Params().values[3], c.cost);
    EXPECT_EQ(Stacks("stamina "), c.stacksAfter);
    EXPECT_EQ(QueuedHits(), c.hits);
    // The hand is told to check its cards again in the next frame.
    const int changes = screen->playabilityChanges;
    Frame(0.016f);
    EXPECT_EQ(screen->playabilityChanges, changes + 1);
  }
}

// Each row asks a freshly made influence directly, without pushing it, so bonuses of other classes
// cannot mix into the result. The damage goes in as 10, and the difference from 10 is the bonus.
TEST_F(CardPlayRulesTest, CardBonusesAndRulesChangeOnlyTheirOwnersCards) {
  // Bonuses: a monster at a distance from the arena centre, cards with tags.
  DskInfluenceClass* bait = AddClass("bait", "DskBaitInfluence", 1, 2);
  // The bonus grows with the stacks. The last argument of AddClass is the starting count, so bait
  // has 2 stacks and turns 10 into 10 + 2 * 3 = 16.
  Set<ParamObjectInt>(bait, "Damage bonus per stack", 3);
  DskInfluenceClass* nearBait = AddClass("near_bait", "DskBaitInfluence", 1, 1);
  Set<ParamObjectInt>(nearBait, "Damage bonus per stack", 1);
  // With this flag the range has an inner edge as well: a monster at 50 brings no bonus, while one
  // at 200 brings 1 for the single stack, making 11.
  Set<ParamObjectBool>(nearBait, "Near range only", true);
  DskInfluenceClass* eagle = AddClass("eagle", "DskEagleEyeInfluence", 1, 2);
  Set<ParamObjectInt>(eagle, "Damage bonus", 5);
  // The filter is a comma-separated list, and the tab after the comma must not become part of the
  // tag; the "arrow" card is expected to match.
  Set<ParamObjectString>(eagle, "Tag filter", std::string("bolt,\tarrow"));
  Set<ParamObjectBool>(eagle, "Far range", true);
  DskInfluenceClass* organ = AddClass("organ", "DskHomicidalOrganInfluence", 1, 1);
  Set<ParamObjectInt>(organ, "Extra damage", 4);
  Set<ParamObjectInt>(organ, "Skill count", 1);
  Set<ParamObjectBool>(organ, "Apply if more", true);
  DskInfluenceClass* shaky = AddClass("shaky", "DskShakyHandsInfluence", 1, 2);
  // A negative multiplier turns the stacks into a penalty: 2 stacks give 10 - 2 = 8. The rows test
  // both edges of the distance band, which includes 370 and excludes 750.
  Set<ParamObjectInt>(shaky, "Damage multiplier", -1);
  Set<ParamObjectBool>(shaky, "Affect Arrow", true);
  DskInfluenceClass* cage = AddClass("cage", "DskRageCageInfluence", 1, 1);
  Set<ParamObjectInt>(cage, "extra_damage", 2);

  DskCardClass* plain = AddCard("strike", 0, "");
  DskCardClass* arrow = AddCard("shot", 0, "arrow");
  DskCardClass* skill = AddCard("guard", 1, "");
  DskCharacterObj* ally = AddHero("ally");
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  Deal(skill, 1);
  Deal(skill, 1, PILE_DISCARD);

  struct Case {
    const char* influence;
    DskCardClass* card;
    bool byAlly, onHero;
    float distance;
    int32_t expected;
  };
  const Case cases[] = {
      {"bait", plain, false, false, 200.0f, 16},
      {"bait", plain, true, false, 200.0f, 10},
      {"bait", plain, false, true, 200.0f, 10},
      {"near_bait", plain, false, false, 50.0f, 10},
      {"near_bait", plain, false, false, 200.0f, 11},
      {"eagle", arrow, false, false, 400.0f, 15},
      {"eagle", arrow, false, false, 200.0f, 10},
      {"eagle", plain, false, false, 400.0f, 10},
      {"eagle", arrow, true, false, 400.0f, 10},
      // One skill in hand is not more than one; the one in the discard pile does not count.
      {"organ", plain, false, false, 200.0f, 10},
      {"shaky", arrow, false, false, 369.9f, 10},
      {"shaky", arrow, false, false, 370.0f, 8},
      {"shaky", arrow, false, false, 749.9f, 8},
      {"shaky", arrow, false, false, 750.0f, 10},
      {"shaky", plain, false, false, 500.0f, 10},
      {"shaky", arrow, true, false, 500.0f, 10},
      {"cage", plain, false, false, 200.0f, 12},
      {"cage", plain, false, true, 200.0f, 10},
      {"cage", plain, true, false, 200.0f, 10},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++ << " " << c.influence);
    StrongRef<DskInfluenceInstanceBase> influence = Make(c.influence);
    // The damage interface is not reached from the influence's base type directly. The pointer
    // goes up to Object first, and Vyr::Cast then looks for the interface at run time, giving null
    // if the class lacks it.
    auto* modifier = Vyr::Cast<ICardDamageModifierInfluence>(static_cast<Vyr::Object*>(influence.Get()));
    ASSERT_NE(modifier, nullptr);
    // With y at 0, x alone is the distance that the range checks see.
    monster->SetPos(c.distance, 0.0f);
    DskCardContext context = Context(c.card);
    // The context acts for the influence's owner until the ally is put in. The target and distance
    // stay the same, so a lost bonus can come only from the change of player.
    if (c.byAlly) context.character = ally;
    // The two branches have different pointer types, so one is cast to the common base for the
    // conditional to compile.
    EmwDungObj* target = c.onHero ? static_cast<EmwDungObj*>(ally) : monster.Get();
    int32_t damage = modifier->GetModifiedDamage_Additive(context, target, 10);
    // These influences work in the additive step alone. The multiplicative step gets the result
    // already raised and must hand it back unchanged, or the bonus would count twice.
    EXPECT_EQ(modifier->GetModifiedDamage_Multiplicative(context, target, damage), damage);
    EXPECT_EQ(damage, c.expected);
  }
  // A second skill in hand makes more than "Skill count".
  Deal(skill, 1);
  // The hand now holds two skills against a "Skill count" of 1, so the extra damage of 4 applies
  // and 10 becomes 14.
  StrongRef<DskInfluenceInstanceBase> organInstance = Make("organ");
  EXPECT_EQ(Vyr::Cast<ICardDamageModifierInfluence>(static_cast<Vyr::Object*>(organInstance.Get()))
                ->GetModifiedDamage_Additive(Context(plain), monster.Get(), 10),
            14);
}

// The phases are run by hand on one influence at a time, so each counter moves only when the test
// says so. Where an influence should leave its group, a frame is run before the group is searched.
TEST_F(CardPlayRulesTest, BonusesComeAndGoWithTheRounds) {
  // The lamp grants its bonus by this class name, so the bonus class has to be registered under
  // the same constant.
  DskInfluenceClass* lampBonus = AddClass(DskSaltLampInfluence::kBonusClassName, "DskSaltLampBonusInfluence", 1, 0);
  Set<ParamObjectInt>(lampBonus, "Bonus damage", 2);
  AddClass("salt_lamp", "DskSaltLampInfluence", 0, 1);
  DskInfluenceClass* eagle = AddClass("eagle", "DskEagleEyeInfluence", 1, 2);
  DskInfluenceClass* noBlock = AddClass("no_block", "DskIncreaseDamageOnNoBlockOnTurnEndInfluence", 1, 0);
  Set<ParamObjectBool>(noBlock, "Buff attack cards only", true);
  (void)eagle;
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  StrongRef<DskMonsterObj> other = DskMonsterObj::CreateOn(*arena, 0, 0);
  DskCardClass* strike = AddCard("strike", 0, "");
  DskCardClass* guard = AddCard("guard", 1, "");
  auto additive = [&](DskInfluenceInstanceBase* influence, DskCardClass* card) {
    return Vyr::Cast<ICardDamageModifierInfluence>(static_cast<Vyr::Object*>(influence))
        ->GetModifiedDamage_Additive(Context(card), monster.Get(), 10);
  };

  // The salt lamp: a round whose heroes' turn saw a kill by the owner gives nothing; a kill that
  // ends the battle does not count; a round without one gives the bonus until the next turn ends.
  auto* lamp = Push<DskSaltLampInfluence>("salt_lamp");
  // The rows share one lamp and run in order: the kill in the first must be forgotten by the
  // second, which expects the bonus. In the third the kill leaves no living monster, so it is not
  // held against the owner and the bonus comes again.
  const struct {
    bool kills, lastMonster, bonus;
  } rounds[] = {{true, false, false}, {false, false, true}, {true, true, true}};
  for (const auto& round : rounds) {
    SCOPED_TRACE(testing::Message() << round.kills << round.lastMonster);
    // The second monster decides whether the coming kill is the last one: with 0 hit points
    // nothing is left alive once the first monster falls.
    other->hitPoints = round.lastMonster ? 0 : 1;
    RunPhase(lamp, Phase::PHASE_TURN_START);
    if (round.kills) {
      // The monster is at 0 before the kill is reported, so that the lamp finds the arena as it is
      // after the kill. It is revived afterwards for the next row.
      monster->hitPoints = 0;
      lamp->OnMonsterKilled(arena.Get(), monster.Get(), figure.Get(), nullptr);
      monster->hitPoints = 1;
    }
    RunPhase(lamp, Phase::PHASE_MONSTERS_TURN_END);
    // The lamp pushes the bonus itself at the end of the monsters' turn, so the test has to look
    // it up in the hero's group.
    auto* bonus = Vyr::Cast<DskSaltLampBonusInfluence>(
        static_cast<Vyr::Object*>(HeroGroup()->FindInfluenceByClass(DskSaltLampInfluence::kBonusClassName)));
    ASSERT_EQ(bonus != nullptr, round.bonus);
    if (!bonus) continue;
    EXPECT_EQ(additive(bonus, strike), 12);
    RunPhase(bonus, Phase::PHASE_HEROES_TURN_END);
    Frame(0.016f);
    EXPECT_EQ(HeroGroup()->FindInfluenceByClass(DskSaltLampInfluence::kBonusClassName), nullptr);
  }

  // Eagle eye wears off one step per round and goes at 0.
  auto* eagleEye = Push<DskEagleEyeInfluence>("eagle");
  // The count starts at 2. The first round leaves 1 and the influence must survive the frame; the
  // second leaves 0 and the frame takes it away.
  RunPhase(eagleEye, Phase::PHASE_MONSTERS_TURN_END);
  Frame(0.016f);
  ASSERT_NE(HeroGroup()->FindInfluenceByClass("eagle"), nullptr);
  RunPhase(eagleEye, Phase::PHASE_MONSTERS_TURN_END);
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("eagle"), nullptr);

  // A heroes' turn that ends without block adds one to the hero's attacks, and only that.
  auto* growing = Push<DskIncreaseDamageOnNoBlockOnTurnEndInfluence>("no_block");
  // The growth adds up over the rows, so their order matters: no block gives 11, a turn ending
  // with 1 block keeps 11, and the next without block gives 12. The skill stays at 10 because of
  // "Buff attack cards only".
  const struct {
    int16_t block;
    int32_t attack, skill;
  } turns[] = {{0, 11, 10}, {1, 11, 10}, {0, 12, 10}};
  for (const auto& turn : turns) {
    hero->piles->block = turn.block;
    RunPhase(growing, Phase::PHASE_HEROES_TURN_END);
    EXPECT_EQ(additive(growing, strike), turn.attack);
    EXPECT_EQ(additive(growing, guard), turn.skill);
  }
}

// Obsidian dust adds its extra damage to its owner's tagged cards on monsters only, and wears off one
// step at each monsters' turn end, leaving at 0.
TEST_F(CardPlayRulesTest, ObsidianDustSharpensTaggedCardsAndWearsOffByRounds) {
  DskInfluenceClass* dustClass = AddClass("dust", "DskObsidianDustInfluence", 1, 2);
  Set<ParamObjectInt>(dustClass, "Extra damage", 4);
  Set<ParamObjectString>(dustClass, "Tag filter", std::string("stone, fire"));
  auto* dust = Push("dust");
  StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  DskCharacterObj* mate = AddHero("mate");
  DskCardClass* tagged = AddCard("flint", 0, "fire");
  DskCardClass* plain = AddCard("jab", 0, "");
  struct Case {
    const char* what;
    DskCardClass* card;
    DskCharacterObj* actor;
    bool onMonster;
    int32_t damage;
  } cases[] = {
      {"a tagged card", tagged, figure.Get(), true, 14},
      {"an untagged card", plain, figure.Get(), true, 10},
      {"on a hero", tagged, figure.Get(), false, 10},
      {"another hero's card", tagged, mate, true, 10},
  };
  auto* modifier = Vyr::Cast<ICardDamageModifierInfluence>(static_cast<Vyr::Object*>(dust));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskCardContext context = Context(c.card);
    // Replacing the character turns the same card into another hero's card. The last row shows
    // that the tag alone does not earn the bonus.
    context.character = c.actor;
    EmwDungObj* target = c.onMonster ? static_cast<EmwDungObj*>(monster.Get()) : mate;
    EXPECT_EQ(modifier->GetModifiedDamage_Additive(context, target, 10), c.damage);
  }
  // The end of the heroes' turn must leave both stacks in place; the count goes down only in the
  // monsters' phase that follows.
  RunPhase(dust, Phase::PHASE_HEROES_TURN_END);
  EXPECT_EQ(dust->GetCounter(), 2);
  RunPhase(dust, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_EQ(dust->GetCounter(), 1);
  Frame(0.016f);
  ASSERT_NE(HeroGroup()->FindInfluenceByClass("dust"), nullptr);
  RunPhase(dust, Phase::PHASE_MONSTERS_TURN_END);
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("dust"), nullptr);
}

// The rule is asked with a kind of value, a receiver and the value itself. Kind 0 is the one these
// influences change, and kind 3 passes through untouched.
TEST_F(CardPlayRulesTest, BlockRulesApplyToTheHeroesOwnBlockOnly) {
  DskInfluenceClass* cage = AddClass("cage", "DskRageCageInfluence", 1, 1);
  DskInfluenceClass* floatCage = AddClass("float_cage", "DskRageCageInfluence", 1, 1);
  // Data may carry the multiplier as a float, in place of the declared integer.
  std::vector<Vyr::Object*> params;
  // The params are gathered into a separate vector first, so that removing one from the class does
  // not disturb the loop.
  floatCage->EnumObjects(DskInfluenceClass::PARAMS, params);
  for (Vyr::Object* param : params)
    if (param->GetName() == "block_multiplier") floatCage->RemoveObject(param, Vyr::VYR_GROUP_MULTIPLE);
  auto* multiplier = new ParamObjectFloat("block_multiplier");
  multiplier->value = 1.5f;
  // The declared param of this name was removed above. This leaves the float as the one that a
  // search by name can find.
  floatCage->InsertObject(multiplier, DskInfluenceClass::PARAMS, 1);
  AddClass("cant_block", "DskCantBlockInfluence", 1, 2);
  DskCharacterObj* ally = AddHero("ally");
  (void)cage;

  struct Case {
    const char* influence;
    uint8_t kind;
    bool onAlly;
    int32_t value, expected;
    size_t logLines;
  };
  // The float multiplier makes 7 * 1.5 = 10.5, which is cut to 10. The cage without a float keeps
  // 7 and logs one line. Can't-block turns 7 into 0 but leaves -1 alone, so a loss of block is not
  // cancelled.
  const Case cases[] = {
      {"float_cage", 0, false, 7, 10, 0}, {"cage", 0, false, 7, 7, 1},      {"float_cage", 0, true, 7, 7, 0},
      {"float_cage", 3, false, 7, 7, 0},  {"cant_block", 0, false, 7, 0, 0}, {"cant_block", 0, true, 7, 7, 0},
      {"cant_block", 3, false, 2, 2, 0},  {"cant_block", 0, false, -1, -1, 0},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++ << " " << c.influence);
    StrongRef<DskInfluenceInstanceBase> influence = Make(c.influence);
    auto* rule = Vyr::Cast<ICardParamValueModifierInfluence>(static_cast<Vyr::Object*>(influence.Get()));
    ASSERT_NE(rule, nullptr);
    // Opened after the influence is made, so the count covers only what the call below logs.
    VyrTest::LogCapture log;
    // The receiver decides whether the rule applies. The context stays the hero's own in every
    // row, so a card that gives block to an ally keeps its full 7.
    EmwDungObj* receiver = c.onAlly ? static_cast<EmwDungObj*>(ally) : figure.Get();
    EXPECT_EQ(rule->GetModifiedParamValue(Context(), c.kind, receiver, c.value), c.expected);
    EXPECT_EQ(log.Count("missing param 'block_multiplier'"), c.logLines);
  }
  // Can't-block counts down at each end of the monsters' turn and ends at 0.
  auto* cantBlock = Push<DskCantBlockInfluence>("cant_block");
  RunPhase(cantBlock, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_FALSE(cantBlock->ShouldBeRemoved(arena.Get()));
  RunPhase(cantBlock, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_TRUE(cantBlock->ShouldBeRemoved(arena.Get()));
}

// Both restrictions are asked through the hooks with the hero put into the context, so one card
// can be forbidden to one hero and open to another at the same moment.
TEST_F(CardPlayRulesTest, RestrictionsForbidCardsToTheirHeroesOnly) {
  DskInfluenceClass* amnesiaClass = AddClass("amnesia", "DskAmnesiaInfluence", 0, 1);
  Set<ParamObjectString>(amnesiaClass, "Amnesia name", std::string("forget"));
  Set<ParamObjectString>(amnesiaClass, "Rune tag", std::string("rune"));
  AddClass("round_robin", "DskRoundRobinInfluence", 0, 1);
  DskCardClass* rune = AddCard("sigil", 0, "rune");
  DskCardClass* plain = AddCard("strike", 0, "");
  DskCardClass* forget = AddCard("forget", 3, "");
  DskCharacterObj* ally = AddHero("ally");

  // Amnesia: rune cards are forbidden to the owner from the push on, while the amnesia card lies in
  // any of its piles.
  auto* amnesia = Push<DskAmnesiaInfluence>("amnesia");
  DskCardInstance* forgetCard = Deal(forget, 0, PILE_DISCARD);
  Move(forgetCard, PILE_HAND);
  Move(forgetCard, PILE_DISCARD);
  const struct {
    DskCardClass* card;
    DskCharacterObj* by;
    bool playable;
  } amnesiaCases[] = {{rune, figure.Get(), false}, {plain, figure.Get(), true}, {rune, ally, true}};
  for (const auto& c : amnesiaCases) {
    DskCardContext context = Context(c.card);
    context.character = c.by;
    EXPECT_EQ(DskInfluenceHooks::CanBePlayed(influences, context), c.playable) << c.card->GetName();
  }
  // The amnesia card turns into another card: it has left every pile, the rule ends.
  forgetCard->Init(plain, forgetCard->GetInstanceId(), false);
  // A separate instance that lies in no pile stands for the card that left. It is needed because
  // the dealt one is no longer a "forget" card.
  StrongRef<DskCardInstance> gone(new DskCardInstance("forget"));
  gone->Init(forget, 900, false);
  const int changes = screen->playabilityChanges;
  // The event makes the amnesia look again. It names the exhaust pile as the destination, yet the
  // rule ends, since no "forget" card is found in the hero's piles.
  DskEventCardMoved moved(hero->piles.Get(), gone.Get(), PILE_DISCARD, PILE_EXHAUST);
  Send(&moved);
  EXPECT_EQ(screen->playabilityChanges, changes + 1);
  // The ban is lifted as soon as the event is handled; the influence itself leaves the group in
  // the next frame.
  EXPECT_TRUE(amnesia->IsAllowed());
  EXPECT_TRUE(DskInfluenceHooks::CanBePlayed(influences, Context(rune)));
  Frame(0.016f);
  EXPECT_EQ(HeroGroup()->FindInfluenceByClass("amnesia"), nullptr);

  // Round robin: the hero who played last waits for another hero.
  auto* robin = Push<DskRoundRobinInfluence>("round_robin", true, 0);
  auto playableBy = [&](DskCharacterObj* by) {
    DskCardContext context = Context(plain);
    context.character = by;
    return DskInfluenceHooks::CanBePlayed(influences, context);
  };
  auto plays = [&](DskCharacterObj* by) {
    DskCardContext context = Context(plain);
    context.character = by;
    DskEventCardPlayed played(nullptr, context);
    Send(&played);
  };
  // Each row builds on the one before. The hero's play makes the hero wait, the ally's play frees
  // the hero and makes the ally wait, and the third row turns it round again.
  const struct {
    DskCharacterObj* plays;
    bool heroMay, allyMay;
  } turns[] = {{figure.Get(), false, true}, {ally, true, false}, {figure.Get(), false, true}};
  for (const auto& turn : turns) {
    plays(turn.plays);
    EXPECT_EQ(playableBy(figure.Get()), turn.heroMay);
    EXPECT_EQ(playableBy(ally), turn.allyMay);
  }
  // The wait does not outlast the round: after the monsters' turn either hero may begin.
  RunPhase(robin, Phase::PHASE_MONSTERS_TURN_END);
  EXPECT_TRUE(playableBy(figure.Get()));
  EXPECT_TRUE(playableBy(ally));
  // Co-op uses go through the hook: the waiting hero's use is refused.
  EXPECT_TRUE(robin->OnMultiplayerCardUse(Context(plain)));
  EXPECT_FALSE(robin->OnMultiplayerCardUse(Context(plain)));

  // The waiting hero dies: the server clears the wait in the next frame.
  figure->state = DskCharacterObj::STATE_DEAD;
  DskEventCharacterDied died(hero.Get(), 1);
  Send(&died);
  // The event alone leaves the wait in place; it is the following frame that clears it.
  EXPECT_EQ(robin->GetWaitingHeroId(), figure->id);
  Frame(0.016f);
  EXPECT_EQ(robin->GetWaitingHeroId(), 0u);
  // With one living hero, playing makes nobody wait.
  plays(ally);
  EXPECT_TRUE(playableBy(ally));
}

// A single-player battle has only its own player: the round robin takes a change of the party, the
// wait ends with it, and co-op uses pass the turn no more.
TEST_F(CardPlayRulesTest, TheRoundRobinOfASinglePlayerBattleTakesAPartyChange) {
  AddClass("round_robin", "DskRoundRobinInfluence", 0, 1);
  DskCardClass* plain = AddCard("strike", 0, "");
  DskCharacterObj* ally = AddHero("ally");
  auto* robin = Push<DskRoundRobinInfluence>("round_robin", true, 0);
  // Sets up a real wait first; without it, the zero expected after the party change would prove
  // nothing.
  ASSERT_TRUE(robin->OnMultiplayerCardUse(Context(plain)));
  ASSERT_EQ(robin->GetWaitingHeroId(), figure->id);
  robin->OnPartyChanged(battle.Get(), ally->GetBattleComponent());
  EXPECT_EQ(robin->GetWaitingHeroId(), 0u);
  // The use is still accepted after the change, but the id stays 0: the influence no longer
  // records who played.
  EXPECT_TRUE(robin->OnMultiplayerCardUse(Context(plain)));
  EXPECT_EQ(robin->GetWaitingHeroId(), 0u);
}

}  // namespace
}  // namespace InfluenceTest
