#pragma once
// A tileset's animated prop on the board: a hierarchy instance drawn in opaque white, shadows then
// body, with no hover outline.
#include "dungeon/objects/visual_base_obj.h"

class EmwDungeonBase;

class EmwHierPropObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(EmwHierPropObj)
 public:
  EmwHierPropObj() = default;
  // Shadows then body, in opaque white: a prop has no hover outline.
  void Render(float dt, EmwDungeonBase* scene) override;
};
