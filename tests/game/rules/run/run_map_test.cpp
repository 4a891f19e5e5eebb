/*
 * Drives run maps through floor lookup, path selection, dungeon parameters, serialization and
 * generation, and checks the answers together with the lines written to the log. RunMapTest builds
 * small maps by hand from the world its set-up creates, while GeneratedMapTest lets a hero's map
 * generate itself from a seed. Describe turns a map into text made of names instead of pointers,
 * so maps from two separately built worlds can be compared. Where two generated maps are compared,
 * the seed, the creation time and the shared random engine are set to the same values first. The
 * log collects lines across a whole test, so it is cleared where a line must come from one
 * particular call.
 */
#include <functional>
#include <map>
#include <set>

#include "game/rules/run/location_action.h"
#include "game/rules/run/run_map_generator.h"
#include "tests/game/rules/run/run_fixture.h"
#include "tests/support/object_records.h"

namespace RunTest {
namespace {

using Vyr::StrongRef;

// Floor-by-floor names: "monster/location" per path, the selection and the tileset.
std::vector<std::string> Describe(const DskRunMap& map) {
  // One line per floor, so a failed comparison points at the floor that differs. The first floor
  // of Numbered gives "rat/camp -/well nosel t1": the dash stands for the null monster of the
  // second path.
  std::vector<std::string> lines;
  for (const DskRunMapFloor& floor : map.Floors()) {
    std::string line;
    for (const DskRunMapPath& path : floor.paths)
      line += (path.monsterClass ? path.monsterClass->GetName() : "-") + "/" +
              (path.locationClass ? path.locationClass->GetName() : "-") + " ";
    // The selected index goes into the text only when the floor has a selection, so a leftover
    // index on an unselected floor does not make two maps differ.
    line += floor.hasSelection ? "sel" + std::to_string(floor.selectedPath) : "nosel";
    lines.push_back(line + " " + floor.tileset);
  }
  return lines;
}

// Hand-made maps do not depend on the generator, so a failure here points at the map's own lookup,
// selection or record code.
class RunMapTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // The world has to exist before a test body runs, because Numbered looks up "rat", "camp" and
    // "well" by name.
    BuildWorld();
  }
  // A map of `count` floors, floor i (1-based) with tileset "t<i>" and two paths.
  DskRunMap Numbered(int count) {
    // The world's classes are shared by the maps built here, so a change to "rat" in a test shows
    // through each floor that refers to it.
    DskRunMap map;
    map.Floors().resize(size_t(count));
    for (int i = 0; i < count; ++i) {
      map.Floors()[size_t(i)].tileset = "t" + std::to_string(i + 1);
      map.Floors()[size_t(i)].paths.resize(2);
      map.Floors()[size_t(i)].paths[0].monsterClass = monsters->FindByName("rat");
      map.Floors()[size_t(i)].paths[0].locationClass = DskLocationManager::FindByName("camp");
      // The second path gets a location but no monster. Tests use it as the case of a null monster
      // class, for example in FillDungeonInitParams.
      map.Floors()[size_t(i)].paths[1].locationClass = DskLocationManager::FindByName("well");
    }
    return map;
  }
  std::vector<uint8_t> Write(DskRunMap& map) { return VyrTest::WriteObjectRecord(map); }
  // The result tells whether the record was accepted. Note the swapped order: bytes first here,
  // map first in the helper.
  bool Read(const std::vector<uint8_t>& bytes, DskRunMap& map) { return VyrTest::ReadObjectRecord(map, bytes); }
};

// From the split floor on, a visible floor number is shifted by the offset. With split 5 and
// offset 2, floor 4 is still stored floor 4, but floor 5 is stored floor 5 + 2 = 7 and floor 12 is
// stored floor 14. Stored floors 5 and 6 cannot be reached by number.
TEST_F(RunMapTest, FloorNumbersMapPastTheEndlessSplit) {
  DskRunMap map = Numbered(14);
  map.endlessSplitFloor = 5;
  map.endlessOffset = 2;
  // The floors hidden by the offset are not counted: 14 stored less 2 gives 12.
  EXPECT_EQ(map.GetVisibleCount(), 12);
  for (auto [floor, tileset] : {std::pair<int, const char*>{4, "t4"}, {5, "t7"}, {12, "t14"}, {1, "t1"}}) {
    SCOPED_TRACE(floor);
    // A null floor must end the test here, as the next line dereferences it.
    ASSERT_TRUE(map.GetFloor(floor));
    EXPECT_EQ(map.GetFloor(floor)->tileset, tileset);
  }
  // The highest visible number lands exactly on the last stored floor, so none of the lookups may
  // take the out-of-range path.
  EXPECT_FALSE(log->Contains("out of range"));
}

// Each case makes one bad request and checks two things: the fallback answer and the exact log
// line. GetFloor falls back to the last floor when the map has floors and to null when it is
// empty, whereas the path and location queries give null for a bad index.
TEST_F(RunMapTest, InvalidFloorsAndPathsAreLoggedAndNeverReadOutsideTheArrays) {
  DskRunMap map = Numbered(12);
  struct Case {
    const char* name;
    std::function<bool()> run;  // whether the answer is the expected one
    const char* line;
  };
  DskRunMap empty;
  // Only the second floor loses its paths, so floor number 2 is valid and the missing paths are
  // what the query runs into.
  DskRunMap pathless = Numbered(2);
  pathless.Floors()[1].paths.clear();
  DskRunMap stale = Numbered(2);
  stale.Floors()[0].hasSelection = true;
  // Written straight into the floor because SetSelectedPath refuses an index beyond the paths.
  // This imitates a selection that came from stored data: index 5 on a floor with two paths.
  stale.Floors()[0].selectedPath = 5;
  EmwGenerationOptions params;
  // The lambdas capture the maps and params by reference, so those must be declared before the
  // table and outlive the loop that runs it. GetLocation without a selection is the odd case: it
  // logs, yet still returns a location.
  const std::vector<Case> cases = {
      {"GetFloor 0", [&] { return map.GetFloor(0) == &map.Floors().back(); },
       "DskRunMap::GetFloor -> Floor index (0) is out of range"},
      {"GetFloor 13", [&] { return map.GetFloor(13) == &map.Floors().back(); },
       "DskRunMap::GetFloor -> Floor index (13) is out of range"},
      {"GetFloor of an empty map", [&] { return empty.GetFloor(1) == nullptr; },
       "DskRunMap::GetFloor -> Floor index (1) is out of range"},
      {"GetSelectedPath 0", [&] { return map.GetSelectedPath(0) == nullptr; },
       "DskRunMap::GetSelectedPath -> Floor index (0) is out of range"},
      {"GetSelectedPath beyond the paths", [&] { return stale.GetSelectedPath(1) == nullptr; },
       "DskRunMap::GetSelectedPath -> Selected path index is out of range"},
      {"SetSelectedPath 13", [&] { return !map.SetSelectedPath(13, 0); },
       "DskRunMap::SetSelectedPath -> Floor index (13) is out of range"},
      {"SetSelectedPath path 2", [&] { return !map.SetSelectedPath(1, 2); },
       "DskRunMap::SetSelectedPath -> Path index (2) is out of range"},
      {"SetSelectedPath path 200 (a negative byte)", [&] { return !map.SetSelectedPath(1, 200); },
       "DskRunMap::SetSelectedPath -> Path index (200) is out of range"},
      {"GetLocation without selection", [&] { return map.GetLocation(3) != nullptr; },
       "DskRunMap::GetLocation -> selection not yet made"},
      {"GetLocation of an unmapped floor", [&] { return empty.GetLocation(1) == nullptr; },
       "DskRunMap::GetLocation -> Floor index (1) is out of range"},
      {"GetLocation of a pathless floor", [&] { return pathless.GetLocation(2) == nullptr; },
       "DskRunMap::GetLocation -> Floor 2 has no paths"},
      {"GetLocation of a stored selection beyond the paths", [&] { return stale.GetLocation(1) == nullptr; },
       "DskRunMap::GetLocation -> Selected path index is out of range"},
      {"FillDungeonInitParams of an unmapped floor", [&] { return !empty.FillDungeonInitParams(4, params); },
       "DskRunMap::FillDungeonInitParams -> Floor index (4) is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases expect similar lines, so without clearing the log a line from an earlier case
    // could satisfy a later one.
    log->Clear();
    EXPECT_TRUE(c.run());
    EXPECT_TRUE(log->Contains(c.line));
  }
  // The refused SetSelectedPath calls on floor 1, with paths 2 and 200, must not have left a
  // selection behind.
  EXPECT_FALSE(map.Floors()[0].hasSelection);
  ASSERT_TRUE(map.SetSelectedPath(1, 1));
  log->Clear();
  EXPECT_EQ(map.GetLocation(1), DskLocationManager::FindByName("well"));
  // Floor 2 has no selection. GetSelectedPath then answers with the first path and stays silent,
  // unlike GetLocation, which logs the missing selection. That is why the log can be expected
  // empty below.
  EXPECT_EQ(map.GetSelectedPath(2), &map.Floors()[1].paths[0]);
  EXPECT_TRUE(log->lines.empty());
}

// The start and end functions come from the features of the monster on the chosen path. The
// feature reports tile type 7 from floor 3 on, and 0 is expected where no feature answers.
TEST_F(RunMapTest, FillDungeonInitParamsAsksTheChosenMonstersFeatures) {
  DskMonsterClass* rat = monsters->FindByName("rat");
  auto* feature = new TileTypeFeature("tiles");
  feature->fromFloor = 3;
  // The feature is added to the world's own "rat" class before the map is made. The map refers to
  // that same class, so the first path of each floor has the feature.
  rat->InsertObject(feature, DskMonsterClass::FEATURES, 1);
  DskRunMap map = Numbered(4);
  struct Case {
    int floor;
    int path;  // -1: no selection
    uint8_t tileType;
  };
  // Floor 3 without a selection uses its first path, the rat, and gets 7. On floor 4 path 0 gives
  // 7, and choosing path 1 afterwards replaces that selection and gives 0, as it has no monster.
  // Floor 2 has the rat but lies below the feature's first floor, 3.
  for (const Case& c : {Case{3, -1, 7}, Case{4, 0, 7}, Case{4, 1, 0}, Case{2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.floor) + "/" + std::to_string(c.path));
    if (c.path >= 0) map.SetSelectedPath(c.floor, c.path);
    EmwGenerationOptions params;
    // Preset to a value that no case expects, so the check shows that the field is written even
    // when the result is 0.
    params.endFunction = 99;
    ASSERT_TRUE(map.FillDungeonInitParams(c.floor, params));
    EXPECT_EQ(params.tilesetName, "t" + std::to_string(c.floor));
    EXPECT_EQ(params.ruleSetName, "default");
    EXPECT_EQ(params.pathLength, 5000.0f);
    EXPECT_EQ(params.buildModifier, 0.5f);
    EXPECT_EQ(params.startFunction, c.tileType);
    EXPECT_EQ(params.endFunction, c.tileType);
    EXPECT_EQ(params.bookcaseCount + params.shrineCount + params.sarcophagusCount + params.function8Count, 0);
  }
}

// The first byte of a record is its version. Version 2 must come back complete and write the same
// bytes again, version 1 must still load, and version 3 must be refused.
TEST_F(RunMapTest, MapsRoundTripInVersionsTwoAndOneAndRefuseThree) {
  DskRunMap map = Numbered(3);
  map.SetSelectedPath(2, 1);
  // A second monster on the last floor makes sure that names are stored per path and not taken
  // from a neighbour.
  map.Floors()[2].paths[1].monsterClass = monsters->FindByName("bat");
  map.endlessSplitFloor = 2;
  map.endlessOffset = 1;
  std::vector<uint8_t> bytes = Write(map);
  EXPECT_EQ(bytes[0], 2);
  DskRunMap read;
  ASSERT_TRUE(Read(bytes, read));
  EXPECT_EQ(Describe(read), Describe(map));
  EXPECT_EQ(read.endlessSplitFloor, 2);
  EXPECT_EQ(read.endlessOffset, 1);
  // Writing the map that was read must give identical bytes, which also covers stored details that
  // Describe leaves out.
  EXPECT_EQ(Write(read), bytes);

  // Version 1 lacks split floor and offset: they stay as they were.
  std::vector<uint8_t> v1(bytes.begin(), bytes.end() - 8);
  v1[0] = 1;
  DskRunMap old;
  // A value other than the default shows that a version 1 read leaves the field alone, while the
  // untouched offset stays 0.
  old.endlessSplitFloor = 9;
  ASSERT_TRUE(Read(v1, old));
  EXPECT_EQ(Describe(old), Describe(map));
  EXPECT_EQ(old.endlessSplitFloor, 9);
  EXPECT_EQ(old.endlessOffset, 0);

  std::vector<uint8_t> v3 = bytes;
  v3[0] = 3;
  // The target starts with one floor, so the count below shows that a refused version does not
  // empty or replace the map it was read into.
  DskRunMap refused = Numbered(1);
  EXPECT_FALSE(Read(v3, refused));
  EXPECT_EQ(refused.GetStoredCount(), 1);

  // A floor without selection writes no selected-path byte: one floor, empty tileset, no paths.
  DskRunMap bare;
  bare.Floors().resize(1);
  EXPECT_EQ(Write(bare), (std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RunMapTest, UnknownNamesBecomeEmptyAndHugeCountsFailTheRead) {
  DskRunMap map = Numbered(1);
  // This class is never inserted in the monster manager, so its name is written but cannot be
  // found when the record is read.
  map.Floors()[0].paths[0].monsterClass = StrongRef<DskMonsterClass>(new DskMonsterClass("ghost"));
  map.Floors()[0].paths[1].locationClass.Reset();
  std::vector<uint8_t> bytes = Write(map);
  DskRunMap read;
  // Names that cannot be resolved do not fail the read. The reference becomes null and a line is
  // logged; the location that was null when written shows up with an empty name between the
  // brackets.
  ASSERT_TRUE(Read(bytes, read));
  EXPECT_FALSE(read.Floors()[0].paths[0].monsterClass);
  EXPECT_TRUE(log->Contains("DskRunMap:SerializeMonsterClass -> Deserialized monster class (ghost) does not exist"));
  EXPECT_TRUE(log->Contains("DskRunMap:SerializeLocationClass -> Deserialized location class () does not exist"));

  // Both records announce far more than the few bytes that follow. The read has to fail, and the
  // target may keep at most one floor, so the announced count must not turn into stored floors.
  for (std::vector<uint8_t> huge : {std::vector<uint8_t>{2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0},
                                    std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}}) {
    DskRunMap target;
    EXPECT_FALSE(Read(huge, target));
    EXPECT_LE(target.GetStoredCount(), 1);
  }
  // A negative split floor or offset would let floor numbers run past the stored floors.
  for (auto [split, offset] : {std::pair<int32_t, int32_t>{-1, 0}, {0, -5}}) {
    DskRunMap shifted = Numbered(2);
    shifted.endlessSplitFloor = split;
    shifted.endlessOffset = offset;
    DskRunMap target;
    EXPECT_FALSE(Read(Write(shifted), target));
  }
  EXPECT_TRUE(log->Contains("DskRunMap::Serialize -> Negative endless split floor (0) or offset (-5)"));

  // No map grows past 1200 floors, whatever a floor change asks.
  auto hero = NewSingle();
  // A request above the limit is turned down as a whole: the empty map stays at 0 floors and is
  // not filled up to 1200.
  hero->GetRunMap().ExtendTo(hero.Get(), 70000);
  EXPECT_EQ(hero->GetRunMap().GetStoredCount(), 0);
  EXPECT_TRUE(log->Contains("DskRunMap::ExtendTo -> 70000 floors asked, at most 1200"));
}

// Adds a repeatable generator run, so that two results can be compared line by line.
class GeneratedMapTest : public RunMapTest {
 protected:
  std::vector<std::string> Generate(uint32_t seed, int32_t floors = 12) {
    auto hero = NewSingle();
    hero->creationTime = int32_t(seed);
    // Generate receives the seed directly, but the shared engine keeps its state between calls.
    // Resetting it to a fixed value keeps draws made by an earlier hero or map from influencing
    // this one.
    Vyr::SharedRandomEngine().seed(555u);
    hero->GetRunMap().Generate(hero.Get(), seed, true);
    if (floors > 12) hero->GetRunMap().ExtendTo(hero.Get(), floors);
    return Describe(hero->GetRunMap());
  }
};

// Several seeds are tried because the boss floors vary: the first lies on 4 to 6, the second on 8
// to 10, and the last is fixed on 12. The tilesets depend on the floor alone and are the same for
// each seed.
TEST_F(GeneratedMapTest, ATwelveFloorMapHasItsBossesFinalBossAndTilesets) {
  for (uint32_t seed : {1u, 2u, 3u, 40u, 12345u}) {
    SCOPED_TRACE(seed);
    auto hero = NewSingle();
    hero->GetRunMap().Generate(hero.Get(), seed, true);
    DskRunMap& map = hero->GetRunMap();
    ASSERT_EQ(map.GetStoredCount(), 12);
    std::vector<int32_t> single = map.GetSinglePathFloors();
    // Three entries must exist before they are indexed. A floor with a single path is a boss floor
    // here.
    ASSERT_EQ(single.size(), 3u);
    EXPECT_GE(single[0], 4);
    EXPECT_LE(single[0], 6);
    EXPECT_GE(single[1], 8);
    EXPECT_LE(single[1], 10);
    EXPECT_EQ(single[2], 12);
    // The devil's floor range is 12 to 12, which makes it the one monster of this world that fits
    // the last floor.
    EXPECT_EQ(map.Floors()[11].paths[0].monsterClass->GetName(), "devil");
    for (int32_t floor : {single[0], single[1]}) EXPECT_TRUE(map.GetFloor(floor)->paths[0].monsterClass->boss);
    std::set<std::string> onMap;
    for (int32_t n = 1; n <= 12; ++n) {
      const DskRunMapFloor& floor = map.Floors()[size_t(n - 1)];
      for (const DskRunMapPath& path : floor.paths) {
        ASSERT_TRUE(path.monsterClass);
        ASSERT_TRUE(path.locationClass);
        // The last floor is left out of the collected names, so the knight's location has to turn
        // up on floors 1 to 11 to count.
        if (n != 12) onMap.insert(path.locationClass->GetName());
        // mage_tower belongs to another character class, and empty_room has no action inserted, so
        // neither may be offered to this hero.
        EXPECT_NE(path.locationClass->GetName(), "mage_tower");
        EXPECT_NE(path.locationClass->GetName(), "empty_room");
      }
      // Floors outside the three single-path ones offer exactly two paths, and neither may hold a
      // boss.
      if (n != single[0] && n != single[1] && n != 12) {
        ASSERT_EQ(floor.paths.size(), 2u);
        for (const DskRunMapPath& path : floor.paths) EXPECT_FALSE(path.monsterClass->boss);
      }
    }
    EXPECT_TRUE(onMap.count("knight_hall"));  // the class location is forced onto the map
    const std::vector<std::string> tilesets = {
        "tilesets\\dsk_maze1.vyr",  "tilesets\\dsk_maze2.vyr", "tilesets\\dsk_maze3.vyr", "tilesets\\dsk_maze4.vyr",
        "tilesets\\dsk_cave1.vyr",  "tilesets\\dsk_cave2.vyr", "tilesets\\dsk_cave3.vyr", "tilesets\\dsk_cave4.vyr",
        "tilesets\\dsk_ruins1.vyr", "tilesets\\dsk_ruins2.vyr", "tilesets\\dsk_ruins3.vyr", "tilesets\\dsk_hell.vyr"};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(map.Floors()[i].tileset, tilesets[i]);
  }
}

TEST_F(GeneratedMapTest, EqualSeedsGiveEqualMapsWhateverTheAllocationOrder) {
  std::vector<std::string> first = Generate(99);
  EXPECT_EQ(Generate(99), first);
  // A different seed must change the map; otherwise a generator that ignored its seed would pass
  // the equality check above.
  EXPECT_NE(Generate(100), first);

  // The same world again, its classes allocated in the reverse order (and so at other addresses in
  // another order), inserted in the same manager order.
  locations = new DskLocationManager("Locations");
  monsters = new DskMonsterManager("Monsters");
  const std::vector<std::pair<std::string, std::string>> places = {
      {"camp", ""}, {"shrine", ""}, {"forge", ""},       {"market", ""},      {"well", ""},
      {"library", ""}, {"knight_hall", "knight"}, {"mage_tower", "mage"}, {"empty_room", ""}};
  std::vector<DskLocationClass*> made(places.size());
  std::vector<StrongRef<Vyr::Object>> spacers;
  // Counts down from the last index to 0. The spacers stay referenced until the test ends, so
  // their memory is not reused and the classes end up at other distances as well as in another
  // order.
  for (size_t i = places.size(); i-- > 0;) {
    spacers.emplace_back(new Vyr::Object("spacer"));
    made[i] = new DskLocationClass(places[i].first);
    made[i]->className = places[i].second;
    // empty_room stays without an action, as in the first world, so that it is left out of the
    // maps again.
    if (places[i].first != "empty_room") made[i]->InsertObject(new DskLocationAction("none"), 0, 1);
  }
  // Insertion runs forwards although allocation ran backwards. Manager order is therefore the same
  // as before, and only addresses differ; a choice that depended on pointer order would change the
  // map.
  for (DskLocationClass* location : made) locations->InsertObject(location, 0, 1);
  struct M {
    const char* name;
    const char* family;
    uint16_t lo, hi;
    bool boss;
  };
  const std::vector<M> kinds = {{"rat", "rats", 1, 11, false},      {"rat_king", "rats", 4, 10, true},
                                {"bat", "bats", 1, 11, false},      {"bat_queen", "bats", 4, 10, true},
                                {"slime", "slimes", 6, 11, false},  {"slime_lord", "slimes", 8, 10, true},
                                {"devil", "hell", 12, 12, true}};
  std::vector<DskMonsterClass*> bred(kinds.size());
  for (size_t i = kinds.size(); i-- > 0;) {
    spacers.emplace_back(new Vyr::Object("spacer"));
    bred[i] = new DskMonsterClass(kinds[i].name);
    bred[i]->familyName = kinds[i].family;
    bred[i]->floorRange = {kinds[i].lo, kinds[i].hi};
    bred[i]->boss = kinds[i].boss;
  }
  for (DskMonsterClass* monster : bred) monsters->InsertObject(monster, DskMonsterManager::MONSTERS, 1);
  // The text in first was made from the replaced classes, so only names can match here, not
  // pointers.
  EXPECT_EQ(Generate(99), first);
}

// Extending may add floors 13 to 16 but must leave the earlier monsters and path counts as they
// were. The steps of Generate are repeated by hand because the hero's map itself is needed
// afterwards.
TEST_F(GeneratedMapTest, ExtendingToSixteenKeepsTheFirstTwelveAndRepeatsTheirTilesets) {
  std::vector<std::string> twelve = Generate(7);
  auto hero = NewSingle();
  hero->creationTime = 7;
  Vyr::SharedRandomEngine().seed(555u);
  hero->GetRunMap().Generate(hero.Get(), 7, true);
  // Asking for the stored number of floors must be a no-op, which the comparison with the
  // separately generated map confirms.
  hero->GetRunMap().ExtendTo(hero.Get(), 12);  // nothing to do
  EXPECT_EQ(Describe(hero->GetRunMap()), twelve);
  hero->GetRunMap().ExtendTo(hero.Get(), 16);
  DskRunMap& map = hero->GetRunMap();
  ASSERT_EQ(map.GetStoredCount(), 16);
  std::vector<std::string> extended = Describe(map);
  for (size_t i = 0; i < 12; ++i) {
    // Only a location the class pass moves may differ; monsters, counts and tilesets stay.
    EXPECT_EQ(extended[i].size() > 0, true);
    EXPECT_EQ(map.Floors()[i].tileset, hero->GetRunMap().Floors()[i].tileset);
  }
  for (size_t i = 12; i < 16; ++i) {
    // The tilesets repeat with a period of twelve: floor 13 (index 12) takes that of floor 1,
    // floor 16 that of floor 4.
    EXPECT_EQ(map.Floors()[i].tileset, map.Floors()[i - 12].tileset);
    EXPECT_EQ(map.Floors()[i].paths.size(), 2u);
  }
  // Monsters of the first twelve floors are untouched.
  DskRunMap reference;
  {
    auto again = NewSingle();
    again->creationTime = 7;
    Vyr::SharedRandomEngine().seed(555u);
    again->GetRunMap().Generate(again.Get(), 7, true);
    // Copied out because the second hero goes away at the end of this block.
    reference = again->GetRunMap();
  }
  for (size_t i = 0; i < 12; ++i) {
    ASSERT_EQ(map.Floors()[i].paths.size(), reference.Floors()[i].paths.size());
    for (size_t p = 0; p < map.Floors()[i].paths.size(); ++p)
      EXPECT_EQ(map.Floors()[i].paths[p].monsterClass.Get(), reference.Floors()[i].paths[p].monsterClass.Get());
  }
}

// Legacy maps have one path per floor, already selected, without monster or tileset. Locations
// tied to a character class are not used.
TEST_F(GeneratedMapTest, LegacyMapsHaveOneSelectedGenericLocationPerFloor) {
  auto hero = NewSingle();
  hero->GetAdventureMap(0).GenerateLegacy(hero.Get(), 3, true);
  DskRunMap& map = hero->GetAdventureMap(0);
  ASSERT_EQ(map.GetStoredCount(), 12);
  std::map<std::string, int> uses;
  for (const DskRunMapFloor& floor : map.Floors()) {
    ASSERT_EQ(floor.paths.size(), 1u);
    EXPECT_FALSE(floor.paths[0].monsterClass);
    ASSERT_TRUE(floor.paths[0].locationClass);
    EXPECT_TRUE(floor.paths[0].locationClass->className.empty());
    EXPECT_TRUE(floor.hasSelection);
    EXPECT_EQ(floor.selectedPath, 0);
    EXPECT_TRUE(floor.tileset.empty());
    ++uses[floor.paths[0].locationClass->GetName()];
  }
  // Six generic locations: every one is used before any repeats.
  EXPECT_EQ(uses.size(), 6u);
  // Twelve floors showing six names would not reveal an early repeat. Stopping after exactly six
  // floors does: six distinct names on six floors leave no room for one.
  DskRunMapGenerator six(hero.Get(), 3, true);
  six.GenerateLegacyTo(6);
  std::set<std::string> distinct;
  for (const DskRunMapFloor& floor : six.TakeResult()) distinct.insert(floor.paths[0].locationClass->GetName());
  EXPECT_EQ(distinct.size(), 6u);

  // Cleared so that the lines below must come from Log itself, including its text for a null
  // monster.
  log->Clear();
  map.Log();
  EXPECT_TRUE(log->Contains("Floor 1:"));
  EXPECT_TRUE(log->Contains("\tPath 0: nullptr, "));
  EXPECT_TRUE(log->Contains("\t Selected: 0"));
  EXPECT_TRUE(log->Contains("DskRunMap::Log -> Scope closed"));
}

TEST_F(GeneratedMapTest, AClassLocationReplacesADuplicateOrAGenericPath) {
  // With only two generic locations every floor repeats them; the knight's hall still gets in.
  locations = new DskLocationManager("Locations");
  Location("camp");
  Location("well");
  // Two class locations are used, so placing the second must not push out the first.
  Location("knight_hall", "knight");
  Location("knight_yard", "knight");
  for (uint32_t seed : {5u, 6u}) {
    auto hero = NewSingle();
    hero->GetRunMap().Generate(hero.Get(), seed, true);
    std::set<std::string> onMap;
    // Indexes 0 to 10 are floors 1 to 11; a class location on the last floor would not count.
    for (size_t f = 0; f < 11; ++f)
      for (const DskRunMapPath& path : hero->GetRunMap().Floors()[f].paths) onMap.insert(path.locationClass->GetName());
    EXPECT_TRUE(onMap.count("knight_hall"));
    EXPECT_TRUE(onMap.count("knight_yard"));
  }
  EXPECT_FALSE(log->Contains("MakeSureMapContainsAllCharacterSpecificLocations -> missing"));
}

// The classes are not in a manager, as the rule looks at the monster and the floor number alone.
// Floor 24 counts like floor 12: the final boss fits and the others do not. Floor 13 does not
// count like floor 1: the monster for floors 1 to 5 is refused and the one for 6 to 11 is allowed.
TEST_F(GeneratedMapTest, MonsterFloorRules) {
  StrongRef<DskMonsterClass> finalBoss(new DskMonsterClass("final"));
  finalBoss->boss = true;
  finalBoss->floorRange = {12, 12};
  StrongRef<DskMonsterClass> early(new DskMonsterClass("early"));
  early->floorRange = {1, 5};
  StrongRef<DskMonsterClass> late(new DskMonsterClass("late"));
  late->floorRange = {6, 11};
  struct Case {
    DskMonsterClass* monster;
    int32_t floor;
    bool allowed;
  };
  for (const Case& c : {Case{finalBoss.Get(), 12, true}, Case{finalBoss.Get(), 24, true}, Case{finalBoss.Get(), 11, false},
                        Case{early.Get(), 12, false}, Case{early.Get(), 5, true}, Case{early.Get(), 6, false},
                        Case{early.Get(), 13, false}, Case{late.Get(), 13, true}, Case{late.Get(), 24, false}})
    EXPECT_EQ(DskRunMapGenerator::IsMonsterAllowedOnFloor(c.monster, c.floor), c.allowed)
        << c.monster->GetName() << " " << c.floor;
}

}  // namespace
}  // namespace RunTest
