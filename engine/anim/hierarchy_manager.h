#pragma once
// The owner of every loaded hierarchy, keyed by file name.
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/app/app_object.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class HierarchyManager : public ResourceTableManager<HierHierarchy>, public Singleton<HierarchyManager> {
  VYR_DECLARE_CLASS(HierarchyManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static HierarchyManager* Get();

  HierarchyManager();

  // The hierarchy of that file name: the loaded one, else read from the first package that opens
  // the file. Null, with a warning, when it is missing or no hierarchy.
  HierHierarchy* GetHierarchy(const std::string& name, bool addReference);
  Object* GetResource(const std::string& name, bool addReference, Class* = nullptr) override {
    return GetHierarchy(name, addReference);
  }
  // Reads the file again into the same hierarchy; instances keep pointing at it.
  bool ReloadResource(Object* resource) override;
  int GetTeardownPriority() override { return 10; }
  Object* GetDefaultResource() override { return nullptr; }

  size_t GetHierarchyCount() const { return GetResourceCount(); }
};

}  // namespace Vyr
