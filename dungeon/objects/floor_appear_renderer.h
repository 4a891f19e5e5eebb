#pragma once
// A figure rising out of the floor: a mover pushes it up from below while its own renderer clips it
// at the floor line and runs a dust effect along the line where the figure's outline crosses the
// floor. Once the rise is over and the last dust is gone the renderer lets go of the figure.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/objects/floor_appear_movers.h"
#include "engine/anim/hier_renderers.h"
#include "engine/core/geometry.h"
#include "engine/fx/effect_instance.h"

// The dust effect of a rise, with the outline its emitters spread the dust along.
class CustomRendererEffectInstance : public Vyr::EffectInstanceBase {
 public:
  Vyr::Point2D<float> maxCorner{0.0f, 0.0f};
  Vyr::Point2D<float> minCorner{0.0f, 0.0f};
  float perimeter = 0.0f;
  const std::vector<Vyr::Point2D<float>>* points = nullptr;  // the renderer's, not owned
  int32_t mode = 0;
};

class HierFloorAppearRenderer : public Vyr::HierRenderer {
  VYR_DECLARE_CLASS(HierFloorAppearRenderer)
 public:
  static constexpr float kStripDepth = 5.0f;

  explicit HierFloorAppearRenderer(bool jump = false) : jump(jump) {}
  ~HierFloorAppearRenderer() override;

  // Starts a rise of the instance's figure, `height` units tall: the mover at the front of its
  // movers, the dust of `effectName` (none when empty or unknown), the mover's rate, the clip window
  // and the instance's renderer slot. The renderer, or null without an instance.
  static HierFloorAppearRenderer* Start(Vyr::HierHierarchyInstance* instance, float height,
                                        const std::string& effectName, float rate, bool jump,
                                        Vyr::Point2D<float> clipSize);

  // Puts a new rise mover of the figure's height first in the instance's movers.
  void Attach(Vyr::HierHierarchyInstance* instance, float height);
  // False once the rise is over and no dust is left: the instance then draws the figure itself.
  bool Update(float dt) override;
  EmwFloorAppearMover* GetMover() const { return mover.GetAs<EmwFloorAppearMover>(); }

  // The dust line for an outline (in its order, the closing edge left out) crossing the floor line
  // y0: every crossing point (both ends of an edge lying on the line); an even, non-zero count
  // becomes a thin closed strip, the spans inside the figure along the line joined `kStripDepth`
  // below it.
  static std::vector<Vyr::Point2D<float>> FloorLine(const std::vector<Vyr::Point2D<float>>& outline, float y0);
  // Sets the dust's perimeter (of the closed outline) and corners (all -1 without points).
  static void MeasureOutline(const std::vector<Vyr::Point2D<float>>& points, CustomRendererEffectInstance& dust);

  float drawX = 0.0f, drawY = 0.0f;
  float clipWidth = 600.0f;
  float clipHeight = 400.0f;
  Vyr::ParticleEffect* dustEffect = nullptr;  // one reference
  Vyr::WeakRef mover;
  std::unique_ptr<CustomRendererEffectInstance> dust;
  std::vector<Vyr::Point2D<float>> floorPoints;
  Vyr::HierHierarchyInstance* instance = nullptr;  // not owned
  bool jump;
};
