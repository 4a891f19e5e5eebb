#pragma once
// What the controllers that change what a monster is rather than its numbers share (escape,
// appearance, intent choice, death and wait; each has a header of its own in this folder): the
// figure's opacity fade and a monster's leaving the battle.
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/edges/achievement_event.h"

class DskMonsterObj;

// The figure's opacity fade is its status bar's fade: a shown value, a target and a progress that the
// bar advances every update.
namespace DskMonsterOpacity {
// Starts a fade of the monster figure from the value reached now towards `target`; nothing for a
// figure that is not a monster.
void FadeTo(DskMultiplayerObj* figure, float target);
}  // namespace DskMonsterOpacity

namespace DskMonsterControllersShared {

// A monster leaves the battle: the arena counts a departing boss and tells its observers, then the
// figure leaves the board.
void RemoveFromBattle(DskDungeon* arena, DskMonsterObj* monster);

}  // namespace DskMonsterControllersShared
