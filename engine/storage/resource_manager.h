#pragma once
#include <string>

#include "engine/core/class_registry.h"

namespace Vyr {

// The base of every resource manager held in the root's "Resource Managers" group.
class ResourceManagerBase : public Object {
  VYR_DECLARE_CLASS(ResourceManagerBase)
 public:
  using Object::Object;
  virtual Object* GetResource(const std::string& name, bool addReference, Class* cls) = 0;
  virtual bool ReloadResource(Object* resource) = 0;
  // The order in which the root releases its managers at shutdown, higher first.
  virtual int GetTeardownPriority() = 0;
  virtual Object* GetDefaultResource() = 0;
};

}  // namespace Vyr
