#pragma once
// A small animated star standing on the board: it pops up with a bounce (optionally hopping),
// floats and pulses above its shadow inside a glowing ring, and then is either collected (a burst
// and a chime) or, once its release has charged to 1, trembles, turns red, shrinks and vanishes. It
// leaves the board when it is done and its own effects have finished.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"

namespace Vyr {
class EffectInstObj;
class Sound;
}  // namespace Vyr

class DskStarViewObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskStarViewObj)
 public:
  enum State : int32_t {
    STATE_IDLE = 0,
    STATE_APPEAR = 1,
    STATE_FLOAT = 2,
    STATE_WAIT = 3,
    STATE_DISAPPEAR = 4,
    STATE_COLLECTED = 5,
    STATE_FINISHED = 6,
  };
  enum Mode : uint8_t { MODE_WAIT = 0, MODE_COLLECT_AFTER_FLOAT = 1, MODE_COLLECT_NOW = 2 };
  static constexpr uint32_t kStarSprite = 539, kRingSprite = 547, kShadowSprite = 548;
  static constexpr const char* kAppearSound = "sound_emw\\star_appear.ogg";
  static constexpr const char* kHopSound = "sound_emw\\orb_hp_bounce.ogg";
  static constexpr const char* kDisappearSound = "sound_emw\\star_disappear.ogg";
  static constexpr const char* kCollectSound = "sound_emw\\star_collect.ogg";
  static constexpr const char* kDisappearEffect = "effects\\star_disappear.vyr";
  static constexpr const char* kCollectEffect = "effects\\star_collect.vyr";

  DskStarViewObj();
  ~DskStarViewObj() override;

  // Starts the appearance (state 1) in a mode, hopping or not.
  void Appear(uint8_t appearMode, bool hopping);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  // The base record, then state, timer, release, the two pulses, mode and done.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // The alpha byte of the shadow for its lift a: 32a + 128, held within a byte.
  static uint32_t ShadowAlpha(float a);

  const std::vector<Vyr::EffectInstObj*>& GetEffects() const { return effects_; }
  Vyr::Sound* GetDisappearSound() const { return disappearSound_; }
  float GetDisappearVolume() const { return disappearVolume_; }

  int32_t state = STATE_IDLE;
  float timer = 0.0f;
  float release = 0.0f;
  float pulseA = 0.0f;
  float pulseB = 0.0f;
  uint8_t mode = MODE_WAIT;
  bool done = false;
  bool hop = false;

 private:
  void SpawnEffect(const char* file, EmwDungeonBase* scene);
  void Collect(EmwDungeonBase* scene);
  void FadeDisappearSound(float dt);
  void DropDisappearSound();
  // The drawing pieces around the point (x, y / V) at height h.
  void DrawShadow(EmwDungeonBase* scene, float a, float s);
  void DrawRing(EmwDungeonBase* scene, float h, float fill, float k, float brightness);
  void DrawStar(float dt, EmwDungeonBase* scene, float h, float k, float alpha, float red);

  std::vector<Vyr::EffectInstObj*> effects_;  // one reference each
  Vyr::Sound* disappearSound_ = nullptr;      // one reference
  int32_t disappearInstance_ = -1;
  float disappearVolume_ = 0.0f;  // the volume last given to its playing instance
};
