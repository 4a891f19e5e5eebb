#pragma once
// What several influences that reward the hero who killed a monster share (each has a header of its
// own in this folder): the killer as the influence's own hero.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

namespace DskMonsterKillInfluencesShared {

// The killer when it is the hero figure the influence belongs to.
DskCharacterObj* LinkedKiller(EmwDungObj* killer, uint32_t linkedId);

}  // namespace DskMonsterKillInfluencesShared
