/*
 * Moves content classes between a manager's group and its folder in the content package. Loading
 * lists the folder's files, checks the root class of each against the manager's group properties
 * and inserts the built object; queued tasks and a reload share that path. Saving goes the other
 * way: members are sorted and checked, each is written into a staging folder, and StagedFolder
 * swaps that folder in at the end. A save that returns early relies on the StagedFolder destructor
 * to clear the staging folder.
 */
#include "game/rules/content/manager_helper.h"

#include <algorithm>
#include <list>

#include "engine/app/app_loader_layer.h"
#include "engine/app/generic_task.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "game/rules/content/manager_item_serializator.h"

namespace DskManagerHelper {

std::vector<std::string> ListClassFiles(const std::string& folder) {
  std::vector<std::string> names;
  Vyr::Package* package = Vyr::Root::Get()->LoadPackage(kContentPackage, false, true);
  if (!package) return names;
  std::vector<std::string> listed;
  package->EnumFiles(listed);
  const std::string prefix = folder + "\\";
  // The last backslash must be the one that ends the prefix. With folder "influences" (10
  // characters), "influences\a.vyr" has it at index 10 and is kept, while "influences\old\a.vyr"
  // has it at 14 and is skipped.
  for (std::string& name : listed)
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.rfind('\\') == folder.size())
      names.push_back(std::move(name));
  return names;
}

void LoadClassFile(Vyr::Object* manager, const std::string& fileName, const std::string& folder, Vyr::VyrGroup group,
                   DskResourceList* resources) {
  // Cuts off whatever stands before the last occurrence of the folder, so a longer path still
  // opens by its package-relative name; a name without the folder is ignored.
  size_t start = fileName.rfind(folder + "\\");
  if (start == std::string::npos) return;
  std::string path = fileName.substr(start);
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(path));
  if (!file) return;
  DskManagerItemSerializator serializator(file.Get());
  // A file holds one class of the folder's kind; any other root is refused before it is made.
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  if (!rootClass) return;
  if (!GroupTakesClass(manager, group, rootClass)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskManagerHelper::LoadClassFile(%s) -> class %s does not belong to %s",
             path.c_str(), rootClass->GetName().c_str(), manager->GetName().c_str());
    return;
  }
  Vyr::Object* root = serializator.LoadHierarchy(nullptr, true);
  manager->InsertObject(root, group, 0);
  if (root) {
    // Resources are collected before the Release below, which gives up the loader's own reference;
    // from then on the object lives only as long as something else, such as the group, holds it.
    if (auto* resource = Vyr::Cast<IDskResourceClass>(root); resource && resources)
      resource->CollectResources(*resources);
    root->Release();
  }
}

void QueueLoadTasks(Vyr::Object* manager, Vyr::AppLoaderLayer* layer, const std::string& folder, Vyr::VyrGroup group,
                    DskResourceList* resources) {
  for (const std::string& fileName : ListClassFiles(folder))
    layer->AddTask(Vyr::MakeGenericTask([owner = Vyr::WeakRef(manager), fileName, folder, group, resources]() {
      if (auto* target = owner.GetAs<Vyr::Object>()) LoadClassFile(target, fileName, folder, group, resources);
      return true;
    }));
}

void ReloadAll(Vyr::Object* manager, Vyr::VyrGroup group, const std::string& folder) {
  // The members are copied into a list first, so removing them does not disturb the group while it
  // is being walked.
  std::list<Vyr::Object*> members;
  manager->EnumObjects(group, members);
  for (Vyr::Object* member : members) manager->RemoveObject(member, group);
  for (const std::string& fileName : ListClassFiles(folder)) LoadClassFile(manager, fileName, folder, group, nullptr);
}

bool SaveAll(Vyr::Object* manager, Vyr::VyrGroup group, const std::string& folder) {
  if (IsPacPackage(kContentPackage)) {
    return Vyr::Fail("DskManagerHelper::SaveAll() -> Cannot save -> %s is a pac", kContentPackage);
  }
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskManagerHelper::SaveAll() -> Saving %s classes...", folder.c_str());
  const std::string diskFolder = Vyr::JoinPath(kContentPackage, folder);
  StagedFolder staged(diskFolder);
  if (!staged.Begin()) return false;

  std::vector<Vyr::Object*> members;
  manager->EnumObjects(group, members);
  // Two members of one name would map to the same file and the later would overwrite the earlier,
  // so a duplicate blocks the commit. The loop still runs, which lets one save report all its
  // refused names; a failed write, by contrast, ends it at once.
  bool complete = SortAndCheckNames(members);
  for (Vyr::Object* member : members) {
    const std::string fileName = member->GetName() + ".vyr";
    if (!IsSavableName(member->GetName(), Vyr::JoinPath(diskFolder, fileName))) {
      Vyr::Log(Vyr::LOG_ERROR, "Could not save class %s - invalid filename", member->GetName().c_str());
      complete = false;
      continue;
    }
    if (!WriteClassFile(member, Vyr::JoinPath(staged.Path(), fileName))) return false;
  }
  if (!complete) return Vyr::Fail("DskManagerHelper::SaveAll() -> %s left as it was", diskFolder.c_str());
  return staged.Commit(true);
}

bool IsPacPackage(const std::string& name) {
  Vyr::Package* package = Vyr::Root::Get()->LoadPackage(name, false, true);
  return package && package->IsKindOf(Vyr::PacPackage::StaticClass());
}

// Sorting puts equal names next to each other, so comparing neighbours finds every duplicate.
// Three members of one name log two warnings.
bool SortAndCheckNames(std::vector<Vyr::Object*>& members) {
  std::stable_sort(members.begin(), members.end(),
                   [](Vyr::Object* a, Vyr::Object* b) { return a->GetName() > b->GetName(); });
  bool unique = true;
  for (size_t i = 1; i < members.size(); ++i)
    if (members[i]->GetName() == members[i - 1]->GetName()) {
      Vyr::Log(Vyr::LOG_WARNING, "Multiple objects with a same name %s", members[i]->GetName().c_str());
      unique = false;
    }
  return unique;
}

bool IsSavableName(const std::string& name, const std::string& path) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string::npos) return false;
  return Vyr::IsValidFileName(path);
}

bool GroupTakesClass(Vyr::Object* owner, Vyr::VyrGroup group, const Vyr::Class* cls) {
  // A negative group matches any group index. Group properties registered on a base class count as
  // well, since the bases of the owner's class are searched too.
  if (!owner || !cls || cls->IsAbstract()) return false;
  std::list<Vyr::Class*> classes{owner->GetClass()};
  owner->GetClass()->EnumBases(classes, true);
  for (Vyr::Class* ownerClass : classes)
    for (Vyr::GroupProperty* property : ownerClass->GroupProperties())
      if ((group < 0 || property->GetGroupIndex() == group) && cls->IsKindOf(property->GetMemberClass())) return true;
  return false;
}

bool WriteClassFile(Vyr::Object* object, const std::string& path) {
  Vyr::StrongRef<Vyr::VectorFile> tree(new Vyr::VectorFile);
  DskManagerItemSerializator serializator(tree.Get());
  if (!serializator.SaveHierarchy(object)) return false;
  Vyr::StrongRef<Vyr::SaveFile> file(new Vyr::SaveFile(path, "wb"));
  if (!file->IsOpen()) return Vyr::Fail("DskManagerHelper -> cannot create %s", path.c_str());
  const std::vector<uint8_t>& bytes = tree->Bytes();
  bool written = file->Write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
  // Close comes first in the condition so that it runs even after a short write, and its own
  // failure also makes the save fail.
  return file->Close() && written;
}

namespace {
constexpr const char* kStagingSuffix = ".saving";
constexpr const char* kReplacedSuffix = ".replaced";
}  // namespace

// Both sibling names derive from target_, which therefore has to stay declared before them in the
// class. A target "influences" gives "influences.saving" and "influences.replaced".
StagedFolder::StagedFolder(std::string target)
    : target_(std::move(target)), staging_(target_ + kStagingSuffix), replaced_(target_ + kReplacedSuffix) {}

StagedFolder::~StagedFolder() {
  if (!committed_ && DiskUtils::IsDirectory(staging_)) DiskUtils::DeleteDirectory(staging_);
}

bool StagedFolder::Begin() {
  if (DiskUtils::Exists(staging_) && DiskUtils::DeleteDirectory(staging_) != DISK_UTILS_OK) return false;
  return DiskUtils::MakeDirectories(staging_) == DISK_UTILS_OK;
}

// Works in three steps: complete the staging folder, move the target aside, move the staging
// folder into its place. Just sub-folders are carried over, so a loose file of the old folder that
// was not staged disappears with the swap; that is how a removed or renamed class loses its old
// file.
bool StagedFolder::Commit(bool keepSubFolders) {
  bool hadTarget = DiskUtils::IsDirectory(target_);
  if (hadTarget && keepSubFolders) {
    std::vector<std::string> folders;
    DiskUtils::ListDirectories(target_, folders);
    for (const std::string& sub : folders) {
      std::string name = DiskUtils::GetFileName(sub);
      if (name.ends_with(kStagingSuffix) || name.ends_with(kReplacedSuffix)) continue;  // a nested save's leftover
      std::string copy = Vyr::JoinPath(staging_, name);
      // A sub-folder already present in the staging folder wins over the old one. A failed copy
      // returns while the target is still untouched.
      if (!DiskUtils::Exists(copy) && DiskUtils::CopyDirectory(sub, copy, false) != DISK_UTILS_OK) return false;
    }
  }
  if (hadTarget) {
    // A leftover from an earlier swap would occupy the name the target is about to be moved to.
    if (DiskUtils::Exists(replaced_) && DiskUtils::DeleteDirectory(replaced_) != DISK_UTILS_OK) return false;
    if (DiskUtils::MoveDirectory(target_, replaced_) != DISK_UTILS_OK) return false;
  }
  if (DiskUtils::MoveDirectory(staging_, target_) != DISK_UTILS_OK) {
    // Puts the old folder back under its own name when the new one could not take its place.
    if (hadTarget) DiskUtils::MoveDirectory(replaced_, target_);
    return false;
  }
  // Set before the old folder is deleted, because the new content is already in place. A failed
  // delete does not fail the save; the next commit that finds a target clears the leftover.
  committed_ = true;
  if (hadTarget) DiskUtils::DeleteDirectory(replaced_);
  return true;
}

}  // namespace DskManagerHelper

Vyr::Object* DskFindByName(Vyr::Object* manager, const char* name) {
  if (!manager || !name) return nullptr;
  std::vector<Vyr::Object*> members;
  manager->EnumObjects(0, members);
  for (Vyr::Object* member : members)
    if (member->GetName() == name) return member;
  return nullptr;
}
