#pragma once
// What every content manager shares: listing a data folder of the content package "dsk", loading its
// class files (as loader tasks at start-up, at once on reload) and writing a group back to disk.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "game/rules/content/resource_class.h"

namespace Vyr {
class AppLoaderLayer;
class Class;
}  // namespace Vyr

namespace DskManagerHelper {

// The content package; its folder on disk is also where "Save All" writes.
inline constexpr const char* kContentPackage = "dsk";

// Package-relative names of the files directly inside `folder` (sub-folders excluded), in the
// package's listing order.
std::vector<std::string> ListClassFiles(const std::string& folder);

// Loads one class file into the manager's group. The root record's class must be a concrete kind of
// a class the group holds; otherwise nothing is created. With a resource list the loaded class adds
// its resources to it.
void LoadClassFile(Vyr::Object* manager, const std::string& fileName, const std::string& folder, Vyr::VyrGroup group,
                   DskResourceList* resources);

// Appends one task per class file of the folder to the loading layer; each loads its file and
// reports success whatever the load did. A manager that is gone by then is skipped.
void QueueLoadTasks(Vyr::Object* manager, Vyr::AppLoaderLayer* layer, const std::string& folder, Vyr::VyrGroup group,
                    DskResourceList* resources);

// Empties the group and loads the folder's files again, on the calling thread.
void ReloadAll(Vyr::Object* manager, Vyr::VyrGroup group, const std::string& folder);

// Writes every member of the group to its own file in the folder on disk. The files are written into
// a new folder beside the old one, which replaces it only when every member got its file: a refused
// name, two members of one name or a failed write leave the old folder as it was, and the answer is
// false. Nothing is written when the content package is a pac.
bool SaveAll(Vyr::Object* manager, Vyr::VyrGroup group, const std::string& folder);

// The order a manager's class lists its two editor functions in; the editor shows them that way.
enum FunctionOrder { SAVE_FIRST, RELOAD_FIRST };

// Adds the editor functions "Save All" and "Reload All" of `Manager` to its class.
template <class Manager>
void RegisterSaveAndReload(Vyr::CppClass* cls, FunctionOrder order) {
  auto* save = new Vyr::FunctionProperty<Manager>("Save All", [](Manager& m) { m.SaveAll(); });
  auto* reload = new Vyr::FunctionProperty<Manager>("Reload All", [](Manager& m) { m.ReloadAll(); });
  cls->AddFunctionProperty(order == SAVE_FIRST ? save : reload);
  cls->AddFunctionProperty(order == SAVE_FIRST ? reload : save);
}

// True when the package of that name is a streamed pac package.
bool IsPacPackage(const std::string& name);

// Sorts the members by name in descending byte order and logs a warning for each name that two of
// them share; true when every name is unique.
bool SortAndCheckNames(std::vector<Vyr::Object*>& members);

// Whether `name` may become the disk entry `path`: one path component (not empty, no separator, not
// "." or "..") and a path that passes the engine's file-name test.
bool IsSavableName(const std::string& name, const std::string& path);

// Whether the class of a record may go into `group` of `owner` (VYR_GROUP_DEFAULT: any of its
// groups): a concrete class that is a kind of the member class one of the owner's group properties
// names.
bool GroupTakesClass(Vyr::Object* owner, Vyr::VyrGroup group, const Vyr::Class* cls);

// Writes one object tree to a disk file with the content serializer. The tree is put together in
// memory first, so a failed tree never reaches the disk. True when the whole file was written.
bool WriteClassFile(Vyr::Object* object, const std::string& path);

// Builds the new content of a disk folder beside it, then swaps it in whole.
class StagedFolder {
 public:
  explicit StagedFolder(std::string target);
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  // Makes the new folder empty (a leftover of an interrupted save goes first).
  bool Begin();
  const std::string& Path() const { return staging_; }
  // Replaces the target with the new folder. With `keepSubFolders` the target's sub-folders that
  // the new folder lacks are carried over: they hold other content. False leaves the target as it
  // was.
  bool Commit(bool keepSubFolders);

 private:
  std::string target_;
  std::string staging_;
  std::string replaced_;
  bool committed_ = false;
};

}  // namespace DskManagerHelper

// The lookup of every list-based manager: the first member of group 0, front to back, whose name
// equals `name` byte for byte; null when there is none.
Vyr::Object* DskFindByName(Vyr::Object* manager, const char* name);

template <class Item>
Item* DskFindByName(Vyr::Object* manager, const char* name) {
  return Vyr::Cast<Item>(DskFindByName(manager, name));
}
