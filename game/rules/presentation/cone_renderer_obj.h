#pragma once
// A cone (or ring sector) outlined on the battle floor from an apex. It fades in by itself, lives as
// long as its owner (or until its life runs out) and removes itself from the scene once faded out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "game/rules/presentation/floor_outline_objs.h"

class DskDungeon;

class DskConeRendererObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskConeRendererObj)
 public:
  // The colour of area and subsector outlines.
  static constexpr uint32_t kAreaColor = 0xA4DEAD60u;

  DskConeRendererObj();

  // The ring sector of one sector of the arena space in range ring 0 or 1, centred on the arena
  // centre and not yet in the scene; none for sector -1, ring 2 or a space without sectors.
  static Vyr::StrongRef<DskConeRendererObj> CreateForSubsector(DskDungeon* dungeon, int32_t sector, int ring);

  // Puts the object and the apex on the point.
  void SetApex(float px, float py);
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The cone, or the ring sector, on the battle floor; blended additively when asked to.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;

  float apexX = 0.0f, apexY = 0.0f;
  // A unit vector along the middle of the cone, or zero.
  float directionX = 0.0f, directionY = 1.0f;
  // The opening angle in radians.
  float width = 0.7853982f;
  // 0 or below: a filled cone; else a ring sector between the two radii.
  float innerRadius = 0.0f;
  float outerRadius = 100.0f;
  Vyr::Color color{0xFFFFFFFFu};
  bool additive = false;
  DskFloorOutlineLife fade;
};
