#include "engine/core/property.h"

#include <cstdarg>
#include <cstdio>

namespace Vyr {

namespace detail {
std::string Printf(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n), '\0');
  va_start(args, format);
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  va_end(args);
  return out;
}
}  // namespace detail

std::pair<std::string, std::string> ValueProperty::SplitDisplayName(const std::string& displayName) {
  size_t slash = displayName.rfind('\\');
  if (slash == std::string::npos || slash + 1 == displayName.size()) return {displayName, std::string()};
  return {displayName.substr(slash + 1), displayName.substr(0, slash)};
}

ValueProperty::ValueProperty(const std::string& displayName, int, uint32_t flags, Class* valueClass)
    : Property(SplitDisplayName(displayName).first),
      category_(SplitDisplayName(displayName).second),
      flags_(flags),
      valueClass_(valueClass) {}

std::string PointerPropertyText(void* target, bool isObject, const Class* valueClass) {
  if (!target) return "NULL Pointer";
  if (isObject) {
    auto* object = static_cast<Object*>(target);
    return detail::Printf("%s (%s)", object->GetName().c_str(), object->GetClassName().c_str());
  }
  return detail::Printf("%d (%s)", static_cast<int>(reinterpret_cast<intptr_t>(target)),
                        valueClass ? valueClass->GetName().c_str() : "");
}

VYR_IMPLEMENT_CLASS(Property, "Property", nullptr, nullptr, nullptr, nullptr, VYR_BASE(Property, Object))
VYR_CLASS(ValueProperty, Property)
VYR_IMPLEMENT_CLASS(GroupProperty, "GroupProperty", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(GroupProperty, Property))
VYR_CLASS(FunctionPropertyBase, Property)

#define VYR_TYPED_PROPERTY(V, Name)                                                                      \
  VYR_IMPLEMENT_TEMPLATE_CLASS(TypedValueProperty<V>, "TypedValueProperty<" Name ">", nullptr, nullptr, \
                               nullptr, nullptr, VYR_BASE(TypedValueProperty<V>, ValueProperty))
VYR_TYPED_PROPERTY(int32_t, "s32")
VYR_TYPED_PROPERTY(uint32_t, "u32")
VYR_TYPED_PROPERTY(int16_t, "s16")
VYR_TYPED_PROPERTY(uint16_t, "u16")
VYR_TYPED_PROPERTY(uint8_t, "u8")
VYR_TYPED_PROPERTY(int8_t, "s8")
VYR_TYPED_PROPERTY(std::string, "VyrString")
VYR_TYPED_PROPERTY(bool, "bool")
VYR_TYPED_PROPERTY(float, "f32")
VYR_TYPED_PROPERTY(Point3D<float>, "Point3D_f32")
VYR_TYPED_PROPERTY(Point2D<float>, "Point2D_f32")
VYR_TYPED_PROPERTY(Point3D<int32_t>, "Point3D_s32")
VYR_TYPED_PROPERTY(Point2D<int32_t>, "Point2D_s32")
VYR_TYPED_PROPERTY(Point2D<uint32_t>, "Point2D_u32")
VYR_TYPED_PROPERTY(Point2D<int16_t>, "Point2D_s16")
VYR_TYPED_PROPERTY(Point2D<uint16_t>, "Point2D_u16")
VYR_TYPED_PROPERTY(void*, "void*")
VYR_TYPED_PROPERTY(Color, "Color")
#undef VYR_TYPED_PROPERTY

}  // namespace Vyr
