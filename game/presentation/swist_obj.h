#pragma once
// The swing of an attack drawn over its target: a ribbon along a curve for a fraction of a second.
// The ribbon's drawing is not part of this build; the object keeps its look and timing and leaves
// the board when its swing is over.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

class DskSwistObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskSwistObj)
 public:
  static constexpr uint32_t kLookCount = 15;

  DskSwistObj();
  // Chooses the look (0 to 14) and element, keeps the impact flag and the point it swings over; an
  // unknown look is logged and changes nothing else.
  void SetupSwistOverEnemy(uint32_t look, uint32_t element, bool impact, float x, float y);
  void SetTarget(EmwDungObj* target) { target_ = target; }
  EmwDungObj* GetFollowedObj() override { return target_.GetAs<EmwDungObj>(); }
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  uint32_t look = 0;
  uint32_t element = 3;
  bool impact = false;
  float lifetime = 0.15f;
  float trailLifetime = 0.15f;
  float age = 0.0f;

 private:
  Vyr::WeakRef target_;
};
