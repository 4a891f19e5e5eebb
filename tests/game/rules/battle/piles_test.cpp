// A hero's battle piles: drawing into a full hand, reshuffles, hand positions, the void pile,
// random inserts and a peer's state record.
#include <algorithm>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

// Records the events the piles send to their hero.
class EventLog : public Vyr::Object {
 public:
  // Kinds are kept as the addresses of the static kKind members, and every event is taken to be a
  // Vyr::Event with a param. The difference is stored for parameter changes alone, so that list is
  // shorter than the other two.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    values.push_back(static_cast<Vyr::Event*>(event)->param);
    if (event->kind == &DskEventCharacterParamChanged::kKind)
      differences.push_back(static_cast<DskEventCharacterParamChanged*>(event)->difference);
    return 1;
  }
  size_t Count(const void* kind) const { return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind)); }
  // Entry i here and entry i of values belong to the same event; clear both before using an index
  // from one in the other.
  std::vector<const void*> kinds;
  std::vector<int32_t> values;
  std::vector<int32_t> differences;  // of the parameter changes
};

// Drives the hero's piles directly and judges them by pile contents, by the cards' parameters and
// by the events that reach the hero's hub. An EventLog stands in as that hub, so a test that
// counts the events of one step clears the log after its preparation. Cards are followed by their
// instance ids.
class PilesTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Follows the base set-up, which provides the hero whose hub is replaced here.
    events = new EventLog;
    hero->hub = events.Get();
  }
  // Ids from the front of the pile to its back, so comparisons also check the order.
  std::vector<uint16_t> Ids(uint8_t pile) {
    std::vector<uint16_t> ids;
    for (DskCardInstance* card : hero->piles->Pile(pile)) ids.push_back(card->GetInstanceId());
    return ids;
  }
  Vyr::StrongRef<EventLog> events;
};

// Pile indices come from files and peers: one past the six piles names no pile.
TEST_F(PilesTest, AnIndexPastThePilesIsAnEmptyPile) {
  // One card in each pile lets any wrong move show up as a count other than 1.
  for (uint8_t pile = PILE_HAND; pile <= PILE_VOID; ++pile) {
    Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("card"));
    hero->piles->AddCard(card.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  // Belongs to no pile, so that an add to a missing pile can be told from a move.
  Vyr::StrongRef<DskCardInstance> stray(new DskCardInstance("stray"));
  DskCardInstance* inHand = hero->piles->Pile(PILE_HAND).front();
  for (uint8_t pile : {uint8_t(6), uint8_t(7), uint8_t(255)}) {
    EXPECT_TRUE(hero->piles->Pile(pile).empty()) << int(pile);
    EXPECT_EQ(hero->piles->PileSize(pile), 0u) << int(pile);
    // Moves naming no pile leave every card where it is.
    hero->piles->AddCard(stray.Get(), pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    // This card does have a pile; it must not be taken out before the target is found to be
    // missing.
    hero->piles->MoveCardFromAnyPile(inHand, pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
    hero->piles->MoveAllCards(PILE_DRAW, pile);
    hero->piles->MoveAllCards(pile, PILE_DRAW);
    // Neither end exists here; the next call has a real source, whose card must not be lost in the
    // shuffle.
    hero->piles->MoveAllCardsShuffled(pile, pile, Vyr::SharedRandomEngine());
    hero->piles->MoveAllCardsShuffled(PILE_DISCARD, pile, Vyr::SharedRandomEngine());
    for (uint8_t kept = PILE_HAND; kept <= PILE_VOID; ++kept)
      EXPECT_EQ(hero->piles->PileSize(kept), 1u) << int(pile) << " " << int(kept);
  }
  EXPECT_EQ(hero->piles->Pile(PILE_HAND).front(), inHand);
  // No parent means that the refused adds did not attach the card anywhere.
  EXPECT_EQ(stray->GetParentCount(), 0u);
}

TEST_F(PilesTest, DrawsIntoAFullHandGoToTheDiscardPile) {
  // Cards 1 to 9 are in hand and 10 to 14 in the draw pile. A hand holds ten, so 10 still fits
  // while 11 and 12 go on to the discard pile.
  Fill(9, 5);
  std::vector<DskCardInstance*> drawn = hero->piles->DrawCards(3);
  // The result lists the cards that reached the hand, not all that left the draw pile.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->GetInstanceId(), 10);
  EXPECT_EQ(Ids(PILE_HAND).size(), 10u);
  EXPECT_EQ(Ids(PILE_DISCARD), (std::vector<uint16_t>{11, 12}));
  EXPECT_EQ(Ids(PILE_DRAW), (std::vector<uint16_t>{13, 14}));
  // One move is reported for each of the three cards, wherever it ended.
  EXPECT_EQ(events->Count(&DskEventCardMoved::kKind), 3u);
  EXPECT_TRUE(figure->refreshPending);
}

// Into a full hand drawn cards only go round the draw and discard piles: a draw of any size ends
// after one round with the hand full, and a smaller one keeps every move.
TEST_F(PilesTest, DrawsIntoAFullHandGoRoundThePilesOnceAtMost) {
  struct Case {
    const char* name;
    int32_t count;
    size_t moves, shuffles, drawPile, discardPile;  // moves: draws and the cards shuffled back
  };
  // Each row starts with ten cards in hand and three to draw. A count of 4 moves three to the
  // discards, shuffles three back and draws one more: 3 + 3 + 1 = 7 moves, leaving two and one. A
  // count of 6 makes 3 + 3 + 3 = 9, and larger counts stop there.
  const Case cases[] = {
      {"the discards are shuffled back once", 4, 7, 1, 2, 1},
      {"one whole round", 6, 9, 1, 0, 3},
      {"a round and one more card", 7, 9, 1, 0, 3},
      {"the largest count", INT32_MAX, 9, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The exhaust pile collects the previous row's cards, as draws are not refilled from it.
    for (uint8_t pile : {PILE_HAND, PILE_DRAW, PILE_DISCARD}) hero->piles->MoveAllCards(pile, PILE_EXHAUST);
    Fill(10, 3);
    // Cleared after the clean-up and the fill, so that the counts cover the draw alone.
    events->kinds.clear();
    events->values.clear();
    EXPECT_TRUE(hero->piles->DrawCards(c.count).empty());
    EXPECT_EQ(events->Count(&DskEventCardMoved::kKind), c.moves);
    EXPECT_EQ(events->Count(&DskEventDeckShuffled::kKind), c.shuffles);
    EXPECT_EQ(hero->piles->PileSize(PILE_DRAW), c.drawPile);
    EXPECT_EQ(hero->piles->PileSize(PILE_DISCARD), c.discardPile);
    EXPECT_EQ(hero->piles->PileSize(PILE_HAND), 10u);
  }
}

TEST_F(PilesTest, AnEmptyDrawPileIsRefilledFromTheDiscardPileOnce) {
  // Inserted straight into the pile's group, leaving the draw pile empty so that the first draw
  // has to refill it.
  for (uint16_t id = 1; id <= 4; ++id) hero->piles->InsertObject(MakeCard(id).Get(), PILE_DISCARD, 1);
  std::vector<DskCardInstance*> drawn = hero->piles->DrawCards(2);
  EXPECT_EQ(drawn.size(), 2u);
  ASSERT_EQ(events->Count(&DskEventDeckShuffled::kKind), 1u);
  // The position of the shuffle event in kinds picks out its param in values, which is the number
  // of cards shuffled, 4.
  auto shuffled = std::find(events->kinds.begin(), events->kinds.end(), &DskEventDeckShuffled::kKind);
  EXPECT_EQ(events->values[static_cast<size_t>(shuffled - events->kinds.begin())], 4);
  // Four came back and two were drawn.
  EXPECT_EQ(Ids(PILE_DRAW).size(), 2u);
  EXPECT_TRUE(Ids(PILE_DISCARD).empty());

  // With both piles empty the draw ends early.
  events->kinds.clear();
  // Nothing is left in either pile now. Clearing kinds alone is enough, because only a count is
  // read afterwards.
  hero->piles->MoveAllCards(PILE_DRAW, PILE_EXHAUST);
  EXPECT_TRUE(hero->piles->DrawCards(3).empty());
  EXPECT_EQ(events->Count(&DskEventDeckShuffled::kKind), 0u);
}

TEST_F(PilesTest, OnlyMovesThatTouchTheHandRenumberIt) {
  // Cards 1 and 2 are in hand and card 3 is in the draw pile.
  Fill(2, 1);
  Vyr::StrongRef<DskCardInstance> discarded = MakeCard(9);
  hero->piles->AddCard(discarded.Get(), PILE_DISCARD, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  EXPECT_FALSE(discarded->Params().handPosition.has_value());
  // Going in at the top shifts the others: card 9 takes position 0, card 1 position 1 and card 2
  // position 2.
  hero->piles->MoveCardFromAnyPile(discarded.Get(), PILE_HAND, INSERT_TOP, Vyr::SharedRandomEngine());
  EXPECT_EQ(Ids(PILE_HAND), (std::vector<uint16_t>{9, 1, 2}));
  EXPECT_EQ(discarded->Params().handPosition, 0);
  EXPECT_EQ(hero->piles->FindCardInstance(2)->Params().handPosition, 2);

  DskCardInstance* drawCard = hero->piles->FindCardInstance(3);
  // Emptied by hand so that a renumbering would leave a trace; a move from the draw to the discard
  // pile must not fill it again.
  drawCard->Params().handPosition.reset();
  hero->piles->MoveCardFromAnyPile(drawCard, PILE_DISCARD, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  EXPECT_FALSE(drawCard->Params().handPosition.has_value());
}

TEST_F(PilesTest, TheVoidPileIsSearchedButNeverLeft) {
  Vyr::StrongRef<DskCardInstance> card = MakeCard(5);
  hero->piles->AddCard(card.Get(), PILE_VOID, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  EXPECT_EQ(hero->piles->FindCardInstance(5), card.Get());
  // Drops whatever the add reported, so that the refused move has to be silent as well.
  events->kinds.clear();
  hero->piles->MoveCardFromAnyPile(card.Get(), PILE_HAND, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  EXPECT_EQ(Ids(PILE_VOID), (std::vector<uint16_t>{5}));
  EXPECT_TRUE(Ids(PILE_HAND).empty());
  EXPECT_TRUE(events->kinds.empty());
}

TEST_F(PilesTest, InsertModesPlaceCards) {
  // A private generator with a known seed, whose draws the twin below can repeat.
  Vyr::RandomEngine engine(3);
  Vyr::StrongRef<DskCardInstance> first = MakeCard(1);
  hero->piles->AddCard(first.Get(), PILE_DRAW, INSERT_RANDOM, engine);  // an empty pile: position 0
  EXPECT_EQ(Ids(PILE_DRAW), (std::vector<uint16_t>{1}));
  hero->piles->AddCard(MakeCard(2).Get(), PILE_DRAW, INSERT_TOP, engine);
  hero->piles->AddCard(MakeCard(3).Get(), PILE_DRAW, INSERT_BOTTOM, engine);
  EXPECT_EQ(Ids(PILE_DRAW), (std::vector<uint16_t>{2, 1, 3}));
  // A random insert lands after the first (draw modulo size + 1) cards.
  Vyr::RandomEngine twin(3);
  // Skips the number used by the insert into the empty pile, which draws even though position 0 is
  // the one choice. The top and bottom inserts use none.
  twin.Next();
  // Three cards leave four places, 0 to 3.
  const size_t expected = twin.Next() % 4;
  hero->piles->AddCard(MakeCard(4).Get(), PILE_DRAW, INSERT_RANDOM, engine);
  std::vector<uint16_t> ids = Ids(PILE_DRAW);
  EXPECT_EQ(static_cast<size_t>(std::find(ids.begin(), ids.end(), 4) - ids.begin()), expected);
  // A full hand sends added cards to the discard pile.
  Fill(10, 0, 20);
  hero->piles->AddCard(MakeCard(40).Get(), PILE_HAND, INSERT_BOTTOM, engine);
  EXPECT_EQ(Ids(PILE_DISCARD), (std::vector<uint16_t>{40}));
}

TEST_F(PilesTest, ValueSettersReportTheirDifferences) {
  hero->piles->InitFromCharacter(hero.Get(), false);
  EXPECT_EQ(hero->piles->mana, 3);
  EXPECT_EQ(hero->piles->hitPoints, 40);
  EXPECT_EQ(hero->piles->maxHitPoints, 50);
  // The largest signed 16-bit value, so block starts without a lower limit.
  EXPECT_EQ(hero->piles->maxBlock, 32767);
  EXPECT_EQ(events->Count(&DskEventCharacterParamChanged::kKind), 5u);
  // Only rises count as gained: 0 to 6 adds 6, 6 to 2 adds nothing and 2 to 5 adds 3, which makes
  // 9.
  hero->piles->SetBlock(6, "");
  hero->piles->SetBlock(2, "");
  hero->piles->SetBlock(5, "");
  EXPECT_EQ(hero->piles->blockGained, 9);
}

TEST_F(PilesTest, APeerStateShorterThanItsRecordChangesNothing) {
  // Low byte first: the turn-ended flag, mana 7, the 32-bit synced value 5, then 16-bit hit points
  // 30, their maximum 60, block 4, its maximum 99, kills 2 and block gained 8. That is 1 + 2 + 4 +
  // 6 * 2 = 19 bytes.
  const uint8_t record[19] = {1, 7, 0, 5, 0, 0, 0, 30, 0, 60, 0, 4, 0, 99, 0, 2, 0, 8, 0};
  {
    Vyr::StrongRef<Vyr::VectorFile> shortStream(new Vyr::VectorFile());
    // Only the last field is cut short, so every earlier one could be read. Applying fields as
    // they are read would change mana before the failure is noticed.
    shortStream->Write(record, 18);
    shortStream->Seek(0, Vyr::File::SEEK_FROM_START);
    EXPECT_FALSE(hero->piles->ApplyState(shortStream.Get(), true));
    EXPECT_EQ(hero->piles->mana, 0);
    EXPECT_FALSE(hero->piles->turnEnded);
    EXPECT_FALSE(hero->piles->syncedValue.has_value());
    EXPECT_TRUE(events->kinds.empty());
  }
  Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile());
  stream->Write(record, 19);
  stream->Seek(0, Vyr::File::SEEK_FROM_START);
  // False leaves hit points alone while the turn flag, mana, synced value, kills and block gained
  // are taken over.
  ASSERT_TRUE(hero->piles->ApplyState(stream.Get(), false));
  EXPECT_TRUE(hero->piles->turnEnded);
  EXPECT_EQ(hero->piles->mana, 7);
  EXPECT_EQ(hero->piles->syncedValue, 5);
  EXPECT_EQ(hero->piles->kills, 2);
  EXPECT_EQ(hero->piles->blockGained, 8);
  EXPECT_EQ(hero->piles->hitPoints, 0);  // not overwritten
  // The first read used up the stream, so it goes back to the start for the reading that also sets
  // hit points and block.
  stream->Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(hero->piles->ApplyState(stream.Get(), true));
  EXPECT_EQ(hero->piles->hitPoints, 30);
  EXPECT_EQ(hero->piles->maxHitPoints, 60);
  EXPECT_EQ(hero->piles->block, 4);
  EXPECT_EQ(hero->piles->maxBlock, 99);
}

// The synced value is a peer's to choose: a jump across the whole 32-bit range is reported as the
// largest difference the event holds.
TEST_F(PilesTest, APeerSyncedValueAcrossTheWholeRangeReportsAHeldDifference) {
  struct Case {
    int32_t from, to, difference;
  };
  // The first difference would be 4294967295 and is held at INT32_MAX; the second is held at
  // INT32_MIN. The small steps, 4 and -12, are reported exactly.
  const Case cases[] = {{INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN, INT32_MIN}, {5, 9, 4}, {9, -3, -12}};
  for (const Case& c : cases) {
    // The first pass sets the starting value and the second makes the jump; clearing the
    // differences on each pass leaves those of the jump.
    for (int32_t value : {c.from, c.to}) {
      uint8_t record[19] = {};
      // The synced value begins at byte 3, after the flag and the mana, low byte first. The
      // unsigned cast lets negative values be split into bytes by plain shifts.
      for (int i = 0; i < 4; ++i) record[3 + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
      Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile());
      stream->Write(record, 19);
      stream->Seek(0, Vyr::File::SEEK_FROM_START);
      events->differences.clear();
      ASSERT_TRUE(hero->piles->ApplyState(stream.Get(), false));
    }
    EXPECT_EQ(hero->piles->syncedValue, c.to);
    // The mana setter reports too; the synced value's change is the last.
    ASSERT_FALSE(events->differences.empty());
    EXPECT_EQ(events->differences.back(), c.difference) << c.from << " to " << c.to;
  }
}

}  // namespace
}  // namespace BattleTest
