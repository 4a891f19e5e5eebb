// Each class's registered bases are its nearest registered bases in the C++ hierarchy, at the
// offsets of their parts: kind tests and casts answer from the registered bases alone, so a class
// registered under a farther ancestor is not a kind of the classes in between.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"

namespace {

struct DirectBase {
  const std::type_info* type;
  std::optional<std::ptrdiff_t> offset;  // none for a virtual base
};

// The direct bases of a class as the compiler's type information describes them.
std::vector<DirectBase> DirectBases(const std::type_info& type) {
  if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) return {{single->__base_type, 0}};
  std::vector<DirectBase> bases;
  if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i) {
      const abi::__base_class_type_info& base = multiple->__base_info[i];
      std::optional<std::ptrdiff_t> offset;
      if (!(base.__offset_flags & abi::__base_class_type_info::__virtual_mask))
        offset = base.__offset_flags >> abi::__base_class_type_info::__offset_shift;
      bases.push_back({base.__base_type, offset});
    }
  }
  return bases;
}

using Registered = std::map<std::type_index, Vyr::CppClass*>;

// The registered classes met first on each path up from `type`, with the offsets of their parts.
void NearestRegistered(const std::type_info& type, std::optional<std::ptrdiff_t> offset, const Registered& registered,
                       std::map<std::string, std::optional<std::ptrdiff_t>>& out) {
  for (const DirectBase& base : DirectBases(type)) {
    std::optional<std::ptrdiff_t> at;
    if (offset && base.offset) at = *offset + *base.offset;
    if (auto it = registered.find(*base.type); it != registered.end())
      out.emplace(it->second->GetName(), at);
    else
      NearestRegistered(*base.type, at, registered, out);
  }
}

std::string Describe(const std::map<std::string, std::optional<std::ptrdiff_t>>& bases) {
  std::ostringstream text;
  for (const auto& [name, offset] : bases) {
    text << ' ' << name << '@';
    if (offset) text << *offset;
    else text << "virtual";
  }
  return bases.empty() ? " none" : text.str();
}

// Left out of a class's registration on purpose, each with its reason.
struct LeftOut {
  const char* cls;
  const char* base;
};
const LeftOut kLeftOut[] = {
    // A script's monster handle is the whole monster while its script type carries the mix-in's
    // descriptor: a registered cast to the mix-in would hand scripts the mix-in's part instead.
    {"DskMonsterObj", "DskVisualMonsterObj"},
};

TEST(ClassHierarchy, EveryClassRegistersItsNearestRegisteredBases) {
  Registered registered;
  std::vector<Vyr::CppClass*> classes;
  for (const std::string& name : Vyr::Class::RegisteredClassNames()) {
    auto* cls = dynamic_cast<Vyr::CppClass*>(Vyr::Class::FindClass(name));
    if (!cls || !cls->CppType()) continue;  // external, or made by hand
    const auto [it, added] = registered.emplace(*cls->CppType(), cls);
    EXPECT_TRUE(added) << name << " and " << it->second->GetName() << " register one C++ class";
    classes.push_back(cls);
  }
  ASSERT_GT(classes.size(), 100u) << "the registration macros give each class its C++ type";

  for (Vyr::CppClass* cls : classes) {
    std::map<std::string, std::optional<std::ptrdiff_t>> nearest;
    NearestRegistered(*cls->CppType(), 0, registered, nearest);
    for (const LeftOut& left : kLeftOut) {
      if (cls->GetName() == left.cls) {
        EXPECT_EQ(nearest.erase(left.base), 1u) << left.cls << " no longer derives from " << left.base;
      }
    }
    std::map<std::string, std::optional<std::ptrdiff_t>> declared;
    for (const Vyr::CppClass::BaseEntry& base : cls->Bases()) {
      const auto found = nearest.find(base.base->GetName());
      // A virtual base's offset is the object's to know: its registered one is taken as it is.
      const bool virtualPart = found != nearest.end() && !found->second;
      declared.emplace(base.base->GetName(),
                       virtualPart ? std::optional<std::ptrdiff_t>() : std::optional<std::ptrdiff_t>(base.offset));
    }
    EXPECT_EQ(Describe(declared), Describe(nearest)) << cls->GetName() << ": registered bases, then the nearest";
  }
}

}  // namespace
