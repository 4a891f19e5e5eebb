#pragma once
// A source of script text.
#include "engine/core/object.h"

namespace Vyr {

class ScriptModule;

class ScriptProviderBase : public Object {
  VYR_DECLARE_CLASS(ScriptProviderBase)
 public:
  using Object::Object;
  virtual void AddToModule(ScriptModule* module) = 0;
};

}  // namespace Vyr
