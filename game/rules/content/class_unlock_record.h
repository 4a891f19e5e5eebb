#pragma once
// The player's unlock progress of one hero class, as the global progress file stores it under the
// class's name.
#include <cstdint>

namespace Vyr {
class ObjectSerializator;
}  // namespace Vyr

struct DskClassUnlockRecord {
  static constexpr uint8_t kVersion = 3;

  // Reads or writes the version byte and the fields the version holds; fields of a later version
  // keep their values. False on a version above 3 or a field not transferred whole.
  bool Serialize(Vyr::ObjectSerializator* serializator);

  // The scores of the class's single-player runs: what companions unlock with.
  uint32_t companionScore = 0;
  // The scores of all the class's runs: what its cards and artifacts unlock with.
  uint32_t experience = 0;
  uint32_t winCount = 0;
  bool classUnlocked = false;
};
