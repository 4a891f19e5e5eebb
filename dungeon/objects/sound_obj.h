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
  // Follows its object, counts its life, fade-in and countdown down, then plays at the loudness of
  // its place, or as its group when shared. Removes itself when never set up, without a sound or at
  // the end of its life.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Draws nothing.
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  EmwDungObj* GetFollowedObj() override;
  // After the base record: volume, interval, distance multiplier (from stream version 10), timers,
  // switches, the followed object, the sound's file name and the pitch multiplier.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  Vyr::Sound* GetSound() const { return sound_; }
  bool IsShared() const { return shared_; }

  // The shared objects of a sound, in registration order (none when the sound has no group).
  static std::vector<EmwSoundObj*> SharedGroup(Vyr::Sound* sound);
  // The stream version from which the distance multiplier is saved.
  static constexpr uint8_t kDistanceMultiplierVersion = 10;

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
  // One member plays for the whole group, at the loudness-weighted centre of the audible members;
  // the others point at its instance and skip their next turn.
  void UpdateShared(EmwDungeonBase* scene);
  // Starts, restarts or silences the instance and sets its gain, pitch and pan.
  void ApplyPlayback(float gain, float pitch, float pan);
  void StopInstance();

  Vyr::Sound* sound_ = nullptr;  // one reference
  bool shared_ = false;
};
