#pragma once
// A hero's map of a run's floors: per floor the offered paths (a monster class to fight and a
// location to visit), the chosen path and the arena's tileset, plus endless mode's split floor and
// offset, which shift floor numbering past stored floors.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/run/location_class.h"
#include "game/rules/content/monster_class.h"

namespace Vyr {
class ObjectSerializator;
}
class DskCharacterInstanceBase;
struct EmwGenerationOptions;

struct DskRunMapPath {
  Vyr::StrongRef<DskMonsterClass> monsterClass;
  Vyr::StrongRef<DskLocationClass> locationClass;
};

struct DskRunMapFloor {
  std::vector<DskRunMapPath> paths;
  uint8_t selectedPath = 0;
  bool hasSelection = false;
  std::string tileset;
};

class DskRunMap {
 public:
  static constexpr uint8_t kVersion = 2;
  // No map grows past a hundred blocks of twelve floors: far beyond any run, and it keeps a floor
  // change from a save or a peer from making the generator build millions of floors.
  static constexpr int32_t kMaxFloors = 1200;

  int32_t GetStoredCount() const { return static_cast<int32_t>(floors_.size()); }
  // Stored count minus the endless offset: floor numbers 1..visible count are valid.
  int32_t GetVisibleCount() const;
  // The stored index a floor number maps to (below the split n - 1, else n + offset - 1), or -1
  // when that is outside the stored floors.
  int32_t MapFloor(int32_t floor) const;
  bool IsValidFloor(int32_t floor) const;

  // The floor's record; an invalid number logs and gives the last stored floor, an empty map null.
  DskRunMapFloor* GetFloor(int32_t floor);
  // The selected path, else path 0; null with a log line for an invalid floor or index.
  const DskRunMapPath* GetSelectedPath(int32_t floor);
  // False, with a log line, for an invalid floor or a path index outside 0..paths-1 (as a signed byte).
  bool SetSelectedPath(int32_t floor, int32_t pathIndex);
  // The selected path's location; a floor without selection logs and gives a random path's. An
  // unmapped floor, a floor without paths or a stored selection beyond the paths gives null.
  DskLocationClass* GetLocation(int32_t floor);
  // Floor numbers whose floor has exactly one path, ascending.
  std::vector<int32_t> GetSinglePathFloors() const;
  // The distinct family names of the floor's monster classes, in byte order; none for an invalid floor.
  static std::vector<std::string> GetFloorMonsterFamilies(int32_t floor, DskCharacterInstanceBase* hero);
  // The board parameters of the floor's battle, altered by the chosen path's monster features.
  // False, with the defaults and no tileset, for a floor that maps to no stored floor.
  bool FillDungeonInitParams(int32_t floor, EmwGenerationOptions& params);
  void Log() const;
  // Version 2 record; false on a newer version, a count the bytes left cannot hold or a short read.
  bool Serialize(Vyr::ObjectSerializator* serializator);
  // A class reference as the class's name; a name the manager lacks reads as null with a warning.
  static bool SerializeMonsterClass(Vyr::ObjectSerializator* serializator, Vyr::StrongRef<DskMonsterClass>& cls);
  static bool SerializeLocationClass(Vyr::ObjectSerializator* serializator, Vyr::StrongRef<DskLocationClass>& cls);

  void Generate(DskCharacterInstanceBase* hero, uint32_t seed = 0, bool useSeed = false);
  void GenerateLegacy(DskCharacterInstanceBase* hero, uint32_t seed = 0, bool useSeed = false);
  // Lengthen the map to the count plus the endless offset; a target above kMaxFloors is refused
  // with an error line.
  void ExtendTo(DskCharacterInstanceBase* hero, int32_t floorCount);
  void ExtendLegacyTo(DskCharacterInstanceBase* hero, int32_t floorCount);

  void Clear() { floors_.clear(); }
  std::vector<DskRunMapFloor>& Floors() { return floors_; }
  const std::vector<DskRunMapFloor>& Floors() const { return floors_; }
  // The generator's result replaces the floors; split floor and offset stay.
  void TakeFloors(std::vector<DskRunMapFloor> floors) { floors_ = std::move(floors); }

  int32_t endlessSplitFloor = 0;
  int32_t endlessOffset = 0;

 private:
  std::vector<DskRunMapFloor> floors_;
};
