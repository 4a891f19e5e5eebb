// The artifact behaviours that change the offered locations: the usable option count, the fixed
// price change, the price clamp and the random prices, with their records and owner filter.
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "game/rules/artifacts/can_of_beans_behaviour.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/rules/artifacts/location_price_clamp_behaviour.h"
#include "game/rules/artifacts/location_price_fixed_change_behaviour.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/support/fresh_root.h"
#include "tests/support/log_capture.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;
using Prices = std::vector<int32_t>;

// Locations and artifacts are held by separate lists. Most tests hand the offered locations
// straight to a behaviour, while those about artifact states put the behaviour on the hero through
// Give and let the lookup go by way of him.
class LocationBehavioursTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    hero = new DskCharacterInstanceSingle("hero");
  }
  // The offered locations are released before the classes they were built from, and everything is
  // gone before the base takes its root down.
  void TearDown() override {
    offered.clear();
    classes.clear();
    artifacts.clear();
    hero.Reset();
    FreshRootTest::TearDown();
  }

  // An offered location of a new class with one action per price, owned by `owner`.
  DskLocationClassInstance* Offer(const std::string& name, const Prices& prices,
                                  DskCharacterInstanceBase* owner = nullptr) {
    StrongRef<DskLocationClass> cls(new DskLocationClass(name));
    for (size_t i = 0; i < prices.size(); ++i) {
      // The index makes the action names of one location distinct. The cost is a 16-bit field, so
      // the prices used here have to fit into that range.
      auto* action = new DskLocationAction(name + std::to_string(i));
      action->cost = static_cast<int16_t>(prices[i]);
      cls->InsertObject(action, DskLocationClass::ACTIONS, 1);
    }
    classes.push_back(cls);
    offered.emplace_back(new DskLocationClassInstance(cls.Get(), owner, true));
    // The pointer is valid only as long as the list holds the location: clearing `offered` ends
    // it.
    return offered.back().Get();
  }
  // A snapshot of plain pointers. It has to be taken again after the list is cleared or extended,
  // as the tests that offer locations in turn do.
  std::vector<DskLocationClassInstance*> Offered() {
    std::vector<DskLocationClassInstance*> out;
    for (const auto& location : offered) out.push_back(location.Get());
    return out;
  }
  // Reads the prices of the offered actions and not the costs of the class, since the offered
  // price is what the behaviours change.
  static Prices PricesOf(const DskLocationClassInstance* location) {
    Prices out;
    for (const auto& action : location->actions) out.push_back(action->price);
    return out;
  }
  // Each behaviour gets an artifact of its own, with ids counting up from 1 because the class is
  // stored before its id is taken from the size. The order of the calls is the order of the
  // artifacts on the hero, on which the test of the walk depends.
  void Give(DskArtifactBehaviour* behaviour, uint8_t state = DskArtifactInstance::STATE_ACTIVE) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass("artifact" + std::to_string(artifacts.size())));
    cls->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
    artifacts.push_back(cls);
    auto* artifact = new DskArtifactInstance(cls.Get(), static_cast<int16_t>(artifacts.size()));
    artifact->SetState(state);
    hero->InsertObject(artifact, DskCharacterInstanceBase::ARTIFACTS, 1);
  }

  StrongRef<DskCharacterInstanceSingle> hero;
  std::vector<StrongRef<DskLocationClass>> classes;
  std::vector<StrongRef<DskLocationClassInstance>> offered;
  std::vector<StrongRef<DskArtifactClass>> artifacts;
};

// An empty list of locations makes the change count for every location.
DskAlterUsableLocationOptionCountBehaviour* Usable(int16_t change, const std::string& locations = "") {
  auto* behaviour = new DskAlterUsableLocationOptionCountBehaviour("usable");
  behaviour->change = change;
  behaviour->SetLocationsText(locations);
  return behaviour;
}

TEST_F(LocationBehavioursTest, UsableOptionsStartAtOneAndAddTheChangesOfTheMatchingActiveArtifacts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, std::string>> behaviours;
    uint8_t state;
    int32_t camp, shrine;
  };
  // The count is 1 plus the matching changes: two changes of 1 give 1 + 1 + 1 = 3, and -3 gives 1
  // - 3 = -2. Callers must therefore be ready for zero and negative results.
  const Case cases[] = {
      {"no behaviour", {}, DskArtifactInstance::STATE_ACTIVE, 1, 1},
      {"two of 1 for every location", {{1, ""}, {1, ""}}, DskArtifactInstance::STATE_ACTIVE, 3, 3},
      {"only the listed class", {{2, "camp"}}, DskArtifactInstance::STATE_ACTIVE, 3, 1},
      {"a blank after the comma matches nothing", {{1, "market, camp"}}, DskArtifactInstance::STATE_ACTIVE, 1, 1},
      {"a negative change is not clamped", {{-3, ""}}, DskArtifactInstance::STATE_ACTIVE, -2, -2},
      {"a used artifact adds nothing", {{1, ""}}, DskArtifactInstance::STATE_USED, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with a hero without artifacts; otherwise the changes of earlier cases would
    // add up.
    hero = new DskCharacterInstanceSingle("hero");
    for (const auto& [change, names] : c.behaviours) Give(Usable(change, names), c.state);
    VyrTest::LogCapture log;
    EXPECT_EQ(DskAlterUsableLocationOptionCountBehaviour::GetUsableOptionCount(hero.Get(), *Offer("camp", {1})),
              c.camp);
    EXPECT_EQ(DskAlterUsableLocationOptionCountBehaviour::GetUsableOptionCount(hero.Get(), *Offer("shrine", {1})),
              c.shrine);
    // An artifact that is not active is skipped with a log line on every query. There is one query
    // for the camp and one for the shrine, hence 2.
    EXPECT_EQ(log.Count("won't perform"), c.state == DskArtifactInstance::STATE_ACTIVE ? 0u : 2u);
  }
}

TEST_F(LocationBehavioursTest, TheLocationsTextSplitsAtEveryCommaIntoASortedSetWithoutTrimming) {
  struct Case {
    const char* text;
    std::set<std::string> names;
    const char* shown;
  };
  // Setting and reading back need not give the same text. Duplicates collapse, names come back
  // sorted with a leading blank before the letters, and a comma at the end adds an empty name,
  // whereas an empty text gives no name at all.
  const Case cases[] = {
      {"shrine,camp", {"camp", "shrine"}, "camp,shrine"},
      {"camp, shrine", {"camp", " shrine"}, " shrine,camp"},
      {"camp,camp", {"camp"}, "camp"},
      {"", {}, ""},
      {"camp,", {"camp", ""}, ",camp"},
  };
  auto* property = DskAlterUsableLocationOptionCountBehaviour::StaticClass()->FindValueProperty("Locations");
  ASSERT_NE(property, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new behaviour for each text, so that names from the case before cannot hide in the result.
    DskAlterUsableLocationOptionCountBehaviour behaviour;
    EXPECT_TRUE(property->SetText(&behaviour, c.text));
    EXPECT_EQ(behaviour.locations, c.names);
    EXPECT_EQ(property->GetText(&behaviour), c.shown);
  }
}

TEST_F(LocationBehavioursTest, FixedChangeAltersAtMostTheLimitOfActionsInListOrderNeverBelowFree) {
  StrongRef<DskCharacterInstanceMultiRemote> remote(new DskCharacterInstanceMultiRemote("remote"));
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  struct Case {
    const char* what;
    int16_t change;
    uint8_t owner, number;
    bool includeFree;
    std::vector<Prices> before;
    // Per location: how many actions change, or -1 for the exact prices in `after`.
    std::vector<int> changed;
    std::vector<Prices> after;
    // Owners: 0 the single hero, 1 none, 2 a remote co-op hero, 3 the local co-op hero.
    std::vector<int> owners = {};
  };
  // The limit runs across all the locations together. With owner 0, 12 is cut to 9, used up as 4 +
  // 4 + 1; with owner 1 it is cut to 3, all spent in the first location. Free actions that are
  // left out use none of it, so the second location gets both changes; when included, they use it
  // up and the second gets none. The change of -20 on 15 stops at 0 instead of -5.
  const Case cases[] = {
      {"-20 on 15 makes it free", -20, 0, 9, true, {{15}}, {-1}, {{0}}},
      {"2 over two locations take the first only", 3, 0, 2, true, {{5, 5, 5}, {5, 5, 5}}, {2, 0}, {}},
      {"12 with owner 0 stops at 9", 1, 0, 12, true, {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}}, {4, 4, 1}, {}},
      {"12 with owner 1 stops at 3", 1, 1, 12, true, {{5, 5, 5, 5}, {5, 5, 5, 5}}, {3, 0}, {}},
      {"free actions kept out use none of the limit", 4, 0, 2, false, {{0, 0, 0}, {5, 5, 5}}, {0, 2}, {}},
      {"free actions counted when included", 4, 0, 2, true, {{0, 0, 0}, {5, 5, 5}}, {-1, 0}, {{4, 4, 0}}},
      {"owner 1 takes the local heroes' locations only", 1, 1, 9, true, {{5}, {5}, {5}, {5}}, {1, 0, 0, 1}, {},
       {0, 1, 2, 3}},
      {"owner 2 takes every location", 1, 2, 9, true, {{5}, {5}, {5}}, {1, 1, 1}, {}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offered.clear();
    for (size_t i = 0; i < c.before.size(); ++i) {
      // Locations without an entry belong to the single hero.
      const int who = i < c.owners.size() ? c.owners[i] : 0;
      // The order must match the numbers used in the cases. Owner 1 accepts the single hero and
      // the local co-op hero, and leaves out the remote one and locations without an owner.
      DskCharacterInstanceBase* owners[] = {hero.Get(), nullptr, remote.Get(), local.Get()};
      Offer("l" + std::to_string(i), c.before[i], owners[who]);
    }
    DskLocationPriceFixedChangeBehaviour behaviour;
    behaviour.priceChange = c.change;
    behaviour.owner = c.owner;
    behaviour.actionsNumber = c.number;
    behaviour.includeFree = c.includeFree;
    std::vector<DskLocationClassInstance*> locations = Offered();
    Vyr::RandomEngine engine(7);
    behaviour.AlterLocations(locations, engine);
    for (size_t i = 0; i < c.before.size(); ++i) {
      SCOPED_TRACE(i);
      const Prices after = PricesOf(offered[i].Get());
      if (c.changed[i] < 0) {
        // The shuffle decides which actions change: compare the prices in any order.
        std::multiset<int32_t> want(c.after[i].begin(), c.after[i].end());
        EXPECT_EQ(std::multiset<int32_t>(after.begin(), after.end()), want);
        // `after` is filled only for locations marked -1; the others are checked by counting.
        continue;
      }
      // Counts the changed actions without caring which ones they are, as the shuffle decides
      // that. Each one must have moved by the full change, so one action taken twice would fail.
      int changed = 0;
      for (size_t k = 0; k < after.size(); ++k)
        if (after[k] != c.before[i][k]) {
          ++changed;
          EXPECT_EQ(after[k], c.before[i][k] + c.change);
        }
      EXPECT_EQ(changed, c.changed[i]);
    }
  }
}

TEST_F(LocationBehavioursTest, FixedChangeDrawsWithTheScreensEngineSoOneSeedGivesOneOffer) {
  auto run = [&](uint32_t seed) {
    offered.clear();
    // Five different prices, and a change of 10 that lifts a price clear of the others, so the
    // result shows exactly which two actions were picked.
    Offer("camp", {5, 6, 7, 8, 9});
    DskLocationPriceFixedChangeBehaviour behaviour;
    behaviour.priceChange = 10;
    behaviour.actionsNumber = 2;
    std::vector<DskLocationClassInstance*> locations = Offered();
    Vyr::RandomEngine engine(seed);
    behaviour.AlterLocations(locations, engine);
    return PricesOf(offered[0].Get());
  };
  EXPECT_EQ(run(3), run(3));
  // There are ten possible pairs among five actions. Twenty seeds only have to reach more than one
  // of them, which proves that the engine matters without fixing a certain shuffle.
  std::set<Prices> seen;
  for (uint32_t seed = 1; seed <= 20; ++seed) seen.insert(run(seed));
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(LocationBehavioursTest, ClampAndRandomPricesActOnEveryActionOfTheFilteredLocations) {
  StrongRef<DskCharacterInstanceCompanion> companion(new DskCharacterInstanceCompanion("companion"));
  Offer("own", {0, 1, 2, 9, -4}, hero.Get());
  Offer("companions", {0, 9}, companion.Get());

  DskLocationPriceClampBehaviour clamp;
  // The ends are given in reverse order, and SetRange has to sort them: a minimum above the
  // maximum would leave the clamp without a meaning.
  clamp.SetRange(5, 2);
  EXPECT_EQ(clamp.minimum, 2);
  EXPECT_EQ(clamp.maximum, 5);
  clamp.owner = DskLocationOwner::kLocal;
  std::vector<DskLocationClassInstance*> locations = Offered();
  Vyr::RandomEngine engine(5);
  // The first number of a second engine with the same seed. If the used engine still yields it
  // after the clamp, the clamp has drawn nothing.
  const uint32_t untouched = Vyr::RandomEngine(5).Next();
  clamp.AlterLocations(locations, engine);
  // The minimum applies to free and negative prices too: 0, 1 and -4 all rise to 2, while 9 falls
  // to 5. The companion's location is not a local one and keeps its prices.
  EXPECT_EQ(PricesOf(offered[0].Get()), (Prices{2, 2, 2, 5, 2}));
  EXPECT_EQ(PricesOf(offered[1].Get()), (Prices{0, 9}));
  EXPECT_EQ(engine.Next(), untouched);

  // Owner 0 switches the filter off, so the companion's location is now clamped as well.
  clamp.owner = 0;
  clamp.SetRange(0, 1);
  clamp.AlterLocations(locations, engine);
  EXPECT_EQ(PricesOf(offered[1].Get()), (Prices{0, 1}));

  // Random prices: free stays free and draws nothing; a price p becomes r % (p + 2).
  offered.clear();
  Offer("market", {1, 0, 40});
  // The earlier pointers went with the cleared list, so the snapshot is taken anew.
  locations = Offered();
  DskCanOfBeansBehaviour beans;
  Vyr::RandomEngine draws(9);
  Vyr::RandomEngine expected(9);
  beans.AlterLocations(locations, draws);
  const uint32_t first = expected.Next();
  const uint32_t second = expected.Next();
  // The expected engine runs in step with the used one. Price 1 takes the first number modulo 3
  // and price 40 the second modulo 42; the free action between them must not use up a number, or
  // the last price would differ.
  EXPECT_EQ(PricesOf(offered[0].Get()), (Prices{int32_t(first % 3), 0, int32_t(second % 42)}));
  // Equal next numbers prove that exactly two were drawn.
  EXPECT_EQ(draws.Next(), expected.Next());
  std::set<int32_t> seen;
  for (uint32_t seed = 0; seed < 64; ++seed) {
    offered.clear();
    Offer("market", {1});
    locations = Offered();
    Vyr::RandomEngine e(seed);
    beans.AlterLocations(locations, e);
    seen.insert(offered[0]->actions[0]->price);
  }
  // A price of 1 can become 0, 1 or 2, so the result may be free or one above the old price. The
  // 64 seeds have to reach all three values and no other.
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));

  // Owner 1 leaves a location without owner alone.
  offered.clear();
  Offer("nobody", {7});
  locations = Offered();
  beans.owner = DskLocationOwner::kLocal;
  beans.AlterLocations(locations, draws);
  EXPECT_EQ(PricesOf(offered[0].Get()), (Prices{7}));
}

TEST_F(LocationBehavioursTest, RecordsReadBackAndRefuseOtherVersions) {
  DskAlterUsableLocationOptionCountBehaviour usable;
  usable.change = -2;
  usable.SetLocationsText("camp");
  DskLocationPriceFixedChangeBehaviour fixed;
  fixed.priceChange = -7;
  fixed.owner = 1;
  fixed.actionsNumber = 4;
  fixed.includeFree = false;
  DskLocationPriceClampBehaviour clamp;
  clamp.SetRange(-3, 300);
  clamp.owner = 1;
  DskCanOfBeansBehaviour beans;
  beans.owner = 1;
  // A record starts with its version, followed by the fields in order, 16-bit values with the low
  // byte first: -2 is fe ff, -7 is f9 ff and 300 is 2c 01. Changing the order or width of a field
  // breaks records already written.
  EXPECT_EQ(VyrTest::WriteObjectRecord(usable), (Bytes{1, 0xfe, 0xff}));
  EXPECT_EQ(VyrTest::WriteObjectRecord(fixed), (Bytes{2, 0xf9, 0xff, 1, 4, 0}));
  EXPECT_EQ(VyrTest::WriteObjectRecord(clamp), (Bytes{1, 0xfd, 0xff, 0x2c, 0x01, 1}));
  EXPECT_EQ(VyrTest::WriteObjectRecord(beans), (Bytes{1, 1}));

  DskAlterUsableLocationOptionCountBehaviour usableRead;
  usableRead.SetLocationsText("shrine");
  ASSERT_TRUE(VyrTest::ReadObjectRecord(usableRead, VyrTest::WriteObjectRecord(usable)));
  EXPECT_EQ(usableRead.change, -2);
  // "Locations" is not stored: what was set before stays.
  EXPECT_EQ(usableRead.GetLocationsText(), "shrine");
  DskLocationPriceFixedChangeBehaviour fixedRead;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(fixedRead, VyrTest::WriteObjectRecord(fixed)));
  // Comparing the written bytes covers all the stored fields at once.
  EXPECT_EQ(VyrTest::WriteObjectRecord(fixedRead), VyrTest::WriteObjectRecord(fixed));
  DskLocationPriceClampBehaviour clampRead;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(clampRead, VyrTest::WriteObjectRecord(clamp)));
  EXPECT_EQ(VyrTest::WriteObjectRecord(clampRead), VyrTest::WriteObjectRecord(clamp));
  DskCanOfBeansBehaviour beansRead;
  ASSERT_TRUE(VyrTest::ReadObjectRecord(beansRead, VyrTest::WriteObjectRecord(beans)));
  EXPECT_EQ(beansRead.owner, 1);

  // A version-1 fixed-change record keeps the later fields' defaults.
  DskLocationPriceFixedChangeBehaviour old;
  // Both fields are moved away from their defaults first. The checks below can then tell that
  // reading an older record sets them back to 9 and true instead of leaving them alone.
  old.actionsNumber = 2;
  old.includeFree = false;
  // Version 1, a price change of 5 in two bytes, then owner 1; the record ends there.
  ASSERT_TRUE(VyrTest::ReadObjectRecord(old, {1, 5, 0, 1}));
  EXPECT_EQ(old.priceChange, 5);
  EXPECT_EQ(old.owner, 1);
  EXPECT_EQ(old.actionsNumber, 9);
  EXPECT_TRUE(old.includeFree);

  struct Case {
    const char* what;
    Vyr::Object* object;
    Bytes record;
  };
  DskAlterUsableLocationOptionCountBehaviour u;
  DskLocationPriceFixedChangeBehaviour f;
  DskLocationPriceClampBehaviour c;
  DskCanOfBeansBehaviour b;
  // Two reasons for refusal: a version the class does not know, including 0, and a known version
  // whose fields end too early. The second fixed-change record lacks only its last byte, and the
  // clamp record stops in the middle of the maximum.
  const Case refused[] = {
      {"usable version 2", &u, {2, 0, 0}},
      {"usable version 0", &u, {0, 0, 0}},
      {"fixed version 3", &f, {3, 0, 0, 0, 9, 1}},
      {"fixed version 2 cut short", &f, {2, 0, 0, 0, 9}},
      {"clamp version 2", &c, {2, 0, 0, 1, 0, 0}},
      {"clamp cut short", &c, {1, 0, 0, 1}},
      {"beans version 2", &b, {2, 0}},
      {"beans without owner", &b, {1}},
  };
  for (const Case& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(VyrTest::ReadObjectRecord(*r.object, r.record));
  }
}

TEST_F(LocationBehavioursTest, PropertiesShowTheFieldsAndTheRangeOrdersItsEnds) {
  DskLocationPriceClampBehaviour clamp;
  auto* range = DskLocationPriceClampBehaviour::StaticClass()->FindValueProperty("Result price range");
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetText(&clamp), "0, 1");
  // The text way in sorts the ends just like SetRange does, and reading gives them back in order.
  EXPECT_TRUE(range->SetText(&clamp, "5, 2"));
  EXPECT_EQ(clamp.minimum, 2);
  EXPECT_EQ(clamp.maximum, 5);
  EXPECT_EQ(range->GetText(&clamp), "2, 5");

  DskLocationPriceFixedChangeBehaviour fixed;
  // The defaults of a new behaviour as the properties show them, with the flag written as "1". The
  // default of 9 actions is also what a version 1 record falls back to.
  const std::pair<const char*, const char*> shown[] = {
      {"Price change", "0"}, {"Owner", "0"}, {"Actions number", "9"}, {"Include free", "1"}};
  for (const auto& [name, text] : shown) {
    auto* property = DskLocationPriceFixedChangeBehaviour::StaticClass()->FindValueProperty(name);
    ASSERT_NE(property, nullptr) << name;
    EXPECT_EQ(property->GetText(&fixed), text) << name;
  }
  EXPECT_NE(DskCanOfBeansBehaviour::StaticClass()->FindValueProperty("Owner"), nullptr);
  DskAlterUsableLocationOptionCountBehaviour usable;
  auto* change = DskAlterUsableLocationOptionCountBehaviour::StaticClass()->FindValueProperty("Change");
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->SetText(&usable, "-4"));
  EXPECT_EQ(usable.change, -4);
}

// The hero's location walk runs the price behaviours of its active artifacts in order.
TEST_F(LocationBehavioursTest, TheLocationWalkRunsThePriceBehavioursOfActiveArtifacts) {
  // The order of the artifacts shows in the result: 0 becomes 10 and stays, 5 becomes 15 and is
  // then clamped to 12. Clamping first would leave 10 and 15.
  auto* fixed = new DskLocationPriceFixedChangeBehaviour("fixed");
  fixed->priceChange = 10;
  Give(fixed);
  auto* clamp = new DskLocationPriceClampBehaviour("clamp");
  clamp->SetRange(0, 12);
  Give(clamp);
  // If the lost artifact took part, its range of 100 to 100 would turn both prices into 100, so it
  // cannot slip in unnoticed.
  auto* lost = new DskLocationPriceClampBehaviour("lost");
  lost->SetRange(100, 100);
  Give(lost, DskArtifactInstance::STATE_LOST);
  Offer("camp", {0, 5}, hero.Get());
  std::vector<DskLocationClassInstance*> locations = Offered();
  Vyr::RandomEngine engine(1);
  DskRunHooks::AlterLocations(hero.Get(), locations, engine);
  EXPECT_EQ(PricesOf(offered[0].Get()), (Prices{10, 12}));
}

}  // namespace
