#pragma once
// The package of the files built into the program, opened by name from the program's own data.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/package.h"

namespace Vyr {

class File;

class CppPackage : public Package {
  VYR_DECLARE_CLASS(CppPackage)
 public:
  using Package::Package;
  File* OpenFile(const std::string& name) override;
  void EnumFiles(std::vector<std::string>& names) override;
};

}  // namespace Vyr
