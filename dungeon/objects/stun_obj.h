#pragma once
// The ring of spinning stun stars over a stunned figure: it follows its owner, pops in with an
// overshoot and out again when its life runs out. A player's stun muffles every positional sound
// of the board and plays a stun loop while it lasts.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/audio/sound.h"
#include "engine/core/allocator.h"

class EmwStunObj : public EmwDungObj, public Vyr::Allocator<EmwStunObj, 8, 0, EmwStunObj> {
  VYR_DECLARE_CLASS(EmwStunObj)
 public:
  static constexpr const char* kLoopSound = "sound_emw\\pl_stun_loop.ogg";
  static constexpr uint32_t kFirstStarSprite = 332;
  static constexpr uint32_t kStarFrames = 19;
  static constexpr float kFramesPerSecond = 24.0f;
  static constexpr float kPopTime = 0.5f;
  // At full strength a player's stun leaves positional sounds at 33 % gain and 50 % pitch.
  static constexpr float kGainDrop = 0.67f;
  static constexpr float kPitchDrop = 0.5f;

  EmwStunObj() = default;
  ~EmwStunObj() override;

  // The strength of the stars: rising over the first 0.5 s, falling over the last 0.5 s of a
  // limited life, 1 between.
  float Strength() const;
  // The star frame to show now, of the scene's sprite texture.
  uint32_t StarSprite() const;
  // Draws the stars at a point in drawing coordinates (the owner's view draws them at its own point).
  void DrawStars(EmwDungeonBase* scene, float drawX, float drawY);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  // After the base record: the owner, offset, size, age, life and the player flag.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::WeakRef owner;
  Vyr::StrongRef<Vyr::Sound> sound;
  int32_t instance = 0;
  Vyr::Point2D<float> offset{0.0f, 0.0f};
  float size = 0;
  float life = 0;  // negative: unlimited
  float age = 0;
  float speed = 1.0f;
  float alpha = 1.0f;
  bool player = false;

 private:
  bool loopTried_ = false;
};
