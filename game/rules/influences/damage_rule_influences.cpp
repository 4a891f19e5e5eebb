/*
 * Checks shared by influences that need to know whose card is at work and who receives its block.
 */
#include "game/rules/influences/damage_rule_influences.h"

#include <cstdint>

#include "game/rules/board/character_obj.h"
#include "game/rules/influences/running_battle.h"

namespace DskDamageRuleInfluencesShared {

bool IsLinked(const DskCardContext& context, uint32_t linked) {
  return context.character && context.character->id == linked;
}

// The receiver must be the card's own hero, and that hero the linked one; zero or negative block
// fails.
bool IsOwnBlock(const DskCardContext& context, uint8_t kind, EmwDungObj* receiver, int32_t value, uint32_t linked) {
  return value > 0 && kind == kBlockValue && receiver &&
         receiver == static_cast<EmwDungObj*>(context.character) && IsLinked(context, linked);
}

}  // namespace DskDamageRuleInfluencesShared
