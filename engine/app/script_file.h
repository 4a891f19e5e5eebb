#pragma once
// A script file read through the root's packages; its name is the file's path.
#include "engine/app/script_provider_base.h"

namespace Vyr {

class ScriptModule;

class ScriptFile : public ScriptProviderBase {
  VYR_DECLARE_CLASS(ScriptFile)
 public:
  using ScriptProviderBase::ScriptProviderBase;
  void AddToModule(ScriptModule* module) override;
};

}  // namespace Vyr
