#pragma once
// The almanac's records inside the global progress file: the achievement collector's monster kill
// counts and battle classes, and the torment presets with the one-time disclaimer flag.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vyr {
class ObjectSerializator;
}

struct DskAchievementProgressRecord {
  static constexpr uint8_t kVersion = 2;
  // Version 0 and 1 records hold the kill counts only; above 2 fails unread. Reading replaces what
  // the record holds; of a name stored twice the first count wins.
  bool Serialize(Vyr::ObjectSerializator* serializator);

  std::map<std::string, uint32_t> killCounts;
  // The hero classes that started a battle.
  std::vector<std::string> classNames;
};

struct DskTormentPresetsRecord {
  static constexpr uint8_t kVersion = 2;
  // Version 0 and 1 records hold the flag only; above 2 fails unread. The result covers the flag,
  // the count, every id and every name.
  bool Serialize(Vyr::ObjectSerializator* serializator);

  bool disclaimerShown = false;
  // Per preset ribbon id, the names of the torments selected in it.
  std::map<int32_t, std::set<std::string>> presets;
};
