/*
 * Looks up a run's floors by number, records path choices, turns a floor into board parameters,
 * and saves, loads, generates and lengthens the map. Floor numbers start at 1 and pass through
 * MapFloor, which gives an index into floors_ or -1 that has to be tested before use. Generation
 * is left to a short-lived DskRunMapGenerator whose result replaces floors_ whole, while the
 * endless split and offset stay with the map. The random draws made here come from the shared
 * engine, not from the map seed.
 */
#include "game/rules/run/run_map.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/log.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_feature_alter_dungeon_init_params.h"
#include "dungeon/scene/board_records.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/run_map_generator.h"

// Subtracts in 64 bits and clamps, so an extreme offset cannot overflow. 24 stored floors with
// offset 12 give 12; an offset above the stored count gives a negative result, with which
// IsValidFloor refuses every number.
int32_t DskRunMap::GetVisibleCount() const {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(GetStoredCount()) - endlessOffset, INT32_MIN, INT32_MAX));
}

// With split 6, offset 12 and 24 stored floors, floor 5 gives index 4, floor 6 jumps to index 17,
// floor 12 gives 23 and floor 13 gives -1. The 64-bit sum keeps numbers near the int32 limits from
// wrapping into the valid range.
int32_t DskRunMap::MapFloor(int32_t floor) const {
  int64_t index = floor < endlessSplitFloor ? int64_t(floor) - 1 : int64_t(floor) + endlessOffset - 1;
  if (index < 0 || index >= int64_t(floors_.size())) return -1;
  return static_cast<int32_t>(index);
}

// Both tests are needed: with 12 stored floors, offset 5 and split 10, floor 8 still maps to index
// 7 but lies beyond the visible count of 7.
bool DskRunMap::IsValidFloor(int32_t floor) const {
  return floor >= 1 && floor <= GetVisibleCount() && MapFloor(floor) >= 0;
}

// The pointer leads into floors_, so it dies when the floors are replaced, resized or cleared.
// Because a bad number still yields a floor, a caller that must tell the difference has to ask
// IsValidFloor first.
DskRunMapFloor* DskRunMap::GetFloor(int32_t floor) {
  if (IsValidFloor(floor)) return &floors_[size_t(MapFloor(floor))];
  Vyr::Log(Vyr::LOG_WARNING, "DskRunMap::GetFloor -> Floor index (%d) is out of range", floor);
  return floors_.empty() ? nullptr : &floors_.back();
}

const DskRunMapPath* DskRunMap::GetSelectedPath(int32_t floor) {
  if (!IsValidFloor(floor)) {
    return Vyr::Fail("DskRunMap::GetSelectedPath -> Floor index (%d) is out of range", floor);
  }
  DskRunMapFloor& record = floors_[size_t(MapFloor(floor))];
  // Without a selection path 0 stands in; on a floor without paths even that index fails the test
  // below.
  size_t index = record.hasSelection ? record.selectedPath : 0;
  if (index >= record.paths.size()) {
    return Vyr::Fail("DskRunMap::GetSelectedPath -> Selected path index is out of range");
  }
  return &record.paths[index];
}

bool DskRunMap::SetSelectedPath(int32_t floor, int32_t pathIndex) {
  if (!IsValidFloor(floor)) return Vyr::Fail("DskRunMap::SetSelectedPath -> Floor index (%d) is out of range", floor);
  DskRunMapFloor& record = floors_[size_t(MapFloor(floor))];
  // The narrowing comes before the range test: 200 turns into -56 and is refused as negative.
  int8_t index = static_cast<int8_t>(pathIndex);
  if (index < 0 || size_t(index) >= record.paths.size()) {
    return Vyr::Fail("DskRunMap::SetSelectedPath -> Path index (%d) is out of range", pathIndex);
  }
  record.selectedPath = static_cast<uint8_t>(index);
  record.hasSelection = true;
  return true;
}

DskLocationClass* DskRunMap::GetLocation(int32_t floor) {
  // Tests the mapping alone, not the visible count, so a number below the split can be answered
  // here although IsValidFloor refuses it.
  int32_t stored = MapFloor(floor);
  if (stored < 0) {
    return Vyr::Fail("DskRunMap::GetLocation -> Floor index (%d) is out of range", floor);
  }
  DskRunMapFloor& record = floors_[size_t(stored)];
  if (record.paths.empty()) {
    return Vyr::Fail("DskRunMap::GetLocation -> Floor %d has no paths", floor);
  }
  if (!record.hasSelection) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRunMap::GetLocation -> selection not yet made");
    // The random pick is not stored as a selection, so two calls for the same floor can give
    // different locations, and each one advances the shared engine.
    return record.paths[Vyr::SharedRandomEngine().Next() % record.paths.size()].locationClass.Get();
  }
  if (record.selectedPath >= record.paths.size()) {
    return Vyr::Fail("DskRunMap::GetLocation -> Selected path index is out of range");
  }
  return record.paths[record.selectedPath].locationClass.Get();
}

std::vector<int32_t> DskRunMap::GetSinglePathFloors() const {
  std::vector<int32_t> result;
  // With a non-negative offset the visible floors are at most the stored ones.
  int32_t last = std::min(GetVisibleCount(), GetStoredCount());
  for (int32_t n = 1; n <= last; ++n) {
    int32_t stored = MapFloor(n);
    if (stored >= 0 && floors_[size_t(stored)].paths.size() == 1) result.push_back(n);
  }
  return result;
}

std::vector<std::string> DskRunMap::GetFloorMonsterFamilies(int32_t floor, DskCharacterInstanceBase* hero) {
  std::vector<std::string> families;
  if (!hero) return families;
  // Reads from a copy of the hero's map, whose strong references hold the monster classes until
  // their names are taken.
  DskRunMap copy = hero->GetRunMap();
  if (!copy.IsValidFloor(floor)) return families;
  for (const DskRunMapPath& path : copy.floors_[size_t(copy.MapFloor(floor))].paths)
    if (path.monsterClass) families.push_back(path.monsterClass->familyName);
  // std::unique drops only equal neighbours, so the sort has to come first: b, a, b becomes a, b,
  // b and then a, b.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

bool DskRunMap::FillDungeonInitParams(int32_t floor, EmwGenerationOptions& params) {
  params = EmwGenerationOptions();
  // Drawn before the floor is checked, so a call that fails also advances the shared engine.
  params.seed = static_cast<int32_t>(Vyr::SharedRandomEngine().Next());
  params.pathLength = 5000.0f;
  params.buildModifier = 0.5f;
  params.ruleSetName = "default";
  int32_t stored = MapFloor(floor);
  if (stored < 0) return Vyr::Fail("DskRunMap::FillDungeonInitParams -> Floor index (%d) is out of range", floor);
  DskRunMapFloor& record = floors_[size_t(stored)];
  params.tilesetName = record.tileset;
  size_t index = record.hasSelection ? record.selectedPath : 0;
  if (index < record.paths.size())
    if (DskMonsterClass* monster = record.paths[index].monsterClass.Get()) {
      // The features are held by strong references while they run, so the loop does not depend on
      // the monster's own list staying unchanged. They run after the defaults and the tileset are
      // set and can therefore override them; each sees what the ones before it changed, and gets
      // the floor number, not the stored index.
      std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features;
      for (DskMonsterFeatureBase* feature : monster->Features().Members()) features.emplace_back(feature);
      for (auto& feature : features)
        if (auto* alter = Vyr::Cast<DskMonsterFeatureAlterDungeonInitParams>(feature.Get()))
          alter->Execute(static_cast<uint32_t>(floor), params);
    }
  return true;
}

void DskRunMap::Log() const {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskRunMap::Log");
  int32_t last = std::min(GetVisibleCount(), GetStoredCount());
  for (int32_t n = 1; n <= last; ++n) {
    int32_t stored = MapFloor(n);
    if (stored < 0) break;
    const DskRunMapFloor& record = floors_[size_t(stored)];
    Vyr::Log(Vyr::LOG_INFO, "Floor %d:", n);
    for (size_t i = 0; i < record.paths.size(); ++i) {
      const DskRunMapPath& path = record.paths[i];
      Vyr::Log(Vyr::LOG_INFO, "\tPath %d: %s, %s", int(i),
               path.monsterClass ? path.monsterClass->GetName().c_str() : "nullptr",
               path.locationClass ? path.locationClass->GetName().c_str() : "nullptr");
    }
    Vyr::Log(Vyr::LOG_INFO, "\tTileset: %s", record.tileset.c_str());
    if (record.hasSelection) Vyr::Log(Vyr::LOG_INFO, "\t Selected: %d", int(record.selectedPath));
  }
}

// Saving writes the name, empty for null. Loading an unknown name still returns true, so one
// missing class does not make the rest of the record unreadable; false means the string itself
// could not be read or written.
bool DskRunMap::SerializeMonsterClass(Vyr::ObjectSerializator* s, Vyr::StrongRef<DskMonsterClass>& cls) {
  std::string name = cls ? cls->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (!s->IsLoading()) return true;
  DskMonsterManager* manager = DskMonsterManager::Instance();
  cls = manager && !name.empty() ? manager->FindByName(name.c_str()) : nullptr;
  if (!cls && !name.empty())
    Vyr::Log(Vyr::LOG_WARNING, "DskRunMap:SerializeMonsterClass -> Deserialized monster class (%s) does not exist",
             name.c_str());
  return true;
}

bool DskRunMap::SerializeLocationClass(Vyr::ObjectSerializator* s, Vyr::StrongRef<DskLocationClass>& cls) {
  std::string name = cls ? cls->GetName() : std::string();
  if (!s->SerializeString(name)) return false;
  if (!s->IsLoading()) return true;
  // Unlike the monster lookup, an empty name is looked up too, so a path saved without a location
  // also logs the warning when nothing is found.
  cls = DskLocationManager::FindByName(name);
  if (!cls)
    Vyr::Log(Vyr::LOG_WARNING,
             "DskRunMap:SerializeLocationClass -> Deserialized location class (%s) does not exist", name.c_str());
  return true;
}

// One routine serves both directions: the same calls write the members or fill them, so their
// order is the record's layout. When loading returns false, floors_ may already hold part of the
// record.
bool DskRunMap::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (s->IsLoading() && version > kVersion) return false;
  uint32_t floorCount = static_cast<uint32_t>(floors_.size());
  if (!s->Serialize32(&floorCount, 1)) return false;
  if (s->IsLoading()) {
    // A floor takes at least its tileset length, selection flag and path count.
    if (!Vyr::CountFits(s, floorCount, 9)) return false;
    floors_.resize(floorCount);
  }
  for (DskRunMapFloor& floor : floors_) {
    bool hasSelection = floor.hasSelection;
    if (!s->SerializeString(floor.tileset) || !DskRecord::SerializeBool(s, hasSelection)) return false;
    // The index byte exists only when the flag is set. It is not compared with the path count
    // here; GetSelectedPath, GetLocation and FillDungeonInitParams each test it before use.
    if (hasSelection) {
      uint8_t selected = floor.selectedPath;
      if (!s->SerializeBytes(&selected, 1)) return false;
      floor.selectedPath = selected;
      floor.hasSelection = true;
    }
    uint32_t pathCount = static_cast<uint32_t>(floor.paths.size());
    if (!s->Serialize32(&pathCount, 1)) return false;
    if (s->IsLoading()) {
      // A path takes at least the lengths of its two names. The check runs before the resize, so a
      // corrupt count cannot trigger a huge allocation.
      if (!Vyr::CountFits(s, pathCount, 8)) return false;
      floor.paths.resize(pathCount);
    }
    for (DskRunMapPath& path : floor.paths)
      if (!SerializeMonsterClass(s, path.monsterClass) || !SerializeLocationClass(s, path.locationClass)) return false;
  }
  // A version 1 record ends before these two numbers, and loading one leaves the split and offset
  // as they were.
  if (version >= 2) {
    // Read into locals first, so that a refused pair does not reach the members.
    int32_t split = endlessSplitFloor, offset = endlessOffset;
    if (!DskRecord::SerializeI32(s, split) || !DskRecord::SerializeI32(s, offset)) return false;
    // Both count floors; a negative one would make floor numbers reach past the stored floors.
    if (s->IsLoading() && (split < 0 || offset < 0)) {
      return Vyr::Fail("DskRunMap::Serialize -> Negative endless split floor (%d) or offset (%d)", split, offset);
    }
    endlessSplitFloor = split;
    endlessOffset = offset;
  }
  return true;
}

// Builds one block of twelve floors from nothing and drops the floors the map had. The seed counts
// only with useSeed; otherwise the generator takes the hero's map seed.
void DskRunMap::Generate(DskCharacterInstanceBase* hero, uint32_t seed, bool useSeed) {
  DskRunMapGenerator generator(hero, seed, useSeed);
  generator.GenerateTo(12);
  TakeFloors(generator.TakeResult());
}

// The floors made this way have one path each, already selected, with a location but no monster
// class and no tileset.
void DskRunMap::GenerateLegacy(DskCharacterInstanceBase* hero, uint32_t seed, bool useSeed) {
  DskRunMapGenerator generator(hero, seed, useSeed);
  generator.GenerateLegacyTo(12);
  TakeFloors(generator.TakeResult());
}

// The generator starts from a copy of the present floors, so its result holds old and new ones
// together and can replace the lot. A map that is already long enough is left untouched.
void DskRunMap::ExtendTo(DskCharacterInstanceBase* hero, int32_t floorCount) {
  // Visible floors are asked for but stored ones are built: 14 floors with offset 12 need 26
  // stored. The sum is 64-bit so that the limit test below sees the true value.
  int64_t target = int64_t(floorCount) + endlessOffset;
  if (target <= GetStoredCount()) return;
  if (target > kMaxFloors) {
    return Vyr::Fail<void>("DskRunMap::ExtendTo -> %lld floors asked, at most %d", static_cast<long long>(target),
                           kMaxFloors);
  }
  DskRunMapGenerator generator(hero, *this);
  generator.GenerateTo(static_cast<int32_t>(target));
  TakeFloors(generator.TakeResult());
}

// Same target arithmetic and limit as ExtendTo, but the added floors are single-path ones that
// come already selected.
void DskRunMap::ExtendLegacyTo(DskCharacterInstanceBase* hero, int32_t floorCount) {
  int64_t target = int64_t(floorCount) + endlessOffset;
  if (target <= GetStoredCount()) return;
  if (target > kMaxFloors) {
    return Vyr::Fail<void>("DskRunMap::ExtendLegacyTo -> %lld floors asked, at most %d", static_cast<long long>(target),
                           kMaxFloors);
  }
  DskRunMapGenerator generator(hero, *this);
  generator.GenerateLegacyTo(static_cast<int32_t>(target));
  TakeFloors(generator.TakeResult());
}
