#pragma once
#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "game/presentation/floor_outline_objs/floor_outline_life.h"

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
