// Choosing a battle's monsters: dominant copies, costs, family pools, the budget fill, the refill
// of a crowded sector, bosses with their torment modifiers and the co-op exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/storage/random_engine.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/torments/monster_selection.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::StrongRef;
using List = DskMonsterSelectionForBattle::MonsterList;

// Records its calls and adds the extra class it holds.
class RecordingBossModifier : public DskMultipleBossesTormentModifier {
  // Belongs with VYR_IMPLEMENT_CLASS below the class, which names the base for the runtime class
  // system. Both are needed for the engine to know this type as a
  // DskMultipleBossesTormentModifier.
  VYR_DECLARE_CLASS(RecordingBossModifier)
 public:
  using DskMultipleBossesTormentModifier::DskMultipleBossesTormentModifier;
  // The base method is not called, so the selection grows by `extra` alone and the tests can state
  // the exact list.
  void ExtendFinalBossSelection(DskMonsterClass* boss, DskCharacterInstanceBase* hero, List& selection) override {
    calls.push_back("final " + boss->GetName() + " " + hero->GetName());
    if (extra) selection.push_back(extra);
  }
  void ExtendMinibossSelection(DskCharacterInstanceBase* hero, List& selection, List& chosen) override {
    // The size is recorded before anything is added, so it tells how many bosses were already
    // chosen when the call came in.
    calls.push_back("mini " + hero->GetName() + " " + std::to_string(chosen.size()));
    if (extra) {
      selection.push_back(extra);
      chosen.push_back(extra);
    }
  }
  // Not owned. The test must keep the class alive, which Monster does for it. While this is null,
  // the modifier records its calls and changes no list.
  DskMonsterClass* extra = nullptr;
  std::vector<std::string> calls;
};

VYR_IMPLEMENT_CLASS(RecordingBossModifier, "MonsterSelectionTestModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingBossModifier, DskMultipleBossesTormentModifier))

class MonsterSelectionTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    manager = new DskMonsterManager("Monsters");
    // The manager takes the balance data on insertion and the fixture keeps a plain pointer, so
    // `balance` must be replaced whenever `manager` is.
    balance = new DskMonsterBalanceData("balance");
    manager->InsertObject(balance, DskMonsterManager::BALANCE);
    for (int floor = 1; floor <= 12; ++floor) {
      auto* data = new DskMonsterBalanceFloorData("floor_" + std::to_string(floor));
      data->monsterPoints = 10;
      data->maxMonsterFamilies = 3;
      // No share for the dominant monster by default, so a test that wants copies of it has to set
      // the percentages.
      data->dominantPercentMin = data->dominantPercentMax = 0;
      balance->InsertObject(data, 0, 1);
    }
    // The selection draws from the shared engine. Seeding it here keeps a test's result
    // independent of the tests that ran before it.
    Vyr::SharedRandomEngine().seed(77);
  }
  void TearDown() override {
    heroes.clear();
    manager.Reset();
    FreshRootTest::TearDown();
  }

  // Returns the live settings of a floor. Change the points before building a selection, because
  // the budgets are already set once it is constructed.
  DskMonsterBalanceFloorData* Floor(uint32_t floor) { return balance->GetFlorrSettings(floor); }

  // A class of the manager (unless `listed` is false) for floors 1 to 12.
  DskMonsterClass* Monster(const std::string& name, const std::string& family, int32_t points, bool boss = false,
                           bool listed = true) {
    // The order of these calls matters for listed classes, since eligible classes and extra
    // families come back in the manager's order. An unlisted class can be dominant or placed by
    // hand, but the budget fill does not find it.
    auto* cls = new DskMonsterClass(name);
    cls->familyName = family;
    cls->monsterPoints = points;
    cls->boss = boss;
    cls->floorRange = {1, 12};
    if (listed)
      manager->InsertObject(cls, DskMonsterManager::MONSTERS, 1);
    else
      unlisted.emplace_back(cls);
    return cls;
  }

  // A hero on `floor` whose map gives every floor the listed paths; the dominant monster is the
  // first path of the hero's floor.
  DskCharacterInstanceBase* Hero(int32_t floor, std::vector<std::vector<DskMonsterClass*>> floors = {},
                                 const std::string& name = "hero") {
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle(name));
    // The floor is set directly as a parameter, without a run event.
    hero->SetCharParam(CP_FLOOR, floor);
    std::vector<DskRunMapFloor> map;
    // Entry 0 describes floor 1, so a map for floor 5 needs five entries. Floors may be left
    // empty.
    for (auto& paths : floors) {
      DskRunMapFloor record;
      for (DskMonsterClass* cls : paths) record.paths.push_back(DskRunMapPath{cls, nullptr});
      map.push_back(record);
    }
    hero->GetRunMap().TakeFloors(std::move(map));
    // Heroes are kept in the order they were made. All() hands them over in that order, and it
    // becomes their index in the selections and budgets.
    heroes.emplace_back(hero.Get());
    return hero.Get();
  }
  // A map of `floor` floors whose floor `floor` holds the dominant monster only.
  static std::vector<std::vector<DskMonsterClass*>> MapWith(int32_t floor, DskMonsterClass* dominant) {
    // The floor must be at least 1, because back() on an empty vector is undefined.
    std::vector<std::vector<DskMonsterClass*>> floors(static_cast<size_t>(floor));
    floors.back() = {dominant};
    return floors;
  }
  std::vector<DskCharacterInstanceBase*> All() {
    std::vector<DskCharacterInstanceBase*> out;
    for (auto& hero : heroes) out.push_back(hero.Get());
    return out;
  }
  static std::vector<std::string> Names(const List& list) {
    std::vector<std::string> out;
    // A null entry gets a name too, so a comparison fails with readable text and does not crash.
    for (DskMonsterClass* cls : list) out.push_back(cls ? cls->GetName() : "null");
    return out;
  }

  StrongRef<DskMonsterManager> manager;
  DskMonsterBalanceData* balance = nullptr;
  std::vector<StrongRef<DskCharacterInstanceBase>> heroes;
  // Holds the classes the manager does not know, since nothing else in the fixture keeps them
  // alive.
  std::vector<StrongRef<DskMonsterClass>> unlisted;
};

// The share is a percentage of the floor's points, cut to whole copies. Half of 10 is 5, which
// buys one copy at cost 4 and leaves 6. With 80 per cent the share is 8, two copies, and 2 are
// left. Just the copies are charged, so the unused part of the share stays in the budget.
TEST_F(MonsterSelectionTest, TheDominantMonsterTakesItsShareOfTheFloorPointsInWholeCopies) {
  struct Case {
    const char* what;
    int32_t points, percentMin, percentMax, cost;
    size_t copies;
    int32_t budgetLeft;
  };
  const Case cases[] = {
      {"half of 10 buys one copy of 4", 10, 50, 50, 4, 1, 6},
      {"a class of 0 points costs 1 a copy", 10, 50, 50, 0, 5, 5},
      {"a maximum below the minimum uses the minimum", 10, 80, 20, 4, 2, 2},
      {"a share over 100 per cent stays within the points", 10, 300, 300, 5, 2, 0},
      {"no share buys nothing", 10, 0, 0, 1, 0, 10},
      {"points from a file buy a hundred copies at most", INT32_MAX, 100, 100, 1, size_t(DskContentBounds::kMaxCount),
       INT32_MAX - DskContentBounds::kMaxCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heroes.clear();
    // Set before the selection is built, which reads the points as the hero's starting budget.
    Floor(5)->monsterPoints = c.points;
    Floor(5)->dominantPercentMin = c.percentMin;
    Floor(5)->dominantPercentMax = c.percentMax;
    // Not in the manager, so the budget fill finds nothing to add.
    DskMonsterClass* dominant = Monster("dominant", "rats", c.cost, false, false);
    DskMonsterSelectionForBattle selection({Hero(5, MapWith(5, dominant))}, manager.Get());
    ASSERT_EQ(selection.GetDominantMonsters()[0], dominant);
    EXPECT_EQ(selection.GetBudgets()[0], c.points);
    selection.SelectMonsters();
    // The expected list is the same class repeated `copies` times. An empty list is right for a
    // share of 0.
    EXPECT_EQ(selection.GetSelections()[0], List(c.copies, dominant));
    EXPECT_EQ(selection.GetBudgets()[0], c.budgetLeft);
  }
  // Counted over all the cases together: only the one with INT32_MAX points asks for more than a
  // hundred copies.
  EXPECT_EQ(log->Count("dominant: dominant copies 2147483647 is outside 0 to 100"), 1u);

  // The budget fill stops at a hundred monsters too, then adds its cheapest extra.
  heroes.clear();
  // The floor still has the INT32_MAX points of the last case, so the budget cannot end the fill.
  // With the share back at 0, all the monsters come from the fill and none from the dominant
  // copies.
  Floor(5)->dominantPercentMin = Floor(5)->dominantPercentMax = 0;
  Monster("rat", "rats", 1);
  DskMonsterSelectionForBattle fill({Hero(5, MapWith(5, Monster("dominant", "rats", 1, false, false)))}, manager.Get());
  fill.SelectMonsters();
  // The limit stops the loop at 100. Budget is left over, so the cheapest extra still follows and
  // makes it 101.
  EXPECT_EQ(fill.GetSelections()[0].size(), size_t(DskContentBounds::kMaxCount) + 1);
  EXPECT_TRUE(log->Contains("the selection stops at 100 monsters"));
}

// Both conditions are needed, the endless variant and a floor above 12. Otherwise the cost is the
// class's points, but at least 1, so that 0 or -4 points cannot make a monster free.
TEST_F(MonsterSelectionTest, ABossIsFreeOnlyPastFloorTwelveOfTheEndlessGame) {
  struct Case {
    const char* what;
    int32_t variant, floor, points;
    bool boss;
    int32_t cost;
  };
  const Case cases[] = {
      {"endless floor 13 boss", GAME_VARIANT_ENDLESS, 13, 7, true, 0},
      {"endless floor 12 boss", GAME_VARIANT_ENDLESS, 12, 7, true, 7},
      {"standard floor 13 boss", GAME_VARIANT_STANDARD, 13, 7, true, 7},
      {"endless floor 13 ordinary monster", GAME_VARIANT_ENDLESS, 13, 7, false, 7},
      {"a boss of 0 points", GAME_VARIANT_STANDARD, 3, 0, true, 1},
      {"negative points", GAME_VARIANT_STANDARD, 3, -4, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskCharacterInstanceBase* hero = Hero(c.floor);
    // The variant is read from the hero passed to GetCost, so it has to be set before that call.
    hero->gameVariant = c.variant;
    DskMonsterClass* cls = Monster("m", "f", c.points, c.boss, false);
    DskMonsterSelectionForBattle selection({hero}, manager.Get());
    EXPECT_EQ(selection.GetCost(cls, hero), c.cost);
  }
}

TEST_F(MonsterSelectionTest, EligibilityFollowsTheTormentRangeAndUpToFloorTwelveTheFloorRange) {
  DskMonsterClass* ranged = Monster("ranged", "f", 1);
  ranged->defineTormentRange = true;
  // Both ends belong to the range: 5 and 10 are accepted, 4 and 11 are not.
  ranged->SetTormentRange({5, 10});
  DskMonsterClass* open = Monster("open", "f", 1);
  open->SetTormentRange({5, 10});  // not used while no range is defined
  open->floorRange = {3, 4};
  // Meets the floor range in most cases and still appears in none of the expected lists, so bosses
  // are left out of the ordinary choice.
  Monster("boss", "f", 1, true);
  DskMonsterSelectionForBattle selection({Hero(1)}, manager.Get());
  struct Case {
    int32_t torment, floor;
    std::vector<std::string> eligible;
  };
  // Without a range of its own, a class is eligible up to torment 99 and no longer at 100. At
  // floor 5 `open` is out, as its floors are 3 to 4. At floors 13 and 40 the floor range no longer
  // counts and it is back.
  const Case cases[] = {
      {4, 3, {"open"}},           {5, 3, {"ranged", "open"}}, {10, 4, {"ranged", "open"}},
      {11, 4, {"open"}},          {99, 4, {"open"}},          {100, 4, {}},
      {5, 5, {"ranged"}},         {5, 13, {"ranged", "open"}}, {0, 40, {"open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "torment " << c.torment << " floor " << c.floor);
    EXPECT_EQ(Names(selection.CollectEligibleClasses(c.torment, c.floor)), c.eligible);
  }
}

TEST_F(MonsterSelectionTest, ASinglePathFloorPoolsTheFamiliesOfTheFloorsAroundIt) {
  DskMonsterClass* a = Monster("a", "ants", 1);
  DskMonsterClass* b = Monster("b", "bats", 1);
  DskMonsterClass* c = Monster("c", "cats", 1);
  DskMonsterClass* d = Monster("d", "dogs", 1);
  // Floor 2 has one path, so floors 1 to 3 are pooled: ants and dogs, bats, cats and ants. Floor 3
  // has two paths and uses its own alone. The results are sorted and without duplicates, and a
  // floor beyond the map gives an empty list.
  DskCharacterInstanceBase* hero = Hero(2, {{a, d}, {b}, {c, a}, {d, b}});
  DskMonsterSelectionForBattle selection({hero}, manager.Get());
  EXPECT_EQ(selection.GetFloorFamilies(2, hero), (std::vector<std::string>{"ants", "bats", "cats", "dogs"}));
  EXPECT_EQ(selection.GetFloorFamilies(3, hero), (std::vector<std::string>{"ants", "cats"}));
  EXPECT_TRUE(selection.GetFloorFamilies(9, hero).empty());
}

TEST_F(MonsterSelectionTest, TheFamilyPoolIsCutOrToppedUpToTheCap) {
  std::vector<DskMonsterClass*> classes;
  for (const char* family : {"ants", "bats", "cats", "dogs", "eels"}) classes.push_back(Monster(family, family, 1));
  DskCharacterInstanceBase* wide = Hero(1, {{classes[0], classes[1], classes[2], classes[3], classes[4]}}, "wide");
  // Both paths lead to the same family, which must count once. The pool then has one family of its
  // own and needs two extras to reach the cap of 3.
  DskCharacterInstanceBase* narrow = Hero(1, {{classes[2], classes[2]}}, "narrow");
  DskMonsterSelectionForBattle selection(All(), manager.Get());
  const std::set<std::string> every{"ants", "bats", "cats", "dogs", "eels"};
  std::set<std::string> seen;
  // One round shows three of the five families. The repeats are there so that each family turns up
  // at least once, which shows that the cut is random and not simply the first three.
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> pool = selection.BuildFamilyPool(1, wide);
    ASSERT_EQ(pool.size(), 3u);
    std::set<std::string> distinct(pool.begin(), pool.end());
    EXPECT_EQ(distinct.size(), 3u);
    seen.insert(pool.begin(), pool.end());

    // The floor's own family first, then extras in the manager's order.
    std::vector<std::string> topped = selection.BuildFamilyPool(1, narrow);
    ASSERT_EQ(topped.size(), 3u);
    EXPECT_EQ(topped[0], "cats");
    // `classes` was filled in the order the manager got them, so comparing positions in it checks
    // the manager's order. The lookup by name works because each class is named after its family.
    EXPECT_LT(std::find(classes.begin(), classes.end(), manager->FindByName(topped[1].c_str())),
              std::find(classes.begin(), classes.end(), manager->FindByName(topped[2].c_str())));
  }
  EXPECT_EQ(seen, every);

  // Fewer extras than missing names: all of them.
  Floor(1)->maxMonsterFamilies = 7;
  EXPECT_EQ(selection.BuildFamilyPool(1, narrow), (std::vector<std::string>{"cats", "ants", "bats", "dogs", "eels"}));
  // A cap of 0 removes the floor's own family as well.
  Floor(1)->maxMonsterFamilies = 0;
  EXPECT_TRUE(selection.BuildFamilyPool(1, narrow).empty());
}

// The fill buys what it can afford. If budget is left at the end, it adds one cheapest monster
// without charging for it. With 3 points and oxen at 4 and 5 nothing is affordable, so one `ox4`
// is added and the 3 remain. With 8 points and rats at 1, eight are bought, 0 is left and no extra
// follows.
TEST_F(MonsterSelectionTest, TheBudgetFillStaysInTheChosenFamiliesAndEndsWithTheCheapestExtra) {
  struct Case {
    const char* what;
    std::vector<std::string> pool;
    int32_t budget;
    int32_t familyCap;
    std::vector<std::string> start;
    // What the added entries may be, how many there are and the budget left.
    std::set<std::string> allowed;
    size_t added;
    int32_t budgetLeft;
  };
  const Case cases[] = {
      {"every candidate dearer than the budget: exactly the cheapest", {"oxen"}, 3, 3, {}, {"ox4"}, 1, 3},
      {"families at the cap: only their monsters", {"oxen", "rats"}, 8, 1, {"rat1"}, {"rat1"}, 8, 0},
      {"nothing left to spend: no extra", {"oxen", "rats"}, 0, 3, {}, {}, 0, 0},
      {"a family outside the pool is never taken", {"rats"}, 2, 3, {}, {"rat1"}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heroes.clear();
    // A new manager for each case, because classes added by an earlier case would still be
    // candidates. The old balance data belongs to the old manager, so both are replaced together.
    manager = new DskMonsterManager("Monsters");
    balance = new DskMonsterBalanceData("balance");
    manager->InsertObject(balance, DskMonsterManager::BALANCE);
    auto* settings = new DskMonsterBalanceFloorData("floor_1");
    settings->maxMonsterFamilies = c.familyCap;
    balance->InsertObject(settings, 0, 1);
    DskMonsterClass* ox5 = Monster("ox5", "oxen", 5);
    DskMonsterClass* ox4 = Monster("ox4", "oxen", 4);
    DskMonsterClass* rat1 = Monster("rat1", "rats", 1);
    DskCharacterInstanceBase* hero = Hero(1, {{ox5, ox4, rat1}});
    DskMonsterSelectionForBattle selection({hero}, manager.Get());
    List list;
    // Monsters already in the list count as chosen families. With a cap of 1 and a rat at the
    // start, the oxen are shut out although the pool names them.
    for (const std::string& name : c.start) list.push_back(manager->FindByName(name.c_str()));
    int32_t budget = c.budget;
    // The list and the budget are changed in place, and the first argument is the hero's index.
    selection.FillByBudget(0, c.pool, list, budget);
    EXPECT_EQ(budget, c.budgetLeft);
    ASSERT_EQ(list.size(), c.start.size() + c.added);
    // Starts behind the given entries, so just the monsters added by the fill are checked.
    for (size_t i = c.start.size(); i < list.size(); ++i) EXPECT_TRUE(c.allowed.count(list[i]->GetName()));
  }
}

TEST_F(MonsterSelectionTest, ACrowdedSectorIsFilledOnceMoreAndKeepsTheShorterResult) {
  // Budget 9: a first pick of the 9-point class ends at one monster, a first pick of the 1-point
  // class goes on to nine.
  Floor(1)->monsterPoints = 9;
  DskMonsterClass* big = Monster("big", "oxen", 9);
  DskMonsterClass* small = Monster("small", "oxen", 1);
  DskCharacterInstanceBase* hero = Hero(1, {{big, small}});
  struct Case {
    int32_t limit;
    bool refills;
  };
  // A refill needs more monsters than the limit. Nine are above 8 but not above 9, so the second
  // case must keep its first result.
  for (const Case c : {Case{8, true}, Case{9, false}}) {
    balance->SetMaxMonstersInSector(c.limit);
    int refilled = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "limit " << c.limit << " seed " << seed);
      // The probe replays by hand what SelectMonsters should do: one fill, then a second that goes
      // on from the same random stream. Both start with the full budget of 9.
      DskMonsterSelectionForBattle probe({hero}, manager.Get());
      // Seeded after the constructor, here and for the real selection, so that both fills begin at
      // the same point of the random stream.
      Vyr::SharedRandomEngine().seed(seed);
      List first, second;
      int32_t firstBudget = 9, secondBudget = 9;
      probe.FillHeroSelection(0, probe.GetDominantMonsters()[0], first, firstBudget);
      probe.FillHeroSelection(0, probe.GetDominantMonsters()[0], second, secondBudget);
      bool refill = c.refills && first.size() > size_t(c.limit);
      // The second result wins only if it is shorter; on a tie the first one stays. The reference
      // binds to one of the two lists without copying it, which the address comparison for the
      // budget below depends on.
      const List& expected = refill && second.size() < first.size() ? second : first;
      refilled += refill && second.size() < first.size();

      DskMonsterSelectionForBattle selection({hero}, manager.Get());
      Vyr::SharedRandomEngine().seed(seed);
      selection.SelectMonsters();
      EXPECT_EQ(selection.GetSelections()[0], expected);
      EXPECT_EQ(selection.GetBudgets()[0], &expected == &first ? firstBudget : secondBudget);
    }
    if (c.refills) {
      // Without this the test could pass on seeds where no refill ever replaced a list.
      EXPECT_GT(refilled, 0);
    }
  }
}

TEST_F(MonsterSelectionTest, TheLastFloorPlacesOneFinalBossForThePartyWithItsTormentExtras) {
  DskMonsterClass* finalBoss = Monster("final", "lords", 30, true);
  // A range of floor 12 alone is what makes this a final boss. With 11 to 12, further down, the
  // same class counts as a miniboss.
  finalBoss->floorRange = {12, 12};
  DskMonsterClass* extraBoss = Monster("twin", "lords", 30, true, false);
  StrongRef<DskTormentClass> torment(new DskTormentClass("many_bosses"));
  // One modifier object serves both heroes, because their torment instances share the class. All
  // calls therefore land in one record.
  auto* modifier = new RecordingBossModifier("Modifier");
  modifier->extra = extraBoss;
  torment->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);

  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    heroes.clear();
    modifier->calls.clear();
    DskCharacterInstanceBase* first = Hero(12, MapWith(12, finalBoss), "first");
    DskCharacterInstanceBase* second = Hero(12, MapWith(12, finalBoss), "second");
    for (DskCharacterInstanceBase* hero : {first, second})
      hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
    DskMonsterSelectionForBattle selection(All(), manager.Get());
    ASSERT_TRUE(selection.IsFinalBossBattle());
    Vyr::SharedRandomEngine().seed(seed);
    selection.SelectFinalBoss();
    // Either hero may receive the boss, depending on the seed. This finds the index of the one who
    // did, and the other's list must be empty.
    size_t withBoss = selection.GetSelections()[0].empty() ? 1 : 0;
    EXPECT_TRUE(selection.GetSelections()[1 - withBoss].empty());
    EXPECT_EQ(selection.GetSelections()[withBoss], (List{finalBoss, extraBoss}));
    // The boss is charged in full, even though that takes the budget to -20. The extra boss is not
    // charged, or it would be -50.
    EXPECT_EQ(selection.GetBudgets()[withBoss], 10 - 30);
    ASSERT_EQ(modifier->calls.size(), 1u);
    // Only the hero who got the boss has its torments asked. The first word comes from the
    // recorder and the second is the boss's name.
    EXPECT_EQ(modifier->calls[0], std::string("final final ") + (withBoss ? "second" : "first"));
  }

  // A boss of other floors is a miniboss; a hero without a dominant monster gets no final boss.
  heroes.clear();
  finalBoss->floorRange = {11, 12};
  DskMonsterSelectionForBattle minis({Hero(12, MapWith(12, finalBoss))}, manager.Get());
  EXPECT_FALSE(minis.IsFinalBossBattle());
  // This hero has no map, so there is no dominant monster to place. The call logs that and leaves
  // the selection empty.
  DskMonsterSelectionForBattle none({Hero(12, {}, "lost")}, manager.Get());
  none.SelectFinalBoss();
  EXPECT_EQ(log->Count("DskMonsterSelectionForBattle::SelectFinalBoss -> no boss"), 1u);
  EXPECT_TRUE(none.GetSelections()[0].empty());
}

TEST_F(MonsterSelectionTest, MinibossesGoFirstAndEveryHeroesTormentsMayAddToThem) {
  DskMonsterClass* mini = Monster("mini", "lords", 4, true);
  DskMonsterClass* rat = Monster("rat", "rats", 1, false);
  StrongRef<DskTormentClass> torment(new DskTormentClass("many_bosses"));
  auto* modifier = new RecordingBossModifier("Modifier");
  torment->InsertObject(modifier, DskTormentClass::MODIFIERS, 1);
  DskCharacterInstanceBase* bossHero = Hero(3, MapWith(3, mini), "boss_hero");
  DskCharacterInstanceBase* plainHero = Hero(3, MapWith(3, rat), "plain_hero");
  // Added to the second hero first, while the calls are expected in the order of the heroes, so
  // the order of insertion plays no part.
  plainHero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
  bossHero->InsertObject(new DskTormentInstance(torment.Get(), 2), DskCharacterInstanceBase::TORMENTS, 1);

  DskMonsterSelectionForBattle selection(All(), manager.Get());
  selection.SelectMinibosses();
  EXPECT_EQ(selection.GetSelections()[0], List{mini});
  // The miniboss is paid from its hero's budget: 10 - 4 = 6.
  EXPECT_EQ(selection.GetBudgets()[0], 6);
  EXPECT_TRUE(selection.GetSelections()[1].empty());
  // The second call also sees 1, although that hero has no boss. The list of chosen bosses is thus
  // shared by the party and not kept for each hero.
  EXPECT_EQ(modifier->calls, (std::vector<std::string>{"mini boss_hero 1", "mini plain_hero 1"}));
  // The boss counts as the family already chosen: the fill stays within the cap around it.
  selection.SelectMonsters();
  // SelectMonsters adds behind what SelectMinibosses placed, so the bosses must be selected first.
  EXPECT_EQ(selection.GetSelections()[0].front(), mini);
}

TEST_F(MonsterSelectionTest, CoopMovesOnlyTheCheapestThirtyPercentToOtherHeroes) {
  // Each hero gets ten classes of 1 to 10 points with names of its own, so that a moved monster
  // can be recognised by the list it is missing from.
  std::vector<DskMonsterClass*> own[2];
  for (int hero = 0; hero < 2; ++hero)
    for (int points = 1; points <= 10; ++points)
      own[hero].push_back(Monster((hero ? "b" : "a") + std::to_string(points), "f", points, false, false));
  int moved = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    heroes.clear();
    DskMonsterSelectionForBattle selection({Hero(1, {}, "a"), Hero(1, {}, "b")}, manager.Get());
    // The lists are written directly, without a selection run, so the exchange is tested on known
    // contents.
    for (int hero = 0; hero < 2; ++hero) selection.Selections()[hero] = List(own[hero].begin(), own[hero].end());
    Vyr::SharedRandomEngine().seed(seed);
    selection.RedistributeForCoop();
    size_t total = 0;
    for (int hero = 0; hero < 2; ++hero) {
      const List& list = selection.GetSelections()[hero];
      total += list.size();
      // The seven dearest stay, dearest first.
      ASSERT_GE(list.size(), 7u);
      // Index 9 is the class of 10 points, so this expects 10 down to 4. Thirty per cent of ten
      // monsters are three, which leaves just those of 1 to 3 points free to move.
      for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i], own[hero][9 - i]);
      for (DskMonsterClass* cls : list) {
        bool foreign = std::find(own[hero].begin(), own[hero].end(), cls) == own[hero].end();
        if (foreign) {
          EXPECT_LE(cls->monsterPoints, 3);
          ++moved;
        }
      }
    }
    // Monsters change hands but none is lost or doubled: 2 * 10 = 20.
    EXPECT_EQ(total, 20u);
  }
  // Chance may leave a monster with its hero, so at least one move over all the seeds is required
  // for the checks above to mean anything.
  EXPECT_GT(moved, 0);

  // A solo battle keeps its order, unsorted.
  heroes.clear();
  DskMonsterSelectionForBattle solo({Hero(1)}, manager.Get());
  // The list goes in from cheapest to dearest, the reverse of the order a co-op battle ends with,
  // so any sorting would show.
  solo.Selections()[0] = List(own[0].begin(), own[0].end());
  solo.RedistributeForCoop();
  EXPECT_EQ(solo.GetSelections()[0], List(own[0].begin(), own[0].end()));
}

}  // namespace
