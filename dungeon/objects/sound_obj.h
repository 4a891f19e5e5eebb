#pragma once
// An invisible board object that plays one sound at its point; objects marked shared that play the
// same sound are grouped in one process-wide table so that a group sounds as one.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

namespace Vyr {
class Sound;
}

class EmwSoundObj : public EmwDungObj, public Vyr::Allocator<EmwSoundObj, 32, 4, EmwSoundObj> {
  VYR_DECLARE_CLASS(EmwSoundObj)
 public:
  static constexpr int32_t kNotSetUp = -999;
  static constexpr uint32_t kFlags = FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_PROP | FLAG_EFFECT_STEP | FLAG_UNSCALED;

  EmwSoundObj();
  ~EmwSoundObj() override;

  // Takes a reference on the new sound and releases the old one; a shared object moves to the new
  // sound's group.
  void SetSound(Vyr::Sound* sound, bool shared);
  void RegisterShared();
  void UnregisterShared();
  EmwDungObj* GetFollowedObj() override;
  Vyr::Sound* GetSound() const { return sound_; }
  bool IsShared() const { return shared_; }

  // The shared objects of a sound, in registration order (none when the sound has no group).
  static std::vector<EmwSoundObj*> SharedGroup(Vyr::Sound* sound);

  Vyr::WeakRef followed;
  int32_t instance = kNotSetUp;  // -1: not playing
  float volume = 0;
  float pitchMultiplier = 1.0f;
  float interval = 0;
  float distanceMultiplier = 1.0f;
  float countdown = 0;
  float fadeIn = 0;
  float life = -1.0f;
  bool loop = false;
  bool following = false;
  bool follower = false;

 private:
  Vyr::Sound* sound_ = nullptr;  // one reference
  bool shared_ = false;
};
