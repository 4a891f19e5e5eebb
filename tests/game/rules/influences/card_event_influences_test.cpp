// Influences that react to their hero's card uses, plays, exhausts and discards, and the tinkerer's
// trade of screws and crystals at turn boundaries.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/influences/block_on_tagged_card_influence.h"
#include "game/rules/influences/flambeau_influence.h"
#include "game/rules/influences/hot_potato_influence.h"
#include "game/rules/influences/modify_tinkerer_resources_every_turn_influence.h"
#include "game/rules/influences/occult_ritual_influence.h"
#include "game/rules/influences/trowel_influence.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using Vyr::StrongRef;
using Phase = DskInfluenceInstanceBase::Phase;

class CardEventTest : public TurnRuleFixture {
 protected:
  // This sends the request to use a card, not the report that it was played, which is what Played
  // below does. The influences under test listen to one or the other, so the helpers can't be
  // exchanged.
  void AskToUse(DskCharacterObj* user) {
    DskCardContext context = Context(AddCard("jab", 0, ""));
    context.character = user;
    DskEventPlayCard use(nullptr, nullptr, context, false);
    influences->ProcessEvent(&use);
  }
  void Played(DskCardClass* card, DskCharacterObj* user = nullptr) {
    DskCardContext context = Context(card);
    // Without a user the context keeps the character that Context filled in. Passing an ally
    // checks that an influence ignores the cards of others.
    if (user) context.character = user;
    DskEventCardPlayed played(nullptr, context);
    influences->ProcessEvent(&played);
  }
  void Move(DskCardInstance* card, uint8_t pile) {
    hero->piles->MoveCardFromAnyPile(card, pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
  }
  // Reading also empties the queue, so each check sees only what was queued since the last one.
  // The clearing drops controllers of every kind, not just blocks.
  std::vector<int32_t> TakeBlocks() {
    std::vector<int32_t> blocks = Queued<DskCharacterBlockController>(figure.Get());
    figure->queuedControllers.clear();
    return blocks;
  }
  int32_t Count(const char* resource) {
    return influences->CountInfluence(resource, figure->id, DskInfluenceController::COUNT_SUM_COUNTERS);
  }
  void SetResource(const char* resource, int32_t amount) {
    // A resource already held is overwritten instead of pushed again, as Count adds up the
    // counters and a second instance could distort the sum.
    if (auto* held = HeroGroup()->FindInfluenceByClass(resource)) {
      held->SetCounter(amount);
      return;
    }
    StrongRef<DskInfluenceInstanceBase> made = Make(resource);
    // The amount is set before the push, so the resource does not enter the group with the 0 that
    // its class starts with.
    made->SetCounter(amount);
    influences->PushInfluence(made.Get(), hero.Get(), 1);
  }
  // The state record with its trailing reaction total replaced.
  static std::vector<uint8_t> WithTotal(DskInfluenceInstanceBase* source, int32_t total) {
    Vyr::VectorFile record;
    EXPECT_TRUE(source->EncodeState(&record));
    std::vector<uint8_t> bytes = record.Bytes();
    EXPECT_GE(bytes.size(), 4u);
    // The total is made unsigned first so that the shifts work on plain bits. It is written lowest
    // byte first: 103 becomes 103, 0, 0, 0.
    const uint32_t value = static_cast<uint32_t>(total);
    // The size is tested again because a failed EXPECT_GE does not stop the function, and a
    // shorter record would make the index wrap around.
    for (size_t i = 0; i < 4 && bytes.size() >= 4; ++i)
      bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  }
  static bool Decode(DskInfluenceInstanceBase* target, const std::vector<uint8_t>& bytes) {
    Vyr::VectorFile record;
    record.Bytes() = bytes;
    return target->DecodeState(&record);
  }
};

TEST_F(CardEventTest, RitualAndTrowelCountTheirHeroReactionsAndPeersReplayOnlyForward) {
  Ally ally = AddAlly("ally");
  DskInfluenceClass* ritual = AddClass("ritual", "DskOccultRitualInfluence", 2, 0);
  Set<ParamObjectInt>(ritual, "Charges per play", 2);
  auto* occult = Push<DskOccultRitualInfluence>("ritual");
  // Three requests by the owner at 2 charges each give 6; the ally's request after them adds
  // nothing to the counter or the total.
  for (int use = 0; use < 3; ++use) AskToUse(figure.Get());
  AskToUse(ally.figure.Get());
  EXPECT_EQ(occult->GetCounter(), 6);
  EXPECT_EQ(occult->GetReactionsSeen(), 3);

  // A peer's copy replays the reactions it has not seen, at most 64 per record, never backwards.
  StrongRef<DskOccultRitualInfluence> copy = Make<DskOccultRitualInfluence>("ritual");
  struct Replay {
    int32_t total;
    int32_t seenAfter, counterAfter;
    bool logged;
  };
  // Every record carries the counter 6, and the replayed reactions are added to it. The new copy
  // has seen none, so a total of 3 gives 6 + 3 x 2 = 12. The last row brings 100 new ones, of
  // which 64 are played: 6 + 128 = 134. The seen total still moves to 103, so the 36 skipped ones
  // are not made up later.
  const Replay replays[] = {{3, 3, 6 + 3 * 2, false},
                            {2, 3, 6, false},
                            {3, 3, 6, false},
                            {3 + 100, 103, 6 + 64 * 2, true}};
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.total);
    VyrTest::LogCapture log;
    ASSERT_TRUE(Decode(copy.Get(), WithTotal(occult, r.total)));
    EXPECT_EQ(copy->GetReactionsSeen(), r.seenAfter);
    EXPECT_EQ(copy->GetCounter(), r.counterAfter);
    EXPECT_EQ(log.Contains("36 reactions beyond 64 skipped"), r.logged);
  }
  // A record cut short is refused.
  std::vector<uint8_t> cut = WithTotal(occult, 9);
  // One missing byte leaves the trailing total incomplete, and the decoder has to return false
  // instead of using part of it.
  cut.pop_back();
  EXPECT_FALSE(Decode(copy.Get(), cut));

  // Trowel: "Block" x counter for each card of the hero that reaches the exhaust pile.
  DskInfluenceClass* trowel = AddClass("trowel", "DskTrowelInfluence", 2, 2);
  Set<ParamObjectInt>(trowel, "Block", 3);
  auto* mason = Push<DskTrowelInfluence>("trowel");
  DskCardClass* brick = AddCard("brick", 1, "");
  DskCardInstance* card = AddCardTo(brick, PILE_HAND, 70);
  struct MoveCase {
    uint8_t to;
    std::vector<int32_t> blocks;
  };
  // "Block" 3 times the counter 2 gives 6. The same card is exhausted twice and pays both times,
  // while the discard in between gives nothing, so two reactions are counted.
  for (const MoveCase& m : {MoveCase{PILE_EXHAUST, {6}}, MoveCase{PILE_DISCARD, {}}, MoveCase{PILE_EXHAUST, {6}}}) {
    Move(card, m.to);
    EXPECT_EQ(TakeBlocks(), m.blocks) << int(m.to);
  }
  EXPECT_EQ(mason->GetReactionsSeen(), 2);
}

TEST_F(CardEventTest, FlambeauHealsOnEveryThirdExhaustAndStartsAgain) {
  // The 9 given as starting counter does not survive: the influence takes its counter from "Card
  // play count", as the check after the push shows.
  DskInfluenceClass* torch = AddClass("torch", "DskFlambeauInfluence", 2, 9);
  Set<ParamObjectInt>(torch, "Card play count", 3);
  Set<ParamObjectInt>(torch, "Heal value", 5);
  auto* flambeau = Push<DskFlambeauInfluence>("torch");
  EXPECT_EQ(flambeau->GetCounter(), 3);
  DskCardClass* ash = AddCard("ash", 1, "");
  // The third exhaust would bring the counter to 0, but it is back at 3 within the same move, so 0
  // is never seen from outside.
  const std::vector<int32_t> counters = {2, 1, 3, 2, 1, 3};
  for (size_t i = 0; i < counters.size(); ++i) {
    Move(AddCardTo(ash, PILE_HAND, static_cast<uint16_t>(80 + i)), PILE_EXHAUST);
    EXPECT_EQ(flambeau->GetCounter(), counters[i]) << i;
  }
  // The queue is not emptied during the loop, so six exhausts leave two heals of 5.
  EXPECT_EQ(Queued<DskCharacterHPController>(figure.Get()), (std::vector<int32_t>{5, 5}));
}

TEST_F(CardEventTest, TaggedCardsGiveBlockWhenPlayedOrDiscardedFromHandOrDraw) {
  Ally ally = AddAlly("ally");
  DskCardClass* both = AddCard("both", 0, "fire,ice");
  DskCardClass* fire = AddCard("fire", 0, "fire");
  DskCardClass* plain = AddCard("plain", 0, "");
  DskInfluenceClass* ward = AddClass("ward", "DskBlockOnTaggedCardInfluence", 2, 2);
  Set<ParamObjectInt>(ward, "Block value", 3);
  auto* tagged = Push<DskBlockOnTaggedCardInfluence>("ward");
  struct Case {
    const char* tags;
    bool any;
    DskCardClass* card;
    bool blocks;
  };
  // Without the "any" flag a card needs every listed tag, so "fire" alone fails against "fire,
  // ice". Spaces, tabs and line ends around a tag are ignored, as the last row shows.
  const Case cases[] = {{"fire, ice", false, both, true},  {"fire, ice", false, fire, false},
                        {"fire, ice", true, fire, true},   {"fire, ice", true, plain, false},
                        {"", false, plain, true},          {" \tice\r\n", false, both, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.tags << "' any " << c.any << " " << c.card->GetName());
    // The influence was pushed before the loop, so it has to read its tags from the class at each
    // event for the new value to count.
    Set<ParamObjectString>(ward, "Tags", std::string(c.tags));
    Set<ParamObjectBool>(ward, "At least one tag", c.any);
    Played(c.card);
    EXPECT_EQ(TakeBlocks(), c.blocks ? std::vector<int32_t>{6} : std::vector<int32_t>{});
    Played(c.card, ally.figure.Get());
    EXPECT_TRUE(TakeBlocks().empty());
  }

  // Discards count only with "Include discard", and only from the hand or the draw pile.
  Set<ParamObjectString>(ward, "Tags", std::string("fire"));
  struct DiscardCase {
    bool include;
    uint8_t from;
    bool blocks;
  };
  // The same fire card is discarded each time; only the flag and the pile it comes from differ. A
  // card coming from the exhaust pile gives no block even with the flag set.
  const DiscardCase discards[] = {{false, PILE_HAND, false},
                                  {true, PILE_HAND, true},
                                  {true, PILE_DRAW, true},
                                  {true, PILE_EXHAUST, false}};
  uint16_t id = 90;
  for (const DiscardCase& d : discards) {
    SCOPED_TRACE(testing::Message() << d.include << " from " << int(d.from));
    Set<ParamObjectBool>(ward, "Include discard", d.include);
    DskCardInstance* card = AddCardTo(fire, d.from, ++id);
    // Anything queued by placing the card is thrown away, so the check sees the effect of the
    // discard alone.
    figure->queuedControllers.clear();
    Move(card, PILE_DISCARD);
    EXPECT_EQ(TakeBlocks(), d.blocks ? std::vector<int32_t>{6} : std::vector<int32_t>{});
  }
  EXPECT_EQ(tagged->GetBlockAmount(), 6);
}

TEST_F(CardEventTest, HotPotatoGivesEveryLivingHeroManaAndShufflesBombsIntoTheDraw) {
  Ally ally = AddAlly("ally");
  Ally fallen = AddAlly("fallen");
  fallen.figure->state = DskCharacterObj::STATE_DEAD;
  AddCard("bomb", 0, "bomb");
  DskCardClass* potato = AddCard("car_072_rog", 0, "");
  DskCardClass* other = AddCard("car_073_rog", 0, "");
  DskCardClass* filler = AddCard("filler", 0, "");
  // Four fillers lie in the draw pile beforehand, so the two bombs from the counter of 2 bring it
  // to six.
  for (uint16_t id = 100; id < 104; ++id) AddCardTo(filler, PILE_DRAW, id);
  AddClass("potato", "DskHotPotatoInfluence", 2, 2);
  Push<DskHotPotatoInfluence>("potato");
  VyrTest::LogCapture log;
  // A card with a neighbouring name is played first: the influence reacts to one particular card
  // and not to every card of the owner.
  Played(other);
  EXPECT_TRUE(Queued<DskCharacterManaController>(figure.Get()).empty());
  Played(potato);
  EXPECT_EQ(Queued<DskCharacterManaController>(figure.Get()), std::vector<int32_t>{2});
  EXPECT_EQ(Queued<DskCharacterManaController>(ally.figure.Get()), std::vector<int32_t>{2});
  EXPECT_TRUE(Queued<DskCharacterManaController>(fallen.figure.Get()).empty());
  const auto draw = hero->piles->Pile(PILE_DRAW);
  ASSERT_EQ(draw.size(), 6u);
  EXPECT_EQ(std::count_if(draw.begin(), draw.end(),
                          [](DskCardInstance* card) { return card->GetCardClass()->GetName() == "bomb"; }),
            2);
  // The two bombs have ids of their own.
  std::vector<uint16_t> ids;
  for (DskCardInstance* card : draw) ids.push_back(card->GetInstanceId());
  // std::unique only finds equal neighbours, so the ids are sorted first. It returns the end of
  // the range exactly when no id occurs twice.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(CardEventTest, TinkererTradesWhileBothResourcesAllowAndPaysExtraAfterAnEmptyTurn) {
  // The tinkerer is given no parameter naming its resources, so the two classes have to carry
  // exactly these names to be found.
  AddClass("screws", "DskCountingInfluence", 1, 0);
  AddClass("crystals", "DskCountingInfluence", 1, 0);
  DskInfluenceClass* tinker = AddClass("tinker", "DskModifyTinkererResourcesEveryTurnInfluence", 2, 3);
  Set<ParamObjectInt>(tinker, "Required Screws Min", 2);
  Set<ParamObjectInt>(tinker, "Required Crystals Min", 1);
  Set<ParamObjectInt>(tinker, "Removed Screws", 3);
  Set<ParamObjectInt>(tinker, "Added Crystals", 1);
  Set<ParamObjectInt>(tinker, "Removed Extra Screws", 1);
  Set<ParamObjectInt>(tinker, "Added Extra Crystals", 2);
  auto* tinkerer = Push<DskModifyTinkererResourcesEveryTurnInfluence>("tinker");
  struct Case {
    const char* what;
    bool onBegin, onEnd;
    int16_t manaAtEnd;
    int32_t screws, crystals;
    // After the end of the monsters' turn, then after the next turn start.
    int32_t screwsAtEnd, crystalsAtEnd, screwsAtStart, crystalsAtStart;
  };
  // A plain trade takes 3 screws and gives 1 crystal, and needs 2 screws and 1 crystal to start.
  // After an empty turn the extras join in, 4 screws for 3 crystals: 7 screws become 3 and then 0,
  // as the count stops at zero, while 5 crystals become 8 and then 11.
  const Case cases[] = {
      // Screws 7, 4 and 1: two trades of the three the counter allows.
      {"turn start", true, false, 2, 7, 5, 7, 5, 1, 7},
      {"turn end without mana", false, true, 0, 7, 5, 0, 11, 0, 11},
      // The flag of an empty turn waits for the next turn start.
      {"turn start after an empty turn", true, false, 0, 7, 5, 7, 5, 0, 11},
      {"too few screws", true, false, 2, 1, 5, 1, 5, 1, 5},
      {"no crystals", true, false, 2, 7, 0, 7, 0, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set<ParamObjectBool>(tinker, "On Turn Begin", c.onBegin);
    Set<ParamObjectBool>(tinker, "On Turn End", c.onEnd);
    SetResource("screws", c.screws);
    SetResource("crystals", c.crystals);
    // The mana has to be set before the monsters' turn ends, because that is when the influence
    // judges whether the turn ended empty.
    hero->piles->mana = c.manaAtEnd;
    RunPhase(tinkerer, Phase::PHASE_MONSTERS_TURN_END);
    EXPECT_EQ(Count("screws"), c.screwsAtEnd);
    EXPECT_EQ(Count("crystals"), c.crystalsAtEnd);
    RunPhase(tinkerer, Phase::PHASE_TURN_START);
    EXPECT_EQ(Count("screws"), c.screwsAtStart);
    EXPECT_EQ(Count("crystals"), c.crystalsAtStart);
    // The turn start leaves the flag cleared in every case, so an empty turn is paid for once and
    // does not carry over into the next row.
    EXPECT_FALSE(tinkerer->IsNoManaLeft());
  }
  // A card activation trades at once.
  SetResource("screws", 4);
  SetResource("crystals", 1);
  // No phase is run here. One trade takes 4 screws to 1 and 1 crystal to 2, and the second is
  // refused because 1 is below the required 2.
  tinkerer->Activate(Context());
  EXPECT_EQ(Count("screws"), 1);
  EXPECT_EQ(Count("crystals"), 2);
}

// A tinkerer that removes nothing is still held to its counter, and a counter from a file runs a
// hundred trades at most.
TEST_F(CardEventTest, ATinkererThatRemovesNothingTradesAHundredTimesAtMost) {
  AddClass("screws", "DskCountingInfluence", 1, 0);
  AddClass("crystals", "DskCountingInfluence", 1, 0);
  // The required and removed amounts are not set for this class, so the screws never run down and
  // only the bound on the counter can end the trading.
  DskInfluenceClass* tinker = AddClass("tinker_free", "DskModifyTinkererResourcesEveryTurnInfluence", 2, INT32_MAX);
  Set<ParamObjectInt>(tinker, "Added Crystals", 1);
  Set<ParamObjectBool>(tinker, "On Turn Begin", true);
  Set<ParamObjectBool>(tinker, "On Turn End", false);
  auto* tinkerer = Push<DskModifyTinkererResourcesEveryTurnInfluence>("tinker_free");
  SetResource("screws", 1);
  SetResource("crystals", 1);
  RunPhase(tinkerer, Phase::PHASE_TURN_START);
  EXPECT_EQ(Count("screws"), 1);
  // Each trade adds one crystal to the one already there. With the upper bound of 100 named in the
  // log message that makes 101.
  EXPECT_EQ(Count("crystals"), 1 + DskContentBounds::kMaxCount);
  // The bad counter is reported once for the whole phase, not once per trade.
  EXPECT_EQ(log->Count("tinker_free: counter 2147483647 is outside 0 to 100"), 1u);
}

}  // namespace
}  // namespace InfluenceTest
