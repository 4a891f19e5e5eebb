// Rarity weights by floor and the weighted draw of cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "game/rules/content/card_class.h"
#include "game/rules/run/card_pool.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;

// Checks how cards are drawn from a pool by weight, with seeded generators so that a run repeats
// exactly. Card fills two parallel lists: one owns the classes, the other is the raw pointer pool
// handed to the picker. The tests then compare the picks with a calculation by hand, with a second
// generator of the same seed, or with counts over many draws. Card names serve as the comparison
// key, so they should differ within a test.
class CardPoolTest : public VyrTest::FreshRootTest {
 protected:
  // Cards enter the pool in the order of the calls, so the first one made is pool[0].
  DskCardClass* Card(const std::string& name, uint8_t rarity, float weight = 1.0f) {
    auto* card = new DskCardClass(name);
    card->rarity = rarity;
    card->weight = weight;
    held.emplace_back(card);
    pool.push_back(card);
    return card;
  }
  static std::vector<std::string> Names(const std::vector<DskCardClass*>& cards) {
    std::vector<std::string> names;
    for (DskCardClass* card : cards) names.push_back(card->GetName());
    return names;
  }
  // Keeps the classes alive for as long as the raw pointers in the pool are used.
  std::vector<StrongRef<DskCardClass>> held;
  std::vector<DskCardClass*> pool;
};

TEST(CardPoolWeights, RarityTablesAtTheFirstAndLastGrade) {
  struct Case {
    int32_t floor;
    int32_t grade;
    float reward0, reward1, floor0, floor1, floor2;
  } cases[] = {
      {-5, 1, 0.84f, 0.16f, 0.84f, 0.15f, 0.01f}, {0, 1, 0.84f, 0.16f, 0.84f, 0.15f, 0.01f},
      {2, 1, 0.84f, 0.16f, 0.84f, 0.15f, 0.01f},  {3, 2, 0.78f, 0.22f, 0.78f, 0.20f, 0.02f},
      {13, 12, 0.18f, 0.82f, 0.18f, 0.70f, 0.12f}, {40, 12, 0.18f, 0.82f, 0.18f, 0.70f, 0.12f},
      {INT32_MIN, 1, 0.84f, 0.16f, 0.84f, 0.15f, 0.01f},
  };
  // The cases fit floor minus one, held between 1 and 12: floor 3 gives 2, floor 13 gives 12 and
  // floor 40 still 12. The smallest integer is among them because subtracting from it before
  // limiting would overflow.
  for (const Case& c : cases) {
    EXPECT_EQ(DskCardPool::FloorGrade(c.floor), c.grade) << c.floor;
    const DskRarityWeights reward = DskCardPool::GetRewardRarityWeights(c.floor);
    // Rarity 2 stays in the reward table with weight 0 and is not left out, since the whole table
    // is compared.
    EXPECT_EQ(reward, (DskRarityWeights{{0, c.reward0}, {1, c.reward1}, {2, 0.0f}})) << c.floor;
    const DskRarityWeights found = DskCardPool::GetRarityWeightsForFloor(c.floor);
    EXPECT_EQ(found, (DskRarityWeights{{0, c.floor0}, {1, c.floor1}, {2, c.floor2}})) << c.floor;
  }
}

TEST_F(CardPoolTest, WeightedPicksFollowTheGeneratorAndNeverRepeat) {
  Card("a", 0, 1.0f);
  Card("b", 1, 2.0f);
  Card("c", 2, 1.0f);
  Card("d", 0, 0.0f);  // weight 0: never a candidate
  Card("e", 3, 5.0f);  // rarity the table does not hold
  Card("f", 1, 1.0f);
  // A candidate weighs its own weight times its rarity's: b is 2 x 0.5 = 1, c is 1 x 2 = 2, f is 1
  // x 0.5 = 0.5.
  const DskRarityWeights weights = {{0, 1.0f}, {1, 0.5f}, {2, 2.0f}};
  // Candidates a 1, b 1, c 2, f 0.5: total 4.5.
  Vyr::RandomEngine engine(1234), mirror(1234);
  // The list starts with a card that cannot be picked, so the return value 2 counts the picks and
  // not the list's length.
  std::vector<DskCardClass*> out = {pool[3]};
  EXPECT_EQ(DskCardPool::PickWeightedCards(pool, weights, 2, engine, out), 2);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], pool[3]);  // appended after what was there
  // The same draws by hand.
  struct Candidate {
    const char* name;
    float weight;
  };
  std::vector<Candidate> candidates = {{"a", 1.0f}, {"b", 1.0f}, {"c", 2.0f}, {"f", 0.5f}};
  float total = 4.5f;
  std::vector<std::string> expected;
  for (int pick = 0; pick < 2; ++pick) {
    // One 32-bit draw is scaled to the range from 0 up to the total. A draw at half the range
    // gives 2.25; the running sums 1, 2 and 4 then choose c.
    const double x = double(mirror()) / 4294967296.0 * total;
    // The last candidate stands ready in case rounding leaves the running sum just below x.
    size_t chosen = candidates.size() - 1;
    float running = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
      if (x <= (running += candidates[i].weight)) {
        chosen = i;
        break;
      }
    expected.push_back(candidates[chosen].name);
    // The picked weight leaves the total along with its card, so nothing repeats: after c, 2.5
    // remains for a, b and f.
    total -= candidates[chosen].weight;
    // Erasing keeps the order of the rest, on which the next walk depends.
    candidates.erase(candidates.begin() + long(chosen));
  }
  EXPECT_EQ(Names({out[1], out[2]}), expected);
  EXPECT_NE(out[1], out[2]);
}

TEST_F(CardPoolTest, DrawsLandWhereTheirWeightsSay) {
  Card("light", 0, 1.0f);
  Card("heavy", 0, 3.0f);
  Vyr::RandomEngine engine(1);
  int heavy = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<DskCardClass*> out;
    DskCardPool::PickWeightedCards(pool, {{0, 1.0f}}, 1, engine, out);
    ASSERT_EQ(out.size(), 1u);
    // The comparison adds 1 for a heavy card and 0 otherwise; about 300 of 400 are expected, an
    // even split would give 200.
    heavy += out[0]->GetName() == "heavy";
  }
  // Three times the weight: about three quarters of the picks, far from an even split.
  EXPECT_GT(heavy, 250);
  EXPECT_LT(heavy, 350);
}

TEST_F(CardPoolTest, AskingForAllCandidatesOrMoreShufflesThemAll) {
  // The rarities run 0, 1, 2, 0, 1, 2, so card2 and card5 fall out by the zero weight, and the
  // rarity 3 card is not in the table.
  for (int i = 0; i < 6; ++i) Card("card" + std::to_string(i), uint8_t(i % 3));
  Card("rare", 3);
  const DskRarityWeights reward = DskCardPool::GetRewardRarityWeights(1);  // rarity 2 weighs 0
  std::vector<std::string> eligible = {"card0", "card1", "card3", "card4"};
  Vyr::RandomEngine engine(77), again(77);
  std::vector<DskCardClass*> out;
  EXPECT_EQ(DskCardPool::PickWeightedCards(pool, reward, 10, engine, out), 4);
  std::vector<std::string> names = Names(out);
  std::vector<DskCardClass*> repeat;
  // Asking for 4 must give the same order as asking for 10, so a request that is too large costs
  // no extra effect on the picks.
  DskCardPool::PickWeightedCards(pool, reward, 4, again, repeat);
  EXPECT_EQ(Names(repeat), names);  // one seed, one order
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, eligible);
  // Over many seeds every card leads at least once: the order is shuffled, not kept.
  std::set<std::string> leaders;
  for (uint32_t seed = 0; seed < 60; ++seed) {
    Vyr::RandomEngine seeded(seed);
    std::vector<DskCardClass*> shuffled;
    DskCardPool::PickWeightedCards(pool, reward, 4, seeded, shuffled);
    leaders.insert(shuffled.front()->GetName());
  }
  EXPECT_EQ(leaders.size(), 4u);
}

TEST_F(CardPoolTest, ZeroCardsOrNoCandidatesPickNothing) {
  Card("a", 0);
  // Twin generators: if neither call draws, their next values still agree.
  Vyr::RandomEngine engine(5), untouched(5);
  std::vector<DskCardClass*> out;
  EXPECT_EQ(DskCardPool::PickWeightedCards(pool, {{0, 1.0f}}, 0, engine, out), 0);
  // The table names only rarity 1 while the pool holds only rarity 0.
  EXPECT_EQ(DskCardPool::PickWeightedCards(pool, {{1, 1.0f}}, 3, engine, out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(engine(), untouched());  // no draw taken
}

TEST_F(CardPoolTest, IgnoringRarityEveryRarityUpToFourWeighsOne) {
  Card("common", 0);
  Card("summoned", 4);
  Card("other", 5);
  Card("unweighted", 1, 0.0f);
  Vyr::RandomEngine engine(9);
  // Five are asked for and two come back: rarity 5 is out of range, and a card's own zero weight
  // still bars it.
  std::vector<std::string> names = Names(DskCardPool::PickCardsIgnoringRarity(pool, 5, engine));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"common", "summoned"}));
}

}  // namespace
