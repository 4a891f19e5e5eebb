#pragma once
// Questions the game's screens ask about the player's saved heroes.
#include <cstdint>
#include <functional>

#include "game/run/character_instance.h"

namespace DskGUIHelpers {

// Whether the hero's latest closed run was won; false, with an error logged, when its run event
// log holds no close event.
bool RunWasVictorius(DskCharacterInstanceBase* hero);
// True when no hero whose run is over (the variant's dead co-op heroes, then its dead single-player
// heroes) satisfies the predicate. The heroes are loaded one at a time and a file that fails to load
// is skipped; any other variant answers true without looking.
bool IsFirstRun(const std::function<bool(DskCharacterInstanceBase*)>& predicate, DskGameVariant variant);

}  // namespace DskGUIHelpers
