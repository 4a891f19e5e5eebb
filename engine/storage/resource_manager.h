#pragma once
// Resource managers by class: the name table, the loading manager, the background loading task and
// the parser of resource lists.
#include <cstdint>
#include <list>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager_base.h"

namespace Vyr {

class File;

// The group operations and the release of a manager whose table holds objects of class T.
template <class T>
class ResourceTableManager : public ResourceManagerBase {
 public:
  using ResourceManagerBase::ResourceManagerBase;

  void DeleteThis() override { ReleaseManager(T::StaticClass()); }
  VyrGroup InsertObject(Object* object, VyrGroup = VYR_GROUP_DEFAULT, uint32_t = 0, Object* = nullptr) override {
    return InsertResource(object, T::StaticClass());
  }
  int RemoveObject(Object* object, VyrGroup = VYR_GROUP_MULTIPLE, uint32_t = 0) override {
    return RemoveResource(object);
  }
  Object* FindObject(const char* name, const Class* = nullptr, VyrGroup = VYR_GROUP_MULTIPLE) override {
    return FindResource(name);
  }
  uint32_t EnumObjects(VyrGroup, std::vector<Object*>& out) override { return EnumResources(out); }
  uint32_t EnumObjects(VyrGroup, std::list<Object*>& out) override { return EnumResources(out); }
};

// The manager of one resource class T (derived from Resource, constructible from a name).
template <class T>
class ResourceManager : public ResourceTableManager<T> {
 public:
  ResourceManager() : ResourceTableManager<T>("resmgr") { this->SetName(T::StaticClass()->GetName() + "Manager"); }

  Object* GetResource(const std::string& name, bool addReference, Class* = nullptr) override {
    return this->LoadResource(name, addReference, [](const std::string& n) -> Resource* { return new T(n); });
  }
  bool ReloadResource(Object* resource) override {
    return this->Reload(resource ? Cast<Resource>(resource) : nullptr, T::StaticClass());
  }
  Object* GetDefaultResource() override { return nullptr; }
};

// One load, unload or reload of a named resource through its class's manager.
class ResourceTask : public ITask {
 public:
  enum Action : int { LOAD = 1, UNLOAD = 2, RELOAD = 3 };
  ResourceTask(std::string name, Class* cls, int action) : name_(std::move(name)), class_(cls), action_(action) {}
  void* CastTo(const Class* target) override;
  Class* GetClass() const override;
  // Failures are logged; the result is always true.
  bool Execute() override;

  const std::string& GetResourceName() const { return name_; }
  Class* GetResourceClass() const { return class_; }
  int GetAction() const { return action_; }

 private:
  std::string name_;
  Class* class_;
  int action_;
};

// Resource lists: lines of a class name, a colon, one blank and a file name.
namespace ResListParser {
// Reads the lines of an open file. With a task list the tasks are appended to it (the caller owns
// them); without one each is executed at once and deleted. Returns the number of tasks made.
int ParseResourceList(File* file, int action, std::list<ITask*>* taskList);
// The same over lines already in memory; the tasks are always executed at once.
int ParseResourceList(const std::vector<std::string>& lines, int action);
}  // namespace ResListParser

}  // namespace Vyr
