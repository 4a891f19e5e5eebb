#pragma once
#include <cstdint>

class DskCharacterInstanceBase;
class DskLocationClassInstance;

// The "Owner" setting of the price behaviours: 1 takes only the local player's own locations, any
// other value every location.
namespace DskLocationOwner {
constexpr uint8_t kLocal = 1;
bool Passes(uint8_t owner, const DskLocationClassInstance* location);
}  // namespace DskLocationOwner
