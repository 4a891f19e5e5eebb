/*
 * Holds small helpers for the damage modifiers: an attack test that needs a card class, an arena
 * lookup with a fallback, and a narrowing to 32 bits.
 */
#include "game/rules/influences/health_damage_influences.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"

namespace DskHealthDamageInfluencesShared {

bool IsAttackCard(const DskCardContext& context) {
  return context.cardClass && context.cardClass->type == DskCardClass::TYPE_ATTACK;
}

DskDungeon* ArenaOfContext(const DskCardContext& context) {
  return context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
}

// Clamps instead of wrapping: 2147483647 plus 5, summed in 64 bits, comes back as 2147483647.
int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace DskHealthDamageInfluencesShared
