#include "game/rules/artifacts/battle_start_behaviours.h"

#include <string>

#include "engine/core/property.h"
#include "game/rules/influences/influence_helpers.h"

namespace DskBattleStartBehavioursShared {

DskInfluenceClass* FindInfluence(const std::string& name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name) : nullptr;
}

}  // namespace DskBattleStartBehavioursShared
