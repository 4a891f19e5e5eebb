#pragma once
// What the launcher logo's parts share: their factories for the class registry and the white of a
// given alpha they are drawn in.
#include <cstdint>

#include "engine/core/object.h"

namespace OrvLauncherLogoShared {

constexpr float kPi = 3.14159265f;
template <class T>
Vyr::Object* Named(const char* name) {
  return new T(name ? name : "");
}
template <class T>
Vyr::RefObj* Unnamed() {
  return new T("unnamed");
}
uint32_t White(float alpha);

}  // namespace OrvLauncherLogoShared
