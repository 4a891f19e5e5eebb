#pragma once
// Reads a parameter widget's values by their display names, so that a look takes what a frame file
// gave the widget whatever the widget stores it as.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/core/property.h"

namespace EmwDrawerLook {

// The first child of class `className` (or derived) in `group` of `owner`; null when that class is
// not registered or the owner has none.
inline Vyr::Object* ParamChild(Vyr::Object* owner, const char* className, Vyr::VyrGroup group) {
  const Vyr::Class* cls = Vyr::Class::FindClass(className);
  return owner && cls ? owner->FindObject(nullptr, cls, group) : nullptr;
}

template <class V>
bool ReadTyped(Vyr::ValueProperty* property, Vyr::Object* object, V& out) {
  if (auto* typed = dynamic_cast<Vyr::TypedValueProperty<V>*>(property)) {
    out = typed->GetValue(object);
    return true;
  }
  return false;
}

inline Vyr::ValueProperty* PropertyOf(Vyr::Object* object, const char* displayName) {
  Vyr::Class* cls = object ? object->GetClass() : nullptr;
  return cls ? cls->FindValueProperty(displayName) : nullptr;
}

// A whole-number or flag value; `fallback` when the object has no such property.
inline int ParamInt(Vyr::Object* object, const char* displayName, int fallback) {
  Vyr::ValueProperty* p = PropertyOf(object, displayName);
  if (!p) return fallback;
  int32_t i32;
  uint32_t u32;
  uint8_t u8;
  int8_t i8;
  bool b;
  if (ReadTyped(p, object, i32)) return i32;
  if (ReadTyped(p, object, u32)) return static_cast<int>(u32);
  if (ReadTyped(p, object, u8)) return u8;
  if (ReadTyped(p, object, i8)) return i8;
  if (ReadTyped(p, object, b)) return b ? 1 : 0;
  return fallback;
}

inline bool ParamBool(Vyr::Object* object, const char* displayName, bool fallback) {
  return ParamInt(object, displayName, fallback ? 1 : 0) != 0;
}

inline uint32_t ParamColour(Vyr::Object* object, const char* displayName, uint32_t fallback) {
  Vyr::ValueProperty* p = PropertyOf(object, displayName);
  if (!p) return fallback;
  Vyr::Color c;
  uint32_t u32;
  if (ReadTyped(p, object, c)) return c.argb;
  if (ReadTyped(p, object, u32)) return u32;
  return fallback;
}

// A pointer value of class `T` (checked), else null.
template <class T>
T* ParamObject(Vyr::Object* object, const char* displayName) {
  Vyr::ValueProperty* p = PropertyOf(object, displayName);
  void* value = nullptr;
  if (!p || !ReadTyped(p, object, value) || !value) return nullptr;
  return Vyr::Cast<T>(static_cast<Vyr::Object*>(value));
}

}  // namespace EmwDrawerLook
