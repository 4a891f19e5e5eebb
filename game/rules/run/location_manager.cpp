/*
 * Registers the location list as an editable group property and finds a location by name through
 * the manager's shared instance.
 */
#include "game/rules/run/location_manager.h"

#include "engine/core/property.h"
#include "game/rules/content/manager_helper.h"

VYR_CLASS(DskLocationManager, Vyr::Object)

void DskLocationManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskLocationManager;
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::SAVE_FIRST);
  // Exposes group 0 under the name "Locations", with DskLocationClass as its member class.
  cls->AddGroupProperty(new Vyr::GroupProperty("Locations", 0, DskLocationClass::StaticClass()));
}

DskLocationClass* DskLocationManager::FindByName(const std::string& name) {
  return DskFindByName<DskLocationClass>(Instance(), name.c_str());
}
