#pragma once
// A destination of log lines in the root's "Log Outputs" group. Lines carry no line end.
#include <cstdarg>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"

namespace Vyr {

class LogOutput : public Object {
  VYR_DECLARE_CLASS(LogOutput)
 public:
  using Object::Object;
  virtual void Write(const char* line) = 0;
};

}  // namespace Vyr
