#pragma once

namespace Vyr {
class Object;
}  // namespace Vyr

// True for a hero the player at this computer plays: the single-player hero or the local co-op hero
// (not a companion, not a teammate's hero). False for null.
bool DskIsLocalHero(const Vyr::Object* object);
