/*
 * Registers the artifact list under its property name, maps rarity types to colours, and looks
 * artifacts up by name.
 */
#include "game/rules/content/artifact_manager.h"

#include "engine/core/property.h"

VYR_CLASS(DskArtifactManager, Vyr::Object)

void DskArtifactManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskArtifactManager;
  M::RegisterListProperties(cls, "Artifacts");
}

// Type 0 and unknown values, negative ones included, share the grey default.
uint32_t DskArtifactManager::GetTypeColor(int32_t type) {
  switch (type) {
    case 1: return 0xffe17728u;
    case 2: return 0xff8ecbccu;
    case 3: return 0xffffd700u;
    case 4: return 0xff3aa73eu;
    default: return 0xffbdbdbdu;
  }
}

DskArtifactClass* DskArtifactManager::FindArtifactClass(const std::string& name) {
  DskArtifactManager* manager = Instance();
  // Without a published manager the lookup gives null, just as for an unknown name.
  if (!manager) return nullptr;
  return Vyr::Cast<DskArtifactClass>(
      manager->FindObject(name.c_str(), DskArtifactClass::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
}
