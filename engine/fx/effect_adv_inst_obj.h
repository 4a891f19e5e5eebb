#pragma once
// An effect instance object that moves by itself: a harmonic swing plus a wander through noise around
// its position, after a delay, and with auto-orient turns the effect along its motion.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class EffectAdvInstObj : public EffectInstObj {
  VYR_DECLARE_CLASS(EffectAdvInstObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EffectAdvInstObj(std::string name = "unnamed", Point3D<float> at = {0, 0, 0},
                            Point2D<float> radius = {0, 0}, Point2D<float> period = {4.0f, 4.0f},
                            Point2D<float> timeOffset = {0, 0});

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;
  // With auto-orient, a move turns the effect's up direction along the motion.
  void SetPosition(Point3D<float> at) override;

  bool GetAutoOrient() const { return (flags & FLAG_AUTO_ORIENT) != 0; }
  void SetAutoOrient(bool on);

  Point2D<float> harmonicRadius;
  Point2D<float> harmonicPeriod;
  Point2D<float> harmonicTimeOffset;
  Point2D<float> motionOffset{0, 0};
  float autoRotSpeed = 0;
  float totalTime = 0;
  Point2D<float> noiseMovement{0, 0};
  float noiseSpeed = 1.0f;
  float delay = 0;
};

}  // namespace Vyr
