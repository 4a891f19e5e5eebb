#include "engine/core/class.h"

#include <atomic>
#include <map>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"

namespace Vyr {

VYR_CLASS(Class, Object)

namespace {
// Created on first use so registrations may run in any order; never destroyed, so lookups stay
// valid while objects die at exit.
std::map<std::string, Class*>& ClassMap() {
  static auto* map = new std::map<std::string, Class*>();
  return *map;
}
std::map<std::string, Class*>& AliasMap() {
  static auto* map = new std::map<std::string, Class*>();
  return *map;
}
std::atomic<uint32_t> classesMade{0};
}  // namespace

Class::Class(const char* name)
    : DynGroupHelper<Object>(name),
      kindBit_(uint64_t(1) << (classesMade.fetch_add(1, std::memory_order_relaxed) % 64)) {
  SetGroupCount(3);
  SetGroup(VALUE_PROPERTIES, &valueProps_);
  SetGroup(GROUP_PROPERTIES, &groupProps_);
  SetGroup(FUNCTION_PROPERTIES, &functionProps_);
  valueProps_.flags = groupProps_.flags = functionProps_.flags = IDynGroup::FLAG_HOLDS_REFERENCES;
  ClassMap().emplace(name, this);  // a duplicate name keeps the first registration
  AddRef();  // descriptors live for the whole run
}

Class::~Class() { RemoveAllGroups(true); }

void Class::AddValueProperty(ValueProperty* property) {
  valueProps_.PushBack(property);
  LinkChild(property, VALUE_PROPERTIES, true);
}

void Class::AddGroupProperty(GroupProperty* property) {
  groupProps_.PushBack(property);
  LinkChild(property, GROUP_PROPERTIES, true);
}

void Class::AddFunctionProperty(FunctionPropertyBase* property) {
  functionProps_.PushBack(property);
  LinkChild(property, FUNCTION_PROPERTIES, true);
}

Class* Class::FindClass(const std::string& name) {
  if (auto it = ClassMap().find(name); it != ClassMap().end()) return it->second;
  if (auto it = AliasMap().find(name); it != AliasMap().end()) return it->second;
  Log(LOG_WARNING, "Class::FindClass -> Can't find class: %s", name.c_str());
  return nullptr;
}

bool Class::CreateClassAlias(Class* cls, const std::string& alias) {
  if (!cls || alias.empty()) return false;
  KeepFormerName(cls, alias.c_str());
  Log(LOG_INFO, "Class alias created: %s = %s", cls->GetName().c_str(), alias.c_str());
  return true;
}

bool Class::KeepFormerName(Class* cls, const char* former) {
  if (!cls || !former || !*former) return false;
  return AliasMap().emplace(former, cls).second;
}

std::vector<std::string> Class::RegisteredClassNames() {
  std::vector<std::string> names;
  names.reserve(ClassMap().size());
  for (const auto& entry : ClassMap()) names.push_back(entry.first);
  return names;
}

ValueProperty* Class::FindValueProperty(const std::string& name) {
  // The display name decides: "Category\Name" names a property of that category, a plain name a
  // property without one. Only when no property carries a plain name exactly is a categorised
  // property of that name taken, so a widget's "Position" is its position, not the tooltip's
  // "Tooltip\Position" that its own class declares before its bases are searched.
  const auto [key, category] = ValueProperty::SplitDisplayName(name);
  std::list<Class*> classes;
  EnumBases(classes, true);
  classes.push_front(this);
  ValueProperty* loose = nullptr;
  for (Class* cls : classes) {
    for (ValueProperty* property : cls->ValueProperties()) {
      if (property->GetName() != key) continue;
      if (property->GetCategory() == category) return property;
      if (!loose && category.empty()) loose = property;
    }
  }
  return loose;
}

}  // namespace Vyr
