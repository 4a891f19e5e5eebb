/*
 * Tells whether a monster's current intent is an attack.
 */
#include "game/rules/influences/turn_begin_contraptions.h"

#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskTurnBeginContraptionsShared {

// The monster must not be null.
bool ShowsAttack(DskMonsterObj* monster) { return DskMonsterAttackAction::FindAttackKind(monster->GetIntent()) != 0; }

}  // namespace DskTurnBeginContraptionsShared
