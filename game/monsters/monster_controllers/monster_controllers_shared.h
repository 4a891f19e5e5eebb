#pragma once
#include "engine/anim/hier_mover.h"
#include "game/battle/battle_figures.h"
#include "game/battle/battle_timing.h"
#include "game/blocks/card_context_cache.h"
#include "game/content/influence_events.h"
#include "game/run/achievement_event.h"

// The figure's opacity fade is its status bar's fade: a shown value, a target and a progress that the
// bar advances every update.
namespace DskMonsterOpacity {
// Starts a fade of the monster figure from the value reached now towards `target`; nothing for a
// figure that is not a monster.
void FadeTo(DskMultiplayerObj* figure, float target);
}  // namespace DskMonsterOpacity

