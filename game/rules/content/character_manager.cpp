/*
 * Publishes the hero class list as the "Classes" property and looks a class up by object name
 * through the shared manager instance.
 */
#include "game/rules/content/character_manager.h"

#include "engine/core/property.h"
#include "game/rules/content/manager_helper.h"

VYR_CLASS(DskCharacterManager, Vyr::Object)

void DskCharacterManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCharacterManager;
  M::RegisterListProperties(cls, "Classes");
}

DskCharacterClass* DskCharacterManager::FindByName(const std::string& name) {
  return DskFindByName<DskCharacterClass>(Instance(), name.c_str());
}
