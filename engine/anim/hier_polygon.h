#pragma once
// One outline polygon of a hierarchy, for one direction, and the bounds of an outline.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

// The smallest and largest coordinates of the points. Each extreme starts at -1, which stands for
// no value yet: a running extreme that holds exactly -1 takes the next point's coordinate. Without
// points both stay (-1, -1).
void HierOutlineBounds(const std::vector<Point2D<float>>& points, Point2D<float>& min, Point2D<float>& max);

class HierPolygon : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(HierPolygon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit HierPolygon(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;

  std::vector<Point2D<float>> points;  // in the parent body part's sprite coordinates
  int32_t direction = 0;
};

}  // namespace Vyr
