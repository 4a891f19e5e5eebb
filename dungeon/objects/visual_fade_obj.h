#pragma once
// A registered name for faded visual objects; it adds nothing.
#include "dungeon/objects/visual_base_obj.h"

class EmwVisualFadeObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwVisualFadeObj)
 public:
  EmwVisualFadeObj() = default;
};
