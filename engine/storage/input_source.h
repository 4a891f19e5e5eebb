#pragma once
// A device back end in the root's "Input Sources" group, polled once per frame.
#include "engine/core/class_registry.h"

namespace Vyr {

class VyrInputSource : public Object {
  VYR_DECLARE_CLASS(VyrInputSource)
 public:
  using Object::Object;
  // Appends the source's controllers to the input state's controller list.
  virtual void Attach() {}
  // Reads the device; true stops the polling of the sources after this one for the frame.
  virtual bool Poll() { return false; }
  virtual bool HadActivity() { return false; }
};

}  // namespace Vyr
