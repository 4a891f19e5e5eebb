#include "game/rules/influences/card_cost_influences.h"

#include <cstdint>

#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"

namespace DskCardCostInfluencesShared {

bool HasClassType(DskCardInstance* card, uint8_t type) {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return cls && cls->type == type;
}

}  // namespace DskCardCostInfluencesShared
