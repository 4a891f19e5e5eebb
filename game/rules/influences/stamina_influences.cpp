#include "game/rules/influences/stamina_influences.h"

#include "game/rules/content/influence_class.h"

namespace DskStaminaInfluencesShared {

DskInfluenceClass* FindInfluenceClass(const char* name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name) : nullptr;
}

}  // namespace DskStaminaInfluencesShared
