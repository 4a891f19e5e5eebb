#pragma once
// A component drawn every frame through one record per instance.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimComponent;

class RenderComponent : public AnimComponent {
  VYR_DECLARE_CLASS(RenderComponent)
 public:
  static constexpr uint8_t kVersion = 2;
  explicit RenderComponent(std::string name) : AnimComponent(std::move(name)) {}

  // `context` is the owner's render value, handed on unchanged.
  virtual void Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
                      RenderComponentInstance* record, Color color) = 0;
  // Advances the record's fade; true once its fade-out has finished (the caller frees it).
  virtual bool UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time,
                              float previousTime, float weight);
  virtual RenderComponentInstance* CreateInstance(uint16_t direction, const LayerMask& mask,
                                                  RenderComponentInstance* next, float fade, float fadeSpeed,
                                                  RenderComponentInstance* replaced);
  virtual void FreeInstance(RenderComponentInstance* record);
  // After a layer change: a record that applies again fades back in from where it is, one that no
  // longer applies (or any, when forced) starts fading out.
  virtual void RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask,
                               float fadeSpeed, bool force);
  virtual void FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand);
  virtual void ResetKeys() = 0;
  virtual void CopyKeys(float from, float to, float start) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

 protected:
  // Fills the base fields of a new record, with a reference on this component.
  void InitRecord(RenderComponentInstance* record, RenderComponentInstance* next, float fade, float fadeSpeed);
  // The base fade step of UpdateInstance.
  static bool StepFade(RenderComponentInstance* record, float dt);
  // The base part of FadeOutInstance and of a forced RefreshInstance.
  static void StartFadeOut(RenderComponentInstance* record, float fadeSpeed, float band);
  // Releases the base fields' references; the record is not freed.
  static void ReleaseRecord(RenderComponentInstance* record);
};

}  // namespace Vyr
