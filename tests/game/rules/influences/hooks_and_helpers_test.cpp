// The battle's calls into the hook interfaces (order, copies, the combination rules) and the
// influence helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/storage/random_engine.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/modify_card_damage_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "tests/game/rules/influences/influence_fixture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;

// Registers four influence classes that all create HookInfluence instances, so a test can push
// them under short names and read those names back from the hook log.
class HookCallTest : public InfluenceFixture {
 protected:
  void SetUp() override {
    InfluenceFixture::SetUp();
    for (const char* name : {"a", "b", "c", "g"}) AddClass(name, "HookInfluence", 2);
  }
  // The pointer is borrowed: Push drops its own reference on return, so the instance lives only as
  // long as its group, or the test, holds it.
  HookInfluence* PushHook(const char* name, bool global = false) {
    return Vyr::Cast<HookInfluence>(static_cast<Vyr::Object*>(Push(name, global)));
  }
};

// The global influence is pushed last and must still be asked first.
TEST_F(HookCallTest, HooksAreAskedGlobalGroupFirstThenInGroupOrder) {
  HookInfluence* a = PushHook("a");
  HookInfluence* b = PushHook("b");
  HookInfluence* g = PushHook("g", true);
  // The three answers do not commute, so the result proves the order. Asking g last would give ((3
  // + 2) x 3) x 2 = 30, and swapping a and b would give 3 x 2 x 3 + 2 = 20.
  a->manaAdd = 2;
  b->manaFactor = 3;
  g->manaFactor = 2;
  // ((3 x 2) + 2) x 3
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3), 24);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"g:ModifyTurnMana", "a:ModifyTurnMana", "b:ModifyTurnMana"}));
  // Without any influence the value passes unchanged.
  EXPECT_EQ(DskInfluenceHooks::ModifyTurnDraw(influences, figure.Get(), 5), 5);
}

TEST_F(HookCallTest, ACallWalksACopySoInfluencesMayChangeTheGroupMeanwhile) {
  HookInfluence* a = PushHook("a");
  HookInfluence* b = PushHook("b");
  // The callback takes b out of its group while a call to it is still due, so the test keeps its
  // own reference to have that call reach a live object.
  StrongRef<HookInfluence> holdB(b);
  // ModifyTurnMana clears this callback before running it, so the second walk below does not push
  // another c.
  a->duringCall = [&] {
    HeroGroup()->RemoveInfluence(b);
    Push("c");
  };
  DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3);
  // b, removed during the walk, is still asked; c, added during it, is not.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:ModifyTurnMana", "b:ModifyTurnMana"}));
  HookLog().clear();
  // A new walk takes the group as it is now, so the changes made during the first one show here.
  DskInfluenceHooks::ModifyTurnMana(influences, arena.Get(), figure.Get(), 3);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a:ModifyTurnMana", "c:ModifyTurnMana"}));
}

TEST_F(HookCallTest, AnswersCombineByTheirRule) {
  HookInfluence* a = PushHook("a");
  HookInfluence* b = PushHook("b");
  HookInfluence* c = PushHook("c");
  // Gives the names of the influences asked for one hook, in call order. The argument starts with
  // the colon that separates name and hook, so it matches a hook from its beginning.
  auto asked = [](const char* hook) {
    std::vector<std::string> names;
    for (const std::string& entry : HookLog())
      if (entry.find(hook) != std::string::npos) names.push_back(entry.substr(0, entry.find(':')));
    return names;
  };

  // The hand is kept at the first that keeps it; the discard still reaches everyone.
  b->keepsHand = true;
  // a answers no and b yes, so c must be missing from the log. That shows the walk stops at the
  // first yes rather than at the first influence.
  EXPECT_TRUE(DskInfluenceHooks::KeepsCardsInHand(influences, figure.Get()));
  DskInfluenceHooks::OnDiscardHand(influences, arena.Get(), figure.Get());
  EXPECT_EQ(asked(":KeepsCardsInHand"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(asked(":OnDiscardHand"), (std::vector<std::string>{"a", "b", "c"}));

  // One refusal refuses the card, and every influence is still asked.
  HookLog().clear();
  // The refusal comes from the first influence asked, so a walk that stopped there would log only
  // a.
  a->playable = false;
  // c is asked last, so its single yes has to outweigh the two earlier answers of no.
  c->ignoresCost = true;
  EXPECT_FALSE(DskInfluenceHooks::CanBePlayed(influences, Context()));
  EXPECT_TRUE(DskInfluenceHooks::IgnoresCostCheck(influences, Context()));
  EXPECT_EQ(asked(":CanBePlayed"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(asked(":IgnoresCostCheck"), (std::vector<std::string>{"a", "b", "c"}));

  HookLog().clear();
  EXPECT_FALSE(DskInfluenceHooks::KeepsBlock(influences, figure.Get()));
  a->keepsBlock = true;
  EXPECT_TRUE(DskInfluenceHooks::KeepsBlock(influences, figure.Get()));
  // Three calls come from the walk in which nobody keeps the block and three from the one in which
  // a does. A walk that stopped at a's yes would leave four entries.
  EXPECT_EQ(asked(":KeepsBlock").size(), 6u);

  b->keepsHand = false;
  EXPECT_FALSE(DskInfluenceHooks::KeepsCardsInHand(influences, figure.Get()));
}

// The additions are summed before any multiplication: (5 + 2 + 3) x 2 x 2 = 40. Applying each
// modifier whole in turn would give ((5 + 2) x 2 + 3) x 2 = 34, or 36 in the other order.
TEST_F(HookCallTest, TwoCardDamageModifiersAddAllThenMultiplyAll) {
  // The parameters are set on the class before Push creates the instance, so the instance never
  // exists with other values.
  auto modifier = [&](const char* name, int32_t add, int32_t mul) {
    DskInfluenceClass* cls = AddClass(name, "DskModifyCardDamageInfluence", 2, 1);
    cls->FindParam<ParamObjectInt>("Additional damage")->value = add;
    cls->FindParam<ParamObjectInt>("Additional damage multiplier")->value = mul;
    return Push(name);
  };
  DskInfluenceInstanceBase* first = modifier("plus_two", 2, 2);
  DskInfluenceInstanceBase* second = modifier("plus_three", 3, 2);
  DskCardClass* strike = AddCard("strike", DskCardClass::TYPE_ATTACK, "");
  // A second hero supplies the target, so the figure that is hit differs from the one in the card
  // context.
  StrongRef<Hero> other(new Hero("other"));
  StrongRef<DskCharacterObj> target = arena->CreateCharacterObj(other.Get());

  DskInfluenceHooks::DamageHighlight highlight{true, false};
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, Context(strike), target.Get(), 5, 0, false, highlight),
            40);
  EXPECT_TRUE(first->GetActive());
  EXPECT_TRUE(second->GetActive());
  // No target: nothing applies.
  EXPECT_EQ(DskInfluenceHooks::ModifyCardDamage(influences, Context(strike), nullptr, 5, 0, false, highlight), 5);
}

// Every road by which a card lands in a hero's pile tells every influence of the battle where it
// landed: a card new to the piles, a battle deck built from the run deck, draws (into a full hand
// they land in the discard pile), single moves in every insert mode and moves of whole piles.
TEST_F(HookCallTest, EveryCardThatLandsInAPileIsToldToEveryInfluence) {
  HookInfluence* local = PushHook("a");
  HookInfluence* global = PushHook("g", true);
  DskCharacterDungeonComponent* piles = hero->piles.Get();
  // Both influences record only landings in this component. One sits in the hero's group and one
  // in the global group, so together they cover both places an influence can be.
  local->landingsOf = global->landingsOf = piles;
  DskCardClass* strike = AddCard("strike", DskCardClass::TYPE_ATTACK, "");
  auto card = [&](uint16_t id) {
    StrongRef<DskCardInstance> made(new DskCardInstance("card"));
    made->Init(strike, id, false);
    return made;
  };
  auto& random = Vyr::SharedRandomEngine();
  // Keeps a reference to each added card until the test ends, whatever the piles do with theirs.
  std::vector<StrongRef<DskCardInstance>> held;
  auto add = [&](uint16_t id, uint8_t pile, uint8_t mode) {
    held.push_back(card(id));
    piles->AddCard(held.back().Get(), pile, mode, random);
  };
  hero->deck = {card(1), card(2)};
  // The steps share the same piles and run in order, each starting from what the one before left.
  // Card 3 travels through them: draw pile (1), hand (0), discard (2), played (4) and back to draw
  // (1). A new step must therefore fit the state at its place in the list.
  struct Step {
    const char* road;
    std::function<void()> act;
    std::vector<std::string> landings;
  } steps[] = {
      {"battle deck", [&] { piles->BuildBattleDeck(hero.Get()); }, {"1 -> 1", "2 -> 1", "1 -> 1", "2 -> 1"}},
      {"new cards", [&] { add(3, PILE_DRAW, INSERT_TOP), add(4, PILE_EXHAUST, INSERT_RANDOM); },
       {"3 -> 1", "4 -> 3"}},
      {"draw", [&] { piles->DrawCards(1); }, {"3 -> 0"}},
      {"single move", [&] { piles->MoveCardFromAnyPile(piles->Pile(PILE_HAND)[0], PILE_DISCARD, INSERT_BOTTOM, random); },
       {"3 -> 2"}},
      {"whole pile", [&] { piles->MoveAllCards(PILE_DISCARD, PILE_PLAYED); }, {"3 -> 4"}},
      {"reshuffle", [&] { piles->MoveAllCardsShuffled(PILE_PLAYED, PILE_DRAW, random); }, {"3 -> 1"}},
      {"full hand", [&] {
         // Cards 1, 2 and 3 leave the draw pile first, so that card 21 is the only one the later
         // draw can find.
         piles->MoveAllCards(PILE_DRAW, PILE_VOID);
         // Ids 10 to 19 are ten cards, which fills the hand; it is empty before this because card
         // 3 has moved on.
         for (uint16_t id = 10; id < 20; ++id) add(id, PILE_HAND, INSERT_BOTTOM);
         add(21, PILE_DRAW, INSERT_TOP);
         // The preparation above also lands cards, so its records are dropped and only the two
         // overflowing cards are compared.
         local->landings.clear(), global->landings.clear();
         // Two separate roads meet the full hand: card 20 is added to it directly and card 21 is
         // drawn. Both must be reported in pile 2, where they end up, not in pile 0, where they
         // were headed.
         add(20, PILE_HAND, INSERT_BOTTOM);
         piles->DrawCards(1);
       },
       {"20 -> 2", "21 -> 2"}},
  };
  for (Step& step : steps) {
    SCOPED_TRACE(step.road);
    local->landings.clear(), global->landings.clear();
    step.act();
    // The deck's shuffle lands its cards in the generator's order.
    std::sort(local->landings.begin(), local->landings.end());
    // Sorting all three lists drops the order of landings from the check but keeps duplicates, so
    // a card told once too often or too seldom still fails.
    std::sort(global->landings.begin(), global->landings.end());
    std::sort(step.landings.begin(), step.landings.end());
    EXPECT_EQ(local->landings, step.landings);
    EXPECT_EQ(global->landings, step.landings);
  }
}

// ---- helpers ----

class HelperTest : public InfluenceFixture {};

TEST_F(HelperTest, CardChoicesComeFromTagsAndNamesAndTheLimitChoosesAmongThem) {
  for (int i = 0; i < 10; ++i) AddCard("fire_" + std::to_string(i), DskCardClass::TYPE_ATTACK, "fire");
  AddCard("ice", DskCardClass::TYPE_SKILL, "ice");
  DskCardClass* locked = AddCard("late_fire", DskCardClass::TYPE_ATTACK, "fire");
  // The hero's limit is 2, so this card matches the tag but must stay out of the choices.
  locked->unlockExp = 3;  // above the hero's level limit

  std::vector<StrongRef<DskCardInstance>> all;
  // With the last argument false the limit of 3 has no effect and all ten unlocked fire cards come
  // back; an eleventh would be the locked one.
  DskInfluenceSupport::GetCardChoices(figure.Get(), all, "", "fire", 3, false);
  EXPECT_EQ(all.size(), 10u);
  for (auto& card : all) EXPECT_EQ(card->GetCardClass()->GetName(), card->GetName());

  // A fixed seed makes the random choice the same on every run.
  Vyr::SharedRandomEngine().seed(77);
  std::vector<StrongRef<DskCardInstance>> three;
  DskInfluenceSupport::GetCardChoices(figure.Get(), three, "", "fire", 3, true);
  ASSERT_EQ(three.size(), 3u);
  // A set drops repeated names, so a size of 3 means no card was chosen twice.
  std::set<std::string> distinct;
  for (auto& card : three) distinct.insert(card->GetName());
  EXPECT_EQ(distinct.size(), 3u);

  // Named cards join the candidates; missing ones are logged.
  std::vector<StrongRef<DskCardInstance>> named;
  // The names are one comma-separated string. Only one of them exists, so fewer cards than the
  // limit come back, and the missing name does not spoil the found one.
  DskInfluenceSupport::GetCardChoices(figure.Get(), named, "ice,missing", "", 3, true);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0]->GetName(), "ice");
  EXPECT_TRUE(log->Contains("DskInfluenceSupport::GetCardChoices -> card 'missing' not found"));

  std::vector<StrongRef<DskCardInstance>> none;
  DskInfluenceSupport::GetCardChoices(figure.Get(), none, "", "stone", 3, true);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log->Contains("no available cards for given list of tags ('stone')"));
}

TEST_F(HelperTest, AddCardToHandMakesAFreshCopyAndAFullHandSendsItToTheDiscardPile) {
  DskCardClass* strike = AddCard("strike", DskCardClass::TYPE_ATTACK, "");
  StrongRef<DskCardInstance> original(new DskCardInstance("strike"));
  original->Init(strike, 7, false);
  DskCardInstance* copy = DskInfluenceSupport::AddCardToHand(figure.Get(), PILE_HAND, original.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original.Get());
  // The hero numbers new cards by raising a counter that starts at 500, so the first copy gets 501
  // and not the original's 7.
  EXPECT_EQ(copy->GetInstanceId(), 501);
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 1u);
  // Nine more copies bring the hand to its limit of ten; the next one has to go to the discard
  // pile.
  for (int i = 0; i < 9; ++i) DskInfluenceSupport::AddCardToHand(figure.Get(), PILE_HAND, original.Get());
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 10u);
  DskInfluenceSupport::AddCardToHand(figure.Get(), PILE_HAND, original.Get());
  EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 10u);
  EXPECT_EQ(hero->piles->PileSize(PILE_DISCARD), 1u);
  // With a single candidate the random choice is fixed, and the hand is still full, so the discard
  // pile grows to two.
  DskInfluenceSupport::AddRandomCardToHand(figure.Get(), {original.Get()});
  EXPECT_EQ(hero->piles->PileSize(PILE_DISCARD), 2u);
}

TEST_F(HelperTest, AddInfluenceByNamePushesToTheContextsHeroWithTheCounter) {
  // The default counter of 2 differs from both counters passed below, so it would show if it were
  // used.
  AddClass("ward", "HookInfluence", 1, 2);
  DskInfluenceSupport::AddInfluence("ward", figure.Get(), Context(), 5);
  DskInfluenceSupport::AddInfluence("ward", figure.Get(), Context(), 4);
  // The second push joins the instance already there instead of adding another, and the counters
  // sum: 5 + 4 = 9.
  ASSERT_EQ(HeroGroup()->Influences().size(), 1u);
  EXPECT_EQ(HeroGroup()->Influences()[0]->GetCounter(), 9);
  EXPECT_EQ(HeroGroup()->Influences()[0]->GetLinkedCharacterId(), figure->id);
  DskInfluenceSupport::AddInfluence("nowhere", figure.Get(), Context(), 1);
  EXPECT_TRUE(log->Contains("DskInfluenceSupport::AddInfluence -> Cannot find influence: nowhere"));
}

TEST_F(HelperTest, BlockAndManaChangesQueueOnTheHeroAfterItsLastController) {
  // A controller already waiting: the changes start when it ends, in the order pushed.
  StrongRef<DskCharacterHPController> first(new DskCharacterHPController());
  // A start time other than zero makes the chain of times below distinguishable from controllers
  // that simply start at zero.
  first->startTime = 40;
  figure->PushController(first.Get());
  uint32_t firstEnd = first->GetEndTime();
  DskInfluenceSupport::PushCharacterBlock(hero->piles.Get(), 6);
  DskInfluenceSupport::PushCharacterMana(-2, hero->piles.Get(), false);

  // Copying into a vector of references gives access by index and keeps the controllers alive
  // during the checks.
  std::vector<StrongRef<DskDungeonObjController>> queued(figure->queuedControllers.begin(),
                                                        figure->queuedControllers.end());
  ASSERT_EQ(queued.size(), 3u);
  auto* block = Vyr::Cast<DskCharacterBlockController>(queued[1].Get());
  auto* mana = Vyr::Cast<DskCharacterManaController>(queued[2].Get());
  ASSERT_NE(block, nullptr);
  ASSERT_NE(mana, nullptr);
  EXPECT_EQ(block->change, 6);
  // The block call passes no flag and gets the default effect, while the mana call turns it off
  // explicitly.
  EXPECT_TRUE(block->defaultEffect);
  EXPECT_EQ(block->startTime, firstEnd);
  EXPECT_EQ(mana->change, -2);
  EXPECT_FALSE(mana->defaultEffect);
  // The times form a chain: block starts where the waiting controller ends, and mana where block
  // ends.
  EXPECT_EQ(mana->startTime, block->GetEndTime());

  // A component whose hero has no figure queues nothing and says so.
  StrongRef<DskCharacterDungeonComponent> alone(new DskCharacterDungeonComponent("alone"));
  // This component never had SetCharacterObj called, so there is no figure to queue on; the count
  // of 3 below shows the other hero's queue is untouched.
  DskInfluenceSupport::PushCharacterBlock(alone.Get(), 3);
  EXPECT_TRUE(log->Contains("DskInfluenceSupport -> no hero figure to change"));
  EXPECT_EQ(figure->queuedControllers.size(), 3u);
}

}  // namespace
}  // namespace InfluenceTest
