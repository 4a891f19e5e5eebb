#pragma once
// Writes every log line to standard output.
#include <cstdarg>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"
#include "engine/storage/log_output.h"

namespace Vyr {

class StdOutLogOutput : public LogOutput {
  VYR_DECLARE_CLASS(StdOutLogOutput)
 public:
  using LogOutput::LogOutput;
  void Write(const char* line) override;
};

}  // namespace Vyr
