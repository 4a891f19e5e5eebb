#pragma once
// The spark of a summon: after its delay it speeds up from its start point towards its target, its
// particle trail wobbling along a rising and falling arc with a glow, and bursts with a sound where
// it arrives, leaving the board. Its trail and burst effects are named by its variant.
#include <cstdint>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"

class EmwPartFXObj;

class EmwVisualSparkObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwVisualSparkObj)
 public:
  static constexpr float kAcceleration = 500.0f;  // units per second squared
  static constexpr float kTopSpeed = 500.0f;      // units per second
  static constexpr float kArrivalDistance = 2.0f;
  static constexpr float kArcHeight = 70.0f;
  static constexpr float kWobble = 80.0f;
  static constexpr uint32_t kGlowSprite = 255;
  static constexpr float kGlowScale = 3.0f;
  static constexpr uint32_t kGlowColour = 0x80FFFFFFu;
  static constexpr const char* kStartSound = "sound_emw\\summon_spark.ogg";
  static constexpr const char* kHitSound = "sound_emw\\summon_spark_hit.ogg";

  EmwVisualSparkObj() = default;
  ~EmwVisualSparkObj() override;

  // Sets the flight up and stands at the start point. A spark with a delay spawns its trail when
  // the delay runs out; one without waits for its creator to spawn it.
  void Init(uint32_t sparkVariant, Vyr::Point2D<float> from, Vyr::Point2D<float> to, float factor, float delay);
  // The trail effect following the spark, with the start sound; a missing effect file leaves the
  // spark without a trail.
  void SpawnFlightEffect(EmwDungeonBase* scene);
  // Waits out the delay, then speeds up and moves towards the target, steering the trail; within 2
  // units it arrives: the burst, the hit sound, and it leaves the board.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // After the base record: variant, start, trail offset, target, speed, speed factor, elapsed,
  // delay, the arrived flag and the trail as an object reference.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // "effects\\summon_spark_<variant>.vyr" while flying and "effects\\summon_spark_exp_<variant>.vyr"
  // on arrival.
  std::string GetFlightEffectName() const;
  std::string GetLandingEffectName() const;
  EmwPartFXObj* GetFlightEffect() const;
  bool HasLanded() const { return landed_; }

  int32_t variant = 1;
  Vyr::Point2D<float> start{0.0f, 0.0f};
  Vyr::Point2D<float> trailOffset{0.0f, 0.0f};
  Vyr::Point2D<float> target{0.0f, 0.0f};
  float speed = 0.0f;        // ramps up to 500
  float speedFactor = 0.0f;  // 0 or less (or not a number): the spark stays where it is
  float elapsed = 0.0f;
  float delay = 0.0f;
  bool arrived = false;  // set: no burst on arrival
  Vyr::WeakRef flightEffect;

 private:
  void Arrive(EmwDungeonBase* scene);
  // Steers the trail for the progress f of the flight and queues its glow.
  void UpdateTrail(float f, EmwDungeonBase* scene);

  bool landed_ = false;
};
