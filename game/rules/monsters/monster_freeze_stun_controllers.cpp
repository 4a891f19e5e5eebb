/*
 * Posts the achievement event; it checks neither state itself, so the caller must know that both
 * hold.
 */
#include "game/rules/monsters/monster_freeze_stun_controllers.h"

#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"

namespace DskMonsterFreezeStunControllersShared {

void PostStunnedAndFrozen() {
  DskAchievementEvents::StunnedAndFrozen stunnedAndFrozen;
  DskGameEvents::Post(&stunnedAndFrozen);
}

}  // namespace DskMonsterFreezeStunControllersShared
