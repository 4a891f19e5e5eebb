#pragma once
// Particle effects attached to a hierarchy instance: the shared outline of a polygon group and the
// record of one attached effect, which emits along that outline, placed where the group's parent
// body part is drawn, in front of or behind the figure, until killed or its time to live runs out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/hier_inst_particle_instance.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

// The outline of one polygon group of one instance, in world coordinates, shared by every attached
// effect of that instance that names the group.
class HierInstPartVectContainer {
 public:
  explicit HierInstPartVectContainer(std::string name);
  virtual ~HierInstPartVectContainer() = default;

  const std::vector<Point2D<float>>& GetPoints() const { return points; }
  float* GetPerimeter() { return &perimeter; }
  Point2D<float>* GetMin() { return &min; }
  Point2D<float>* GetMax() { return &max; }
  int32_t* GetMode() { return &mode; }

  // Bounds and perimeter after the points changed. Without points the perimeter is 0 and the bounds
  // keep their values.
  void UpdateExtents();

  std::string name;
  Point2D<float> max{-1.0f, -1.0f};
  Point2D<float> min{-1.0f, -1.0f};
  float perimeter = 0.0f;
  int32_t mode = 0;  // IPolyProvider::kOpenOutline leaves the closing edge out of the perimeter
  std::vector<Point2D<float>> points;
  // The effect records that use the container; wider than a byte, so that no number of records can
  // wrap it back to 0 while it is in use.
  uint32_t use_count = 0;
};

// One attached effect of an instance.
struct HierAttachedEffect {
  std::string poly_group_name;
  std::string effect_name;
  HierInstParticleInstance effect_instance;
  float time_to_live = -1.0f;  // not above 0: no limit
  uint8_t id = 0;
  uint8_t dying = 0;
};

}  // namespace Vyr
