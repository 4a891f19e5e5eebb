#pragma once
// The concrete components of animation objects: a sprite with child components behind and in front
// of it, a placed particle effect, and a sound played when the time passes its event.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_key_track.h"
#include "engine/anim/anim_obj.h"

namespace Vyr {

class EffectInstObj;
class ParticleEffect;
class Sound;
class Texture;

// The record of a sprite component: the records of its "Back" and "Front" children.
struct SpriteComponentInstance : RenderComponentInstance {
  RenderComponentInstance* back = nullptr;
  RenderComponentInstance* front = nullptr;
};

// The record of a particle component: the effect instance it plays, held.
struct ParticleComponentInstance : RenderComponentInstance {
  EffectInstObj* effect_instance = nullptr;
};

class SpriteComponent : public DynGroupHelper<RenderComponent> {
  VYR_DECLARE_CLASS(SpriteComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { BACK = 0, FRONT = 1 };
  static constexpr uint8_t kVersion = 1;

  explicit SpriteComponent(std::string name = "unnamed");
  ~SpriteComponent() override;

  // A change of the children rebuilds the records of the object's registered instances.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(ObjectSerializator* serializator) override;

  void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) override;
  void Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
              RenderComponentInstance* record, Color color) override;
  bool UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time, float previousTime,
                      float weight) override;
  RenderComponentInstance* CreateInstance(uint16_t direction, const LayerMask& mask, RenderComponentInstance* next,
                                          float fade, float fadeSpeed, RenderComponentInstance* replaced) override;
  void FreeInstance(RenderComponentInstance* record) override;
  void RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask, float fadeSpeed,
                       bool force) override;
  void FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand) override;
  void ResetKeys() override;
  void CopyKeys(float from, float to, float start) override;

  // Holds a reference on the texture; null leaves the component without one.
  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_; }
  const std::vector<RenderComponent*>& Back() const { return back_.Members(); }
  const std::vector<RenderComponent*>& Front() const { return front_.Members(); }

  uint16_t sprite_id_min = 1;
  uint16_t sprite_id_max = 1;
  float sprite_frame_time = 0.1f;
  uint16_t sprite_dir_off = 0;
  uint16_t blend_mode = 1;
  AnimPointTrack position_keys{{0.0f, 0.0f}};
  AnimFloatTrack rotation_keys{0.0f};
  AnimPointTrack scale_keys{{1.0f, 1.0f}};
  AnimColorTrack color_keys{Color(0xFFFFFFFFu)};

 private:
  StdVectorDynGroup<RenderComponent> back_;
  StdVectorDynGroup<RenderComponent> front_;
  Texture* texture_ = nullptr;
};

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

class SoundComponent : public TimeEventComponent {
  VYR_DECLARE_CLASS(SoundComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit SoundComponent(std::string name = "unnamed");
  ~SoundComponent() override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Plays the sound once at a gain and pitch drawn from their ranges.
  void Fire() override;

  // Holds a reference on the sound.
  void SetSound(Sound* sound);
  Sound* GetSound() const { return sound_; }

  float min_gain = 1.0f;
  float max_gain = 1.0f;
  float min_pitch = 1.0f;
  float max_pitch = 1.0f;
  uint32_t volume_group = 0;

 private:
  Sound* sound_ = nullptr;
};

}  // namespace Vyr
