/*
 * Finds an influence class by its name through the influence manager's single instance.
 */
#include "game/rules/blocks/influence_blocks.h"

#include <string>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/content/influence_manager.h"

namespace DskInfluenceBlocksShared {

// Gives null when there is no manager, so callers must test the result before using it.
DskInfluenceClass* FindInfluenceClass(const std::string& name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name.c_str()) : nullptr;
}

}  // namespace DskInfluenceBlocksShared
