#pragma once
// Files in a folder on disk, named by their paths below it with backslash separators. Made with an
// empty name it is the "WorkingFolderPackage": bare names relative to the working folder, nothing
// listed. Names that would leave the folder ("..", absolute paths) are never opened.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/storage/package.h"

namespace Vyr {

class File;

class FolderPackage : public Package {
  VYR_DECLARE_CLASS(FolderPackage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit FolderPackage(const std::string& name);
  File* OpenFile(const std::string& name) override;
  void EnumFiles(std::vector<std::string>& names) override;
  const std::string& GetFolder() const { return folder_; }
  // A non-empty folder prefixes every name; an empty one means the working folder.
  void SetFolder(const std::string& folder);

  // True when the name stays inside the folder it is looked up in.
  static bool IsContainedName(std::string_view name);

 private:
  std::string folder_;
  bool prefix_ = false;
};

}  // namespace Vyr
