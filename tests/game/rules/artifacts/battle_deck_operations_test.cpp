// The battle-deck operations on a sample battle's draw pile, and the behaviour that lists them.
#include "game/rules/artifacts/battle_deck_add_card_operation.h"
#include "game/rules/artifacts/battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_remove_card_operation.h"
#include "game/rules/artifacts/battle_deck_replace_battle_deck_operation.h"
#include "game/rules/artifacts/battle_deck_replace_card_operation.h"
#include "game/rules/artifacts/modify_battle_deck_behaviour.h"

#include <set>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"
#include "tests/game/rules/artifacts/battle_start_fixture.h"

namespace BattleStartTest {
namespace {

// This card is in the sample hero's starting draw pile more than once, and kHoned is not there at
// all. SetUp asserts both, because the tests below count from that state.
constexpr const char* kStrike = "wayfarer_strike";
constexpr const char* kHoned = "wayfarer_strike_honed";
constexpr const char* kQuickStep = "common_quick_step";

// Each test starts from a running battle whose piles are already dealt, so it works on the hero's
// live piles through Piles() and not on a pile built by hand. An operation's effect is checked by
// comparing pile contents taken before and after Perform.
class BattleDeckTest : public BattleStartTest {
 protected:
  void SetUp() override {
    BattleStartTest::SetUp();
    StartBattle();
    // An ASSERT inside StartBattle leaves that function but not this one, so the state is checked
    // again here. A fatal failure in SetUp keeps the test body from running on a battle that isn't
    // there.
    ASSERT_NE(state.Get(), nullptr);
    // More than one strike is needed by the replace test: with a single one, swapping the first
    // match and swapping every match would look the same.
    ASSERT_GT(CountInPile(PILE_DRAW, kStrike), 1u);
    ASSERT_EQ(CountInPile(PILE_DRAW, kHoned), 0u);
  }
  // A new card of the class in a pile, as the battle puts cards.
  void Put(const char* name, uint8_t pile) {
    StrongRef<DskCardInstance> card(new DskCardInstance(name));
    // The id comes from the hero's own generator, so a card put in by a test does not repeat the
    // id of a card the hero was dealt.
    card->Init(Card(name), hero->GenerateCardInstanceId(), false);
    Piles()->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  template <class Op>
  StrongRef<Op> Operation(const char* card, uint8_t count) {
    // The operation is named "op" whatever its class. A null card leaves its card group empty,
    // which is how the test of missing cards gets its "not set" cases.
    StrongRef<Op> op(new Op("op"));
    // The group is written as 0 because the operation classes name it differently, CARD in one and
    // CARD_TO_REPLACE in another, and the template has to serve them both.
    if (card) op->InsertObject(Card(card), 0, 1);
    op->count = count;
    return op;
  }
};

TEST_F(BattleDeckTest, AddingAppendsNewCardsWithDistinctNewIds) {
  // Starts as the ids of the cards in every pile from hand to void. The loop steps through the
  // pile constants as numbers, so it relies on them being consecutive.
  std::set<uint16_t> ids;
  for (uint8_t pile = PILE_HAND; pile <= PILE_VOID; ++pile)
    for (DskCardInstance* card : Piles()->Pile(pile)) ids.insert(card->GetInstanceId());
  const std::vector<std::string> before = PileNames(PILE_DRAW);
  Operation<DskBattleDeckAddCardOperation>(kHoned, 3)->Perform(Piles());
  // Equality with the old names followed by three honed cards proves two things at once: the old
  // cards kept their order, and the new ones went to the end of the pile.
  std::vector<std::string> expected = before;
  expected.insert(expected.end(), 3, kHoned);
  EXPECT_EQ(PileNames(PILE_DRAW), expected);
  const std::vector<DskCardInstance*> draw = Piles()->Pile(PILE_DRAW);
  // The new cards begin at the old size. If the pile had come out too short, the bound on
  // draw.size() ends the loop at once and nothing is read out of range.
  for (size_t i = before.size(); i < draw.size(); ++i) {
    EXPECT_EQ(draw[i]->GetCardClass(), Card(kHoned));
    // insert().second is false for an id already in the set. Each new id joins the set as it is
    // checked, so the third card is compared with the dealt cards and also with the first two new
    // ones.
    EXPECT_TRUE(ids.insert(draw[i]->GetInstanceId()).second) << draw[i]->GetInstanceId();
  }
}

TEST_F(BattleDeckTest, RemovingLooksOnlyInTheDrawPileAndStopsAtTheFirstMiss) {
  // One honed card goes into each of three piles, and the operation is asked to remove two. The
  // first removal moves the draw pile's card to the void pile; the second finds none there and
  // logs, though hand and discard still hold one each.
  Put(kHoned, PILE_DRAW);
  Put(kHoned, PILE_HAND);
  Put(kHoned, PILE_DISCARD);
  // Cleared after the setup, so the count of log lines below covers just what Perform writes.
  log->Clear();
  Operation<DskBattleDeckRemoveCardOperation>(kHoned, 2)->Perform(Piles());
  EXPECT_EQ(CountInPile(PILE_DRAW, kHoned), 0u);
  EXPECT_EQ(CountInPile(PILE_VOID, kHoned), 1u);
  EXPECT_EQ(CountInPile(PILE_HAND, kHoned), 1u);
  EXPECT_EQ(CountInPile(PILE_DISCARD, kHoned), 1u);
  EXPECT_EQ(log->Count("DskBattleDeckRemoveCardOperation::Perform -> card 'wayfarer_strike_honed' not in deck"), 1u);
}

TEST_F(BattleDeckTest, ReplacingSwapsOnlyTheFirstMatchingCard) {
  // Pointers are kept here and not names, because the strikes share one name and a list of names
  // could not tell which of them left the pile.
  const std::vector<DskCardInstance*> before = Piles()->Pile(PILE_DRAW);
  DskCardInstance* first = nullptr;
  for (DskCardInstance* card : before)
    if (!first && card->GetCardClass()->GetName() == kStrike) first = card;
  // The two cards go into separate groups of the operation: the one to look for, and the one to
  // make in its place.
  StrongRef<DskBattleDeckReplaceCardOperation> replace(new DskBattleDeckReplaceCardOperation("hone"));
  replace->InsertObject(Card(kStrike), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
  replace->InsertObject(Card(kHoned), DskBattleDeckReplaceCardOperation::REPLACEMENT_CARD, 1);
  replace->Perform(Piles());
  // The pile that should remain is the old one without its first strike, the rest in their old
  // order. The replacement is not in this list, as it is a new instance whose pointer can't be
  // known beforehand.
  std::vector<DskCardInstance*> expected;
  for (DskCardInstance* card : before)
    if (card != first) expected.push_back(card);
  std::vector<DskCardInstance*> after = Piles()->Pile(PILE_DRAW);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.back()->GetCardClass(), Card(kHoned));
  // The replacement was checked by class on the line above. It is taken off so that the remaining
  // pointers can be compared one for one.
  after.pop_back();
  EXPECT_EQ(after, expected);
  // The swapped-out card goes to the void pile and is not destroyed. Comparing the whole pile also
  // requires that nothing else was in it.
  EXPECT_EQ(Piles()->Pile(PILE_VOID), std::vector<DskCardInstance*>{first});
}

TEST_F(BattleDeckTest, ReplacingTheDeckVoidsTheDrawPileAndMakesTheNewOneInOrder) {
  // Both are taken before the operation runs: the size of the draw pile tells how many cards the
  // void pile must receive, and the names of the hand show that it was left alone.
  const size_t drawn = Piles()->PileSize(PILE_DRAW);
  const std::vector<std::string> hand = PileNames(PILE_HAND);
  // The new deck lists quick step twice, around a honed card, so the result shows that repeated
  // classes are kept and that the order is the order of insertion.
  StrongRef<DskBattleDeckReplaceBattleDeckOperation> replace(new DskBattleDeckReplaceBattleDeckOperation("orders"));
  for (const char* name : {kQuickStep, kHoned, kQuickStep})
    replace->InsertObject(Card(name), DskBattleDeckReplaceBattleDeckOperation::NEW_DECK, 1);
  replace->Perform(Piles());
  EXPECT_EQ(PileNames(PILE_DRAW), (std::vector<std::string>{kQuickStep, kHoned, kQuickStep}));
  EXPECT_EQ(Piles()->PileSize(PILE_VOID), drawn);
  EXPECT_EQ(PileNames(PILE_HAND), hand);
  // An empty new deck leaves an empty draw pile.
  StrongRef<DskBattleDeckReplaceBattleDeckOperation> empty(new DskBattleDeckReplaceBattleDeckOperation("none"));
  // The void pile was compared with the old draw pile before this second run, which clears the
  // three cards that the first one made.
  empty->Perform(Piles());
  EXPECT_EQ(Piles()->PileSize(PILE_DRAW), 0u);
}

TEST_F(BattleDeckTest, AnOperationWithoutItsCardsLogsAndChangesNothing) {
  // This one has a card to replace but no replacement, so Perform passes its first check and stops
  // at the second. The case built with a null card lacks both, and there the line about the card
  // to replace is the one expected.
  StrongRef<DskBattleDeckReplaceCardOperation> noReplacement(new DskBattleDeckReplaceCardOperation("half"));
  noReplacement->InsertObject(Card(kStrike), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
  struct Case {
    StrongRef<DskBattleDeckOperation> op;
    const char* line;
  };
  // The cases hold operations of different classes, so each is turned into a reference to the base
  // class. Taking op by value keeps the object referenced while the new reference is made, even
  // when the argument is a temporary.
  auto base = [](auto op) { return StrongRef<DskBattleDeckOperation>(op.Get()); };
  const Case cases[] = {
      {base(Operation<DskBattleDeckAddCardOperation>(nullptr, 1)),
       "DskBattleDeckAddCardOperation::Perform -> card not set"},
      {base(Operation<DskBattleDeckRemoveCardOperation>(nullptr, 1)),
       "DskBattleDeckRemoveCardOperation::Perform -> card not set"},
      {base(Operation<DskBattleDeckReplaceCardOperation>(nullptr, 1)),
       "DskBattleDeckReplaceCardOperation::Perform -> card to replace not set"},
      {base(noReplacement), "DskBattleDeckReplaceCardOperation::Perform -> replacement card not set"}};
  // One snapshot serves the whole loop, since no case may change the draw pile. A change made by
  // one case would also show up in those after it.
  const std::vector<std::string> before = PileNames(PILE_DRAW);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without this, lines from an earlier case would still be in the log when this case's line is
    // counted.
    log->Clear();
    c.op->Perform(Piles());
    EXPECT_EQ(log->Count(c.line), 1u);
    EXPECT_EQ(PileNames(PILE_DRAW), before);
  }
}

// Each record names its cards; reading resolves the names, an unknown one leaves the card unset, and
// a version other than 1 fails.
TEST_F(BattleDeckTest, OperationRecordsNameTheirCards) {
  StrongRef<DskBattleDeckReplaceCardOperation> replace(new DskBattleDeckReplaceCardOperation("hone"));
  replace->InsertObject(Card(kStrike), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
  replace->InsertObject(Card(kHoned), DskBattleDeckReplaceCardOperation::REPLACEMENT_CARD, 1);
  replace->count = 3;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  {
    // The inner scope ends the writer before the bytes are looked at and the file is read back.
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(replace->Serialize(&out));
  }
  const std::vector<uint8_t> good = file->Bytes();
  // The first byte of the record is its version. The test relies on that further down, where it
  // writes 2 there and expects the same record to be refused.
  ASSERT_EQ(good[0], 1);
  StrongRef<DskBattleDeckReplaceCardOperation> read(new DskBattleDeckReplaceCardOperation("read"));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  ASSERT_TRUE(read->Serialize(&in));
  EXPECT_EQ(read->count, 3);
  // The record holds names, so equality with the manager's own pointer shows that reading looked
  // the class up and did not make another one.
  EXPECT_EQ(read->GetCardToReplace(), Card(kStrike));
  EXPECT_EQ(read->GetReplacementCard(), Card(kHoned));
  file->Bytes()[0] = 2;
  // Rewinding the file is enough for another read, so the same reader is used again.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(read->Serialize(&in));

  StrongRef<DskBattleDeckReplaceBattleDeckOperation> deck(new DskBattleDeckReplaceBattleDeckOperation("orders"));
  // This class is made here and is not known to the card manager. Its name can be written, but
  // finds nothing when read: three names go out, and the two known ones come back in their order.
  StrongRef<DskCardClass> unknown(new DskCardClass("no_such_card"));
  for (DskCardClass* cls : {Card(kQuickStep), unknown.Get(), Card(kHoned)})
    deck->InsertObject(cls, DskBattleDeckReplaceBattleDeckOperation::NEW_DECK, 1);
  // A fresh file makes the deck's record start at byte 0, which the patched byte below depends on.
  file = new Vyr::VectorFile;
  {
    Vyr::StreamSerializator out(file.Get(), false);
    ASSERT_TRUE(deck->Serialize(&out));
  }
  StrongRef<DskBattleDeckReplaceBattleDeckOperation> readDeck(new DskBattleDeckReplaceBattleDeckOperation("read"));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator deckIn(file.Get(), true);
  ASSERT_TRUE(readDeck->Serialize(&deckIn));
  EXPECT_EQ(readDeck->NewDeck().Members(), (std::vector<DskCardClass*>{Card(kQuickStep), Card(kHoned)}));
  // More names than the bytes left could hold fail before any is read.
  file->Bytes()[1] = 0xFF;
  // Byte 0 still holds version 1, so this time the refusal comes from the count that follows it.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_FALSE(readDeck->Serialize(&deckIn));
}

TEST_F(BattleDeckTest, ABehaviourWithoutOperationsFailsValidateAndDoesNothing) {
  StrongRef<DskModifyBattleDeckBehaviour> behaviour(new DskModifyBattleDeckBehaviour("satchel"));
  log->Clear();
  EXPECT_FALSE(behaviour->Validate());
  EXPECT_TRUE(log->Contains("Object 'satchel': operations list is empty"));
  const std::vector<std::string> before = PileNames(PILE_DRAW);
  // Perform is called although Validate has just failed: an empty list must be harmless there too,
  // and not merely reported.
  behaviour->Perform(Piles());
  EXPECT_EQ(PileNames(PILE_DRAW), before);
  // The temporary reference lasts until the end of this statement, and from then on the
  // behaviour's group holds the operation. One entry is enough for Validate to pass.
  behaviour->InsertObject(Operation<DskBattleDeckAddCardOperation>(kHoned, 1).Get(),
                          DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  EXPECT_TRUE(behaviour->Validate());
}

// A saved behaviour keeps its operations, and reads them back in their order.
TEST_F(BattleDeckTest, ASavedBehaviourReadsBackItsOperationsInOrder) {
  StrongRef<DskModifyBattleDeckBehaviour> saved(new DskModifyBattleDeckBehaviour("satchel"));
  for (const char* name : {"first", "second", "third"}) {
    auto* add = new DskBattleDeckAddCardOperation(name);
    add->InsertObject(Card(kHoned), DskBattleDeckAddCardOperation::CARD, 1);
    saved->InsertObject(add, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
  }
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  // Unlike the records above, which hold a single object, a saved hierarchy takes in the behaviour
  // together with the operations in its group.
  Vyr::BasicSerializator writer(file.Get());
  ASSERT_TRUE(writer.SaveHierarchy(saved.Get()));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::BasicSerializator reader(file.Get());
  Vyr::Object* root = reader.LoadHierarchy(nullptr, true, false);
  // The typed reference has to be taken before the loader's own is released on the next line, or
  // the object could be destroyed in between. The release comes before the assertion so that a
  // root of another class, for which the cast gives null, is let go as well.
  StrongRef<DskModifyBattleDeckBehaviour> read(Vyr::Cast<DskModifyBattleDeckBehaviour>(root));
  if (root) root->Release();
  ASSERT_TRUE(read);
  std::vector<std::string> names;
  for (DskBattleDeckOperation* op : read->Operations().Members()) {
    names.push_back(op->GetName());
    auto* add = Vyr::Cast<DskBattleDeckAddCardOperation>(op);
    // Testing the cast first turns an operation of the wrong class into a failed expectation
    // instead of a null dereference.
    EXPECT_TRUE(add && add->GetCard() == Card(kHoned)) << op->GetName();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
}

// Two artifacts' operations run in artifact order when the battle starts, the second seeing what the
// first did; a used artifact's do not run.
class BattleDeckArtifactsTest : public BattleStartTest {};

TEST_F(BattleDeckArtifactsTest, TwoArtifactsApplyTheirOperationsInOrderAtTheBattleStart) {
  // Wraps one operation in a behaviour of its own, so that each artifact below carries exactly one
  // step.
  auto deck = [](const char* name, DskBattleDeckOperation* op) {
    auto* behaviour = new DskModifyBattleDeckBehaviour(name);
    behaviour->InsertObject(op, DskModifyBattleDeckBehaviour::OPERATIONS, 1);
    return behaviour;
  };
  // The two operations depend on each other. "wicks" adds a honed card, and "whetstone" swaps a
  // honed card for a quick step. In this order the honed card ends in the void pile and a quick
  // step is last in the draw pile; the other way round the swap would find nothing and the honed
  // card would stay.
  auto* add = new DskBattleDeckAddCardOperation("add");
  add->InsertObject(Card(kHoned), DskBattleDeckAddCardOperation::CARD, 1);
  auto* replace = new DskBattleDeckReplaceCardOperation("swap");
  replace->InsertObject(Card(kHoned), DskBattleDeckReplaceCardOperation::CARD_TO_REPLACE, 1);
  replace->InsertObject(Card(kQuickStep), DskBattleDeckReplaceCardOperation::REPLACEMENT_CARD, 1);
  auto* spent = new DskBattleDeckAddCardOperation("spent");
  spent->InsertObject(Card(kStrike), DskBattleDeckAddCardOperation::CARD, 1);
  // Five extra strikes would plainly upset the strike total checked at the end if this used
  // artifact ran.
  spent->count = 5;
  Give(Artifact("wicks", false, {deck("adds", add)}));
  Give(Artifact("whetstone", false, {deck("swaps", replace)}));
  Give(Artifact("spent", false, {deck("more", spent)}), DskArtifactInstance::STATE_USED);
  // Counted from the hero's deck before the battle exists, adding 1 for each card whose name
  // matches.
  const size_t strikes = [&] {
    size_t n = 0;
    for (DskCardInstance* card : hero->GetDeckCards()) n += card->GetCardClass()->GetName() == kStrike;
    return n;
  }();
  // The artifacts must be on the hero before this call, as their operations are applied while the
  // battle starts.
  StartBattle();
  ASSERT_NE(state.Get(), nullptr);
  EXPECT_EQ(CountInPile(PILE_DRAW, kHoned), 0u);
  EXPECT_EQ(PileNames(PILE_VOID), std::vector<std::string>{kHoned});
  // Calling back() on an empty vector is undefined, so an empty pile has to stop the test here.
  ASSERT_FALSE(PileNames(PILE_DRAW).empty());
  EXPECT_EQ(PileNames(PILE_DRAW).back(), kQuickStep);
  // Hand and draw pile are added together because a strike may already have been dealt. The sum
  // stays the same wherever the strikes went.
  EXPECT_EQ(CountInPile(PILE_DRAW, kStrike) + CountInPile(PILE_HAND, kStrike), strikes);
  EXPECT_TRUE(log->Contains("Artifact 'spent' is 'used', so it won't perform"));
}

}  // namespace
}  // namespace BattleStartTest
