#pragma once
// Shapes outlined on the battle floor: a circle around a point and a cone (or ring sector) from an
// apex. Targeting, bombs and the arena's ring highlights put them down; each fades in by itself, lives
// as long as its owner (or until its life runs out) and removes itself from the scene once faded out.
// They grow in with an overshoot as they fade in and shrink as they fade out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"

// The fade and life shared by the floor outlines.
struct DskFloorOutlineLife {
  // Fade in and out take a third of a second.
  static constexpr float kFadeRate = 3.0f;

  // One update of `outline`: counts the life down, fades, and removes the outline from the scene once
  // faded out; an outline whose owner is gone starts dying at its next update.
  void Update(float dt, EmwDungObj* outline, EmwDungeonBase* scene);

  // The reach of the shape: an ease-out with overshoot of the progress.
  float Eased() const;
  // The part of the arc drawn: in eight steps, complete at 8/11 of the fade.
  float Stepped() const;
  // The colour with its alpha scaled by the fade (full from half way).
  uint32_t Faded(Vyr::Color color) const;

  // Whoever the outline shows something for; the outline never keeps it alive.
  Vyr::WeakRef owner;
  // Seconds left; negative: as long as the owner lives. Set to 0 to end the outline.
  float life = -1.0f;
  // 0 hidden to 1 fully shown.
  float progress = 0.0f;
  bool dying = false;
  bool gone = false;
};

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
