#pragma once
// A class descriptor: named by its class, it creates instances, answers kind tests and casts
// along the bases, and owns the class's reflected properties in three groups.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"

namespace Vyr {

class FunctionPropertyBase;
class GroupProperty;
class ValueProperty;

class Class : public DynGroupHelper<Object> {
  VYR_DECLARE_CLASS(Class)
 public:
  enum PropertyGroup : VyrGroup { VALUE_PROPERTIES = 0, GROUP_PROPERTIES = 1, FUNCTION_PROPERTIES = 2 };

  explicit Class(const char* name);
  ~Class() override;

  virtual Object* CreateObjInstance(const char* instanceName) = 0;
  virtual RefObj* CreateRefInstance() = 0;
  virtual bool IsKindOf(const Class* target) const = 0;
  virtual bool IsAbstract() const = 0;
  virtual bool IsExternal() const = 0;
  virtual Object* GetResourceManager() const { return nullptr; }
  virtual void EnumBases(std::list<Class*>& out, bool recursive) const = 0;
  virtual void AddGroupProperty(GroupProperty* property);
  virtual void AddValueProperty(ValueProperty* property);
  virtual void AddFunctionProperty(FunctionPropertyBase* property);
  virtual void* CastObject(void* object, const Class* target) const = 0;

  // The class map first, then the alias map; a miss logs a warning.
  static Class* FindClass(const std::string& name);
  // Enters `alias` for `cls`; an existing alias keeps its target.
  static bool CreateClassAlias(Class* cls, const std::string& alias);
  // Enters a class's former name, which stored files may still hold, as a silent alias: it runs
  // while the program starts, before any log exists.
  static bool KeepFormerName(Class* cls, const char* former);
  // Every registered class name, in name order (aliases excluded).
  static std::vector<std::string> RegisteredClassNames();

  // Object trees read from files may only build objects of classes marked for it. The mark is not
  // inherited: a class whose construction reaches outside the object (files, devices, singletons,
  // global lists) is never marked, whatever its base.
  void AllowBuildingFromStreams() { buildableFromStreams_ = true; }
  bool IsBuildableFromStreams() const { return buildableFromStreams_; }

  // Looks a value property up by display-name key here and then through the bases.
  ValueProperty* FindValueProperty(const std::string& name);
  const std::list<ValueProperty*>& ValueProperties() const { return valueProps_.Members(); }
  const std::list<GroupProperty*>& GroupProperties() const { return groupProps_.Members(); }
  const std::list<FunctionPropertyBase*>& FunctionProperties() const { return functionProps_.Members(); }

  // One of 64 bits, given to the classes in turn as they register: a class's lineage holds the
  // bits of all its ancestors, so a kind test or cast to a class whose bit it lacks fails without
  // a walk.
  uint64_t KindBit() const { return kindBit_; }

 private:
  uint64_t kindBit_;
  StdListDynGroup<ValueProperty> valueProps_;
  StdListDynGroup<GroupProperty> groupProps_;
  StdListDynGroup<FunctionPropertyBase> functionProps_;
  bool buildableFromStreams_ = false;
};

}  // namespace Vyr
