#pragma once
// Questions the game's screens ask about the player's saved heroes.
#include <cstdint>
#include <functional>
#include <string>

#include "game/run/character_instance.h"

namespace DskGUIHelpers {

// Whether the hero's latest closed run was won; false, with an error logged, when its run event
// log holds no close event.
bool RunWasVictorius(DskCharacterInstanceBase* hero);
// True when no hero whose run is over (the variant's dead co-op heroes, then its dead single-player
// heroes) satisfies the predicate. The heroes are loaded one at a time and a file that fails to load
// is skipped; any other variant answers true without looking.
bool IsFirstRun(const std::function<bool(DskCharacterInstanceBase*)>& predicate, DskGameVariant variant);
// A play time rounded to the second as "hh:mm:ss", with "Nd " before it from one day on. A negative or
// not-a-number time reads as 0 and one beyond the 32-bit range of seconds as its largest value.
std::string FormatTime(float seconds);

}  // namespace DskGUIHelpers
