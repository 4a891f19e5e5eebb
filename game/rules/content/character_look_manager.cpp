/*
 * Publishes the look list as the "Outfits" property and picks out the looks of one hero class by a
 * linear scan of the group.
 */
#include "game/rules/content/character_look_manager.h"

#include "engine/core/property.h"

VYR_CLASS(DskCharacterLookManager, Vyr::Object)

void DskCharacterLookManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCharacterLookManager;
  M::RegisterListProperties(cls, "Outfits");
}

std::vector<DskCharacterLook*> DskCharacterLookManager::GetLooksOfClass(const std::string& className) {
  std::vector<DskCharacterLook*> looks;
  // An empty name matches the looks that name no class.
  for (DskCharacterLook* look : items_.Members())
    if (look->className == className) looks.push_back(look);
  return looks;
}
