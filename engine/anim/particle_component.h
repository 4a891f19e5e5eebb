#pragma once
// The particle component of animation objects: a particle effect placed in the object.
#include <cstdint>
#include <set>
#include <string>

#include "engine/anim/anim_key_track.h"
#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/render_component.h"

namespace Vyr {

class ParticleEffect;

class ParticleComponent : public RenderComponent {
  VYR_DECLARE_CLASS(ParticleComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit ParticleComponent(std::string name = "unnamed");
  ~ParticleComponent() override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Particle keyframes stay at their normalized times.
  void RescaleTime(float, float, std::set<AnimComponent*>&) override {}
  void Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
              RenderComponentInstance* record, Color color) override;
  bool UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time, float previousTime,
                      float weight) override;
  RenderComponentInstance* CreateInstance(uint16_t direction, const LayerMask& mask, RenderComponentInstance* next,
                                          float fade, float fadeSpeed, RenderComponentInstance* replaced) override;
  void FreeInstance(RenderComponentInstance* record) override;
  void ResetKeys() override;
  void CopyKeys(float from, float to, float start) override;

  // Holds a reference on the effect and rebuilds the records of the object's registered instances.
  void SetEffect(ParticleEffect* effect);
  ParticleEffect* GetEffect() const { return effect_; }

  AnimPointTrack position_keys{{0.0f, 0.0f}};
  AnimFloatTrack rotation_keys{0.0f};
  AnimFloatTrack scale_keys{1.0f};
  AnimByteTrack alpha_keys{255};

 private:
  ParticleEffect* effect_ = nullptr;
};

}  // namespace Vyr
