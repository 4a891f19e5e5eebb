#pragma once
// The sound component of animation objects: a sound played when the time passes its event.
#include <cstdint>
#include <string>

#include "engine/anim/anim_key_track.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/time_event_component.h"

namespace Vyr {

class Sound;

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
