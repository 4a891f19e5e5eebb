#pragma once
// What the freeze, stun and push-stun controllers share (each has a header of its own in this
// folder): the notice of a monster both stunned and frozen.

namespace DskMonsterFreezeStunControllersShared {

// A monster both stunned and frozen, for the achievements.
void PostStunnedAndFrozen();

}  // namespace DskMonsterFreezeStunControllersShared
