/*
 * Keeps a table of resources by name and loads them from files on demand. A load looks in the
 * table first, reads the file with no lock held, and then enters the new object. The manager holds
 * a reference of its own for each entry of kept_, and gives it back when the resource is removed
 * or the manager goes. lock_ guards both containers and is let go before objects are released,
 * because a dying resource can call back into the manager.
 */
#include "engine/storage/resource_manager_base.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/resource.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"

namespace Vyr {

namespace {
// Destroys an object whatever its count: the count reaches the being-destroyed state exactly as a
// last release would bring it there, and the object's DeleteThis runs.
void DestroyRegardless(RefObj* object) {
  while (object->GetRefCount() > 1) object->Release();
  // The loop above stops at 1 or below. At 1 or 0 one more release destroys the object; a negative
  // count is left alone.
  if (object->GetRefCount() >= 0) object->Release();
}

bool RootIsKindOf(File* file, Class* cls) {
  BasicSerializator reader(file);
  Class* root = reader.GetLoadHierarchyRootClass();
  return root && root->IsKindOf(cls);
}

// The trees this thread is reading, by manager and name.
thread_local std::set<std::pair<const void*, std::string>> t_readingTrees;

// The marks are per thread, so another thread's read of the same name does not count. The check
// stops a tree that asks for itself while loading from being read again without end.
bool IsReadingTree(const void* manager, const std::string& name) {
  return t_readingTrees.count({manager, name}) != 0;
}

// Callers test IsReadingTree first, since the inner of two equal marks would erase the key while
// the outer read still runs.
struct TreeReadMark {
  TreeReadMark(const void* manager, const std::string& name) : key(manager, name) { t_readingTrees.insert(key); }
  ~TreeReadMark() { t_readingTrees.erase(key); }
  std::pair<const void*, std::string> key;
};
}  // namespace

VYR_CLASS(ResourceManagerBase, Object)

ResourceManagerBase::~ResourceManagerBase() {
  // Resources that outlive their manager must not keep a link back to it.
  for (auto& entry : resources_) UnlinkChild(entry.second, 0);
  resources_.clear();
  // Unlinked first, the kept ones no longer call back into the manager when they die.
  DropKeptResources();
  // Destroyed directly (a singleton's exit handler) while a group still lists it: leave the group.
  // The extra reference keeps the detaching release from starting a second destruction.
  if (FirstParentLink()) {
    AddRef();
    DetachFromParents();
  }
}

VyrGroup ResourceManagerBase::InsertResource(Object* object, Class* cls) {
  Object* resource = object && object->IsKindOf(cls) ? object : nullptr;
  if (!resource) {
    Log(LOG_WARNING, "Bad resource class (%s, %s)", object ? object->GetName().c_str() : "",
        GetName().c_str());
    return VYR_GROUP_NONE;
  }
  bool added = false;
  {
    std::unique_lock lock(lock_);
    added = resources_.try_emplace(resource->GetName(), resource).second;
  }
  if (!added) {
    Log(LOG_WARNING, "Resource <%s> is already managed in %s", resource->GetName().c_str(), GetName().c_str());
    return VYR_GROUP_NONE;
  }
  LinkChild(resource, 0, false);
  return 0;
}

int ResourceManagerBase::RemoveResource(Object* object) {
  if (!object) return 0;
  bool wasKept = false;
  {
    std::unique_lock lock(lock_);
    auto it = EntryOf(resources_, object);
    if (it == resources_.end()) return 0;
    resources_.erase(it);
    // The table entry and the kept entry go under one lock, so DropKeptResources cannot release
    // the same reference a second time.
    if (auto kept = std::find(kept_.begin(), kept_.end(), object); kept != kept_.end()) {
      kept_.erase(kept);
      wasKept = true;
    }
  }
  UnlinkChild(object, 0);
  if (wasKept) {
    // No longer managed, no longer kept: the manager's reference goes with the entry.
    object->Release();
  } else if (object->GetRefCount() == 0) {
    object->Release();
  }
  return 1;
}

void ResourceManagerBase::DropKeptResources() {
  std::vector<WeakRef> kept;
  {
    std::unique_lock lock(lock_);
    for (Object* resource : kept_) kept.emplace_back(resource);
    kept_.clear();
  }
  for (WeakRef& resource : kept)
    if (RefObj* object = resource.Get()) object->Release();
}

Object* ResourceManagerBase::FindResource(const char* name) {
  if (!name) {
    Log(LOG_WARNING, "Resources can only be found by name...");
    return nullptr;
  }
  std::shared_lock lock(lock_);
  auto it = resources_.find(name);
  return it == resources_.end() ? nullptr : it->second;
}

Object* ResourceManagerBase::Lookup(const std::string& name, bool addReference) {
  std::shared_lock lock(lock_);
  auto it = resources_.find(name);
  if (it == resources_.end()) return nullptr;
  // Referenced while the lock is held, so RemoveResource, which needs it exclusively, cannot take
  // the entry out between the find and the AddRef.
  if (addReference) it->second->AddRef();
  return it->second;
}

Object* ResourceManagerBase::LoadResource(const std::string& name, bool addReference, Factory factory) {
  if (Object* found = Lookup(name, addReference)) return found;
  File* file = Root::Get()->OpenFile(name, true);
  if (!file) {
    Log(LOG_WARNING, "Resource <%s> not found...", name.c_str());
    return GetDefaultResource();
  }
  file->AddRef();
  file->SetName(name);
  Resource* resource = factory(name);
  bool loaded = resource->Load(file);
  file->Release();
  if (!loaded) {
    resource->Release();
    Log(LOG_WARNING, "Could not load resource <%s>...", name.c_str());
    return GetDefaultResource();
  }
  return Enter(name, resource, addReference);
}

// `missing` is set only when the file cannot be opened and is never cleared here, so the caller
// starts it at false. A wrong class, a nested read of the same tree or a failed read also gives
// null but leaves it alone.
Object* ResourceManagerBase::LoadTreeResource(const std::string& name, bool addReference, Class* cls, bool* missing,
                                             bool keep) {
  if (Object* found = Lookup(name, addReference)) return found;
  StrongRef<File> file(Root::Get()->OpenFile(name, true));
  if (!file) {
    if (missing) *missing = true;
    return nullptr;
  }
  Object* resource = nullptr;
  // The class is checked before anything is made of the stream.
  if (!IsReadingTree(this, name) && RootIsKindOf(file.Get(), cls)) {
    TreeReadMark mark(this, name);
    BasicSerializator reader(file.Get());
    Object* loaded = reader.LoadHierarchy(nullptr, false, false);
    resource = loaded && loaded->IsKindOf(cls) ? loaded : nullptr;
    if (loaded && !resource) {
      loaded->AddRef();
      loaded->Release();
    }
  }
  if (!resource) {
    Log(LOG_WARNING, "Could not load resource <%s>...", name.c_str());
    return nullptr;
  }
  // The table is keyed by name, so the object must carry the requested name before it is entered,
  // whatever name the tree gave it.
  resource->SetName(name);
  Object* entered = Enter(name, resource, addReference);
  // Kept by the manager between its users, so the next one does not read the file again.
  if (keep && entered == resource) Keep(resource);
  return entered;
}

bool ResourceManagerBase::ReloadTreeResource(Object* resource, Class* cls, void (*clear)(Object*)) {
  // A copy, because the read below may rename the resource while the name is still needed for the
  // mark and for restoring the key.
  const std::string name = resource->GetName();
  StrongRef<File> file(Root::Get()->OpenFile(name, true));
  if (!file || IsReadingTree(this, name) || !RootIsKindOf(file.Get(), cls)) return false;
  // The checks above leave the resource untouched when they fail; from here on its old content is
  // cleared, even if the read then fails.
  clear(resource);
  TreeReadMark mark(this, name);
  BasicSerializator reader(file.Get());
  const bool ok = reader.LoadHierarchy(resource, false, false) != nullptr;
  resource->SetName(name);
  return ok;
}

void ResourceManagerBase::Keep(Object* object) {
  std::unique_lock lock(lock_);
  object->AddRef();
  kept_.push_back(object);
}

void ResourceManagerBase::KeepOnce(Object* object) {
  std::unique_lock lock(lock_);
  if (std::find(kept_.begin(), kept_.end(), object) != kept_.end()) return;
  object->AddRef();
  kept_.push_back(object);
}

bool ResourceManagerBase::Reload(Resource* resource, Class* cls) {
  if (!resource || !resource->IsKindOf(cls)) return false;
  File* file = Root::Get()->OpenFile(resource->GetName(), true);
  if (!file) {
    Log(LOG_WARNING, "Reload resource failed for %s %s (file not found)", cls->GetName().c_str(),
        resource->GetName().c_str());
    return false;
  }
  file->AddRef();
  // Loads into the same object, so pointers held by its users stay valid.
  bool loaded = resource->Load(file);
  file->Release();
  if (!loaded) {
    Log(LOG_WARNING, "Reload resource failed for %s %s", cls->GetName().c_str(), resource->GetName().c_str());
    return false;
  }
  return true;
}

void ResourceManagerBase::ReleaseManager(Class* cls) {
  Log(LOG_INFO, "Releasing resource manager for class: %s", cls->GetName().c_str());
  // Done first, so that resources held by the manager alone are gone before those still referenced
  // are counted.
  DropKeptResources();
  std::vector<WeakRef> left;
  {
    std::shared_lock lock(lock_);
    // Destroying one resource can take others with it; the weak reference to such a one then gives
    // null and the loop below skips it.
    for (auto& entry : resources_) left.emplace_back(entry.second);
  }
  if (!left.empty()) {
    Log(LOG_WARNING, " - %d resources still referenced", static_cast<int>(left.size()));
    for (WeakRef& resource : left)
      if (RefObj* object = resource.Get()) DestroyRegardless(object);
  }
  Object::DeleteThis();
}

}  // namespace Vyr
