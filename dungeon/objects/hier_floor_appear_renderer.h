#pragma once
// The renderer of a figure rising out of the floor: it starts the rise's mover and dust, clips the
// figure at the floor line and lets go of the figure once the rise and its dust are over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/objects/custom_renderer_effect_instance.h"
#include "dungeon/objects/floor_appear_mover.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_renderer.h"
#include "engine/core/geometry.h"
#include "engine/fx/effect_instance_base.h"

class CustomRendererEffectInstance;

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
  // The same rise, as tall as the figure's bounding rectangle.
  static HierFloorAppearRenderer* Start(Vyr::HierHierarchyInstance* instance, const std::string& effectName,
                                        float rate, bool jump, Vyr::Point2D<float> clipSize);

  // Puts a new rise mover of the figure's height first in the instance's movers.
  void Attach(Vyr::HierHierarchyInstance* instance, float height);
  // The same, as tall as the figure's bounding rectangle at (0, 0).
  void Attach(Vyr::HierHierarchyInstance* instance) override;
  // Draws the records clipped to the window above the floor line (opening up to 30 units below it
  // as the rise ends), then the dust unclipped; the clip in force before is put back.
  void Render(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance, Vyr::Texture* texture,
              int32_t pass, float x, float y) override;
  // Advances the dust and hands it the floor line of the figure's "Effects" outline. False once
  // the rise is over and no dust is left: the instance then draws the figure itself.
  bool Update(float dt) override;
  EmwFloorAppearMover* GetMover() const { return mover.GetAs<EmwFloorAppearMover>(); }

  // The dust line for an outline (in its order, the closing edge left out) crossing the floor line
  // y0: the crossing points (both ends of an edge lying on the line), as a thin closed strip: the
  // spans inside the figure along the line joined `kStripDepth` below it. An odd count pairs no
  // spans and gives no line.
  static void FloorLine(const std::vector<Vyr::Point2D<float>>& outline, float y0,
                        std::vector<Vyr::Point2D<float>>& line);
  // Sets the dust's perimeter (of the closed outline) and corners (all -1 without points).
  static void MeasureOutline(const std::vector<Vyr::Point2D<float>>& points, CustomRendererEffectInstance& dust);
  // The height of the figure's bounding rectangle at (0, 0); 0 without a hierarchy.
  static float FigureHeight(Vyr::HierHierarchyInstance* instance);

  float drawX = 0.0f, drawY = 0.0f;
  float clipWidth = 600.0f;
  float clipHeight = 400.0f;
  Vyr::ParticleEffect* dustEffect = nullptr;  // one reference
  Vyr::WeakRef mover;
  std::unique_ptr<CustomRendererEffectInstance> dust;
  std::vector<Vyr::Point2D<float>> floorPoints;
  Vyr::HierHierarchyInstance* instance = nullptr;  // not owned
  bool jump;

 private:
  std::vector<Vyr::Point2D<float>> outline_;  // reused from frame to frame
};
