// The draw triggers: the card filter, block and strikes on draws, status cards drawing more, and a
// new hand once the hand has been emptied in the heroes' turn.
#include <gtest/gtest.h>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/influences/conduit_aura_influence.h"
#include "game/rules/influences/grit_influence.h"
#include "game/rules/influences/mindset_influence.h"
#include "game/rules/influences/sticky_fingers_influence.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

// Plays draws against influences that answer them and reads the outcome from queues, piles and
// counters. A card is put into the hero's draw pile and drawn; the influence then queues block at
// once, counts a strike to be dealt on a later Frame, or asks for more cards. Tests empty the
// monsters' controller queues by hand in place of hits playing out, which is what lets the next
// strike go. A second instance that decodes the first one's record plays the part of a peer.
class DrawTriggerTest : public TurnRuleFixture {
 protected:
  // The hits queued on the monster: their damage.
  static std::vector<int32_t> Hits(DskMonsterObj* monster) {
    // Controllers of other kinds are passed over, but a hit controller pushed merely to keep a
    // monster busy would be listed as well.
    std::vector<int32_t> damage;
    for (auto& controller : monster->queuedControllers)
      if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get())) damage.push_back(hit->damage);
    return damage;
  }
  // Moves a card of the hero between piles with its event.
  void Move(DskCardInstance* card, uint8_t pile) {
    hero->piles->MoveCardFromAnyPile(card, pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
};

TEST_F(DrawTriggerTest, DrawsOfListedCardsGiveBlockAndStrikesThatWaitForIdleTargets) {
  DskInfluenceClass* mind = AddClass("mind", "DskMindsetInfluence", 1, 2);
  Set<ParamObjectInt>(mind, "Block", 3);
  auto* mindset = Push<DskMindsetInfluence>("mind");
  DskCardClass* slash = AddCard("slash", 0, "");
  DskCardClass* parry = AddCard("parry", 1, "");
  DskCardClass* focus = AddCard("focus", 2, "");
  DskCardClass* daze = AddCard("daze", 3, "");
  DskCardClass* slashPlus = AddCard("slash_plus", 0, "");
  struct FilterCase {
    bool attack, skill, influence, status;
    const char* names;
    DskCardClass* card;
    bool fires;
  };
  // With no flag and no name nothing fires. Names have to match whole and in the same case:
  // "slash" does not cover slash_plus, nor "Slash" slash, while the comma list reaches its second
  // entry.
  const FilterCase filters[] = {
      {false, false, false, false, "", slash, false},     {true, false, false, false, "", slash, true},
      {true, false, false, false, "", parry, false},      {false, true, false, false, "", parry, true},
      {false, false, true, false, "", focus, true},       {false, false, false, true, "", daze, true},
      {false, false, false, false, "slash", slash, true}, {false, false, false, false, "slash", slashPlus, false},
      {false, false, false, false, "parry,slash_plus", slashPlus, true},
      {false, false, false, false, "Slash", slash, false},
  };
  uint16_t id = 1;
  for (const FilterCase& f : filters) {
    SCOPED_TRACE(testing::Message() << f.card->GetName() << " [" << f.names << "]");
    Set<ParamObjectBool>(mind, "Any Attack", f.attack);
    Set<ParamObjectBool>(mind, "Any Skill", f.skill);
    Set<ParamObjectBool>(mind, "Any Influence", f.influence);
    Set<ParamObjectBool>(mind, "Any Status", f.status);
    Set<ParamObjectString>(mind, "Specific cards", f.names);
    EXPECT_EQ(mindset->PassesFilter(f.card), f.fires);
    const int32_t seen = mindset->GetDrawsSeen();
    AddCardTo(f.card, PILE_DRAW, id++);
    hero->piles->DrawCards(1);
    EXPECT_EQ(mindset->GetDrawsSeen(), seen + (f.fires ? 1 : 0));
    // Counter 2 x "Block" 3 = 6, queued during the draw itself, with no frame in between.
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()),
              f.fires ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    figure->queuedControllers.clear();
  }
  // A peer repeats the block of the draws it has not seen.
  Vyr::VectorFile record;
  ASSERT_TRUE(mindset->EncodeState(&record));
  StrongRef<DskMindsetInfluence> copy = Make<DskMindsetInfluence>("mind");
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  // The table fired six times. The copy starts with no draws seen, so taking over that count makes
  // it queue six blocks of its own on the emptied figure.
  ASSERT_TRUE(copy->DecodeState(&record));
  EXPECT_EQ(copy->GetDrawsSeen(), mindset->GetDrawsSeen());
  EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()).size(), size_t(mindset->GetDrawsSeen()));
  // A peer's count only moves forward, and by at most one record's share of replays.
  struct Total {
    int32_t total, seen;
    size_t replays;
    bool logged;
  };
  // A total of 1 is behind the 6 already seen and changes nothing. A total of 1 << 30 is taken
  // over as the count, but just 64 blocks are queued and the rest is logged; replaying it whole
  // would flood the queue.
  const Total totals[] = {{1, mindset->GetDrawsSeen(), 0, false}, {1 << 30, 1 << 30, 64, true}};
  for (const Total& t : totals) {
    figure->queuedControllers.clear();
    Vyr::VectorFile forged;
    // The qualified call writes the base part alone, so the four bytes appended next stand where
    // the count of draws belongs.
    ASSERT_TRUE(copy->DskInfluenceInstanceBase::EncodeState(&forged));
    forged.Write(&t.total, 4);
    forged.Seek(0, Vyr::File::SEEK_FROM_START);
    VyrTest::LogCapture log;
    ASSERT_TRUE(copy->DecodeState(&forged));
    EXPECT_EQ(copy->GetDrawsSeen(), t.seen);
    EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()).size(), t.replays);
    EXPECT_EQ(log.Contains("draws beyond"), t.logged);
  }
  mindset->MarkForRemoval();
  figure->queuedControllers.clear();

  // Grit: block for the local heroes and a strike at the two nearest monsters per draw; damage 300
  // arrives whole.
  DskInfluenceClass* grit = AddClass("grit", "DskGritInfluence", 1, 3);
  Set<ParamObjectBool>(grit, "Any Attack", true);
  Set<ParamObjectInt>(grit, "Block", 1);
  Set<ParamObjectInt>(grit, "Damage multiplier", 100);
  Set<ParamObjectInt>(grit, "Number of monsters", 2);
  auto* gritty = Push<DskGritInfluence>("grit");
  // The farthest monster is created first, so a pick by creation order instead of distance would
  // strike the wrong two.
  StrongRef<DskMonsterObj> far = AddMonster(400, 0);
  StrongRef<DskMonsterObj> near = AddMonster(100, 0);
  StrongRef<DskMonsterObj> middle = AddMonster(0, 200);
  Ally remote = AddAlly("remote");
  // Without authority here the figure does not count as a local hero, so grit must queue no block
  // on it.
  remote.figure->authoritative = false;
  hero->piles->MoveAllCards(PILE_HAND, PILE_VOID);
  for (int i = 0; i < 2; ++i) AddCardTo(slash, PILE_DRAW, id++);
  // The middle monster is moving: nothing strikes until it stands still.
  Vyr::StrongRef<DskMonsterHitController> walking(new DskMonsterHitController());
  middle->PushController(walking.Get());
  hero->piles->DrawCards(2);
  EXPECT_EQ(gritty->GetPendingStrikes(), 2);
  EXPECT_EQ(Queued<DskCharacterBlockController>(figure.Get()), (std::vector<int32_t>{3, 3}));
  EXPECT_TRUE(Queued<DskCharacterBlockController>(remote.figure.Get()).empty());
  Frame(0.016f);
  EXPECT_EQ(gritty->GetPendingStrikes(), 2);
  // The near monster is idle and still not struck: a strike waits until both of its targets are
  // free.
  EXPECT_TRUE(Hits(near.Get()).empty());
  // Once the moving monster stands still the two strikes land one after the other: each waits for
  // the hits of the one before to play out.
  struct Strike {
    bool settle;
    int pending;
    std::vector<int32_t> hits;
  };
  // Traced: the queues are cleared and the first strike lands, leaving 1 pending. With those hits
  // still queued the next frame changes nothing. Cleared again, the second lands and leaves 0, and
  // a last clearing shows that no third follows.
  const Strike strikes[] = {{true, 1, {300}}, {false, 1, {300}}, {true, 0, {300}}, {true, 0, {}}};
  for (const Strike& s : strikes) {
    if (s.settle)
      for (DskMonsterObj* monster : {near.Get(), middle.Get(), far.Get()}) monster->queuedControllers.clear();
    Frame(0.016f);
    EXPECT_EQ(gritty->GetPendingStrikes(), s.pending);
    EXPECT_EQ(Hits(near.Get()), s.hits);
    EXPECT_EQ(Hits(middle.Get()), s.hits);
    EXPECT_TRUE(Hits(far.Get()).empty());
  }
  // One more draw against busy targets: the hit waits, then lands whole.
  AddCardTo(slash, PILE_DRAW, id++);
  hero->piles->DrawCards(1);
  // This time the nearest monster is busy and the middle one idle, the reverse of before; the
  // strike must not be split between frames.
  near->PushController(walking.Get());
  Frame(0.016f);
  EXPECT_EQ(Hits(middle.Get()), std::vector<int32_t>{});
  near->queuedControllers.clear();
  Frame(0.016f);
  EXPECT_EQ(Hits(near.Get()), std::vector<int32_t>{300});
  EXPECT_EQ(Hits(middle.Get()), std::vector<int32_t>{300});
  EXPECT_TRUE(Hits(far.Get()).empty());
  for (auto& controller : near->queuedControllers)
    if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get())) {
      EXPECT_EQ(hit->sourceObjectId, figure->id);
      EXPECT_EQ(hit->swooshKind, 14u);
    }
}

// The conduit aura strikes as grit does, "Damage multiplier" x counter at the "Number of monsters"
// nearest monsters per draw, one strike after the other, and gives no block.
TEST_F(DrawTriggerTest, TheConduitAuraStrikesTheNearestPerDrawWithoutBlock) {
  DskCardClass* slash = AddCard("slash", DskCardClass::TYPE_ATTACK, "");
  DskInfluenceClass* aura = AddClass("aura", "DskConduitAuraInfluence", 1, 3);
  Set<ParamObjectBool>(aura, "Any Attack", true);
  Set<ParamObjectInt>(aura, "Damage multiplier", 2);
  Set<ParamObjectInt>(aura, "Number of monsters", 1);
  auto* conduit = Push<DskConduitAuraInfluence>("aura");
  StrongRef<DskMonsterObj> far = AddMonster(400, 0);
  StrongRef<DskMonsterObj> near = AddMonster(100, 0);
  hero->piles->MoveAllCards(PILE_HAND, PILE_VOID);
  for (uint16_t id = 1; id <= 2; ++id) AddCardTo(slash, PILE_DRAW, id);
  hero->piles->DrawCards(2);
  EXPECT_EQ(conduit->GetPendingStrikes(), 2);
  EXPECT_TRUE(Queued<DskCharacterBlockController>(figure.Get()).empty());
  // Counter 3 x multiplier 2 = 6 per strike. Two draws give two strikes, one per frame, and the
  // third row shows that nothing is left.
  struct Strike {
    int pending;
    std::vector<int32_t> hits;
  } strikes[] = {{1, {6}}, {0, {6}}, {0, {}}};
  for (const Strike& s : strikes) {
    Frame(0.016f);
    EXPECT_EQ(conduit->GetPendingStrikes(), s.pending);
    EXPECT_EQ(Hits(near.Get()), s.hits);
    EXPECT_TRUE(Hits(far.Get()).empty());
    // Frees the target for the next frame; a hit left in the queue would hold the second strike
    // back, as in the grit test.
    near->queuedControllers.clear();
  }
}

TEST_F(DrawTriggerTest, StatusDrawsAskForMoreCards) {
  DskInfluenceClass* relief = AddClass("relief", "DskStatusDrawInfluence", 1, 1);
  Set<ParamObjectInt>(relief, "Count", 2);
  Push("relief");
  DskCardClass* daze = AddCard("daze", 3, "");
  DskCardClass* slash = AddCard("slash", 0, "");
  // The numbers are running totals: the slash adds no request, and each daze adds one.
  const std::pair<DskCardClass*, size_t> draws[] = {{slash, 0}, {daze, 1}, {daze, 2}};
  uint16_t id = 1;
  for (auto [card, requests] : draws) {
    AddCardTo(card, PILE_DRAW, id++);
    hero->piles->DrawCards(1);
    EXPECT_EQ(recorder->drawRequests.size(), requests);
  }
  // One request carries the whole amount, so two status draws give two requests for 2 cards and
  // not four for 1.
  for (auto [who, count] : recorder->drawRequests) {
    EXPECT_EQ(who, figure->id);
    EXPECT_EQ(count, 2);
  }
}

// The refill is counter 2 x "Cards to draw" 2 = 4 cards. The wait is driven through battleClock,
// which counts milliseconds.
TEST_F(DrawTriggerTest, AnEmptiedHandRefillsAfterASecondUnlessACardCameBack) {
  DskInfluenceClass* fingers = AddClass("fingers", "DskStickyFingersInfluence", 1, 2);
  Set<ParamObjectInt>(fingers, "Cards to draw", 2);
  auto* sticky = Push<DskStickyFingersInfluence>("fingers");
  DskCardClass* slash = AddCard("slash", 0, "");
  struct Case {
    int32_t phase;
    bool drawBack;
    size_t hand;
  };
  // A hand of one card is played; 1.1 s later the hand holds what was drawn.
  const Case cases[] = {{Phase::PHASE_TURN_START, false, 4},
                        {Phase::PHASE_TURN_START, true, 1},
                        {Phase::PHASE_HEROES_TURN_END, false, 0},
                        {Phase::PHASE_MONSTERS_TURN_END, false, 0}};
  uint16_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << c.drawBack);
    hero->piles->MoveAllCards(PILE_HAND, PILE_DISCARD);
    // Six cards are more than the refill needs, so a hand of 4 is not the result of a short pile.
    for (int i = 0; i < 6; ++i) AddCardTo(slash, PILE_DRAW, id++);
    DskCardInstance* last = AddCardTo(slash, PILE_HAND, id++);
    // The phase has to run before the card is played, as it decides whether emptying the hand
    // counts.
    RunPhase(sticky, c.phase);
    Frame(0.016f);
    Move(last, PILE_PLAYED);
    Move(last, PILE_DISCARD);
    // After 600 ms the second is not over, so the draw that may follow falls inside the wait; 500
    // more take the clock past it.
    arena->battleClock += 600;
    Frame(0.016f);
    if (c.drawBack) hero->piles->DrawCards(1);
    arena->battleClock += 500;
    Frame(0.016f);
    EXPECT_EQ(hero->piles->PileSize(PILE_HAND), c.hand);
    EXPECT_LE(sticky->GetDrawTimer(), 0.0f);
  }
}

TEST_F(DrawTriggerTest, StickyFingersRecordsMovesAndRefusesACountBeyondTheRecord) {
  AddClass("fingers", "DskStickyFingersInfluence", 1, 1);
  auto* sticky = Push<DskStickyFingersInfluence>("fingers");
  DskCardClass* slash = AddCard("slash", 0, "");
  RunPhase(sticky, Phase::PHASE_TURN_START);
  DskCardInstance* card = AddCardTo(slash, PILE_HAND, 1);
  // One move gives the record something to carry, so the good decode below does not run on an
  // empty list.
  Move(card, PILE_PLAYED);
  Vyr::VectorFile record;
  ASSERT_TRUE(sticky->EncodeState(&record));
  StrongRef<DskStickyFingersInfluence> copy = Make<DskStickyFingersInfluence>("fingers");
  record.Seek(0, Vyr::File::SEEK_FROM_START);
  ASSERT_TRUE(copy->DecodeState(&record));

  // The same record with a count of moves far beyond its bytes.
  Vyr::VectorFile forged;
  // The base part comes first, as in a true record; the count and then the moves follow it.
  ASSERT_TRUE(sticky->DskInfluenceInstanceBase::EncodeState(&forged));
  // About a billion moves are claimed while the bytes of one are supplied. The count has to be
  // held against the bytes that remain before it is relied on, and decoding must fail.
  const uint32_t huge = 0x40000000u;
  forged.Write(&huge, 4);
  const uint8_t move[2] = {0, 4};
  forged.Write(move, 2);
  forged.Seek(0, Vyr::File::SEEK_FROM_START);
  VyrTest::LogCapture log;
  EXPECT_FALSE(copy->DecodeState(&forged));
  EXPECT_TRUE(log.Contains("do not fit"));
}

}  // namespace
}  // namespace InfluenceTest
