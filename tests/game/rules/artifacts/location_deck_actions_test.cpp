// The location actions that change the deck at once: Blessing, Bury and FineTune, their offers on
// a knight's deck and pool, their refresh, what they push, notice and report, and their failures.
#include "game/rules/artifacts/blessing.h"
#include "game/rules/artifacts/bury.h"
#include "game/rules/artifacts/fine_tune.h"
#include "game/rules/artifacts/location_deck_actions.h"

#include <map>
#include <set>

#include "game/rules/run/remove_card_event.h"
#include "tests/game/rules/artifacts/location_family_fixture.h"

namespace LocationFamilyTest {
namespace {

using Vyr::StrongRef;

// One card of a test deck. The name is the key of the class cache in DeckCard, so rows that share
// a name share one class, and the type and rarity of the first such row win.
struct DeckCardRow {
  const char* name;
  uint8_t type;
  uint8_t rarity;
};

constexpr uint8_t kAttack = DskCardClass::TYPE_ATTACK;
constexpr uint8_t kStatus = DskCardClass::TYPE_STATUS;

// Keeps the two card sources apart: deck cards feed Blessing and the two cards FineTune gives up,
// while classes made with PoolCard feed Bury and the card FineTune adds.
class DeckActionsTest : public Fixture {
 protected:
  // Deck cards of classes outside the pool, so the pool stays what a test makes it.
  DskCardInstance* DeckCard(const DeckCardRow& row) {
    StrongRef<DskCardClass>& cls = deckClasses_[row.name];
    if (!cls) {
      cls = new DskCardClass(row.name);
      cls->type = row.type;
      cls->rarity = row.rarity;
    }
    return AddToDeck(cls.Get());
  }
  void Deck(const std::vector<DeckCardRow>& rows) {
    for (const DeckCardRow& row : rows) DeckCard(row);
  }
  // The names of the offers over many seeds.
  template <typename Offer>
  std::set<std::string> OffersOverSeeds(Offer offer) {
    std::set<std::string> seen;
    // Each seed gets a context of its own, so nothing offered under one seed counts as offered
    // under the next. The union of the draws can then be compared with the full set of possible
    // offers.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      DskLocationGenerationContext context = Context(seed);
      for (const std::string& name : offer(context)) seen.insert(name);
    }
    return seen;
  }

  std::map<std::string, StrongRef<DskCardClass>> deckClasses_;
};

// Finds each type by its string name and creates it in both ways: with a given name, which the
// object must keep, and without one, which must give the name unnamed.
TEST_F(DeckActionsTest, TheTypesAreRegisteredUnderTheirBareNamesWithTheirIdsAndFlags) {
  struct Case {
    const char* name;
    const char* id;
    bool offersCards;
  };
  for (const Case& c : {Case{"Blessing", "blessing", false}, Case{"Bury", "bury", true},
                        Case{"FineTune", "fine_tune", true}}) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_TRUE(cls);
    EXPECT_FALSE(cls->IsAbstract());
    EXPECT_TRUE(cls->IsKindOf(DskLocationActionType::StaticClass()));
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("action"));
    StrongRef<Vyr::RefObj> unnamed(cls->CreateRefInstance());
    auto* type = Vyr::Cast<DskLocationActionType>(named.Get());
    ASSERT_TRUE(type);
    EXPECT_EQ(type->GetName(), "action");
    EXPECT_EQ(static_cast<Vyr::Object*>(unnamed.Get())->GetName(), "unnamed");
    EXPECT_STREQ(type->GetId(), c.id);
    EXPECT_FALSE(type->OffersArtifacts());
    EXPECT_EQ(type->OffersCards(), c.offersCards);
    EXPECT_TRUE(type->RevealsItems());
    EXPECT_FALSE(type->PaysOnStart());
  }
}

// Blessing draws among the cards of the weakest rank present. In the first case status ranks
// weakest whatever its rarity, so curse (rarity 1) and wound (rarity 2) are both possible while r3
// and r0 are not. The later cases place rarity 3 before 0, 1 before 2 and 4, and 4 before an
// unlisted 9.
TEST_F(DeckActionsTest, BlessingOffersOneOfTheWeakestCardsOfTheDeck) {
  struct Case {
    const char* name;
    std::vector<DeckCardRow> deck;
    std::set<std::string> offered;
  };
  const Case cases[] = {
      {"status before rarity 3",
       {{"curse", kStatus, 1}, {"r3", kAttack, 3}, {"r0", kAttack, 0}, {"wound", kStatus, 2}},
       {"curse", "wound"}},
      {"rarity 3 before rarity 0", {{"r0", kAttack, 0}, {"r3a", kAttack, 3}, {"r3b", kAttack, 3}}, {"r3a", "r3b"}},
      {"rarity 1 before 2 and 4", {{"r4", kAttack, 4}, {"r2", kAttack, 2}, {"r1", kAttack, 1}}, {"r1"}},
      {"rarity 4 before an unknown rarity", {{"r9", kAttack, 9}, {"r4", kAttack, 4}}, {"r4"}},
      {"an unknown rarity alone", {{"r9", kAttack, 9}}, {"r9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
    Deck(c.deck);
    StrongRef<DskLocationActions::Blessing> blessing(new DskLocationActions::Blessing("action"));
    std::set<uint16_t> recorded;
    // The checks inside the lambda are EXPECT ones because ASSERT returns from its function
    // without a value, which does not compile in a lambda that returns names.
    const std::set<std::string> seen = OffersOverSeeds([&](DskLocationGenerationContext& context) {
      DskLocationItemList items = blessing->GenerateItems(context);
      EXPECT_EQ(items.size(), 1u);
      EXPECT_TRUE(items[0].firstFlag && items[0].secondFlag);
      EXPECT_TRUE(blessing->IsAvailable(hero.Get(), items));
      auto* card = Vyr::Cast<DskCardInstance>(items[0].object.Get());
      EXPECT_EQ(context.offeredCards, std::set<uint16_t>{card ? card->GetInstanceId() : uint16_t(0)});
      return ItemNames(items);
    });
    EXPECT_EQ(seen, c.offered) << "every card of the weakest rank, and only those, is offered over the seeds";
  }
}

// The four offers share one context. Each takes the weakest card whose id is not yet in
// offeredCards: r3a and r3b in either order, then r0, then nothing. ItemNames shows an entry
// without an object as a dash, and such an entry makes the option unavailable.
TEST_F(DeckActionsTest, TwoBlessingsOfOneScreenOfferTwoCardsAndARefreshReplacesARemovedCard) {
  Deck({{"r3a", kAttack, 3}, {"r3b", kAttack, 3}, {"r0", kAttack, 0}});
  StrongRef<DskLocationActions::Blessing> blessing(new DskLocationActions::Blessing("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList first = blessing->GenerateItems(context);
  DskLocationItemList second = blessing->GenerateItems(context);
  Names offered = {ItemNames(first)[0], ItemNames(second)[0]};
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), (std::set<std::string>{"r3a", "r3b"}));
  DskLocationItemList third = blessing->GenerateItems(context);
  EXPECT_EQ(ItemNames(third), Names{"r0"}) << "the weakest card not offered yet";
  DskLocationItemList fourth = blessing->GenerateItems(context);
  EXPECT_EQ(ItemNames(fourth), Names{"-"});
  EXPECT_FALSE(blessing->IsAvailable(hero.Get(), fourth));

  // Another option removed the first card: the refresh offers one still in the deck.
  Vyr::Object* kept = second[0].object.Get();
  RemoveFromDeck(Vyr::Cast<DskCardInstance>(first[0].object.Get()));
  // A new context starts with nothing offered, so Refresh must also record the cards it keeps. The
  // order of the calls matters: second records its rarity 3 card, so first, whose own card is
  // gone, can no longer take that one and falls to r0.
  DskLocationGenerationContext refresh = Context(8);
  blessing->Refresh(refresh, second);
  EXPECT_EQ(second[0].object.Get(), kept) << "a card still in the deck is kept";
  blessing->Refresh(refresh, first);
  EXPECT_EQ(ItemNames(first), Names{"r0"}) << "the removed card is replaced, not by the card kept by the other";
  EXPECT_EQ(refresh.offeredCards.size(), 2u);

  // Both remaining cards are recorded by now, so the entry added to the empty list has no card to
  // hold.
  DskLocationItemList restored;
  blessing->Refresh(refresh, restored);
  EXPECT_EQ(restored.size(), 1u) << "a restored list without its entry gets one";
  EXPECT_EQ(ItemNames(restored), Names{"-"});
}

TEST_F(DeckActionsTest, BlessingRemovesTheCardAndShowsItsClass) {
  DskCardInstance* card = DeckCard({"r3", kAttack, 3});
  // The id is read up front because Execute takes the card out of the deck and puts its class in
  // the item, after which the instance pointer should no longer be used.
  const uint16_t id = card->GetInstanceId();
  StrongRef<DskLocationActions::Blessing> blessing(new DskLocationActions::Blessing("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = blessing->GenerateItems(context);
  const size_t before = EventCount();
  ASSERT_TRUE(blessing->Execute(hero.Get(), nullptr, items, nullptr));
  ASSERT_EQ(EventCount(), before + 1);
  auto* removed = Vyr::Cast<DskRemoveCardEvent>(hero->GetEventLog().back().Get());
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->instanceId, id);
  EXPECT_EQ(removed->reason, DskRemoveCardEvent::REMOVE);
  EXPECT_TRUE(hero->GetDeckCards().empty());
  EXPECT_TRUE(Vyr::Cast<DskCardClass>(items[0].object.Get())) << "the option now shows what was removed";
  EXPECT_EQ(ItemNames(items), Names{"r3"});
  // In a notice the leading 3 goes with a removed card and 2 with an added one. In the reports the
  // numbers are 4 for removed and 2 for added.
  EXPECT_EQ(CardNotices(), Names{"3 r3"});
  EXPECT_EQ(recorder->cards, (std::vector<std::pair<std::string, int32_t>>{{"r3", 4}}));
}

// The pool has exactly four eligible cards and each option takes two, so the two options must use
// up all four under each seed. A card offered twice would leave another out and break the
// comparison of sets.
TEST_F(DeckActionsTest, BuryOffersTwoDistinctPoolCardsAndSkipsThoseOfferedAlready) {
  PoolCard("slash");
  PoolCard("guard", DskCardClass::TYPE_SKILL);
  PoolCard("rally", DskCardClass::TYPE_INFLUENCE, 1);
  PoolCard("smite", kAttack, 2);
  // Never offered: status, rarities 3 and 4, weight 0.
  PoolCard("wound", kStatus);
  PoolCard("junk", kAttack, 3);
  PoolCard("relic", kAttack, 4);
  // By type and rarity this card is like slash; only its weight of 0 keeps it out of the draw.
  PoolCard("heavy")->weight = 0.0f;
  const std::set<std::string> eligible = {"slash", "guard", "rally", "smite"};
  StrongRef<DskLocationActions::Bury> bury(new DskLocationActions::Bury("action"));

  const std::set<std::string> seen = OffersOverSeeds([&](DskLocationGenerationContext& context) {
    DskLocationItemList first = bury->GenerateItems(context);
    DskLocationItemList second = bury->GenerateItems(context);
    Names names = ItemNames(first);
    const Names more = ItemNames(second);
    names.insert(names.end(), more.begin(), more.end());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), eligible) << "two options, four distinct cards";
    // Pool offers are recorded by class, where Blessing records its deck card by instance id. Two
    // classes from each call make 4.
    EXPECT_EQ(context.offeredCardClasses.size(), 4u);
    for (const auto& entry : first) EXPECT_TRUE(entry.firstFlag && entry.secondFlag);
    return names;
  });
  EXPECT_EQ(seen, eligible);
}

// One eligible card is enough for Bury. The list still has two entries, the second empty, and the
// option stays available; Execute adds slash, logs one line for the empty entry and still returns
// true.
TEST_F(DeckActionsTest, BuryWithOneEligibleCardAddsItAndLogsTheMissingOne) {
  PoolCard("slash");
  PoolCard("wound", kStatus);
  StrongRef<DskLocationActions::Bury> bury(new DskLocationActions::Bury("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = bury->GenerateItems(context);
  EXPECT_EQ(ItemNames(items), (Names{"slash", "-"}));
  EXPECT_TRUE(bury->IsAvailable(hero.Get(), items));

  ASSERT_TRUE(bury->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(AddedCards(), Names{"slash"});
  EXPECT_EQ(log->Count("Bury::Execute -> missing card"), 1u);
  EXPECT_EQ(CardNotices(), Names{"2 slash"});
  EXPECT_EQ(recorder->cards, (std::vector<std::pair<std::string, int32_t>>{{"slash", 2}}));
  auto* added = Vyr::Cast<DskAddCardEvent>(hero->GetEventLog().back().Get());
  ASSERT_TRUE(added);
  EXPECT_FALSE(added->startingCard);
  EXPECT_FALSE(added->artifactBound);
}

TEST_F(DeckActionsTest, BuryAddsBothOfferedCards) {
  PoolCard("slash");
  PoolCard("guard", DskCardClass::TYPE_SKILL);
  StrongRef<DskLocationActions::Bury> bury(new DskLocationActions::Bury("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = bury->GenerateItems(context);
  // The names are copied before Execute and compared in order, so the cards must be added in the
  // order of the entries.
  const Names offered = ItemNames(items);
  ASSERT_TRUE(bury->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(AddedCards(), offered);
  EXPECT_EQ(hero->GetDeckCards().size(), 2u);
  EXPECT_FALSE(log->Contains("Bury::Execute"));
}

// FineTune fills three entries: two deck cards to give up and the class of the card gained. The
// eligible deck cards rank from rarity 3 through 0 to 1. The first card comes from the weakest
// rank present, the second from what is left of that rank or from the next one. Two rarity 3 cards
// give rarity 1; 3 with 0, and 0 with 1, give rarity 2.
TEST_F(DeckActionsTest, FineTuneTradesTwoWeakCardsForOneOfAHigherRarity) {
  PoolCard("slash");
  PoolCard("rally", DskCardClass::TYPE_INFLUENCE, 1);
  PoolCard("bless", DskCardClass::TYPE_SKILL, 1);
  PoolCard("smite", kAttack, 2);
  PoolCard("vow", DskCardClass::TYPE_SKILL, 2);
  // Has a rarity the trades below aim for but is a status card, so it must never be the card
  // gained.
  PoolCard("wound", kStatus, 2);
  struct Case {
    const char* name;
    std::vector<DeckCardRow> deck;
    // The cards that may be offered first and second, and the new card's possible classes.
    std::set<std::string> first;
    std::set<std::string> second;
    std::set<std::string> added;
  };
  const std::set<std::string> rarity1 = {"rally", "bless"};
  const std::set<std::string> rarity2 = {"smite", "vow"};
  const std::set<std::string> none = {"-"};
  // In the third case, when a3 comes first, the second card is b3, which gives rarity 1, or c0,
  // which gives rarity 2. That is why the new card may be any of four classes. d1 is two ranks
  // from a3 and is never drawn.
  const Case cases[] = {
      {"two rarity 3 cards give rarity 1", {{"a3", kAttack, 3}, {"b3", kAttack, 3}}, {"a3", "b3"}, {"a3", "b3"},
       rarity1},
      {"rarity 3 and rarity 0 give rarity 2", {{"c0", kAttack, 0}, {"a3", kAttack, 3}}, {"a3"}, {"c0"}, rarity2},
      {"the second card may be of the next rarity or the first's",
       {{"c0", kAttack, 0}, {"a3", kAttack, 3}, {"b3", kAttack, 3}, {"d1", kAttack, 1}},
       {"a3", "b3"},
       {"a3", "b3", "c0"},
       {"rally", "bless", "smite", "vow"}},
      {"rarity 2 and status cards are never traded",
       {{"c0", kAttack, 0}, {"e2", kAttack, 2}, {"w", kStatus, 0}, {"d1", kAttack, 1}},
       {"c0"},
       {"d1"},
       rarity2},
      {"fewer than two eligible cards offer nothing", {{"c0", kAttack, 0}, {"e2", kAttack, 2}, {"w", kStatus, 3}},
       none, none, none},
  };
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
    Deck(c.deck);
    std::set<std::string> first, second, added;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      DskLocationGenerationContext context = Context(seed);
      DskLocationItemList items = fineTune->GenerateItems(context);
      ASSERT_EQ(items.size(), 3u);
      const Names names = ItemNames(items);
      first.insert(names[0]);
      second.insert(names[1]);
      added.insert(names[2]);
      EXPECT_EQ(fineTune->IsAvailable(hero.Get(), items), names[2] != "-");
      EXPECT_TRUE(context.offeredCards.empty()) << "the traded cards are not recorded as offered";
      EXPECT_EQ(context.offeredCardClasses.size(), names[2] != "-" ? 1u : 0u);
    }
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(added, c.added);
  }
}

// Two rarity 3 cards call for a new card of rarity 1, which this pool does not have. There is no
// fall-back to another rarity: though the deck has a valid pair, all three entries come back
// empty.
TEST_F(DeckActionsTest, FineTuneOffersNothingWhenThePoolLacksTheTargetRarity) {
  PoolCard("slash");
  PoolCard("smite", kAttack, 2);
  Deck({{"a3", kAttack, 3}, {"b3", kAttack, 3}});
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = fineTune->GenerateItems(context);
  EXPECT_EQ(ItemNames(items), (Names{"-", "-", "-"}));
  EXPECT_FALSE(fineTune->IsAvailable(hero.Get(), items));
}

// One rarity 3 card, one rarity 0 card and one pool card of rarity 2 leave a single choice at each
// step, so the offer does not depend on the seed and can be asserted by name.
TEST_F(DeckActionsTest, FineTuneExecutePushesTheTradeAndShowsTheClasses) {
  PoolCard("smite", kAttack, 2);
  DskCardInstance* weak = DeckCard({"a3", kAttack, 3});
  DskCardInstance* plain = DeckCard({"c0", kAttack, 0});
  const uint16_t weakId = weak->GetInstanceId(), plainId = plain->GetInstanceId();
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = fineTune->GenerateItems(context);
  ASSERT_EQ(ItemNames(items), (Names{"a3", "c0", "smite"}));
  const size_t before = EventCount();

  ASSERT_TRUE(fineTune->Execute(hero.Get(), nullptr, items, nullptr));
  const DskRunEventList& log = hero->GetEventLog();
  ASSERT_EQ(log.size(), before + 3);
  auto* added = Vyr::Cast<DskAddCardEvent>(log[before].Get());
  auto* firstRemoved = Vyr::Cast<DskRemoveCardEvent>(log[before + 1].Get());
  auto* secondRemoved = Vyr::Cast<DskRemoveCardEvent>(log[before + 2].Get());
  ASSERT_TRUE(added && firstRemoved && secondRemoved) << "the add first, then the two removals";
  EXPECT_EQ(added->cardClass->GetName(), "smite");
  EXPECT_EQ(firstRemoved->instanceId, weakId);
  EXPECT_EQ(secondRemoved->instanceId, plainId);
  EXPECT_EQ(firstRemoved->reason, DskRemoveCardEvent::REMOVE);
  ASSERT_EQ(hero->GetDeckCards().size(), 1u);
  EXPECT_EQ(hero->GetDeckCards()[0]->GetName(), "smite");
  EXPECT_TRUE(Vyr::Cast<DskCardClass>(items[0].object.Get()) && Vyr::Cast<DskCardClass>(items[1].object.Get()));
  EXPECT_EQ(ItemNames(items), (Names{"a3", "c0", "smite"}));
  EXPECT_EQ(CardNotices(), (Names{"2 smite", "3 a3", "3 c0"}));
  EXPECT_EQ(recorder->cards, (std::vector<std::pair<std::string, int32_t>>{{"smite", 2}, {"a3", 4}, {"c0", 4}}));
}

// a3 is the only rarity 3 card, so it comes first, and the second is c0 or d0; either pair leads
// to rarity 2 and so to smite. The test then refreshes that one list against a deck that changes
// step by step.
TEST_F(DeckActionsTest, FineTuneRefreshKeepsAPairInTheDeckAndReplacesOneThatLeftIt) {
  PoolCard("smite", kAttack, 2);
  DskCardInstance* a = DeckCard({"a3", kAttack, 3});
  DeckCard({"c0", kAttack, 0});
  DeckCard({"d0", kAttack, 0});
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = fineTune->GenerateItems(context);
  ASSERT_EQ(ItemNames(items)[0], "a3");
  const std::vector<Vyr::Object*> generated = Objects(items);

  DskLocationGenerationContext kept = Context(9);
  fineTune->Refresh(kept, items);
  EXPECT_EQ(Objects(items), generated);
  EXPECT_EQ(kept.offeredCardClasses.size(), 1u) << "the new card's class counts as offered";

  // Without a3 only the two rarity 0 cards are left to pair. Their order depends on the draw, so
  // they are compared as a set.
  RemoveFromDeck(a);
  DskLocationGenerationContext replaced = Context(9);
  fineTune->Refresh(replaced, items);
  const Names names = ItemNames(items);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"c0", "d0"}));
  EXPECT_EQ(items[2].object.Get(), generated[2]) << "the new card stays";
  EXPECT_TRUE(fineTune->IsAvailable(hero.Get(), items));

  // One card cannot make a pair. Refresh empties both deck entries but keeps the new card's class,
  // and the option becomes unavailable, so a filled third entry alone is not enough.
  for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
  DeckCard({"c0", kAttack, 0});
  DskLocationGenerationContext alone = Context(9);
  fineTune->Refresh(alone, items);
  EXPECT_EQ(ItemNames(items), (Names{"-", "-", "smite"}));
  EXPECT_FALSE(fineTune->IsAvailable(hero.Get(), items));

  DskLocationItemList shortList;
  fineTune->Refresh(alone, shortList);
  EXPECT_EQ(shortList.size(), 3u) << "a restored list that is short is grown, not read past its end";
}

// Each row gives Execute a list it cannot use. IsAvailable and Execute must both refuse it, and a
// refused Execute may not leave half a trade behind: no event, no notice, no report and no item
// swapped for its class.
TEST_F(DeckActionsTest, ExecuteWithoutItsItemsLogsReturnsFalseAndPushesNothing) {
  DskCardInstance* a = DeckCard({"a3", kAttack, 3});
  DskCardInstance* b = DeckCard({"b3", kAttack, 3});
  DskCardClass* cls = a->GetCardClass();
  auto entry = [](Vyr::Object* object) {
    DskLocationOptionObject item;
    item.object = object;
    return item;
  };
  StrongRef<DskLocationActions::Blessing> blessing(new DskLocationActions::Blessing("action"));
  StrongRef<DskLocationActions::Bury> bury(new DskLocationActions::Bury("action"));
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  struct Case {
    const char* name;
    DskLocationActionType* type;
    DskLocationItemList items;
    const char* line;
  };
  // Items of the wrong kind fail like null ones: a class where an instance is needed, or an
  // instance where a class is needed. In the last row both removal entries name the same instance;
  // one card cannot pay for two, so the trade is refused before the add is pushed.
  const std::vector<Case> cases = {
      {"blessing without entries", blessing.Get(), {}, "Blessing::Execute -> no card"},
      {"blessing with a null item", blessing.Get(), {entry(nullptr)}, "Blessing::Execute -> no card"},
      {"blessing with a class", blessing.Get(), {entry(cls)}, "Blessing::Execute -> no card"},
      {"bury without entries", bury.Get(), {}, nullptr},
      {"bury with cards instead of classes", bury.Get(), {entry(a), entry(nullptr)}, "Bury::Execute -> missing card"},
      {"fine-tune without entries", fineTune.Get(), {}, "FineTune::Execute -> no card to add"},
      {"fine-tune without the new card", fineTune.Get(), {entry(a), entry(b), entry(nullptr)},
       "FineTune::Execute -> no card to add"},
      {"fine-tune with a class to remove", fineTune.Get(), {entry(a), entry(cls), entry(cls)},
       "FineTune::Execute -> missing card to remove"},
      {"fine-tune with one card twice", fineTune.Get(), {entry(a), entry(a), entry(cls)},
       "FineTune::Execute -> missing card to remove"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    DskLocationItemList items = c.items;
    const std::vector<Vyr::Object*> objects = Objects(items);
    const size_t before = EventCount();
    EXPECT_FALSE(c.type->IsAvailable(hero.Get(), items));
    EXPECT_FALSE(c.type->Execute(hero.Get(), nullptr, items, nullptr));
    EXPECT_EQ(EventCount(), before);
    EXPECT_EQ(Objects(items), objects) << "the items stay as they were";
    // Bury logs one line per unusable entry, so its row with two entries expects 2, and its empty
    // list gives no line to look for. Blessing and FineTune stop at the first failure and log
    // once.
    if (c.line) {
      EXPECT_EQ(log->Count(c.line), c.type == bury.Get() ? c.items.size() : 1u);
    }
    const DskLocationAnswer left;
    EXPECT_FALSE(c.type->Finalize(hero.Get(), nullptr, left, items, nullptr)) << "no follow-up window";
  }
  EXPECT_TRUE(CardNotices().empty());
  EXPECT_TRUE(recorder->cards.empty());
  EXPECT_EQ(hero->GetDeckCards().size(), 2u);
}

// Comparing raw pointers works because the test only generates offers: the deck and the pool stay
// the same, so equal pointers mean the same cards. The three types draw from one context in a
// fixed order, which is part of what a seed reproduces.
TEST_F(DeckActionsTest, OneSeedGivesOneOffer) {
  PoolCard("slash");
  PoolCard("guard", DskCardClass::TYPE_SKILL);
  PoolCard("rally", DskCardClass::TYPE_INFLUENCE, 1);
  PoolCard("bless", DskCardClass::TYPE_SKILL, 1);
  PoolCard("smite", kAttack, 2);
  PoolCard("vow", DskCardClass::TYPE_SKILL, 2);
  Deck({{"a3", kAttack, 3}, {"b3", kAttack, 3}, {"c0", kAttack, 0}, {"d0", kAttack, 0}, {"w", kStatus, 0},
        {"x", kStatus, 0}});
  StrongRef<DskLocationActions::Blessing> blessing(new DskLocationActions::Blessing("action"));
  StrongRef<DskLocationActions::Bury> bury(new DskLocationActions::Bury("action"));
  StrongRef<DskLocationActions::FineTune> fineTune(new DskLocationActions::FineTune("action"));
  auto offer = [&](uint32_t seed) {
    DskLocationGenerationContext context = Context(seed);
    std::vector<Vyr::Object*> all;
    for (DskLocationActionType* type : {static_cast<DskLocationActionType*>(blessing.Get()),
                                        static_cast<DskLocationActionType*>(bury.Get()),
                                        static_cast<DskLocationActionType*>(fineTune.Get())}) {
      const std::vector<Vyr::Object*> objects = Objects(type->GenerateItems(context));
      all.insert(all.end(), objects.begin(), objects.end());
    }
    return all;
  };
  std::set<std::vector<Vyr::Object*>> offers;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const std::vector<Vyr::Object*> first = offer(seed);
    EXPECT_EQ(offer(seed), first) << "seed " << seed;
    offers.insert(first);
  }
  // Guards against a generator that ignores the seed: it would pass the repeat check above but
  // leave just one distinct offer.
  EXPECT_GT(offers.size(), 1u) << "the seed decides the offer";
}

}  // namespace
}  // namespace LocationFamilyTest
