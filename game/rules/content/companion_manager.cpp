/*
 * Fills a companion class that arrives without floors with numbered floor configs before the list
 * takes it in, and publishes the list as the property "Companions".
 */
#include "game/rules/content/companion_manager.h"

#include "engine/core/property.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/manager_helper.h"

VYR_CLASS(DskCompanionManager, Vyr::Object)

void DskCompanionManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskCompanionManager;
  M::RegisterListProperties(cls, "Companions", M::RELOAD_FIRST);
}

Vyr::VyrGroup DskCompanionManager::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                Vyr::Object* parameter) {
  // A class that already holds a floor gets none added, so inserting it again doubles nothing.
  if (auto* companion = Vyr::Cast<DskCompanionClass>(object); companion && companion->Floors().Size() == 0)
    for (int number = 1; number <= DskCompanionClass::kFloorCount; ++number) {
      // Number 3 gives a config named "3" whose floor is 3.
      Vyr::StrongRef<DskCompanionFloorConfig> floorConfig(new DskCompanionFloorConfig(std::to_string(number)));
      floorConfig->floor = static_cast<uint16_t>(number);
      companion->InsertObject(floorConfig.Get(), DskCompanionClass::FLOORS, 1);
    }
  return DynGroupHelper::InsertObject(object, group, flags, parameter);
}
