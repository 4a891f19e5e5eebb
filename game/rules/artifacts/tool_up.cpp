/*
 * Limits the inherited random upgrade to influence cards; drawing, window and answer handling come
 * from UpgradeRandomCard.
 */
#include "game/rules/artifacts/tool_up.h"

#include "engine/core/class_registry.h"
#include "game/rules/content/card_class.h"

namespace DskLocationActions {

VYR_CLASS(ToolUp, UpgradeRandomCard)

bool ToolUp::AcceptsCard(const DskCardClass* card) const {
  return card && card->type == DskCardClass::TYPE_INFLUENCE;
}

}  // namespace DskLocationActions
