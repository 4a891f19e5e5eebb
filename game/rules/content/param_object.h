#pragma once
// The base of the parameter objects: one named, typed value that data exposes for tuning without a
// property of its own. The object name is the parameter's name; the kinds are in param_objects.h.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/object.h"

class ParamObject : public Vyr::Object {
  VYR_DECLARE_CLASS(ParamObject)
 public:
  static constexpr uint8_t kVersion = 1;
  explicit ParamObject(std::string name) : Object(std::move(name)) {}
};
