#pragma once
#include <string>
#include <vector>

#include "engine/core/class_registry.h"

namespace Vyr {

class File;

// A named source of files mounted in the root's "Packages" group.
class Package : public Object {
  VYR_DECLARE_CLASS(Package)
 public:
  using Object::Object;
  // A new file with no reference taken yet, or null when the package has no such file.
  virtual File* OpenFile(const std::string& name) = 0;
  // Appends the names of the package's files.
  virtual void EnumFiles(std::vector<std::string>& names) = 0;
};

}  // namespace Vyr

namespace Vyr {
// The package of the files built into the program ("_cpp_res_package"), mounted by the root's
// first initialisation.
Package* CreateBuiltInPackage();
}  // namespace Vyr
