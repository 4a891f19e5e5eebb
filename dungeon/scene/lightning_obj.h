#pragma once
// One lightning bolt on the board, following its target. The bolt releases itself when faded; the
// object then leaves the scene.
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/lightning_fx.h"

class EmwLightningObj : public EmwDungObj, public Vyr::Allocator<EmwLightningObj, 32, 4, EmwLightningObj> {
  VYR_DECLARE_CLASS(EmwLightningObj)
 public:
  static constexpr const char* kBoltName = "lfx";
  static constexpr float kGlowWidthScale = 4.0f;

  EmwLightningObj();
  ~EmwLightningObj() override;

  // Placed at the target, or halfway along the bolt without one; the bolt goes from the start over
  // the control point to the end with the named preset.
  void Setup(EmwDungObj* target, const std::string& preset, float startX, float startY, float endX, float endY,
             float midX, float midY);
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The bolt at its own width, then blend mode 1.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The bolt at the glow width into the light map, then additive blending again.
  void RenderLight(float dt, EmwDungeonBase* scene) override;

  Vyr::VyrLightningFX* GetLightning() const { return lightning.GetAs<Vyr::VyrLightningFX>(); }

  Vyr::WeakRef lightning;
  Vyr::WeakRef followTarget;
};
