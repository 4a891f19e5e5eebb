#pragma once
// The descriptor of a registered C++ class: its factories, its resource manager, its bases with the
// offsets of their parts, and the registrar that adds its properties.
#include <cstdint>
#include <initializer_list>
#include <list>
#include <typeinfo>
#include <vector>

#include "engine/core/class.h"

namespace Vyr {

class CppClass : public Class {
  VYR_DECLARE_CLASS(CppClass)
 public:
  using NamedFactory = Object* (*)(const char* instanceName);
  using DefaultFactory = RefObj* (*)();
  using ManagerAccessor = Object* (*)();
  using PropertyRegistrar = void (*)(CppClass* cls);
  struct BaseEntry {
    CppClass* base;
    int32_t offset;
  };

  // `type` is the registered C++ class, which the registration macros give: it lets a test hold the
  // registered bases to the real hierarchy.
  CppClass(const char* name, NamedFactory namedFactory, DefaultFactory defaultFactory, ManagerAccessor manager,
           PropertyRegistrar registrar, std::initializer_list<BaseEntry> bases, const std::type_info* type = nullptr);

  Object* CreateObjInstance(const char* instanceName) override;
  RefObj* CreateRefInstance() override;
  bool IsKindOf(const Class* target) const override;
  bool IsAbstract() const override;
  bool IsExternal() const override { return false; }
  Object* GetResourceManager() const override;
  void EnumBases(std::list<Class*>& out, bool recursive) const override;
  void* CastObject(void* object, const Class* target) const override;

  const std::vector<BaseEntry>& Bases() const { return bases_; }
  bool HasNamedFactory() const { return namedFactory_ != nullptr; }
  bool HasDefaultFactory() const { return defaultFactory_ != nullptr; }
  bool HasResourceManager() const { return manager_ != nullptr; }
  // Null for a descriptor made by hand.
  const std::type_info* CppType() const { return type_; }

 private:
  std::vector<BaseEntry> bases_;
  // The class itself, then every ancestor with the offset of its part: casts and kind checks are run
  // on every frame, and a walk of the bases cost them a call per class.
  std::vector<BaseEntry> lineage_;
  uint64_t lineageBits_ = 0;  // the kind bits of the lineage's classes
  NamedFactory namedFactory_;
  DefaultFactory defaultFactory_;
  ManagerAccessor manager_;
  const std::type_info* type_;
};

}  // namespace Vyr
