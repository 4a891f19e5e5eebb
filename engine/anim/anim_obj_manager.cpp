/*
 * Finds animation objects by resource name through the shared resource table and makes instances
 * bound to them. The single manager is created on first use and placed under the root.
 * CreateInstance builds on GetAnimObj, and both give null when the object cannot be had.
 */
#include "engine/anim/anim_obj_manager.h"

#include <vector>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"
#include "engine/render/transform.h"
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

VYR_IMPLEMENT_CLASS(AnimObjManager, "AnimObjManager", nullptr, nullptr, nullptr, &AnimObjManager::RegisterProperties,
                    VYR_BASE(AnimObjManager, ResourceManagerBase))

void AnimObjManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("AnimObjs", 0, AnimObj::StaticClass()));
}

AnimObjManager::AnimObjManager() : ResourceTableManager("resmgr") {
  SetName(AnimObj::StaticClass()->GetName() + "Manager");
}

// Made when the singleton lookup finds none, then inserted into the root's group of resource
// managers.
AnimObjManager* AnimObjManager::Instance() {
  if (AnimObjManager* manager = Singleton<AnimObjManager>::Instance()) return manager;
  auto* manager = new AnimObjManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

AnimObj* AnimObjManager::GetAnimObj(const std::string& name, bool addReference) {
  bool missing = false;
  Object* object = LoadTreeResource(name, addReference, AnimObj::StaticClass(), &missing, false);
  // Missing is reported apart from the result, so the warning and the note are tied to that flag
  // and not to a null object.
  if (missing) {
    Log(LOG_WARNING, "AnimObj Resource <%s> not found...", name.c_str());
    MissingResources::Note("animation", name);
  }
  return static_cast<AnimObj*>(object);
}

AnimObjInstance* AnimObjManager::CreateInstance(const std::string& resource, const std::string& name, float x, float y,
                                                float z) {
  // No extra reference is asked for, because SetAnimObj below takes the instance's own.
  AnimObj* object = GetAnimObj(resource, false);
  if (!object) {
    Log(LOG_WARNING, "AnimObjManager::CreateInstance -> Could not load resource: %s", resource.c_str());
    return nullptr;
  }
  // The instance is put into no group here, so the caller has to take charge of it. It also comes
  // back with playing still false: Update does not advance its time until the caller sets that.
  auto* instance = new AnimObjInstance(name);
  instance->SetPosition({x, y, z});
  instance->SetAnimObj(object);
  return instance;
}

// Always refuses, leaving the loaded object as it is.
bool AnimObjManager::ReloadResource(Object*) {
  Log(LOG_WARNING, "Resource reload not supported on AnimObj objects...");
  return false;
}

}  // namespace Vyr
