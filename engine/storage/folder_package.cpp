/*
 * Serves a package's files straight from a disk folder, joining names to paths on opening and
 * cutting paths back to names on listing. SetFolder picks one of two modes through prefix_: names
 * below a given folder, or names used as they are against the working folder, which lists nothing.
 */
#include "engine/storage/folder_package.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/pac_format.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

using namespace PackageShared;

namespace {
constexpr const char* kWorkingFolderName = "WorkingFolderPackage";
}  // namespace

VYR_CLASS(FolderPackage, Package)

FolderPackage::FolderPackage(const std::string& name) : Package(name.empty() ? kWorkingFolderName : name) {
  SetFolder(name);
}

void FolderPackage::SetFolder(const std::string& folder) {
  if (folder.empty()) {
    // Here folder_ is only a label; prefix_ is what keeps it out of the paths.
    folder_ = kWorkingFolderName;
    prefix_ = false;
  } else {
    folder_ = folder;
    prefix_ = true;
  }
}

bool FolderPackage::IsContainedName(std::string_view name) { return DiskUtils::IsContainedPath(name); }

File* FolderPackage::OpenFile(const std::string& name) {
  if (!IsContainedName(name)) return nullptr;
  // With folder_ `data`, the name `a\b.txt` opens `data\a\b.txt`.
  std::string path = prefix_ ? folder_ + "\\" + name : name;
  return OpenedOrNull(new DiskFile(path, "rb"));
}

void FolderPackage::EnumFiles(std::vector<std::string>& names) {
  if (!prefix_) return;
  // Entries the caller already had in `names` are left as they are.
  size_t first = names.size();
  DiskUtils::ListFilesRecursive(folder_, names);
  // Listed paths are absolute; the names are what lies below the folder. The folder's own absolute
  // form is the prefix to remove, so a parent folder of the same name is never mistaken for it.
  std::string prefix = DiskUtils::PathToUtf8(DiskUtils::ToAbsolutePath(folder_));
  for (char& c : prefix)
    if (c == '/') c = '\\';
  while (!prefix.empty() && prefix.back() == '\\') prefix.pop_back();
  // The closing backslash makes the match end at a folder boundary: `\srv\data\` does not match
  // `\srv\data2\x`.
  prefix += '\\';
  for (size_t i = first; i < names.size(); ++i)
    if (names[i].compare(0, prefix.size(), prefix) == 0) names[i].erase(0, prefix.size());
}

void FolderPackage::RegisterProperties(CppClass* cls) {
  // Setting goes through SetFolder so that prefix_ changes together with folder_.
  cls->AddValueProperty(new GetSetMemberProp<FolderPackage, std::string>(
      "Folder", 0, [](FolderPackage& p) { return p.GetFolder(); },
      [](FolderPackage& p, const std::string& folder) { p.SetFolder(folder); }));
}

}  // namespace Vyr
