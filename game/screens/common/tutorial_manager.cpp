/*
 * Owns the full and contextual tutorials as two object groups, each tied to its own data folder.
 * Loading, reloading and saving run the shared manager helper once per group, and lookups search
 * one group by name and class.
 */
#include "game/screens/common/tutorial_manager.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "game/rules/content/manager_helper.h"
#include "game/screens/common/tutorial_class.h"

VYR_CLASS(DskTutorialManager, Vyr::Object)

void DskTutorialManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskTutorialManager;
  DskManagerHelper::RegisterSaveAndReload<M>(cls, DskManagerHelper::RELOAD_FIRST);
  cls->AddGroupProperty(new Vyr::GroupProperty("Full", M::FULL, DskTutorialClass::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Contextual", M::CONTEXTUAL, DskTutorialClass::StaticClass()));
}

DskTutorialManager::DskTutorialManager(std::string name) : DynGroupHelper(std::move(name)) {
  // Both groups hold references to their tutorials and are marked as serialized. The count is set
  // before the groups are put in their slots, whose indexes are the Group values 0 and 1.
  full_.flags = contextual_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(FULL, &full_);
  SetGroup(CONTEXTUAL, &contextual_);
}

// The groups are members and die before the base class does, so they are detached while they still
// exist.
DskTutorialManager::~DskTutorialManager() { RemoveAllGroups(true); }

const std::string& DskTutorialManager::GetFolder(Vyr::VyrGroup group) {
  static const std::string full = Vyr::JoinPath(kFolder, "full");
  static const std::string contextual = Vyr::JoinPath(kFolder, "contextual");
  // Any value other than CONTEXTUAL gives the full folder.
  return group == CONTEXTUAL ? contextual : full;
}

void DskTutorialManager::QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources) {
  for (Vyr::VyrGroup group : {FULL, CONTEXTUAL})
    DskManagerHelper::QueueLoadTasks(this, layer, GetFolder(group), group, resources);
}

void DskTutorialManager::ReloadAll() {
  for (Vyr::VyrGroup group : {FULL, CONTEXTUAL}) DskManagerHelper::ReloadAll(this, group, GetFolder(group));
}

bool DskTutorialManager::SaveAll() {
  // Each result is stored before the two are combined, so a failure in the full group does not
  // keep the contextual group from being saved.
  bool full = DskManagerHelper::SaveAll(this, FULL, GetFolder(FULL));
  bool contextual = DskManagerHelper::SaveAll(this, CONTEXTUAL, GetFolder(CONTEXTUAL));
  return full && contextual;
}

DskTutorialClass* DskTutorialManager::FindTutorial(const std::string& name, Vyr::VyrGroup group) {
  return Vyr::Cast<DskTutorialClass>(FindObject(name.c_str(), DskTutorialClass::StaticClass(), group));
}
