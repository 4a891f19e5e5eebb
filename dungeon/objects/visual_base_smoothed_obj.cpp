/*
 * Keeps a second, smoothed position beside the object's own and draws and hit-tests the figure
 * there. UpdateSmoothed moves it towards x, y with a spring whose state is the smoothed position
 * and the velocity, then hands the result to the instance. SetPos and MoveBy shift the smoothed
 * position at once, so neither starts a glide.
 */
#include "dungeon/objects/visual_base_smoothed_obj.h"

#include <cstdint>
#include <iterator>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/facing.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

using EmwView::VerticalScale;

VYR_IMPLEMENT_CLASS(EmwVisualBaseSmoothedObj, "EmwVisualBaseSmoothedObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(EmwVisualBaseSmoothedObj, EmwVisualBaseObj))

void EmwVisualBaseSmoothedObj::UpdateSmoothed(float dt, float smoothTime, EmwDungeonBase* scene, bool setDirection,
                                              bool hold) {
  if (!hold) {
    previousSmoothed = smoothed;
    // Critically damped spring; a smooth time of 0 or less snaps to the position.
    if (smoothTime <= 0.0f) {
      smoothed = {x, y};
      velocity = {0.0f, 0.0f};
    } else {
      // The factor e approximates exp(-k), which keeps the spring from blowing up on long frames.
      // With a smooth time of 0.2 and dt 0.02, omega is 10, k 0.2 and e about 0.819; a value at
      // rest at 0 with target 10 moves to about 0.17 and gains a speed of about 16.4.
      const float omega = 2.0f / smoothTime;
      const float k = omega * dt;
      const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
      auto follow = [&](float& value, float& speed, float target) {
        const float c = value - target;
        const float t = (speed + omega * c) * dt;
        speed = (speed - omega * t) * e;
        value = target + (c + t) * e;
      };
      follow(smoothed.x, velocity.x, x);
      follow(smoothed.y, velocity.y, y);
    }
  }
  if (Vyr::HierHierarchyInstance* instance = GetInstance()) {
    instance->Update(dt, smoothed.x, smoothed.y / VerticalScale(scene));
    const float dx = smoothed.x - previousSmoothed.x, dy = smoothed.y - previousSmoothed.y;
    // The threshold is on the squared move, so steps under about 0.03 units keep the old facing
    // instead of turning on jitter.
    if (setDirection && dx * dx + dy * dy > 0.001f) instance->SetCurrentDir(EmwView::DirectionOfVector(dx, dy));
  }
}

void EmwVisualBaseSmoothedObj::SetPos(float px, float py) {
  EmwVisualBaseObj::SetPos(px, py);
  smoothed = previousSmoothed = {x, y};
  velocity = {0.0f, 0.0f};
}

void EmwVisualBaseSmoothedObj::MoveBy(float dx, float dy, EmwDungeonBase* scene) {
  OffsetPos(dx, dy);
  smoothed = previousSmoothed = {x, y};
}

bool EmwVisualBaseSmoothedObj::HitTest(EmwDungeonBase* scene, float px, float py, bool testPolygons,
                                       bool testSprites) {
  return HitTestAt(scene, px, py, smoothed.x, smoothed.y, testPolygons, testSprites);
}

bool EmwVisualBaseSmoothedObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwVisualBaseObj::Serialize(s, scene)) return false;
  // The same call serves saving and loading, so the values go through a buffer and back; on
  // failure the members stay untouched.
  float values[6] = {smoothed.x, smoothed.y, previousSmoothed.x, previousSmoothed.y, velocity.x, velocity.y};
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(values), 6)) return false;
  smoothed = {values[0], values[1]};
  previousSmoothed = {values[2], values[3]};
  velocity = {values[4], values[5]};
  return true;
}
