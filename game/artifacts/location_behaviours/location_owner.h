#pragma once
#include <cstdint>

class DskCharacterInstanceBase;
class DskLocationClassInstance;

// The "Owner" setting of the price behaviours: 1 takes only the local player's own locations, any
// other value every location.
namespace DskLocationOwner {
constexpr uint8_t kLocal = 1;
// A single-player hero or the local co-op one; a location without owner, or owned by a remote
// player or a companion, is none of these.
bool IsLocalHero(const DskCharacterInstanceBase* hero);
bool Passes(uint8_t owner, const DskLocationClassInstance* location);
}  // namespace DskLocationOwner
