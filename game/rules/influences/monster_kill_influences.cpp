/*
 * Narrows a killer to the linked hero, giving null when it is no hero or has another id.
 */
#include "game/rules/influences/monster_kill_influences.h"

#include <cstdint>

#include "game/rules/board/character_obj.h"

namespace DskMonsterKillInfluencesShared {

DskCharacterObj* LinkedKiller(EmwDungObj* killer, uint32_t linkedId) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  return hero && hero->id == linkedId ? hero : nullptr;
}

}  // namespace DskMonsterKillInfluencesShared
