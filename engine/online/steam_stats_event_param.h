#pragma once
// The parameter of a Steam statistics event: the game whose statistics arrived.
#include <atomic>
#include <cstdint>

#include "engine/core/object.h"

namespace Vyr {

class VyrSteamStatsEventParam : public Object {
  VYR_DECLARE_CLASS(VyrSteamStatsEventParam)
 public:
  explicit VyrSteamStatsEventParam(uint64_t game = 0) : Object("SteamStatsParam"), gameId(game) {}
  uint64_t gameId;
};

}  // namespace Vyr
