/*
 * Builds run map floors in blocks of twelve: two mid-block bosses, a final boss on the twelfth
 * floor and two-path floors in between. A generator works on its own copy of the floors, working_,
 * which the caller takes once a Generate call is done. The seeded engine_ decides the boss
 * positions, the monster families of each section and the order in which floors are filled;
 * concrete monsters and locations are drawn from the shared engine, so the same seed does not
 * repeat a whole map. used_ carries the locations already placed from one floor to the next, so
 * that PickLocation prefers fresh ones.
 */
#include "game/rules/run/run_map_generator.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_manager.h"

namespace {

struct TilesetRow {
  int32_t first, last;
  const char* pattern;
  bool numbered;
};
// The rows cover floors 1 to 12 without a gap, which AssignTilesets relies on when it copies them
// to later blocks.
constexpr TilesetRow kTilesetRows[] = {{1, 4, "tilesets\\dsk_maze%d.vyr", true},
                                       {5, 8, "tilesets\\dsk_cave%d.vyr", true},
                                       {9, 11, "tilesets\\dsk_ruins%d.vyr", true},
                                       {12, 12, "tilesets\\dsk_hell.vyr", false}};

// A final boss is recognised by a floor range of exactly 12 to 12; a boss with the range 11 to 12
// counts as an ordinary one.
bool IsFinalBoss(const DskMonsterClass* monster) {
  return monster->boss && monster->floorRange.x == 12 && monster->floorRange.y == 12;
}

// Empty without a hero or a class. BuildPool then admits only locations that belong to no class.
std::string HeroClassName(DskCharacterInstanceBase* hero) {
  DskCharacterClass* cls = hero ? hero->GetCharacterClass() : nullptr;
  return cls ? cls->GetName() : std::string();
}

// The count must not be zero, since it is the divisor; callers test for an empty list first.
uint32_t Pick(size_t count) { return Vyr::SharedRandomEngine().Next() % static_cast<uint32_t>(count); }

}  // namespace

// The seed is used only with useSeed, so an explicit seed of 0 is a real seed. Without it the
// hero's map seed is taken, or 0 when there is no hero.
DskRunMapGenerator::DskRunMapGenerator(DskCharacterInstanceBase* hero, uint32_t seed, bool useSeed)
    : hero_(hero), engine_(useSeed ? seed : (hero ? hero->GetMapSeed() : 0)) {
  BuildPool();
}

// Continues an existing map. The engine restarts from the hero's map seed, and GenerateTo skips
// ahead for the blocks already there.
DskRunMapGenerator::DskRunMapGenerator(DskCharacterInstanceBase* hero, const DskRunMap& map)
    : hero_(hero), engine_(hero ? hero->GetMapSeed() : 0), working_(map.Floors()) {
  BuildPool();
}

DskRunMapGenerator::~DskRunMapGenerator() = default;

// Ranks cover all of the manager's locations, while the pool takes only those with at least one
// action that are generic (empty className) or belong to the hero's class. Without a manager the
// pool stays empty and PickLocation returns null.
void DskRunMapGenerator::BuildPool() {
  DskLocationManager* manager = DskLocationManager::Instance();
  if (!manager) return;
  std::string heroClass = HeroClassName(hero_.Get());
  size_t rank = 0;
  for (DskLocationClass* location : manager->Locations().Members()) {
    rank_[location] = rank++;
    if (location->Actions().Size() > 0 && (location->className.empty() || location->className == heroClass))
      pool_.emplace_back(location);
  }
}

// A location the manager does not list, null included, ranks behind all listed ones.
size_t DskRunMapGenerator::LocationRank(const DskLocationClass* location) const {
  auto found = rank_.find(location);
  return found == rank_.end() ? rank_.size() : found->second;
}

// Both ends of the range are inclusive.
bool DskRunMapGenerator::TormentAllows(const DskMonsterClass* monster, uint16_t torment) {
  Vyr::Point2D<uint16_t> range = monster->GetTormentRange();
  return range.x <= torment && torment <= range.y;
}

std::vector<DskMonsterClass*> DskRunMapGenerator::Monsters() {
  std::vector<DskMonsterClass*> monsters;
  if (DskMonsterManager* manager = DskMonsterManager::Instance())
    for (DskMonsterClass* monster : manager->Monsters().Members()) monsters.push_back(monster);
  return monsters;
}

// Floors 12, 24, 36 and so on admit final bosses and nothing else, and final bosses appear nowhere
// else. Floors 1 to 11 follow the monster's range; beyond them only its start counts: on floor 13
// a monster with range 6 to 8 is allowed, one with range 1 to 4 is not.
bool DskRunMapGenerator::IsMonsterAllowedOnFloor(const DskMonsterClass* monster, int32_t floor) {
  bool finalFloor = floor >= 1 && (floor - 1) % 12 == 11;
  if (IsFinalBoss(monster)) return finalFloor;
  if (finalFloor) return false;
  if (floor <= 11) return monster->floorRange.x <= floor && floor <= monster->floorRange.y;
  return monster->floorRange.x >= 6;
}

// Lengthens working_ to the target, finishing a partly filled block before starting new ones. For
// 18 floors and target 30, the first round has u = 12 with 6 present and makes floors 19 to 24;
// the second has u = 24 and makes 25 to 30.
void DskRunMapGenerator::GenerateTo(int32_t target) {
  int32_t count = static_cast<int32_t>(working_.size());
  if (target <= count) return;
  working_.resize(static_cast<size_t>(target));
  int32_t blocksBefore = count / 12;
  int32_t blocks = (target + 11) / 12 - blocksBefore;
  // Skips two draws for each full block already there. Extending from 12 to 18 and later from 18
  // to 24 both skip two, so with an unchanged map seed both calls put the second block's bosses on
  // the same floors. The boss draws must therefore stay the first use of engine_ after this.
  engine_.discard(2ull * static_cast<unsigned long long>(blocksBefore));
  for (int32_t b = 0; b < blocks; ++b) {
    int32_t u = (blocksBefore + b) * 12;
    int32_t present = std::max(0, count - u);
    // Locations are kept from repeating within a block, not across blocks, so the set restarts
    // with those on the block's existing floors.
    used_.clear();
    for (int32_t i = u; i < count; ++i)
      for (const DskRunMapPath& path : working_[size_t(i)].paths) used_.insert(path.locationClass.Get());
    uint16_t torment = hero_ ? static_cast<uint16_t>(hero_->SumTormentPoints()) : 0;
    // These choices leave at least one floor in each section: with bosses on 6 and 8 the middle
    // section is floor 7 alone, and with the second on 10 the last is floor 11 alone.
    const int32_t boss1Choices[] = {4, 5, 6};
    const int32_t boss2Choices[] = {8, 9, 10};
    int32_t boss1 = boss1Choices[engine_.Next() % 3];
    int32_t boss2 = boss2Choices[engine_.Next() % 3];
    std::vector<std::string> c = GetSectionFamilies(u, 1, boss1 - 1, torment);
    std::vector<std::string> f = GetSectionFamilies(u, boss1 + 1, boss2 - 1, torment);
    std::vector<std::string> i = GetSectionFamilies(u, boss2 + 1, 11, torment);
    int32_t toMake = std::min(target - u, 12) - present;
    std::vector<int32_t> positions;
    for (int32_t p = present + 1; p <= present + toMake; ++p) positions.push_back(p);
    // PickLocation falls back to repeats once the unused locations run out. Filling the floors in
    // random order spreads those repeats instead of always putting them on the last floors.
    Vyr::Shuffle(engine_, positions.begin(), positions.end());
    for (int32_t p : positions) {
      int32_t floor = u + p;
      Paths paths;
      auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
      };
      if (p < boss1) paths = MakePathsRegular(floor, torment, c);
      else if (p == boss1) paths = MakePathsBoss(floor, torment, joined(c, f));
      else if (p < boss2) paths = MakePathsRegular(floor, torment, f);
      else if (p == boss2) paths = MakePathsBoss(floor, torment, joined(f, i));
      else if (p < 12) paths = MakePathsRegular(floor, torment, i);
      else paths = MakePathsFinalBoss(floor, torment);
      DskRunMapFloor& record = working_[size_t(floor - 1)];
      record = DskRunMapFloor();
      record.paths = std::move(paths);
      for (const DskRunMapPath& path : record.paths) used_.insert(path.locationClass.Get());
    }
  }
  MakeSureMapContainsAllCharacterSpecificLocations();
  AssignTilesets();
}

// Keeps the families that can supply a monster on every floor of the section, at most two. In
// section 1 to 3, a family with ranges 1 to 2 and 2 to 5 qualifies; one with 1 to 1 and 3 to 5
// misses floor 2 and drops out. An empty result puts no family limit on PickMonsterPair.
std::vector<std::string> DskRunMapGenerator::GetSectionFamilies(int32_t u, int32_t first, int32_t last,
                                                                uint16_t torment) {
  std::map<std::string, std::array<bool, 13>> table;
  for (DskMonsterClass* monster : Monsters()) {
    if (!TormentAllows(monster, torment)) continue;
    // In the first block the monster's own range limits the positions. Later blocks open them all
    // here and leave the decision to IsMonsterAllowedOnFloor below.
    int32_t rangeMin = u == 0 ? monster->floorRange.x : 0;
    int32_t rangeMax = u == 0 ? monster->floorRange.y : 12;
    int32_t lo = std::max(first, rangeMin), hi = std::min(last, rangeMax);
    if (lo > hi) continue;
    // A new entry starts with all flags false. Positions index the array directly, hence 13
    // entries for 1 to 12.
    auto& flags = table.try_emplace(monster->familyName).first->second;
    for (int32_t p = lo; p <= hi; ++p)
      if (p >= 0 && p <= 12 && (u + p <= 12 || IsMonsterAllowedOnFloor(monster, u + p))) flags[size_t(p)] = true;
  }
  std::vector<std::string> families;
  for (auto& [name, flags] : table) {
    bool all = true;
    for (int32_t p = first; p <= last; ++p) all = all && p >= 0 && p <= 12 && flags[size_t(p)];
    if (all) families.push_back(name);
  }
  if (families.size() > 2) {
    // The map hands the families over in name order, so the same engine state always leaves the
    // same two.
    Vyr::Shuffle(engine_, families.begin(), families.end());
    families.resize(2);
  }
  return families;
}

// Gives the monsters for a floor's two paths. A single candidate fills both, and with none both
// are null.
std::pair<DskMonsterClass*, DskMonsterClass*> DskRunMapGenerator::PickMonsterPair(
    int32_t floor, uint16_t torment, const std::vector<std::string>& families) {
  std::vector<DskMonsterClass*> candidates;
  for (DskMonsterClass* monster : Monsters())
    if (!monster->boss && IsMonsterAllowedOnFloor(monster, floor) && TormentAllows(monster, torment) &&
        (families.empty() || std::find(families.begin(), families.end(), monster->familyName) != families.end()))
      candidates.push_back(monster);
  if (candidates.empty()) return {nullptr, nullptr};
  if (candidates.size() > 2) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    candidates.resize(2);
  } else if (candidates.size() == 2 && !families.empty() && candidates[0]->familyName != families[0]) {
    std::swap(candidates[0], candidates[1]);
  }
  return {candidates.front(), candidates.back()};
}

DskRunMapGenerator::Paths DskRunMapGenerator::MakePathsRegular(int32_t floor, uint16_t torment,
                                                               const std::vector<std::string>& families) {
  Vyr::Log(Vyr::LOG_TRACE, "DskRunMapGenerator::MakePaths_Regular");
  auto [monster1, monster2] = PickMonsterPair(floor, torment, families);
  DskLocationClass* location1 = PickLocation(nullptr, false);
  // Passing the first location keeps both paths from offering the same one, unless the pool holds
  // nothing else.
  DskLocationClass* location2 = PickLocation(location1, false);
  Paths paths(2);
  paths[0].monsterClass = monster1;
  paths[0].locationClass = location1;
  paths[1].monsterClass = monster2;
  paths[1].locationClass = location2;
  return paths;
}

DskRunMapGenerator::Paths DskRunMapGenerator::MakePathsBoss(int32_t floor, uint16_t torment,
                                                            const std::vector<std::string>& families) {
  Vyr::Log(Vyr::LOG_TRACE, "DskRunMapGenerator::MakePaths_Boss");
  const DskMonsterClass* excluded = nullptr;
  if (floor >= 13 && (floor - 13) % 11 == 0) {
    const DskRunMapFloor& earlier = working_[size_t(floor - 13)];
    if (earlier.paths.size() == 1 && earlier.paths[0].monsterClass && earlier.paths[0].monsterClass->boss)
      excluded = earlier.paths[0].monsterClass.Get();
  }
  Paths paths(1);
  paths[0].monsterClass = MakePaths(floor, torment, {excluded}, families);
  paths[0].locationClass = PickLocation(nullptr, false);
  return paths;
}

DskRunMapGenerator::Paths DskRunMapGenerator::MakePathsFinalBoss(int32_t floor, uint16_t torment) {
  Vyr::Log(Vyr::LOG_TRACE, "DskRunMapGenerator::MakePaths_FinalBoss");
  Paths paths(1);
  // No family limit applies here, and on a twelfth floor the preferred group in MakePaths can hold
  // only final bosses.
  paths[0].monsterClass = MakePaths(floor, torment, {}, {});
  paths[0].locationClass = PickLocation(nullptr, false);
  return paths;
}

// Chooses one boss in order of preference: one allowed on this floor and of a wanted family, then
// any other boss that is not a final boss, then an ordinary monster allowed here. On a twelfth
// floor ordinary monsters are not allowed, so without any boss the result is null.
DskMonsterClass* DskRunMapGenerator::MakePaths(int32_t floor, uint16_t torment,
                                               const std::vector<const DskMonsterClass*>& excluded,
                                               const std::vector<std::string>& families) {
  std::vector<DskMonsterClass*> first, second, fallback;
  for (DskMonsterClass* monster : Monsters()) {
    if (!TormentAllows(monster, torment) || std::find(excluded.begin(), excluded.end(), monster) != excluded.end())
      continue;
    bool allowed = IsMonsterAllowedOnFloor(monster, floor);
    if (monster->boss) {
      bool familyOk =
          families.empty() || std::find(families.begin(), families.end(), monster->familyName) != families.end();
      if (allowed && familyOk) first.push_back(monster);
      else if (!IsFinalBoss(monster)) second.push_back(monster);
    } else if (allowed) {
      fallback.push_back(monster);
    }
  }
  if (!first.empty()) return first[Pick(first.size())];
  if (!second.empty()) return second[Pick(second.size())];
  Vyr::Log(Vyr::LOG_WARNING, "DskRunMapGenerator::MakePaths -> failed to find boss on floor %d", floor);
  if (!fallback.empty()) return fallback[Pick(fallback.size())];
  return nullptr;
}

// Narrows the pool step by step and widens it again when nothing is left, so null comes back only
// for an empty pool or when genericOnly finds no generic location.
DskLocationClass* DskRunMapGenerator::PickLocation(const DskLocationClass* excluded, bool genericOnly) {
  std::vector<DskLocationClass*> candidates;
  for (auto& location : pool_)
    if (!used_.count(location.Get())) candidates.push_back(location.Get());
  if (candidates.empty())
    for (auto& location : pool_) candidates.push_back(location.Get());
  auto removeFirst = [](std::vector<DskLocationClass*>& list, const DskLocationClass* which) {
    auto found = std::find(list.begin(), list.end(), which);
    if (found != list.end()) list.erase(found);
  };
  if (excluded) {
    removeFirst(candidates, excluded);
    // Counts how often each location already stood beside the excluded one on two-path floors.
    // After three such floors a partner is dropped, so the same pair is not offered over and over.
    std::map<const DskLocationClass*, int> pairings;
    for (const DskRunMapFloor& floor : working_) {
      if (floor.paths.size() != 2) continue;
      if (floor.paths[0].locationClass.Get() == excluded) ++pairings[floor.paths[1].locationClass.Get()];
      if (floor.paths[1].locationClass.Get() == excluded) ++pairings[floor.paths[0].locationClass.Get()];
    }
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](DskLocationClass* c) {
                                      auto found = pairings.find(c);
                                      return found != pairings.end() && found->second >= 3;
                                    }),
                     candidates.end());
  }
  bool usable = genericOnly ? std::any_of(candidates.begin(), candidates.end(),
                                          [](DskLocationClass* c) { return c->className.empty(); })
                            : !candidates.empty();
  if (!usable) {
    candidates.clear();
    for (auto& location : pool_) candidates.push_back(location.Get());
    // The last remaining location is not removed, so with a pool of one both paths get the same
    // location.
    if (candidates.size() > 1 && excluded) removeFirst(candidates, excluded);
  }
  if (genericOnly)
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](DskLocationClass* c) { return !c->className.empty(); }),
                     candidates.end());
  if (candidates.empty()) return nullptr;
  return candidates[Pick(candidates.size())];
}

// Puts the hero class's own locations that the draws left out onto the map by overwriting the
// location of other paths; monsters stay. It needs the finished floors and looks at the whole map,
// floors from earlier calls included.
void DskRunMapGenerator::MakeSureMapContainsAllCharacterSpecificLocations() {
  std::string heroClass = HeroClassName(hero_.Get());
  if (heroClass.empty()) return;
  std::set<const DskLocationClass*> onMap;
  // Floor 12 (index 11) is left out, so a location that stands only there still counts as missing.
  for (size_t f = 0; f < working_.size(); ++f)
    if (f != 11)
      for (const DskRunMapPath& path : working_[f].paths) onMap.insert(path.locationClass.Get());
  std::vector<DskLocationClass*> missing;
  for (auto& location : pool_)
    if (location->className == heroClass && !onMap.count(location.Get())) missing.push_back(location.Get());
  if (missing.empty()) return;

  // Paths grouped by location, the groups in manager order, each group's paths in map order.
  std::map<std::pair<size_t, const DskLocationClass*>, std::vector<PathRef>> groups;
  for (size_t f = 0; f < working_.size(); ++f)
    for (size_t p = 0; p < working_[f].paths.size(); ++p) {
      const DskLocationClass* location = working_[f].paths[p].locationClass.Get();
      groups[{LocationRank(location), location}].push_back({f, p});
    }
  std::vector<PathRef> replaceable;
  for (auto& [key, paths] : groups) {
    if (paths.size() < 2) continue;
    // One random path of each repeated location keeps it, so overwriting the others does not
    // remove that location from the map.
    size_t keep = Pick(paths.size());
    for (size_t k = 0; k < paths.size(); ++k)
      if (k != keep) replaceable.push_back(paths[k]);
  }
  auto mapOrder = [](const PathRef& a, const PathRef& b) {
    return a.floor != b.floor ? a.floor < b.floor : a.path < b.path;
  };
  // With 2 missing and 5 repeats, a random 2 of the repeats are overwritten. With 3 missing and 1
  // repeat, that one is taken and 2 random paths with generic locations make up the shortfall.
  if (replaceable.size() > missing.size()) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), replaceable.begin(), replaceable.end());
    replaceable.resize(missing.size());
  } else {
    std::sort(replaceable.begin(), replaceable.end(), mapOrder);
    std::vector<PathRef> generic;
    for (size_t f = 0; f < working_.size(); ++f) {
      if (f == 11) continue;
      for (size_t p = 0; p < working_[f].paths.size(); ++p) {
        DskLocationClass* location = working_[f].paths[p].locationClass.Get();
        // A path already chosen as a repeat must not enter twice, or two missing locations would
        // land on it and one would be lost.
        bool already = std::any_of(replaceable.begin(), replaceable.end(),
                                   [&](const PathRef& r) { return r.floor == f && r.path == p; });
        if (location && location->className.empty() && !already) generic.push_back({f, p});
      }
    }
    size_t shortfall = missing.size() - replaceable.size();
    if (generic.size() > shortfall) {
      Vyr::Shuffle(Vyr::SharedRandomEngine(), generic.begin(), generic.end());
      generic.resize(shortfall);
    }
    replaceable.insert(replaceable.end(), generic.begin(), generic.end());
  }
  if (replaceable.size() != missing.size())
    Vyr::Log(Vyr::LOG_ERROR,
             "DskRunMapGenerator::MakeSureMapContainsAllCharacterSpecificLocations -> missing=%u, to replace=%u",
             unsigned(missing.size()), unsigned(replaceable.size()));
  // Bounded by both lists, so when too few paths can be replaced the remaining locations are
  // simply not placed.
  for (size_t k = 0; k < replaceable.size() && k < missing.size(); ++k)
    working_[replaceable[k].floor].paths[replaceable[k].path].locationClass = missing[k];
}

// Rewrites the tileset of all floors, old ones too, from the floor number alone. Floor 6 lies in
// the row from 5 to 8 and gets number 6 - 5 + 1 = 2.
void DskRunMapGenerator::AssignTilesets() {
  for (const TilesetRow& row : kTilesetRows)
    for (int32_t floor = row.first; floor <= row.last && floor <= int32_t(working_.size()); ++floor) {
      char name[64];
      if (row.numbered) std::snprintf(name, sizeof(name), row.pattern, floor - row.first + 1);
      else std::snprintf(name, sizeof(name), "%s", row.pattern);
      working_[size_t(floor - 1)].tileset = name;
    }
  // Runs upwards so that the source is already set: floor 13 copies floor 1, and floor 25 then
  // copies floor 13.
  for (size_t i = 12; i < working_.size(); ++i) working_[i].tileset = working_[i - 12].tileset;
}

// Adds single-path floors with generic locations in random order, drawing from the shared engine.
// The locations of existing floors are not added to used_, so new floors can repeat them.
void DskRunMapGenerator::GenerateLegacyTo(int32_t target) {
  int32_t count = static_cast<int32_t>(working_.size());
  if (target <= count) return;
  working_.resize(static_cast<size_t>(target));
  std::vector<int32_t> floors;
  for (int32_t n = count + 1; n <= target; ++n) floors.push_back(n);
  Vyr::Shuffle(Vyr::SharedRandomEngine(), floors.begin(), floors.end());
  for (int32_t n : floors) {
    DskLocationClass* location = PickLocation(nullptr, true);
    DskRunMapFloor& record = working_[size_t(n - 1)];
    record = DskRunMapFloor();
    record.paths.resize(1);
    record.paths[0].locationClass = location;
    // There is nothing to choose on these floors, so the selection is made at once and GetLocation
    // answers without its random fallback.
    record.selectedPath = 0;
    record.hasSelection = true;
    used_.insert(location);
  }
}
