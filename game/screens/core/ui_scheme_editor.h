#pragma once
// A development tool the editor creates by class name while a battle runs: an empty placeholder
// object.
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"

class UISchemeEditor : public Vyr::Object {
  VYR_DECLARE_CLASS(UISchemeEditor)
 public:
  explicit UISchemeEditor(std::string name = "unnamed") : Object(std::move(name)) {}
};
