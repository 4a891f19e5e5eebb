#pragma once
// The board object of the town's portal: it plays its optional animation and, once that has ended
// (at once without one), the portal's sound a single time.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class AnimObjInstance;
}

class EmwTownPortalView : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwTownPortalView)
 public:
  static constexpr const char* kEnterSound = "sound_emw\\pl_portal_enter.ogg";
  // Has an effect, skips the floor test, front layer, and the object's own bit.
  static constexpr uint32_t kFlags = 0x948;

  EmwTownPortalView();
  ~EmwTownPortalView() override;

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;

  // Whether the animation played to its end and holds there.
  bool AnimationEnded() const;

  Vyr::StrongRef<Vyr::AnimObjInstance> animation;
  // Seconds since the view was placed; -1 once the sound played.
  float timer = 0;
};
