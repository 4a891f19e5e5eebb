#pragma once
// Reflected properties: value properties read and written as text, child groups and functions, and
// the text forms of the value types.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/log_fail.h"
#include "engine/core/parse_whole_number.h"

namespace Vyr {

// A reflected property, named by its display name.
class Property : public Object {
  VYR_DECLARE_CLASS(Property)
 public:
  explicit Property(std::string name) : Object(std::move(name)) {}
};

// A property that reads and writes one value of an instance as text.
class ValueProperty : public Property {
  VYR_DECLARE_CLASS(ValueProperty)
 public:
  enum Flags : uint32_t { FLAG_READ_ONLY = 1 };

  // "Category\Name" names the property "Name" in category "Category"; a name whose only backslash
  // is its last character is kept whole.
  ValueProperty(const std::string& displayName, int unused, uint32_t flags, Class* valueClass);

  virtual std::string GetText(Object* object) = 0;
  virtual bool SetText(Object* object, const std::string& text) = 0;
  virtual void* GetExtraInfo() { return nullptr; }
  virtual std::string GetKeyName() { return GetName(); }
  virtual void NotifyEdited(void*, void*) {}
  virtual void* GetExtraInfo2() { return nullptr; }

  const std::string& GetCategory() const { return category_; }
  uint32_t GetFlags() const { return flags_; }
  bool IsReadOnly() const { return (flags_ & FLAG_READ_ONLY) != 0; }
  Class* GetValueClass() const { return valueClass_; }
  std::vector<std::pair<std::string, std::string>>& TextPairs() { return textPairs_; }

  static std::pair<std::string, std::string> SplitDisplayName(const std::string& displayName);

 private:
  std::string category_;
  std::vector<std::pair<std::string, std::string>> textPairs_;
  uint32_t flags_;
  Class* valueClass_;
};

// Text forms of property values.
template <class V>
struct PropertyText;

namespace detail {
// The text after the next comma, or the empty rest when there is none.
inline const char* AfterComma(const char* p) {
  const char* comma = std::strchr(p, ',');
  return comma ? comma + 1 : p + std::strlen(p);
}
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace detail

template <>
struct PropertyText<int32_t> {
  static std::string Format(int32_t v) { return detail::Printf("%d", v); }
  static int32_t Parse(const std::string& t) { return std::atoi(t.c_str()); }
};
template <>
struct PropertyText<uint32_t> {
  static std::string Format(uint32_t v) { return detail::Printf("%u", v); }
  // The whole text as a number of 0 to 4294967295; anything else is refused.
  static std::optional<uint32_t> TryParse(const std::string& t) { return ParseWholeNumber<uint32_t>(t); }
  static uint32_t Parse(const std::string& t) { return TryParse(t).value_or(0); }
};
template <class Small>
struct SmallIntText {
  static std::string Format(Small v) { return detail::Printf("%d", static_cast<int>(v)); }
  static Small Parse(const std::string& t) { return static_cast<Small>(std::atoi(t.c_str())); }
};
template <>
struct PropertyText<int16_t> : SmallIntText<int16_t> {};
template <>
struct PropertyText<uint16_t> : SmallIntText<uint16_t> {};
template <>
struct PropertyText<int8_t> : SmallIntText<int8_t> {};
template <>
struct PropertyText<uint8_t> : SmallIntText<uint8_t> {};
template <>
struct PropertyText<bool> {
  static std::string Format(bool v) { return v ? "1" : "0"; }
  static bool Parse(const std::string& t) { return std::atoi(t.c_str()) > 0; }
};
template <>
struct PropertyText<float> {
  static std::string Format(float v) { return detail::Printf("%.3f", static_cast<double>(v)); }
  static float Parse(const std::string& t) { return static_cast<float>(std::atof(t.c_str())); }
};
template <>
struct PropertyText<std::string> {
  static std::string Format(const std::string& v) { return v; }
  static std::string Parse(const std::string& t) { return t; }
};
template <>
struct PropertyText<Point2D<float>> {
  static std::string Format(const Point2D<float>& v) {
    return detail::Printf("%1.2f, %1.2f", static_cast<double>(v.x), static_cast<double>(v.y));
  }
  static Point2D<float> Parse(const std::string& t) {
    const char* p = t.c_str();
    float x = static_cast<float>(std::atof(p));
    p = detail::AfterComma(p);
    return {x, static_cast<float>(std::atof(p))};
  }
};
template <>
struct PropertyText<Point3D<float>> {
  static std::string Format(const Point3D<float>& v) {
    return detail::Printf("%1.2f, %1.2f, %1.2f", static_cast<double>(v.x), static_cast<double>(v.y),
                          static_cast<double>(v.z));
  }
  static Point3D<float> Parse(const std::string& t) {
    const char* p = t.c_str();
    float x = static_cast<float>(std::atof(p));
    p = detail::AfterComma(p);
    float y = static_cast<float>(std::atof(p));
    p = detail::AfterComma(p);
    return {x, y, static_cast<float>(std::atof(p))};
  }
};
template <class I>
struct IntPoint2DText {
  static std::string Format(const Point2D<I>& v) {
    if constexpr (std::is_same_v<I, uint32_t>)
      return detail::Printf("%u, %u", v.x, v.y);
    else
      return detail::Printf("%d, %d", static_cast<int>(v.x), static_cast<int>(v.y));
  }
  static Point2D<I> Parse(const std::string& t) {
    const char* p = t.c_str();
    I x = static_cast<I>(std::atoi(p));
    p = detail::AfterComma(p);
    return {x, static_cast<I>(std::atoi(p))};
  }
};
template <>
struct PropertyText<Point2D<int32_t>> : IntPoint2DText<int32_t> {};
template <>
struct PropertyText<Point2D<uint32_t>> : IntPoint2DText<uint32_t> {};
template <>
struct PropertyText<Point2D<int16_t>> : IntPoint2DText<int16_t> {};
template <>
struct PropertyText<Point2D<uint16_t>> : IntPoint2DText<uint16_t> {};
template <>
struct PropertyText<Point3D<int32_t>> {
  static std::string Format(const Point3D<int32_t>& v) { return detail::Printf("%d, %d, %d", v.x, v.y, v.z); }
  static Point3D<int32_t> Parse(const std::string& t) {
    const char* p = t.c_str();
    int32_t x = std::atoi(p);
    p = detail::AfterComma(p);
    int32_t y = std::atoi(p);
    p = detail::AfterComma(p);
    return {x, y, std::atoi(p)};
  }
};
template <>
struct PropertyText<Color> {
  static std::string Format(const Color& c) { return detail::Printf("%d, %d, %d, %d", c.r(), c.g(), c.b(), c.a()); }
  static Color Parse(const std::string& t) {
    const char* p = t.c_str();
    int v[4];
    for (int i = 0; i < 4; ++i) {
      v[i] = std::atoi(p);
      p = detail::AfterComma(p);
    }
    return Color(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]));
  }
};

// Formats a pointer property's target: name and class of an object, else the address as a number.
std::string PointerPropertyText(void* target, bool isObject, const Class* valueClass);

template <>
struct PropertyText<void*> {
  static std::string Format(void* v) { return PointerPropertyText(v, false, nullptr); }
  static void* Parse(const std::string&) { return nullptr; }
};

// A value property over a value type V, with typed get and set.
template <class V>
class TypedValueProperty : public ValueProperty {
  VYR_DECLARE_CLASS(TypedValueProperty)
 public:
  using ValueProperty::ValueProperty;
  virtual V GetValue(Object* object) = 0;
  virtual bool SetValue(Object* object, const V& value) = 0;
  std::string GetText(Object* object) override { return PropertyText<V>::Format(GetValue(object)); }
};

#define VYR_TYPED_PROPERTY_SPECIALISATIONS(V)            \
  template <>                                            \
  ::Vyr::CppClass* TypedValueProperty<V>::StaticClass(); \
  template <>                                            \
  ::Vyr::Class* TypedValueProperty<V>::GetClass() const; \
  template <>                                            \
  void* TypedValueProperty<V>::CastTo(const ::Vyr::Class* target);
VYR_TYPED_PROPERTY_SPECIALISATIONS(int32_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(uint32_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(int16_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(uint16_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(uint8_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(int8_t)
VYR_TYPED_PROPERTY_SPECIALISATIONS(std::string)
VYR_TYPED_PROPERTY_SPECIALISATIONS(bool)
VYR_TYPED_PROPERTY_SPECIALISATIONS(float)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point3D<float>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point2D<float>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point3D<int32_t>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point2D<int32_t>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point2D<uint32_t>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point2D<int16_t>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Point2D<uint16_t>)
VYR_TYPED_PROPERTY_SPECIALISATIONS(void*)
VYR_TYPED_PROPERTY_SPECIALISATIONS(Color)
#undef VYR_TYPED_PROPERTY_SPECIALISATIONS

// The value a property's text stands for; nothing when its type refuses the text.
template <class V>
std::optional<V> ParsePropertyText(const std::string& text) {
  if constexpr (requires { PropertyText<V>::TryParse(text); })
    return PropertyText<V>::TryParse(text);
  else
    return PropertyText<V>::Parse(text);
}

// A value stored at a fixed byte offset inside the instance; the object's class is not checked.
template <class V>
class MemberProp : public TypedValueProperty<V> {
 public:
  MemberProp(const std::string& displayName, uint32_t flags, uint32_t memberOffset)
      : TypedValueProperty<V>(displayName, 0, flags, nullptr), offset_(memberOffset) {}
  V GetValue(Object* object) override { return *Slot(object); }
  bool SetValue(Object* object, const V& value) override {
    *Slot(object) = value;
    return true;
  }
  bool SetText(Object* object, const std::string& text) override {
    std::optional<V> value = ParsePropertyText<V>(text);
    return value && SetValue(object, *value);
  }
  uint32_t GetMemberOffset() const { return offset_; }

 private:
  V* Slot(Object* object) { return reinterpret_cast<V*>(reinterpret_cast<char*>(object) + offset_); }
  uint32_t offset_;
};

// A value read and written through accessors of the owning class C.
template <class C, class V>
class GetSetMemberProp : public TypedValueProperty<V> {
 public:
  using Getter = std::function<V(C&)>;
  using Setter = std::function<void(C&, const V&)>;

  GetSetMemberProp(const std::string& displayName, uint32_t flags, Getter getter, Setter setter = nullptr)
      : TypedValueProperty<V>(displayName, 0, flags, nullptr), getter_(std::move(getter)), setter_(std::move(setter)) {}

  V GetValue(Object* object) override {
    C* owner = Cast<C>(object);
    return owner && getter_ ? getter_(*owner) : V{};
  }
  bool SetValue(Object* object, const V& value) override {
    C* owner = Cast<C>(object);
    if (!owner || !setter_) return false;
    setter_(*owner, value);
    return true;
  }
  bool SetText(Object* object, const std::string& text) override {
    C* owner = Cast<C>(object);
    if (!owner) return Vyr::Fail("GetSetMemberProp -> SetValue failed");
    std::optional<V> value = ParsePropertyText<V>(text);
    if (!setter_ || !value) return false;
    setter_(*owner, *value);
    return true;
  }
  bool HasSetter() const { return static_cast<bool>(setter_); }

 private:
  Getter getter_;
  Setter setter_;
};

// String properties whose accessors pass the value by reference.
template <class C>
using GetSetMemberPropRef2 = GetSetMemberProp<C, std::string>;

// Registers a read-write property over a data member. The property belongs to C and shows the value
// as V; both default to the member's own class and type. Name C when the member is inherited from a
// class the registry does not know, V when the property shows the value as another type.
template <class C = void, class V = void, class Owner, class Field>
void AddMemberField(CppClass* cls, const std::string& name, Field Owner::*member, uint32_t flags = 0) {
  using Target = std::conditional_t<std::is_void_v<C>, Owner, C>;
  using Shown = std::conditional_t<std::is_void_v<V>, Field, V>;
  cls->AddValueProperty(new GetSetMemberProp<Target, Shown>(
      name, flags, [member](Target& o) { return static_cast<Shown>(o.*member); },
      [member](Target& o, const Shown& v) { o.*member = v; }));
}

// A property that reads the data member and writes through the class's setter.
template <class C, class V>
void AddMemberField(CppClass* cls, const std::string& name, V C::*member, void (C::*setter)(V), uint32_t flags = 0) {
  cls->AddValueProperty(new GetSetMemberProp<C, V>(
      name, flags, [member](C& c) { return c.*member; }, [setter](C& c, const V& v) { (c.*setter)(v); }));
}

// A pointer to an object of class Target, read and written through accessors of C. Its text cannot
// be set.
template <class C, class Target>
class GetSetPointerProp : public TypedValueProperty<void*> {
 public:
  using Getter = std::function<Target*(C&)>;
  using Setter = std::function<void(C&, Target*)>;

  GetSetPointerProp(const std::string& displayName, uint32_t flags, Class* valueClass, Getter getter,
                    Setter setter = nullptr)
      : TypedValueProperty<void*>(displayName, 0, flags, valueClass),
        getter_(std::move(getter)),
        setter_(std::move(setter)) {}

  void* GetValue(Object* object) override {
    C* owner = Cast<C>(object);
    return owner && getter_ ? static_cast<void*>(getter_(*owner)) : nullptr;
  }
  bool SetValue(Object* object, void* const& value) override {
    C* owner = Cast<C>(object);
    if (!owner || !setter_) return false;
    setter_(*owner, static_cast<Target*>(value));
    return true;
  }
  std::string GetText(Object* object) override {
    C* owner = Cast<C>(object);
    Target* target = owner && getter_ ? getter_(*owner) : nullptr;
    if constexpr (std::is_base_of_v<Object, Target>)
      return PointerPropertyText(static_cast<Object*>(target), true, GetValueClass());
    else
      return PointerPropertyText(target, false, GetValueClass());
  }
  bool SetText(Object*, const std::string&) override {
    return Vyr::Fail("GetSetPointerProp -> SetValue not available for pointer properties.");
  }

 private:
  Getter getter_;
  Setter setter_;
};

// Describes one child group of the class.
class GroupProperty : public Property {
  VYR_DECLARE_CLASS(GroupProperty)
 public:
  GroupProperty(const std::string& name, VyrGroup groupIndex, Class* memberClass)
      : Property(name), groupIndex_(groupIndex), memberClass_(memberClass) {}
  VyrGroup GetGroupIndex() const { return groupIndex_; }
  Class* GetMemberClass() const { return memberClass_; }

 private:
  VyrGroup groupIndex_;
  Class* memberClass_;
};

// Invokes one parameterless operation of the instance.
class FunctionPropertyBase : public Property {
  VYR_DECLARE_CLASS(FunctionPropertyBase)
 public:
  using Property::Property;
  virtual void Invoke(Object* object) = 0;
};

template <class C>
class FunctionProperty : public FunctionPropertyBase {
 public:
  using Operation = std::function<void(C&)>;
  FunctionProperty(const std::string& name, Operation operation)
      : FunctionPropertyBase(name), operation_(std::move(operation)) {}
  void Invoke(Object* object) override {
    C* owner = Cast<C>(object);
    if (owner && operation_) operation_(*owner);
  }

 private:
  Operation operation_;
};

}  // namespace Vyr
