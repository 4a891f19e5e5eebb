#pragma once
// A patch of burning floor: a glowing ring that swells in, keeps spawning small flames inside its
// radius while it lasts, lights the scene and dies down during its last second. The board asks
// whether a point burns; every live patch is also kept in the class's instance list.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/core/singleton.h"

class DskFireObj : public EmwDungObj,
                   public Vyr::AutoInstanceList<DskFireObj>,
                   public Vyr::Allocator<DskFireObj, 32, 4, DskFireObj> {
  VYR_DECLARE_CLASS(DskFireObj)
 public:
  // The flags creators give a patch: drawn in the back pass, a prop.
  static constexpr uint32_t kCreatorFlags = FLAG_BACK_PASS | FLAG_PROP;
  static constexpr int kRingPoints = 12;
  static constexpr uint32_t kRingSprite = 238;
  static constexpr const char* kFlameEffect = "effects\\fire.vyr";
  static constexpr const char* kIgnitionEffect = "effects\\fire_exp_fx.vyr";
  static constexpr const char* kSmallFlameEffect = "effects\\fire_simple.vyr";

  DskFireObj() = default;

  // True when (px, py) lies strictly inside the patch's radius.
  bool Covers(float px, float py) const;
  // True when a fire patch of the scene within 500 units of the point has the point strictly inside
  // its radius.
  static bool IsPointInFire(EmwDungeonBase* scene, Vyr::Point2D<float> point);
  // Ages the patch (removing it at the end of its lifetime), moves its intensity and flare, tints its
  // light and spawns flames at random points of its disc that are over floor.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The glowing ring; its parts that are not over floor fade out.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // The radius the patch shows now: its board radius swollen by the flare, eased in by intensity.
  float VisibleSize() const;

  float spawnInterval = 0.0f;  // seconds between flame attempts
  float spawnCountdown = 0.0f;
  float clock = 0.0f;      // seconds since creation
  float intensity = 0.0f;  // 0 to 1
  float visibility[kRingPoints] = {};
  float age = 0.0f;
  float lifetime = 0.0f;  // negative: endless
  float flare = 0.0f;     // 1 -> 0 after an ignition
  float flareStartSize = 0.0f;
  int8_t flameCounter = 0;  // 3 makes the next flame the ignition burst

 private:
  void SpawnFlames(float dt, EmwDungeonBase* scene);
};
