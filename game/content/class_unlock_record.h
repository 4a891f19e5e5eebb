#pragma once
// The player's unlock progress of one hero class, as the global progress file stores it under the
// class's name. What the second and third values mean belongs to the unlock code.
#include <cstdint>

namespace Vyr {
class ObjectSerializator;
}  // namespace Vyr

struct DskClassUnlockRecord {
  static constexpr uint8_t kVersion = 3;

  // Reads or writes the version byte and the fields the version holds; fields of a later version
  // keep their values. False on a version above 3 or a field not transferred whole.
  bool Serialize(Vyr::ObjectSerializator* serializator);

  // The class's experience.
  uint32_t experience = 0;
  uint32_t secondValue = 0;
  uint32_t thirdValue = 0;
  bool flag = false;
};
