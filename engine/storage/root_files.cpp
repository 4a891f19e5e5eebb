/*
 * Mounts packages by name and loads string tables through the mounted ones. A package already
 * mounted is moved to the front instead of being opened twice, so a repeated load changes only the
 * lookup order.
 */
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Moves a mounted package to the front of the lookup order.
Package* MoveToFront(Root& root, Package* package) {
  package->AddRef();
  // The package group holds references, so without the one added above this removal could destroy
  // the package before it is inserted again.
  root.RemoveObject(package, VYR_GROUP_MULTIPLE);
  root.InsertObject(package, VYR_GROUP_DEFAULT);
  package->Release();
  return package;
}
}  // namespace

Package* Root::LoadPackage(const std::string& name, bool inMemory, bool tryArchive) {
  if (tryArchive) {
    std::string candidate = name + ".pac";
    // The archive wins over a folder: "data" tries "data.pac" first, even when the folder "data"
    // is already mounted.
    if (auto* mounted = Cast<Package>(FindObject(candidate.c_str(), Package::StaticClass())))
      return MoveToFront(*this, mounted);
    if (DiskUtils::IsRegularFile(candidate)) {
      // inMemory counts only here, at the first mount; an archive found mounted above keeps the
      // kind it has.
      Package* package = inMemory ? static_cast<Package*>(new PacMemPackage(candidate))
                                  : static_cast<Package*>(new PacPackage(candidate));
      InsertObject(package, VYR_GROUP_DEFAULT);
      if (inMemory)
        Log(LOG_INFO, "Root::LoadPackage(%s) -> Memory pack added", candidate.c_str());
      else
        Log(LOG_INFO, "Root::LoadPackage(%s) -> Pack added", candidate.c_str());
      return package;
    }
  }
  if (auto* mounted = Cast<Package>(FindObject(name.c_str(), Package::StaticClass())))
    return MoveToFront(*this, mounted);
  if (DiskUtils::IsDirectory(name)) {
    Package* package = new FolderPackage(name);
    InsertObject(package, VYR_GROUP_DEFAULT);
    Log(LOG_INFO, "Root::LoadPackage(%s) -> Folder package added", name.c_str());
    return package;
  }
  if (tryArchive)
    Log(LOG_WARNING, "Root::LoadPackage(%s) -> Neither folder nor pack found", name.c_str());
  else
    Log(LOG_WARNING, "Root::LoadPackage(%s) -> Folder not found", name.c_str());
  return nullptr;
}

int Root::LoadStrings(const std::string& path, bool logWhenMissing) {
  File* file = OpenFile(path, logWhenMissing);
  if (!file) return -1;
  // OpenFile returns the file with no reference held, so this pair owns it during the load and
  // lets it go afterwards.
  file->AddRef();
  int count = stringTable_.Load(file);
  file->Release();
  return count;
}

}  // namespace Vyr
