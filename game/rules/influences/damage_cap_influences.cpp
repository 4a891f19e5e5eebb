/*
 * Provides two small helpers for damage influences: one narrows a 64-bit result, the other matches
 * a board object to a hero.
 */
#include "game/rules/influences/damage_cap_influences.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/board/character_obj.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"

namespace DskDamageCapInfluencesShared {

// A sum of 2147483647 + 1 held in 64 bits comes back as 2147483647 and does not wrap to a negative
// number.
int32_t ClampI32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Returns null both for an object that is not a hero and for a hero with another id, so callers
// need one test.
DskCharacterObj* LinkedHero(EmwDungObj* object, uint32_t id) {
  auto* hero = Vyr::Cast<DskCharacterObj>(object);
  return hero && hero->id == id ? hero : nullptr;
}

}  // namespace DskDamageCapInfluencesShared
