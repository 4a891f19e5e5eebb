#pragma once
// The owner of every loaded animation object, keyed by file name; it holds none of them.
#include <string>

#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/animation.h"
#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class AnimObjManager : public ResourceTableManager<AnimObj>, public Singleton<AnimObjManager> {
  VYR_DECLARE_CLASS(AnimObjManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static AnimObjManager* Instance();

  AnimObjManager();

  // The object of that file name: the loaded one, else read from the first package that opens the
  // file. Null, with a warning, when it is missing or holds no animation object.
  AnimObj* GetAnimObj(const std::string& name, bool addReference);
  Object* GetResource(const std::string& name, bool addReference, Class* = nullptr) override {
    return GetAnimObj(name, addReference);
  }
  // A new instance of the named object at the position (the caller receives it), or null.
  AnimObjInstance* CreateInstance(const std::string& resource, const std::string& name, float x, float y, float z);
  // Animation objects are not reloaded in place.
  bool ReloadResource(Object* resource) override;
  // Before the effects, sounds and textures the objects hold.
  int GetTeardownPriority() override { return 15; }
  Object* GetDefaultResource() override { return nullptr; }
};

}  // namespace Vyr
