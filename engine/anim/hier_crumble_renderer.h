#pragma once
// Breaks a snapshot of one animation frame into pieces, one crumble sprite per visible sprite, that
// fall apart under simple physics and may shatter into crash sprites (or, backwards, fly in from a
// scatter and assemble). Once every piece has finished the renderer drops its own hold and the
// instance draws normally again.
#include <cstdint>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_renderer.h"
#include "engine/core/allocator.h"
#include "engine/fx/crash_sprite.h"
#include "engine/fx/crumble_sprite.h"

namespace Vyr {

class HierHierarchyInstance;
class Texture;

class HierCrumbleRenderer : public HierRenderer,
                            public Allocator<HierCrumbleRenderer, 32, 4, HierCrumbleRenderer> {
  VYR_DECLARE_CLASS(HierCrumbleRenderer)
 public:
  using Allocator<HierCrumbleRenderer, 32, 4, HierCrumbleRenderer>::operator new;
  using Allocator<HierCrumbleRenderer, 32, 4, HierCrumbleRenderer>::operator delete;

  // One sprite of the figure, or one component of a composite sprite.
  struct Piece : Allocator<Piece, 32, 0, Piece> {
    float delay = 0.0f;             // start delay, effect seconds
    Point3D<float> velocity{};      // the end point when interpolating
    Point3D<float> start{};
    Point3D<float> acceleration{};
    StrongRef<CrumbleSprite> sprite;
    float floorY = 0.0f;
    float crashCountdown = -1.0f;  // -1: crash on floor contact
    bool crashAllowed = false;
    bool crashed = false;
    bool bounce = false;
    bool gravity = false;
  };

  // Mesh cells all pieces of one renderer hold at most, drawn every frame: a figure of the game
  // breaks into a few dozen. Pieces past it are left out, with a log line.
  static constexpr uint32_t kMaxCells = 4096;

  HierCrumbleRenderer();
  ~HierCrumbleRenderer() override;

  // The whole creation of an effect on `instance` whose figure stands at (x, y) of the instance's
  // drawing space: the renderer takes the spans, spins and colourize time of `params`, breaks the
  // current frame into pieces, applies `params` and occupies the slot. Null without an instance.
  static HierCrumbleRenderer* Start(HierHierarchyInstance* instance, float x, float y,
                                    const GenericEffectParams& params);

  // Breaks the instance's current frame, standing at (x, y), into pieces with the renderer's own
  // settings and occupies its renderer slot.
  void InitEx(HierHierarchyInstance* instance, float x, float y);
  // Makes one piece per visible sprite of `records` (appended to any made before).
  bool InitEx(HierDrawList& records, HierHierarchyInstance* instance) override;
  bool WantsSpriteList() override { return true; }
  // Takes the mode, easing, crash values and speed of `params` and sets every piece up; follows
  // InitEx.
  void ApplyEffectParams(const GenericEffectParams& params);
  bool Update(float dt) override;
  // Pass 0 draws the shadow at the shadow alpha, pass 1 the emitter parts; every pass draws the
  // pieces. A renderer that was never given pieces makes an assembling figure at its first pass 1.
  void Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture, int32_t pass,
              float x, float y) override;

  const std::vector<Piece*>& Pieces() const { return pieces_; }
  const std::vector<StrongRef<CrashSprite>>& CrashSprites() const { return crashSprites_; }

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

 private:
  // Pieces of the visible sprites of `records`, placed at (baseX, baseY) + record + element offset.
  void MakePieces(HierDrawList& records, HierHierarchyInstance* target, float baseX, float baseY);
  // Pieces of the records drawn at (px, py), assembling from a scatter with fixed settings.
  void AssembleByDefault(HierDrawList& records, HierHierarchyInstance* target, float px, float py);
  // The pieces of the instance's current frame.
  void Collect(HierHierarchyInstance* target);
  void UpdateForward(float d);
  void UpdateBackwards(float d);
  void Crash(Piece& piece);
  bool Finished() const;

  void (HierCrumbleRenderer::*update_)(float) = &HierCrumbleRenderer::UpdateForward;
  std::vector<Piece*> pieces_;
  uint32_t cells_ = 0;
  std::vector<StrongRef<CrashSprite>> crashSprites_;
  // The pieces draw from the hierarchy's texture: held while they live.
  StrongRef<Texture> texture_;
};

}  // namespace Vyr
