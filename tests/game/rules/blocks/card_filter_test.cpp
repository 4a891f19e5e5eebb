// The card filter: the per-card test, the cost rule, the source piles and the stored settings.
#include <gtest/gtest.h>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/content_record.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {

// A block that chooses cards: its own field, then the filter.
class FilteringBlock : public DskCardBlockBase, public DskCardFilteredBlock<FilteringBlock> {
  // Pairs with the VYR_IMPLEMENT_CLASS below, which gives the class the name its records are
  // stored under.
  VYR_DECLARE_CLASS(FilteringBlock)
 public:
  explicit FilteringBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}
  // The owner's fields come first, then a version byte, then the filter's settings. The && chain
  // stops at the first step that fails, so a bad version leaves the filter unread. The
  // hand-written record further down has to follow this same order.
  bool Serialize(Vyr::ObjectSerializator* s) override {
    uint8_t version = 0;
    return DskCardBlockBase::Serialize(s) && DskRecord::SerializeVersion(s, 1, version) && SerializeFilter(s);
  }
  void CollectResources(DskResourceList&) override {}
};

// The quoted name is what a stored record carries, and the hand-made record in the settings test
// spells it out again. Change one and the other must follow, or that record no longer finds this
// class.
VYR_IMPLEMENT_CLASS(FilteringBlock, "BlocksTestFilteringBlock", &Vyr::NamedFactoryOf<FilteringBlock>, nullptr, nullptr,
                    nullptr, VYR_BASE(FilteringBlock, DskCardBlockBase))
VYR_BUILDABLE_FROM_STREAMS(FilteringBlock)

namespace {

using Names = std::vector<std::string>;

// Builds card classes in memory and keeps them in creation order. The tests compare the names that
// come out of a filter with the names they expect, so both the selection and its order are
// checked.
class CardFilterTest : public BlocksFixture {
 protected:
  // Returns a plain pointer, while the strong reference stays in the classes list. The pointer is
  // good only as long as that list holds the entry, and the cost test clears the list halfway
  // through.
  DskCardClass* Class(const std::string& name, uint8_t type, uint8_t rarity = 0, int16_t cost = 1,
                      std::set<std::string> tags = {}) {
    auto* cls = new DskCardClass(name);
    cls->type = type;
    cls->rarity = rarity;
    // A class keeps its cost in the same value array as its other channels, and the cost modes
    // work from that slot.
    cls->values[DskCardParams::kCostChannel] = cost;
    cls->tags = std::move(tags);
    classes.emplace_back(cls);
    return cls;
  }
  // Gives plain pointers in creation order, which is the order the kept cards are expected in.
  std::vector<DskCardClass*> All() {
    std::vector<DskCardClass*> all;
    for (auto& cls : classes) all.push_back(cls.Get());
    return all;
  }
  // Writes each card as class name, slash, value slot 8. For cards from piles that slot holds the
  // instance id, as in Strike/10, while candidates made from classes show 0, as in c1/0. A
  // template, so that any container of pointer-like cards will do.
  template <class Cards>
  static Names NamesOf(const Cards& cards) {
    Names names;
    for (const auto& card : cards) names.push_back(card->GetCardClass()->GetName() + "/" +
                                                   std::to_string(card->Params().values[8]));
    return names;
  }
  std::vector<Vyr::StrongRef<DskCardClass>> classes;
};

// There are only four flags, so type 4 has none to stop it. It passes in each row, even in the
// last one, where all four flags are off.
TEST_F(CardFilterTest, TypeFlagsGovernTypesZeroToThreeOnly) {
  for (uint8_t type = 0; type <= 4; ++type) Class("t" + std::to_string(type), type);
  struct Case {
    bool t0, t1, t2, t3;
    Names passing;
  } cases[] = {
      {true, true, true, true, {"t0", "t1", "t2", "t3", "t4"}},
      {false, true, true, true, {"t1", "t2", "t3", "t4"}},
      {true, false, true, true, {"t0", "t2", "t3", "t4"}},
      {true, true, false, true, {"t0", "t1", "t3", "t4"}},
      {true, true, true, false, {"t0", "t1", "t2", "t4"}},
      {false, false, false, false, {"t4"}},
  };
  // A new filter for each row keeps the settings of one row out of the next.
  for (const Case& c : cases) {
    DskCardFilter filter;
    filter.allowType0 = c.t0;
    filter.allowType1 = c.t1;
    filter.allowType2 = c.t2;
    filter.allowType3 = c.t3;
    Names passing;
    for (DskCardClass* cls : All())
      if (filter.Matches(cls)) passing.push_back(cls->GetName());
    EXPECT_EQ(passing, c.passing);
  }
}

// The three conditions are joined by "and". In the last row guard has the right name and tag but
// rarity 1 where 0 is asked for, so it fails. A card needs all the required tags: fire with melee
// leaves strike alone. Empty sets ask for nothing, and rarity 5 lets the rarities 0, 1 and 2
// through, while 3 matches none of them.
TEST_F(CardFilterTest, NamesTagsAndRarityMustAllHold) {
  DskCardClass* strike = Class("strike", 0, 0, 1, {"fire", "melee"});
  DskCardClass* guard = Class("guard", 1, 1, 1, {"melee"});
  DskCardClass* bolt = Class("bolt", 0, 2, 1, {});
  struct Case {
    std::set<std::string> names, tags;
    uint8_t rarity;
    std::vector<bool> passing;  // strike, guard, bolt
  } cases[] = {
      {{}, {}, 5, {true, true, true}},
      {{"guard", "bolt"}, {}, 5, {false, true, true}},
      {{}, {"melee"}, 5, {true, true, false}},
      {{}, {"fire", "melee"}, 5, {true, false, false}},
      {{}, {}, 1, {false, true, false}},
      {{}, {}, 3, {false, false, false}},
      {{"guard"}, {"melee"}, 0, {false, false, false}},
  };
  for (const Case& c : cases) {
    DskCardFilter filter;
    filter.cardNames = c.names;
    filter.requiredTags = c.tags;
    filter.rarity = c.rarity;
    EXPECT_EQ((std::vector<bool>{filter.Matches(strike), filter.Matches(guard), filter.Matches(bolt)}), c.passing);
  }
  // A null class is refused even by a default filter, which accepts all three cards above.
  EXPECT_FALSE(DskCardFilter().Matches(nullptr));
}

// With costs 2, 1, 1, 3 and a fixed cost of 2, mode 1 keeps both cards that tie at 1 and mode 2
// keeps the 3. Mode 3 keeps the equal cost, mode 4 the higher one and mode 5 the two lower ones.
// Modes 6 and 200 are unknown and keep nothing, unlike mode 0, which keeps all four.
TEST_F(CardFilterTest, CostModesKeepTheQualifyingCardsInOrder) {
  const int16_t costs[] = {2, 1, 1, 3};
  for (int i = 0; i < 4; ++i) Class("c" + std::to_string(i), 0, 0, costs[i]);
  struct Case {
    uint8_t mode;
    Names kept;
  } cases[] = {
      {0, {"c0/0", "c1/0", "c2/0", "c3/0"}}, {1, {"c1/0", "c2/0"}}, {2, {"c3/0"}}, {3, {"c0/0"}},
      {4, {"c3/0"}}, {5, {"c1/0", "c2/0"}}, {6, {}}, {200, {}},
  };
  for (const Case& c : cases) {
    DskCardFilter filter;
    filter.costMode = c.mode;
    // Set for each mode, though only modes 3 to 5 depend on it.
    filter.fixedCost = 2;
    EXPECT_EQ(NamesOf(filter.CollectFromClasses(All())), c.kept) << int(c.mode);
  }
  // Nothing qualifies: the cheapest and dearest rules keep nothing, as there is nothing.
  for (uint8_t mode : {1, 2}) {
    DskCardFilter filter;
    filter.costMode = mode;
    // No class has this name, so the cost rule is left with an empty list to find a minimum or
    // maximum in.
    filter.cardNames = {"none"};
    EXPECT_TRUE(filter.CollectFromClasses(All()).empty());
  }
  // A candidate's cost comes from its copy, where a negative class cost is 0.
  classes.clear();
  // The class says -1, but the copy that is compared says 0. The fixed cost is left at its default
  // below, and the card matches it.
  Class("free", 0, 0, -1);
  DskCardFilter filter;
  filter.costMode = DskCardFilter::COST_FIXED;
  EXPECT_EQ(NamesOf(filter.CollectFromClasses(All())), Names{"free/0"});
}

// Source 5 joins draw and discard, and source 7 joins hand, draw, discard, exhaust and played, in
// that order. Card 15 in the void pile turns up in none of the rows. Sources 0 and 1 agree here
// only because the card being played still lies in the played pile; the move further down
// separates them.
TEST_F(CardFilterTest, SourcePilesSelectWhichCardsAreLookedAt) {
  uint16_t id = 10;
  // Takes the next id on each call, so the ids follow the order of the calls below.
  auto put = [&](uint8_t pile) {
    Vyr::StrongRef<DskCardInstance> card = MakeCard(id++);
    hero->piles->InsertObject(card.Get(), pile, 1);
  };
  put(PILE_HAND);      // 10
  put(PILE_DRAW);      // 11
  put(PILE_DRAW);      // 12
  put(PILE_DISCARD);   // 13
  put(PILE_EXHAUST);   // 14
  put(PILE_VOID);      // 15
  // A second hand card, added after the other piles were filled, shows that cards are grouped by
  // pile and not by id: source 7 lists 16 before 11.
  put(PILE_HAND);      // 16
  // The played card is 7, in the played pile.
  struct Case {
    uint8_t source;
    Names cards;
  } cases[] = {
      {0, {"Strike/7"}},
      {1, {"Strike/7"}},
      {2, {"Strike/10", "Strike/16"}},
      {3, {"Strike/11", "Strike/12"}},
      {4, {"Strike/13"}},
      {5, {"Strike/11", "Strike/12", "Strike/13"}},
      {6, {"Strike/14"}},
      {7, {"Strike/10", "Strike/16", "Strike/11", "Strike/12", "Strike/13", "Strike/14", "Strike/7"}},
      {8, {}},
      {255, {}},
  };
  DskCardFilter filter;
  for (const Case& c : cases)
    EXPECT_EQ(NamesOf(filter.CollectFromPiles(hero->piles.Get(), c.source, Context())), c.cards) << int(c.source);
  // The card being played is found by its id wherever it lies.
  hero->piles->MoveCardFromAnyPile(played.Get(), PILE_EXHAUST, INSERT_TOP, arena->GetRandom());
  EXPECT_EQ(NamesOf(filter.CollectFromPiles(hero->piles.Get(), DskCardFilter::SOURCE_THIS_CARD, Context())),
            Names{"Strike/7"});
  // Without piles the result is empty, even for the source that reads the most of them.
  EXPECT_TRUE(filter.CollectFromPiles(nullptr, 7, Context()).empty());
}

TEST_F(CardFilterTest, SettingsAreStoredAfterTheOwnersFieldsAndStringSetsCollapseDuplicates) {
  Vyr::StrongRef<FilteringBlock> block(new FilteringBlock("choose"));
  // Types 1 and 3 go off while 0 and 2 stay on. Type 1 is stored before type 0, so a mix-up of the
  // two would show after loading.
  block->allowType1 = false;
  block->allowType3 = false;
  block->rarity = 2;
  block->costMode = 4;
  // A negative value checks that the sign survives the 16-bit field.
  block->fixedCost = -3;
  block->cardNames = {"guard", "bolt"};
  block->requiredTags = {"melee"};
  // Saving and loading gives a second object, so the checks below read what was stored and not
  // what was set.
  auto loaded = ContentTest::Adopt<FilteringBlock>(ContentTest::LoadTree(ContentTest::SaveTree(block.Get())));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->allowType1);
  EXPECT_TRUE(loaded->allowType0);
  EXPECT_TRUE(loaded->allowType2);
  EXPECT_FALSE(loaded->allowType3);
  EXPECT_EQ(loaded->rarity, 2);
  EXPECT_EQ(loaded->costMode, 4);
  EXPECT_EQ(loaded->fixedCost, -3);
  EXPECT_EQ(loaded->cardNames, (std::set<std::string>{"bolt", "guard"}));
  EXPECT_EQ(loaded->requiredTags, std::set<std::string>{"melee"});

  // Field order: type 1, type 0, types 2 and 3, cost mode, fixed cost, rarity, names, tags.
  auto record = [](uint32_t nameCount) {
    // Only the claimed number of names varies. The strings that follow are the same three each
    // time.
    return ContentTest::OneRecordTree("BlocksTestFilteringBlock", "f", [nameCount](ContentTest::FieldWriter& w) {
      // The leading 1 is the version byte. The flags 0, 1, 1, 1 then turn off type 1 alone,
      // followed by cost mode 3, fixed cost 5, rarity 5 and the name count.
      w.Byte(1).Byte(0).Byte(1).Byte(1).Byte(1).Byte(3).U16(5).Byte(5).U32(nameCount);
      w.Text("a").Text("b").Text("a");
      // A count of zero ends the record with an empty tag set.
      w.U32(0);
    });
  };
  // Three names are claimed and three follow. The second "a" is read like the others and then
  // merges into the set.
  auto handMade = ContentTest::Adopt<FilteringBlock>(ContentTest::LoadTree(record(3)));
  ASSERT_TRUE(handMade);
  EXPECT_FALSE(handMade->allowType1);
  EXPECT_TRUE(handMade->allowType0);
  EXPECT_EQ(handMade->costMode, 3);
  EXPECT_EQ(handMade->fixedCost, 5);
  EXPECT_EQ(handMade->cardNames, (std::set<std::string>{"a", "b"}));
  // A count the bytes left could not hold fails the record before anything is sized.
  VyrTest::LogCapture log;
  // The record claims 2147483647 names and holds three.
  EXPECT_FALSE(ContentTest::LoadTree(record(0x7FFFFFFFu)));
}

}  // namespace
}  // namespace BlocksTest
