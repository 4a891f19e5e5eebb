/*
 * Loads hierarchies by name, reloads them in place and keeps them under a single manager. Get
 * creates that manager on demand and hands it to the root; GetHierarchy and ReloadResource leave
 * the reading to the resource table base and supply the hierarchy class.
 */
#include "engine/anim/hierarchy_manager.h"

#include <vector>

#include "engine/anim/hier_char_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_renderer.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(HierarchyManager, "HierarchyManager", nullptr, nullptr, nullptr,
                    &HierarchyManager::RegisterProperties, VYR_BASE(HierarchyManager, ResourceManagerBase))

void HierarchyManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("HierHierarchys", 0, HierHierarchy::StaticClass()));
}

HierarchyManager::HierarchyManager() : ResourceTableManager("resmgr") { SetName("HierHierarchyManager"); }

HierarchyManager* HierarchyManager::Get() {
  if (HierarchyManager* manager = Instance()) return manager;
  auto* manager = new HierarchyManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

HierHierarchy* HierarchyManager::GetHierarchy(const std::string& name, bool addReference) {
  bool missing = false;
  Object* hierarchy = LoadTreeResource(name, addReference, HierHierarchy::StaticClass(), &missing, false);
  // The flag separates a missing resource from other outcomes: the warning and the
  // MissingResources entry are made only when it is set.
  if (missing) {
    Log(LOG_WARNING, "Hierarchy Resource <%s> not found...", name.c_str());
    MissingResources::Note("hierarchy", name);
  }
  // The cast is unchecked and relies on the class passed to LoadTreeResource; a null result stays
  // null.
  return static_cast<HierHierarchy*>(hierarchy);
}

bool HierarchyManager::ReloadResource(Object* resource) {
  // An object of another class casts to null and gives false without starting a reload.
  auto* hierarchy = Cast<HierHierarchy>(resource);
  return hierarchy && ReloadTreeResource(hierarchy, HierHierarchy::StaticClass(),
                                         [](Object* loaded) { static_cast<HierHierarchy*>(loaded)->Clear(); });
}

}  // namespace Vyr
