#pragma once
// Movers and renderers of the animation layer that the battle's figures start: the idle mover and
// the crumble renderer that takes over a figure's drawing while it falls apart.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "engine/core/class_registry.h"

namespace Vyr {

class HierHierarchyInstance;

// The gentle standing animation of a figure; its clock runs at `speed` times real time.
class HierMoverIdle : public HierMover {
  VYR_DECLARE_CLASS(HierMoverIdle)
 public:
  explicit HierMoverIdle(float speed = 1.0f) : speed(speed) {}
  void Update(float dt) override;

  float time = 0.0f;
  float speed = 1.0f;
};

// A renderer that replaces an instance's normal drawing while it occupies the instance's slot. The
// slot holds it weakly; an occupying renderer keeps itself alive and lets go once it has finished.
class HierRenderer : public RefObj {
  VYR_DECLARE_CLASS(HierRenderer)
 public:
  // Advances the renderer; false once it has finished.
  virtual bool Update(float dt) { return false; }
  // Takes the instance's slot and the renderer's own reference.
  void Occupy(HierHierarchyInstance* instance);
  // Drops the renderer's own reference (the instance has emptied its slot).
  void Finish();

 private:
  bool selfHeld_ = false;
};

// Breaks a snapshot of one animation frame into pieces that fall apart; without sprites to break
// (this build draws no hierarchy) the snapshot holds no pieces and the renderer ends at its first
// update.
class HierCrumbleRenderer : public HierRenderer {
  VYR_DECLARE_CLASS(HierCrumbleRenderer)
 public:
  // Takes the snapshot of the instance's current frame at (x, y) and occupies its renderer slot.
  void InitEx(HierHierarchyInstance* instance, float x, float y);
  bool Update(float dt) override;

  HierHierarchyInstance* instance = nullptr;  // not owned
  float x = 0.0f, y = 0.0f;
  float time = 0.0f;
  uint32_t pieceCount = 0;
  uint32_t finishedPieces = 0;
};

}  // namespace Vyr
