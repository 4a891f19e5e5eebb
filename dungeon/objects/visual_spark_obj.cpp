#include "dungeon/objects/visual_spark_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_scene.h"

namespace {
Vyr::RefObj* CreateSpark() { return new EmwVisualSparkObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwVisualSparkObj, "EmwVisualSparkObj", nullptr, &CreateSpark, nullptr, nullptr,
                    VYR_BASE(EmwVisualSparkObj, EmwDungObj))

void EmwVisualSparkObj::Init(uint32_t sparkStyle, Vyr::Point2D<float> from, Vyr::Point2D<float> to,
                             float multiplier, float delay) {
  style = sparkStyle;
  start = from;
  end = to;
  speedMultiplier = multiplier;
  startDelay = delay;
  speed = 0.0f;
  elapsed = 0.0f;
  landed_ = false;
  SetPos(from.x, from.y);
}

std::string EmwVisualSparkObj::GetFlightEffectName() const {
  return "effects\\summon_spark_" + std::to_string(style) + ".vyr";
}

std::string EmwVisualSparkObj::GetLandingEffectName() const {
  return "effects\\summon_spark_exp_" + std::to_string(style) + ".vyr";
}

bool EmwVisualSparkObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (landed_) return true;
  elapsed += dt;
  if (elapsed < startDelay) return true;
  const float dx = end.x - x, dy = end.y - y;
  const float left = std::sqrt(dx * dx + dy * dy);
  if (left >= kArrivalDistance) {
    // A multiplier of 0 or below would never arrive; such a spark lands where it is.
    const float scale = speedMultiplier > 0.0f ? speedMultiplier : 0.0f;
    speed = std::min(speed + kAcceleration * scale * dt, kTopSpeed * scale);
    const float step = std::min(speed * dt, left);
    if (step > 0.0f) {
      SetPos(x + dx / left * step, y + dy / left * step);
      const float ex = end.x - x, ey = end.y - y;
      if (std::sqrt(ex * ex + ey * ey) >= kArrivalDistance) return true;
    } else if (scale > 0.0f) {
      return true;
    }
  }
  landed_ = true;
  if (scene) scene->RemoveDungObj(this, 0.0f);
  return true;
}
