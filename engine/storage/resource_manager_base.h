#pragma once
// The base of every resource manager held in the root's "Resource Managers" group. Resources are
// children in group 0 linked without a reference: they live while someone else holds one. The
// table holds objects, so managers of classes that are not file-loaded `Resource`s (effects,
// hierarchies) share it with their own loading. Loader
// and generation threads look resources up while the main thread draws: one lock guards the table
// (lookups shared, changes exclusive); files are read and resources made outside it.
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class Resource;

class ResourceManagerBase : public Object {
  VYR_DECLARE_CLASS(ResourceManagerBase)
 public:
  using Object::Object;
  ~ResourceManagerBase() override;
  virtual Object* GetResource(const std::string& name, bool addReference, Class* cls) = 0;
  virtual bool ReloadResource(Object* resource) = 0;
  // The order in which the root releases its managers at shutdown, higher first.
  virtual int GetTeardownPriority() = 0;
  virtual Object* GetDefaultResource() = 0;

  size_t GetResourceCount() const {
    std::shared_lock lock(lock_);
    return resources_.size();
  }

 protected:
  // The shared machinery of ResourceManager<T> and of the managers with a loading of their own;
  // `cls` is the managed class.
  VyrGroup InsertResource(Object* object, Class* cls);
  int RemoveResource(Object* object);
  Object* FindResource(const char* name);
  template <class Out>
  uint32_t EnumResources(Out& out) {
    std::shared_lock lock(lock_);
    for (const auto& entry : resources_) out.push_back(entry.second);
    return static_cast<uint32_t>(resources_.size());
  }
  using Factory = Resource* (*)(const std::string& name);
  Object* LoadResource(const std::string& name, bool addReference, Factory factory);
  // The load of a resource stored as an object tree whose root is of class `cls`: the loaded one, else
  // the tree read from the first package that opens the file, named and entered under `name`. A file
  // that no package opens sets `missing`. A tree that nests itself, directly or through others of this
  // manager, is not read again while it reads (nested trees read on the thread of the outer one). With
  // `keep`, since a tree is costly to read, the manager keeps a reference of its own, so it stays
  // loaded between its users (battle after battle for a tileset) until it is removed from the manager
  // or the manager is released.
  Object* LoadTreeResource(const std::string& name, bool addReference, Class* cls, bool* missing = nullptr,
                           bool keep = true);
  // Reads a loaded tree's file into it again, after `clear` emptied it: false when no package opens
  // the file, its root is not of class `cls` or the tree is reading on this thread, else whether the
  // read succeeded.
  bool ReloadTreeResource(Object* resource, Class* cls, void (*clear)(Object*));
  bool Reload(Resource* resource, Class* cls);
  // The release at shutdown: reports and destroys the resources still held, then the manager.
  void ReleaseManager(Class* cls);
  // The entry of that name, with a reference added when asked; null when there is none.
  Object* Lookup(const std::string& name, bool addReference);
  // Enters an object read outside the lock under its name. When another thread entered one of that
  // name meanwhile, that one is the answer and the new one is dropped. With a reference for the
  // caller when asked.
  Object* Enter(const std::string& name, Object* made, bool addReference) {
    return EnterLoaded(resources_, name, made, addReference);
  }
  // The manager keeps a reference of its own to an entered object until it is removed or the
  // manager is released.
  void Keep(Object* object);
  // Keep, unless the manager keeps the object already.
  void KeepOnce(Object* object);
  // The table's lock, for managers that keep a table of their own.
  std::shared_mutex& TableLock() const { return lock_; }
  // The table's entry of an object: under its name, else (renamed since it was entered) wherever it
  // is; end() when it is not there. Call under the lock.
  template <class Table, class T>
  static typename Table::iterator EntryOf(Table& table, const T* object) {
    auto it = table.find(object->GetName());
    if (it != table.end() && it->second == object) return it;
    for (it = table.begin(); it != table.end() && it->second != object; ++it) {
    }
    return it;
  }

 private:
  template <class Table, class T>
  T* EnterLoaded(Table& table, const std::string& name, T* made, bool addReference) {
    T* entered = nullptr;
    {
      std::unique_lock lock(lock_);
      entered = table.try_emplace(name, made).first->second;
      if (addReference) entered->AddRef();
    }
    if (entered == made) {
      LinkChild(made, 0, false);
    } else {
      made->AddRef();
      made->Release();
    }
    return entered;
  }

  mutable std::shared_mutex lock_;

  // Gives back the references the manager keeps: resources that no one else holds are destroyed.
  void DropKeptResources();

  std::map<std::string, Object*> resources_;  // ordered byte by byte
  std::vector<Object*> kept_;                 // each with the manager's own reference
};

}  // namespace Vyr
