/*
 * Provides a null-tolerant card type test for influences that change card costs.
 */
#include "game/rules/influences/card_cost_influences.h"

#include <cstdint>

#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

namespace DskCardCostInfluencesShared {

// A missing card or a card without a class matches no type, so callers need no null check of their
// own.
bool HasClassType(DskCardInstance* card, uint8_t type) {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return cls && cls->type == type;
}

}  // namespace DskCardCostInfluencesShared
