/*
 * Looks up influence classes by name for the stamina influences.
 */
#include "game/rules/influences/stamina_influences.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

namespace DskStaminaInfluencesShared {

// Returns null both when there is no manager yet and when the manager gives no class for the name,
// so callers have to check the result before they push it.
DskInfluenceClass* FindInfluenceClass(const char* name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name) : nullptr;
}

}  // namespace DskStaminaInfluencesShared
