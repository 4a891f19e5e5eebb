#pragma once
// Class descriptors and the macros that register a class's name, factories, bases and properties.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/class.h"
#include "engine/core/cpp_class.h"
#include "engine/core/dyn_group.h"

namespace Vyr {

// Byte distance from the start of a D to its B part.
template <class D, class B>
__attribute__((no_sanitize("undefined"))) int32_t BaseOffset() {
  constexpr std::uintptr_t kProbe = 0x10000;
  D* derived = reinterpret_cast<D*>(kProbe);
  B* base = derived;
  return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(base) - kProbe);
}

// The C++ class a registration describes. A registry-only entry is owned by a tag type, which has
// no objects and so no class to describe.
template <class T>
const std::type_info* CppTypeOf() {
  if constexpr (std::is_polymorphic_v<T>)
    return &typeid(T);
  else
    return nullptr;
}

// The standard factories.
template <class T>
Object* NamedFactoryOf(const char* instanceName) {
  return new T(instanceName ? instanceName : "");
}
template <class T>
RefObj* DefaultFactoryOf() {
  return new T("unnamed");
}
// The default factory of a class constructed without a name (controllers, run events).
template <class T>
RefObj* UnnamedFactoryOf() {
  return new T;
}

// The standard factories of a concrete class; an abstract class has none.
template <class T>
constexpr CppClass::NamedFactory StandardNamedFactory() {
  if constexpr (std::is_abstract_v<T>)
    return nullptr;
  else
    return &NamedFactoryOf<T>;
}
template <class T>
constexpr CppClass::DefaultFactory StandardDefaultFactory() {
  if constexpr (std::is_abstract_v<T>)
    return nullptr;
  else
    return &DefaultFactoryOf<T>;
}

// A class's own RegisterProperties; none when the one it sees is its base's (every class sees
// RefObj's empty one), so an inherited registrar does not run again.
constexpr CppClass::PropertyRegistrar OwnPropertyRegistrar(CppClass::PropertyRegistrar own,
                                                           CppClass::PropertyRegistrar inherited) {
  return own == inherited ? nullptr : own;
}

}  // namespace Vyr

#define VYR_CONCAT_INNER(a, b) a##b
#define VYR_CONCAT(a, b) VYR_CONCAT_INNER(a, b)

// A base entry of a registration: base class with the offset of its part in Cls.
#define VYR_BASE(Cls, Base) \
  ::Vyr::CppClass::BaseEntry { Base::StaticClass(), ::Vyr::BaseOffset<Cls, Base>() }

// Defines the reflection members declared by VYR_DECLARE_CLASS and registers the class at start-up:
// VYR_IMPLEMENT_CLASS(Cls, "Name", namedFactory, defaultFactory, managerAccessor, registrar, bases...)
#define VYR_IMPLEMENT_CLASS(Cls, Name, NamedFactory, DefaultFactory, Manager, Registrar, ...)               \
  ::Vyr::CppClass* Cls::StaticClass() {                                                                     \
    static ::Vyr::CppClass* descriptor =                                                                    \
        new ::Vyr::CppClass(Name, NamedFactory, DefaultFactory, Manager, Registrar, {__VA_ARGS__},          \
                            ::Vyr::CppTypeOf<Cls>());                                                       \
    return descriptor;                                                                                      \
  }                                                                                                         \
  ::Vyr::Class* Cls::GetClass() const { return StaticClass(); }                                             \
  void* Cls::CastTo(const ::Vyr::Class* target) { return StaticClass()->CastObject(this, target); }         \
  VYR_REGISTER_AT_STARTUP(Cls)

// The common case: VYR_CLASS(Cls, Base, OtherBases...) registers Cls as "Cls" with a base entry for
// each base in the order given (casts and base walks follow that order), the standard factories unless
// Cls is abstract, no manager, and the properties of Cls's static RegisterProperties(Vyr::CppClass*)
// when it declares one.
#define VYR_CLASS(Cls, Base, ...)                                                                           \
  VYR_IMPLEMENT_CLASS(Cls, #Cls, ::Vyr::StandardNamedFactory<Cls>(), ::Vyr::StandardDefaultFactory<Cls>(),   \
                      nullptr, ::Vyr::OwnPropertyRegistrar(&Cls::RegisterProperties, &Base::RegisterProperties), \
                      VYR_BASE(Cls, Base) __VA_OPT__(, VYR_BASES(Cls, __VA_ARGS__)))

// VYR_BASE entries of Cls for up to seven bases.
#define VYR_BASES(Cls, ...) VYR_CONCAT(VYR_BASES_, VYR_BASE_COUNT(__VA_ARGS__))(Cls, __VA_ARGS__)
#define VYR_BASE_COUNT(...) VYR_BASE_COUNT_PICK(__VA_ARGS__, 7, 6, 5, 4, 3, 2, 1, 0)
#define VYR_BASE_COUNT_PICK(b1, b2, b3, b4, b5, b6, b7, count, ...) count
#define VYR_BASES_1(Cls, B) VYR_BASE(Cls, B)
#define VYR_BASES_2(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_1(Cls, __VA_ARGS__)
#define VYR_BASES_3(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_2(Cls, __VA_ARGS__)
#define VYR_BASES_4(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_3(Cls, __VA_ARGS__)
#define VYR_BASES_5(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_4(Cls, __VA_ARGS__)
#define VYR_BASES_6(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_5(Cls, __VA_ARGS__)
#define VYR_BASES_7(Cls, B, ...) VYR_BASE(Cls, B), VYR_BASES_6(Cls, __VA_ARGS__)

// Same for a class template specialisation (inside no namespace).
#define VYR_IMPLEMENT_TEMPLATE_CLASS(Cls, Name, NamedFactory, DefaultFactory, Manager, Registrar, ...)      \
  template <>                                                                                               \
  ::Vyr::CppClass* Cls::StaticClass() {                                                                     \
    static ::Vyr::CppClass* descriptor =                                                                    \
        new ::Vyr::CppClass(Name, NamedFactory, DefaultFactory, Manager, Registrar, {__VA_ARGS__},          \
                            ::Vyr::CppTypeOf<Cls>());                                                       \
    return descriptor;                                                                                      \
  }                                                                                                         \
  template <>                                                                                               \
  ::Vyr::Class* Cls::GetClass() const {                                                                     \
    return StaticClass();                                                                                   \
  }                                                                                                         \
  template <>                                                                                               \
  void* Cls::CastTo(const ::Vyr::Class* target) {                                                           \
    return StaticClass()->CastObject(this, target);                                                         \
  }                                                                                                         \
  VYR_REGISTER_AT_STARTUP(Cls)

// Marks a registered class as one that object trees read from files may build.
#define VYR_BUILDABLE_FROM_STREAMS(Cls)                                          \
  static const bool VYR_CONCAT(kVyrStreamBuildable_, __COUNTER__) [[maybe_unused]] = \
      (Cls::StaticClass()->AllowBuildingFromStreams(), true);

// A registered class's former name, kept so that stored files naming it still build the class.
#define VYR_FORMER_NAME(Cls, Former)                                            \
  static const bool VYR_CONCAT(kVyrFormerName_, __COUNTER__) [[maybe_unused]] = \
      ::Vyr::Class::KeepFormerName(Cls::StaticClass(), Former);

#define VYR_REGISTER_AT_STARTUP(Cls) \
  static const bool VYR_CONCAT(kVyrRegistered_, __COUNTER__) [[maybe_unused]] = (Cls::StaticClass(), true);

// Declares an interface mixed into objects: it has its own descriptor, and CastTo and GetClass
// forward to the implementing object's descriptor.
#define VYR_DECLARE_INTERFACE(Cls)                                   \
 public:                                                             \
  static ::Vyr::CppClass* StaticClass();                             \
  virtual void* CastTo(const ::Vyr::Class* target) = 0;              \
  virtual ::Vyr::Class* GetClass() const = 0;                        \
  virtual ~Cls() = default;                                          \
                                                                     \
 private:

// Registers an interface: no factories, no manager.
#define VYR_IMPLEMENT_INTERFACE(Cls, Name, Registrar, ...)                                              \
  ::Vyr::CppClass* Cls::StaticClass() {                                                                 \
    static ::Vyr::CppClass* descriptor = new ::Vyr::CppClass(Name, nullptr, nullptr, nullptr, Registrar, \
                                                             {__VA_ARGS__}, ::Vyr::CppTypeOf<Cls>());   \
    return descriptor;                                                                                  \
  }                                                                                                     \
  VYR_REGISTER_AT_STARTUP(Cls)
