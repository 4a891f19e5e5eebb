#pragma once
// A running animation object: the current animation and its time, the direction, the enabled
// layers, a cross-fade to a newly started animation and the render records of its components. Its
// owner updates and draws it every frame.
#include <cstdint>
#include <string>

#include "engine/anim/anim_obj.h"
#include "engine/anim/animation.h"
#include "engine/app/app_object.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

// Sent to an instance's parents when an animation played in mode 3 reaches its end.
struct AnimFinishedEvent : VyrEvent {
  static const char kKind;
  AnimFinishedEvent() { kind = &kKind; }
  Animation* animation = nullptr;
};

class AnimObjInstance : public AppObject, public IDuplicatable, public IPositionable {
  VYR_DECLARE_CLASS(AnimObjInstance)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  // What happens at the end of the animation.
  enum PlayMode : uint8_t { LOOP = 0, HOLD = 1, REWIND = 2, HOLD_AND_NOTIFY = 3 };

  explicit AnimObjInstance(std::string name = "unnamed");
  ~AnimObjInstance() override;

  // Binds the object (or none) and starts its default animation with its default layers.
  void SetAnimObj(AnimObj* object);
  AnimObj* GetAnimObj() const { return anim_obj_; }
  // Starts the animation at time 0 without a fade.
  void SetCurrentAnimation(Animation* animation);
  Animation* GetCurrentAnimation() const { return current_; }
  Animation* GetPreviousAnimation() const { return previous_; }
  // Starts an animation, cross-fading over `fadeTime` seconds when above 0; with merge, components of
  // the same name carry on from the old animation to the new one.
  void SetAnimation(Animation* animation, float fadeTime, bool merge);
  // The animation of that exact name of the bound object; nothing when there is none.
  void SetAnimationByName(const std::string& name, float fadeTime, bool merge);
  // Ids of 128 or more read as disabled and change nothing.
  void SetLayerEnabled(uint8_t id, bool enabled, float fadeTime);
  bool IsLayerEnabled(uint8_t id) const { return layer_mask.Test(id); }
  // Ends a running cross-fade at once and builds the records for the direction.
  void SetDirection(uint16_t direction);
  uint16_t GetDirection() const { return direction_; }

  void ClearRenderInstances();
  void RebuildRenderInstances();
  RenderComponentInstance* RenderInstances() const { return render_instances_; }
  // The cross-fade's weight of the new animation: a quadratic ease in and out of the progress.
  float CrossFadeWeight() const;

  int Update(VyrTime dt) override;
  // `context` is handed on unchanged to every component.
  int Render(VyrTime context) override;
  bool Serialize(ObjectSerializator* serializator) override;

  Point3D<float> GetPosition() override { return position; }
  void SetPosition(Point3D<float> at) override { position = at; }

  float time = 0.0f;
  float previous_time = 0.0f;
  float cross_fade_speed = 0.0f;
  float cross_fade_progress = 1.0f;
  float playback_speed = 1.0f;
  Point3D<float> position;
  Point2D<float> scale{1.0f, 1.0f};
  float rotation = 0.0f;
  Color color{0xFFFFFFFFu};
  LayerMask layer_mask;
  uint8_t play_mode = LOOP;
  bool playing = false;

 private:
  // Records for `animation` from time 0, replacing the current animation and its records.
  void Restart(Animation* animation);
  void ReleasePrevious();

  AnimObj* anim_obj_ = nullptr;
  Animation* current_ = nullptr;
  Animation* previous_ = nullptr;
  RenderComponentInstance* render_instances_ = nullptr;
  uint16_t direction_ = 0;
};

}  // namespace Vyr
