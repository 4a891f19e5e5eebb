#pragma once
// Draws every record through its element instance, in list order.
#include <cstdint>

#include "engine/anim/hier_element.h"
#include "engine/anim/hier_renderer.h"

namespace Vyr {

class HierHierarchyInstance;
class Texture;

class HierCharRenderer : public HierRenderer {
  VYR_DECLARE_CLASS(HierCharRenderer)
 public:
  void Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture, int32_t pass,
              float x, float y) override;
  bool Update(float dt) override { return true; }
};

}  // namespace Vyr
