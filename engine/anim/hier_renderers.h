#pragma once
// Renderers of hierarchy instances: the interface they share, the default renderer every hierarchy
// owns and the crumble renderer that takes over a figure's drawing while it falls apart.
#include <cstdint>

#include "engine/anim/easing.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_movers.h"
#include "engine/core/class_registry.h"

namespace Vyr {

class HierHierarchyInstance;
class Texture;

// A renderer that replaces an instance's normal drawing while it occupies the instance's slot. The
// slot holds it weakly; an occupying renderer keeps itself alive and lets go once it has finished.
class HierRenderer : public RefObj {
  VYR_DECLARE_CLASS(HierRenderer)
 public:
  // Draws the records of one pass.
  virtual void Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture,
                      int32_t pass, float x, float y) {}
  // Advances the renderer once per instance update; false once it has finished.
  virtual bool Update(float dt) { return false; }
  // Given to an instance: a renderer that wants the visible sprite records gets them through InitEx,
  // any other one is attached.
  virtual void Attach(HierHierarchyInstance* instance) {}
  virtual bool InitEx(HierDrawList& records, HierHierarchyInstance* instance) { return true; }
  virtual bool WantsSpriteList() { return false; }
  // Takes the instance's slot and the renderer's own reference.
  void Occupy(HierHierarchyInstance* instance);
  // Drops the renderer's own reference (the instance has emptied its slot).
  void Finish();

 private:
  bool selfHeld_ = false;
};

// Draws every record through its element instance, in list order.
class HierCharRenderer : public HierRenderer {
  VYR_DECLARE_CLASS(HierCharRenderer)
 public:
  void Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture, int32_t pass,
              float x, float y) override;
  bool Update(float dt) override { return true; }
};

// Breaks a snapshot of one animation frame into pieces that fall apart (or, backwards, assemble);
// without sprites to break (this build draws no hierarchy) the snapshot holds no pieces and the
// renderer ends at its first update.
class HierCrumbleRenderer : public HierRenderer {
  VYR_DECLARE_CLASS(HierCrumbleRenderer)
 public:
  // The whole creation of an effect on `instance` whose figure stands at (x, y) of the instance's
  // drawing space: the renderer takes the spans, spins and colourize time of `params`, snapshots the
  // current frame, applies `params` and occupies the slot. Null without an instance.
  static HierCrumbleRenderer* Start(HierHierarchyInstance* instance, float x, float y,
                                    const GenericEffectParams& params);

  using HierRenderer::InitEx;
  // Takes the snapshot of the instance's current frame at (x, y) and occupies its renderer slot.
  void InitEx(HierHierarchyInstance* instance, float x, float y);
  // Takes the mode, easing, crash values and speed of `params`; follows InitEx.
  void ApplyEffectParams(const GenericEffectParams& params);
  bool Update(float dt) override;

  HierHierarchyInstance* instance = nullptr;  // not owned
  float x = 0.0f, y = 0.0f;                   // the origin the pieces start from
  float angSpeedMin = 0.0f, angSpeedMax = 0.0f;
  // Alpha factor of the figure's shadow and emitters, and the value it follows.
  float shadowAlpha = 1.0f, shadowTarget = 1.0f;
  float shadowFadeDelay = 0.75f;  // backwards: seconds before the shadow fades in
  int32_t easeX = EASE_QUAD, easeY = EASE_QUAD;
  float delayMax = 0.4f;
  float colorizeFadeTime = 0.5f;
  float speed = 1.0f;  // effect time per real second
  float spanMin = 1.0f, spanMax = 1.0f;
  float crashMaxX = -5.0f, crashMinX = 5.0f, crashMaxY = 5.0f, crashMinY = 8.0f;
  float crashMaxOmega = -0.2f, crashMinOmega = 0.2f;
  float crashEffectSpeed = 4.0f, crashDuration = 2.0f;
  Color crashColorStart{0xFFFFFFFFu}, crashColorEnd{0xFFFFFFFFu};
  float crashScaleMax = 1.0f, crashScaleMin = 1.0f;
  bool initialised = false;
  bool backwards = false;
  int32_t frameRate = 0;  // frame rate of the frame-limited piece variants

  float time = 0.0f;  // effect time
  uint32_t pieceCount = 0;
  uint32_t finishedPieces = 0;
};

}  // namespace Vyr
