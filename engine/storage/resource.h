#pragma once
// Content loaded once from a file and shared through its reference count. Its name is the name of
// the file it came from, which is also its key in its manager.
#include <cstdint>
#include <mutex>
#include <shared_mutex>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class File;

class Resource : public Object {
  VYR_DECLARE_CLASS(Resource)
 public:
  using Object::Object;
  // Fills the resource from an open file; called again on reload, when it replaces the content.
  virtual bool Load(File* file) = 0;
  virtual void Unload() {}
  // The name is the manager's key: it is shown read-only.
  uint32_t AdjustPropertyFlags(uint32_t flags, Property* property) override;
};

}  // namespace Vyr
