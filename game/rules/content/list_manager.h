#pragma once
// The shape most content managers share: one owning group of classes at index 0, loaded from the
// manager's folder of the content package, the manager published as its class's singleton, lookup
// by name, and the editor functions "Save All" and "Reload All".
#include <string>
#include <utility>

#include "engine/core/dyn_group.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "game/rules/content/manager_helper.h"

namespace Vyr {
class AppLoaderLayer;
}  // namespace Vyr

// Manager names its data folder as kFolder.
template <class Manager, class Item, class Group = Vyr::StdListDynGroup<Item>>
class DskListManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<Manager> {
 public:
  ~DskListManager() override { RemoveAllGroups(true); }

  // The first member of that name, front to back, or null.
  Item* FindByName(const char* name) { return DskFindByName<Item>(this, name); }
  Item* FindByName(const std::string& name) { return FindByName(name.c_str()); }

  bool SaveAll() { return DskManagerHelper::SaveAll(this, 0, Manager::kFolder); }
  void ReloadAll() { DskManagerHelper::ReloadAll(this, 0, Manager::kFolder); }
  // One load task per class file of the folder, into group 0.
  void QueueLoadTasks(Vyr::AppLoaderLayer* layer, DskResourceList* resources) {
    DskManagerHelper::QueueLoadTasks(this, layer, Manager::kFolder, 0, resources);
  }

  using FunctionOrder = DskManagerHelper::FunctionOrder;
  static constexpr FunctionOrder SAVE_FIRST = DskManagerHelper::SAVE_FIRST;
  static constexpr FunctionOrder RELOAD_FIRST = DskManagerHelper::RELOAD_FIRST;
  // The group property over group 0, then "Save All" and "Reload All" in the given order.
  static void RegisterListProperties(Vyr::CppClass* cls, const char* groupName, FunctionOrder order = SAVE_FIRST) {
    cls->AddGroupProperty(new Vyr::GroupProperty(groupName, 0, Item::StaticClass()));
    DskManagerHelper::RegisterSaveAndReload<Manager>(cls, order);
  }

 protected:
  explicit DskListManager(std::string name) : DynGroupHelper(std::move(name)) {
    items_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
    SetGroupCount(1);
    SetGroup(0, &items_);
  }

  Group items_;
};
