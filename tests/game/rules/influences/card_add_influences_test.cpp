// The card-adding influences: who receives cards at the turn start, how many, where a full hand
// sends them, what an unmatched card name still plays, the replay on a second board, and the end of
// the once-only deck change.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/influences/card_add_influence.h"
#include "game/rules/influences/modify_random_player_battle_deck_influence.h"
#include "game/rules/influences/card_add_request.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {

// A card-add filter that drops every card of one class from the choices it is shown, and records
// whose choices it saw.
class DropCardFilter : public DskInfluenceInstanceBase, public IFilterCardAddInfluence {
  // The class is registered by the VYR_IMPLEMENT_CLASS block below under
  // "InfluenceTestDropCardFilter". The filter test hands that string to AddClass, so the two
  // spellings have to stay equal.
  VYR_DECLARE_CLASS(DropCardFilter)
 public:
  explicit DropCardFilter(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) override {
    // One entry is recorded per call, with 0 standing for a request that has no character. The
    // test compares the whole list, so a second call for the same hero would show up as well.
    seenHeroes.push_back(request->context.character ? request->context.character->id : 0);
    // The choices are removed in place, so the caller continues with the shortened list. Cards are
    // compared by class name, and a card without a class is kept.
    std::erase_if(request->cards, [this](const Vyr::StrongRef<DskCardInstance>& card) {
      return card->GetCardClass() && card->GetCardClass()->GetName() == dropped;
    });
  }
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}
  std::string dropped;
  std::vector<uint32_t> seenHeroes;
};

VYR_IMPLEMENT_CLASS(DropCardFilter, "InfluenceTestDropCardFilter", &Vyr::NamedFactoryOf<DropCardFilter>,
                    &Vyr::DefaultFactoryOf<DropCardFilter>, nullptr, nullptr,
                    VYR_BASE(DropCardFilter, DskInfluenceInstanceBase),
                    VYR_BASE(DropCardFilter, IFilterCardAddInfluence))

namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// The tests share one "rusting_curse" class and change its parameters through `adder`. Parameters
// belong to the class and not to an instance, so a value set for one case stays in force for the
// next until it is set again.
class CardAddInfluenceTest : public TurnRuleFixture {
 protected:
  void SetUp() override {
    TurnRuleFixture::SetUp();
    curse = AddCard("curse_of_rust", 3, "curse");
    // This card matches neither the class name nor the tag the tests ask for. If it were ever
    // added to the owner's hand, HandOnly would report it.
    AddCard("strike", 0, "attack");
    // The last argument is the counter an instance starts with, here 1. Tests that need more cards
    // call SetCounter on the instance.
    adder = AddClass("rusting_curse", "DskCardAddInfluence", 2, 1);
    filler = AddCard("filler", 1, "");
  }
  size_t Hand(Hero* who) { return who->piles->PileSize(PILE_HAND); }
  size_t Discard(Hero* who) { return who->piles->PileSize(PILE_DISCARD); }
  // Every card of the hand is of the class.
  bool HandOnly(Hero* who, DskCardClass* cls) {
    // Filler cards pass too, because the nine-in-hand case deals them before the curse arrives. An
    // empty hand also passes, so the number of cards has to be checked separately.
    for (DskCardInstance* card : who->piles->Pile(PILE_HAND))
      if (card->GetCardClass() != cls && card->GetCardClass() != filler) return false;
    return true;
  }

  DskCardClass* curse = nullptr;
  DskCardClass* filler = nullptr;
  DskInfluenceClass* adder = nullptr;
};

TEST_F(CardAddInfluenceTest, TurnStartAddsToTheChosenHeroesUpToTheHandLimit) {
  struct Case {
    const char* name;
    bool allPlayers, randomPlayer;
    bool alliesDead;
    int32_t counter;
    int inHand;
    const char* cardClass;
    const char* cardTag;
    std::vector<size_t> hands;  // owner, first ally, second ally
    size_t ownerDiscard;
    int used;
  };
  // With nine fillers in hand and a counter of 2, the first curse becomes the tenth card and the
  // second goes to the discard pile, which gives 10 and 1. The random case leaves only the owner
  // alive, so its result is fixed in spite of the random choice.
  const Case cases[] = {
      {"all players", true, false, false, 2, 0, "curse_of_rust", "", {2, 2, 2}, 0, 1},
      {"all players skips the dead", true, false, true, 1, 0, "curse_of_rust", "", {1, 0, 0}, 0, 1},
      {"random with one living hero", false, true, true, 3, 0, "curse_of_rust", "", {3, 0, 0}, 0, 1},
      {"owner only", false, false, false, 1, 0, "", "curse", {1, 0, 0}, 0, 1},
      {"nine in hand plus two", false, false, false, 2, 9, "curse_of_rust", "", {10, 0, 0}, 1, 1},
      {"no match still plays", true, false, false, 2, 0, "no_such_card", "no_such_tag", {0, 0, 0}, 0, 1},
      // A counter from a file adds a hundred cards at most: ten to the hand, the rest discarded.
      {"a counter beyond its bound", false, false, false, INT32_MAX, 0, "curse_of_rust", "", {10, 0, 0}, 90, 1},
  };
  uint16_t nextId = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one battle and earlier allies stay in it, so the case name is appended to
    // give each pair names of its own.
    Ally first = AddAlly(std::string("first_") + c.name);
    Ally second = AddAlly(std::string("second_") + c.name);
    if (c.alliesDead) first.figure->state = second.figure->state = DskCharacterObj::STATE_DEAD;
    // The owner is the one hero kept from case to case. Moving the old hand and discard pile to
    // the exhaust pile lets both counts start from zero; the allies are new and need no clearing.
    for (uint8_t pile : {PILE_HAND, PILE_DISCARD})
      for (DskCardInstance* card : hero->piles->Pile(pile))
        hero->piles->MoveCardFromAnyPile(card, PILE_EXHAUST, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    for (int i = 0; i < c.inHand; ++i) AddCardTo(filler, PILE_HAND, nextId++);
    // All four parameters are written in every case, including the false and empty ones, since
    // otherwise the values of the previous case would still apply.
    Set<ParamObjectBool>(adder, "All players", c.allPlayers);
    Set<ParamObjectBool>(adder, "Random player", c.randomPlayer);
    Set<ParamObjectString>(adder, "Card class", std::string(c.cardClass));
    Set<ParamObjectString>(adder, "Card tag", std::string(c.cardTag));
    StrongRef<DskCardAddInfluence> curseAdder = Make<DskCardAddInfluence>("rusting_curse");
    curseAdder->SetCounter(c.counter);
    TakeUsed();
    influences->PushInfluence(curseAdder.Get(), hero.Get(), 1);
    // The result is dropped on purpose: whatever the push itself counted must not reach the
    // comparison with `c.used` after the turn start.
    TakeUsed();

    // Only the turn start adds; the effect keeps the battle waiting about a second.
    EXPECT_EQ(RunPhase(curseAdder.Get(), Phase::PHASE_HEROES_TURN_END), 1);
    // The end of the heroes' turn has left the hand with nothing but the fillers dealt above.
    EXPECT_EQ(Hand(hero.Get()), size_t(c.inHand));
    const int steps = RunPhase(curseAdder.Get(), Phase::PHASE_TURN_START);
    // About a second in ten steps means roughly a tenth of a second per step. Either 10 or 11
    // steps are accepted, and the wait is the same when no card matched.
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11);

    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    EXPECT_EQ((std::vector<size_t>{Hand(hero.Get()), Hand(first.hero.Get()), Hand(second.hero.Get())}), c.hands);
    EXPECT_EQ(Discard(hero.Get()), c.ownerDiscard);
    EXPECT_TRUE(HandOnly(hero.Get(), curse));
    EXPECT_EQ(TakeUsed(), c.used);
    curseAdder->MarkForRemoval();
    Frame(0.01f);
    // The allies of this case must not live on into the next one. The random case counts on the
    // owner being the only living hero, and a surviving ally could be picked instead.
    first.figure->state = second.figure->state = DskCharacterObj::STATE_DEAD;
  }
  // The count covers the whole table: only the last case exceeds the bound, and it is reported
  // once although a hundred cards were added.
  EXPECT_EQ(log->Count("rusting_curse: counter 2147483647 is outside 0 to 100"), 1u);
}

TEST_F(CardAddInfluenceTest, TheCardAddFiltersOfEveryGroupNarrowTheChoices) {
  AddClass("rust_ward", "InfluenceTestDropCardFilter", 2, 1);
  // Two classes now carry the "curse" tag, so a filter that drops one of them still leaves the
  // other to choose from.
  AddCard("curse_of_dust", 3, "curse");
  Set<ParamObjectString>(adder, "Card tag", std::string("curse"));
  auto* ward = Push<DropCardFilter>("rust_ward", true);
  ASSERT_NE(ward, nullptr);
  struct Case {
    const char* dropped;
    size_t added;
    const char* only;
  };
  // Dropping one class does not reduce the number of cards: all three copies come from the class
  // that remains.
  const Case cases[] = {{"curse_of_rust", 3, "curse_of_dust"}, {"curse_of_dust", 3, "curse_of_rust"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropped);
    ward->dropped = c.dropped;
    ward->seenHeroes.clear();
    for (DskCardInstance* card : hero->piles->Pile(PILE_HAND))
      hero->piles->MoveCardFromAnyPile(card, PILE_EXHAUST, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    auto* curseAdder = Push<DskCardAddInfluence>("rusting_curse");
    // The strong reference keeps the influence alive while the raw pointer is still used, whatever
    // the phase run or the sweep at the end of the loop releases.
    StrongRef<DskCardAddInfluence> held(curseAdder);
    curseAdder->SetCounter(3);
    RunPhase(curseAdder, Phase::PHASE_TURN_START);
    EXPECT_EQ(Hand(hero.Get()), c.added);
    // The pile is stored once so that begin and end are iterators of the same vector.
    const std::vector<DskCardInstance*> hand = hero->piles->Pile(PILE_HAND);
    EXPECT_TRUE(std::all_of(hand.begin(), hand.end(),
                            [&](DskCardInstance* card) { return card->GetCardClass()->GetName() == c.only; }));
    // One entry for three added cards shows that the filter is asked once per receiving hero and
    // not once per card.
    EXPECT_EQ(ward->seenHeroes, std::vector<uint32_t>{figure->id});
    curseAdder->MarkForRemoval();
    Frame(0.01f);
  }
  // With every choice filtered away nothing is added.
  Set<ParamObjectString>(adder, "Card tag", std::string());
  Set<ParamObjectString>(adder, "Card class", std::string("curse_of_rust"));
  // The only class that matches by name is now the one the filter drops, so the starting counter
  // of 1 finds nothing to add.
  ward->dropped = "curse_of_rust";
  // The hand still holds the cards of the last case, so the check compares with this size and not
  // with zero.
  const size_t before = Hand(hero.Get());
  StrongRef<DskCardAddInfluence> curseAdder = Make<DskCardAddInfluence>("rusting_curse");
  RunPhase(curseAdder.Get(), Phase::PHASE_TURN_START);
  EXPECT_EQ(Hand(hero.Get()), before);
}

TEST_F(CardAddInfluenceTest, ACounterOfZeroLeavesAtTheNextSweepWithoutAddingCards) {
  Set<ParamObjectString>(adder, "Card class", std::string("curse_of_rust"));
  auto* curseAdder = Push<DskCardAddInfluence>("rusting_curse");
  ASSERT_NE(curseAdder, nullptr);
  StrongRef<DskCardAddInfluence> held(curseAdder);
  // This frame is the control: with its starting counter of 1 the influence survives a sweep, so
  // its later removal is due to the zero.
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 1u);
  curseAdder->SetCounter(0);
  // The influence is still in its group here, so the zero counter itself has to prevent the
  // adding, before the sweep takes it out.
  RunPhase(curseAdder, Phase::PHASE_TURN_START);
  EXPECT_EQ(Hand(hero.Get()), 0u);
  Frame(0.01f);
  EXPECT_EQ(HeroGroup()->Influences().size(), 0u);
}

TEST_F(CardAddInfluenceTest, ASecondBoardAddsToTheHeroesNamedInTheMessage) {
  Ally first = AddAlly("first");
  Ally gone = AddAlly("gone");
  gone.figure->state = DskCharacterObj::STATE_DEAD;
  Set<ParamObjectBool>(adder, "All players", true);
  Set<ParamObjectString>(adder, "Card class", std::string("curse_of_rust"));
  StrongRef<DskCardAddInfluence> sender = Make<DskCardAddInfluence>("rusting_curse");
  sender->BeginExecute({Phase::PHASE_TURN_START, battle.Get(), figure->id});
  // The owner and the first ally are chosen; the dead ally is left out when the targets are
  // picked, before anything is written.
  ASSERT_EQ(sender->GetTargets().size(), 2u);
  Vyr::VectorFile message;
  sender->EncodeExecution(&message, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
  EXPECT_TRUE(sender->GetTargets().empty());
  // Four bytes for the count and four for each of the two ids make 12. Encoding has also emptied
  // the sender's target list.
  EXPECT_EQ(message.GetSize(), 12);

  struct Case {
    const char* name;
    std::vector<uint32_t> words;  // the count, then the ids
    std::vector<size_t> added;    // owner, first ally
  };
  StrongRef<DskMonsterObj> monster = AddMonster(300.0f, 0.0f);
  // In the second case five ids are announced and only the last names a living hero, so the ally
  // gets one card and the owner none, although the owner's id is in the execution context and "All
  // players" is set. In the third case the two ids are valid, but the impossible count voids the
  // whole message.
  const Case cases[] = {
      {"as sent", {}, {1, 1}},
      {"a monster, a dead hero, an unknown id and no id are skipped",
       {5, monster->id, gone.figure->id, 77, 0, first.figure->id},
       {0, 1}},
      {"a count beyond the message adds to nobody", {1000000, figure->id, first.figure->id}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hands grow from case to case, so each case measures its own increase.
    const size_t ownerBefore = Hand(hero.Get()), firstBefore = Hand(first.hero.Get());
    Vyr::VectorFile copy;
    if (c.words.empty()) {
      copy.Write(message.Bytes().data(), static_cast<int>(message.Bytes().size()));
    } else {
      copy.WriteU32Array(c.words.data(), static_cast<int>(c.words.size()));
    }
    // Writing leaves the position at the end of the file. Without this seek the receiver would
    // start reading behind the last id.
    copy.Seek(0, Vyr::File::SEEK_FROM_START);
    StrongRef<DskCardAddInfluence> receiver = Make<DskCardAddInfluence>("rusting_curse");
    receiver->DecodeExecution(&copy, {Phase::PHASE_TURN_START, battle.Get(), figure->id});
    EXPECT_EQ(Hand(hero.Get()) - ownerBefore, c.added[0]);
    EXPECT_EQ(Hand(first.hero.Get()) - firstBefore, c.added[1]);
    EXPECT_TRUE(receiver->GetTargets().empty());
  }
}

TEST_F(CardAddInfluenceTest, TheDeckChangeAddsOnceAtTheFirstTurnStartAndEnds) {
  DskInfluenceClass* gift = AddClass("heavy_gift", "DskModifyRandomPlayerBattleDeckInfluence", 2, 1);
  Set<ParamObjectString>(gift, "Card class", std::string("curse_of_rust"));
  Set<ParamObjectInt>(gift, "Card count", 2);
  Set<ParamObjectBool>(gift, "Random player", false);
  struct Case {
    const char* name;
    int32_t firstPhase;
    int32_t counter;
    size_t added;
  };
  // A counter of 2 with a "Card count" of 2 adds 2 x 2 = 4 cards. In the second case the influence
  // is finished just the same, because its first run uses it up whatever the phase.
  const Case cases[] = {
      {"turn start", Phase::PHASE_TURN_START, 2, 4},
      {"first run in another phase adds nothing", Phase::PHASE_MONSTERS_TURN_END, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The four cards of the first case are still in the hand when the second case starts, so only
    // the difference counts.
    const size_t before = Hand(hero.Get());
    auto* deckChange = Push<DskModifyRandomPlayerBattleDeckInfluence>("heavy_gift");
    ASSERT_NE(deckChange, nullptr);
    StrongRef<DskModifyRandomPlayerBattleDeckInfluence> held(deckChange);
    deckChange->SetCounter(c.counter);
    RunPhase(deckChange, c.firstPhase);
    EXPECT_EQ(Hand(hero.Get()) - before, c.added);
    EXPECT_TRUE(deckChange->IsDone());
    Frame(0.01f);
    EXPECT_EQ(HeroGroup()->Influences().size(), 0u);
  }
}

}  // namespace
}  // namespace InfluenceTest
