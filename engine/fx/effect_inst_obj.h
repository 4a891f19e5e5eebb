#pragma once
// An effect instance placed in a scene or frame: an app object that plays one effect at a position.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class EffectInstObj : public AppObject, public EffectInstanceBase, public IPositionable, public IDuplicatable {
  VYR_DECLARE_CLASS(EffectInstObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EffectInstObj(std::string name = "unnamed", Point3D<float> at = {100.0f, 100.0f, 0});
  ~EffectInstObj() override;

  // Advances the scheduled kill and the pending step; removes the object from its parents once it
  // was asked to release itself and holds no particle.
  int Update(VyrTime elapsed) override;
  // Simulates the pending step and draws at the position (scaled about it when "Scale" is not 1).
  int Render(VyrTime elapsed) override;
  // Stops now (time 0 or less) or after the time, easing "Power" down over the last fadeOut seconds;
  // with release the object leaves its parents once empty.
  void Kill(float time, float fadeOut, bool release);

  Point3D<float> GetPosition() override { return position; }
  void SetPosition(Point3D<float> at) override { position = at; }
  // Instances are not duplicated.
  Object* Duplicate(const std::string&) override { return nullptr; }

  Point3D<float> position;
  float playbackSpeed = 1.0f;
  float rotation = 0;
  Point2D<float> scale{1.0f, 1.0f};
  float power = 1.0f;
  float fadeOutTime = 0;
  float killTimer = -1.0f;

 protected:
  // Removes the object from every parent; may destroy it.
  void ReleaseFromParents();
};

}  // namespace Vyr
