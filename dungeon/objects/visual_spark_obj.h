#pragma once
// The spark of a summon: it speeds up from its start point and flies straight to its end point,
// where it bursts and leaves the board. Its particle trail and burst are named by its style.
#include <cstdint>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"

class EmwVisualSparkObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwVisualSparkObj)
 public:
  static constexpr float kAcceleration = 500.0f;  // units per second squared
  static constexpr float kTopSpeed = 500.0f;      // units per second
  static constexpr float kArrivalDistance = 2.0f;
  static constexpr const char* kStartSound = "sound_emw\\summon_spark.ogg";

  EmwVisualSparkObj() = default;

  // Sets the flight up and stands at the start point.
  void Init(uint32_t sparkStyle, Vyr::Point2D<float> from, Vyr::Point2D<float> to, float multiplier, float delay);
  // After the delay: speeds up (both the rate and the top speed grow with the multiplier) and moves
  // towards the end; closer than 2 units it lands and takes itself off the board.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  // "effects\\summon_spark_<style>.vyr" while flying and "effects\\summon_spark_exp_<style>.vyr" on
  // landing.
  std::string GetFlightEffectName() const;
  std::string GetLandingEffectName() const;
  bool HasLanded() const { return landed_; }

  uint32_t style = 1;
  Vyr::WeakRef effect;  // the trail, when one is shown
  Vyr::Point2D<float> start{0.0f, 0.0f};
  Vyr::Point2D<float> end{0.0f, 0.0f};
  float speed = 0.0f;
  float speedMultiplier = 1.0f;
  float elapsed = 0.0f;
  float startDelay = 0.0f;

 private:
  bool landed_ = false;
};
