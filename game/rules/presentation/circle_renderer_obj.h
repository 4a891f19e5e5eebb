#pragma once
// A circle outlined on the battle floor around a point. It fades in by itself, lives as long as its
// owner (or until its life runs out) and removes itself from the scene once faded out.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "game/rules/presentation/floor_outline_objs.h"

class DskCircleRendererObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskCircleRendererObj)
 public:
  DskCircleRendererObj();

  // Puts the object and the circle's centre on the point.
  void SetCentre(float px, float py);
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // A ring around the circle on the battle floor.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;

  float centreX = 0.0f, centreY = 0.0f;
  float circleRadius = 100.0f;
  Vyr::Color color{0xFFFFFFFFu};
  DskFloorOutlineLife fade;
};
