/*
 * Gives the kill influences two lookups that tolerate missing objects: one raises another
 * influence's counter, the other resolves a monster id.
 */
#include "game/rules/influences/kill_influences.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskKillInfluencesShared {

// Without an arena, a controller or a matching influence nothing happens; the influence is not
// created. The sum is clamped, so a counter of 2147483640 raised by 10 stops at 2147483647.
void RaiseHeroInfluence(DskDungeon* arena, uint32_t heroId, const std::string& name, int64_t change) {
  DskInfluenceController* controller = arena ? arena->GetInfluenceController() : nullptr;
  DskInfluenceInstanceBase* target = controller ? controller->FindCharacterInfluence(name, heroId) : nullptr;
  if (target)
    target->SetCounter(static_cast<int32_t>(std::clamp<int64_t>(target->GetCounter() + change, INT32_MIN, INT32_MAX)));
}

// Id 0 stands for no monster and gives null without a lookup.
DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id) {
  return arena && id != 0 ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
}

}  // namespace DskKillInfluencesShared
