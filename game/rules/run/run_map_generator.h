#pragma once
// Fills a hero's run map with floors in blocks of twelve: two boss floors and a final boss per
// block, two paths on every other floor, monster families kept per section, locations that do not
// repeat inside a block while unused ones remain, and the hero class's own locations forced onto
// the map. The legacy variant builds the adventure maps: one selected location per floor.
// Everything is ordered by manager order and map order, so one seed (with the shared generator's
// state) gives one map in every run.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/run/run_map.h"

class DskRunMapGenerator {
 public:
  // Fresh: an empty working map; the own engine takes the seed when asked, else the hero's map seed.
  DskRunMapGenerator(DskCharacterInstanceBase* hero, uint32_t seed, bool useSeed);
  // Continuing: a copy of the map's floors; the own engine takes the hero's map seed.
  DskRunMapGenerator(DskCharacterInstanceBase* hero, const DskRunMap& map);
  ~DskRunMapGenerator();

  void GenerateTo(int32_t target);
  void GenerateLegacyTo(int32_t target);
  std::vector<DskRunMapFloor> TakeResult() { return std::move(working_); }

  static bool IsMonsterAllowedOnFloor(const DskMonsterClass* monster, int32_t floor);
  // A boss for the floor, none of `excluded`, drawn with the shared generator: a boss allowed on the
  // floor of one of the families (any family when none is given) first, else another boss that is
  // not a final boss, else (with a warning) a monster allowed on the floor; null when none is left.
  static DskMonsterClass* MakePaths(int32_t floor, uint16_t torment, const std::vector<const DskMonsterClass*>& excluded,
                                    const std::vector<std::string>& families);

 private:
  using Paths = std::vector<DskRunMapPath>;
  struct PathRef {
    size_t floor;
    size_t path;
  };

  void BuildPool();
  size_t LocationRank(const DskLocationClass* location) const;
  static bool TormentAllows(const DskMonsterClass* monster, uint16_t torment);
  static std::vector<DskMonsterClass*> Monsters();
  std::vector<std::string> GetSectionFamilies(int32_t u, int32_t first, int32_t last, uint16_t torment);
  Paths MakePathsRegular(int32_t floor, uint16_t torment, const std::vector<std::string>& families);
  Paths MakePathsBoss(int32_t floor, uint16_t torment, const std::vector<std::string>& families);
  Paths MakePathsFinalBoss(int32_t floor, uint16_t torment);
  std::pair<DskMonsterClass*, DskMonsterClass*> PickMonsterPair(int32_t floor, uint16_t torment,
                                                                const std::vector<std::string>& families);
  DskLocationClass* PickLocation(const DskLocationClass* excluded, bool genericOnly);
  void MakeSureMapContainsAllCharacterSpecificLocations();
  void AssignTilesets();

  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  Vyr::RandomEngine engine_;
  std::vector<Vyr::StrongRef<DskLocationClass>> pool_;
  std::map<const DskLocationClass*, size_t> rank_;
  std::set<const DskLocationClass*> used_;
  std::vector<DskRunMapFloor> working_;
};
