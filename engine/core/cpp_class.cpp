/*
 * Builds a class descriptor whose bases are flattened into one list when it is constructed, so
 * kind tests and casts scan that list instead of recursing. Each base descriptor must be complete
 * first, since its list is copied with the offsets added up. Instances come from factory pointers,
 * and a null factory yields a null instance.
 */
#include "engine/core/cpp_class.h"

#include "engine/core/class_registry.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(CppClass, "CppClass", nullptr, nullptr, nullptr, nullptr, VYR_BASE(CppClass, Class))

CppClass::CppClass(const char* name, NamedFactory namedFactory, DefaultFactory defaultFactory, ManagerAccessor manager,
                   PropertyRegistrar registrar, std::initializer_list<BaseEntry> bases, const std::type_info* type)
    : Class(name),
      bases_(bases),
      namedFactory_(namedFactory),
      defaultFactory_(defaultFactory),
      manager_(manager),
      type_(type) {
  // In the order of a depth-first walk of the bases, so a class reached twice answers as the walk
  // would: by its first part.
  lineage_.push_back({this, 0});
  // Offsets add up: a base part at 16 whose own ancestor lies at 8 puts that ancestor at 24.
  for (const BaseEntry& b : bases_)
    for (const BaseEntry& ancestor : b.base->lineage_) lineage_.push_back({ancestor.base, b.offset + ancestor.offset});
  for (const BaseEntry& ancestor : lineage_) lineageBits_ |= ancestor.base->KindBit();
  // Runs last, with the lineage complete. It is handed this descriptor because a registering
  // StaticClass() is still initialising its static and must not be re-entered.
  if (registrar) registrar(this);
}

Object* CppClass::CreateObjInstance(const char* instanceName) {
  return namedFactory_ ? namedFactory_(instanceName) : nullptr;
}

RefObj* CppClass::CreateRefInstance() { return defaultFactory_ ? defaultFactory_() : nullptr; }

bool CppClass::IsKindOf(const Class* target) const {
  // Bits repeat after 64 classes, so a match proves nothing until the scan confirms it.
  if (!target || !(lineageBits_ & target->KindBit())) return false;
  for (const BaseEntry& ancestor : lineage_)
    if (ancestor.base == target) return true;
  return false;
}

bool CppClass::IsAbstract() const { return !namedFactory_ && !defaultFactory_; }

Object* CppClass::GetResourceManager() const { return manager_ ? manager_() : nullptr; }

// Lists depth first, each base before its own bases; a base reached by two paths appears twice.
void CppClass::EnumBases(std::list<Class*>& out, bool recursive) const {
  for (const BaseEntry& b : bases_) {
    out.push_back(b.base);
    if (recursive) b.base->EnumBases(out, true);
  }
}

// The offsets count from the start of this descriptor's class, so `object` must point there and
// not at one of its base parts.
void* CppClass::CastObject(void* object, const Class* target) const {
  if (!target || !(lineageBits_ & target->KindBit())) return nullptr;
  for (const BaseEntry& ancestor : lineage_)
    if (ancestor.base == target) return static_cast<char*>(object) + ancestor.offset;
  return nullptr;
}

}  // namespace Vyr
