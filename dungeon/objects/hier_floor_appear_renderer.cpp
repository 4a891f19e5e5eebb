/*
 * Raises a figure out of the floor by drawing it through a clip window that ends at the floor
 * line, with optional dust along that line. Start builds the renderer, attaches the rise mover and
 * takes the instance's renderer slot. From then on Render notes the draw position and clips, while
 * Update uses that position to cut the figure's outline at floor height and feeds the result to
 * the dust. Update also decides the end: the mover must be gone and the dust empty.
 */
#include "dungeon/objects/hier_floor_appear_renderer.h"

#include <algorithm>
#include <cstddef>

#include "dungeon/objects/custom_renderer_effect_instance.h"
#include "dungeon/objects/floor_appear_mover_jump.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

VYR_IMPLEMENT_CLASS(HierFloorAppearRenderer, "HierFloorAppearRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierFloorAppearRenderer, Vyr::HierRenderer))

HierFloorAppearRenderer::~HierFloorAppearRenderer() {
  // The dust goes first because it holds the address of floorPoints and plays dustEffect. Left to
  // member destruction, which runs in reverse order of declaration, floorPoints would be gone
  // before it.
  dust.reset();
  if (dustEffect) dustEffect->Release();
}

HierFloorAppearRenderer* HierFloorAppearRenderer::Start(Vyr::HierHierarchyInstance* target, float height,
                                                        const std::string& effectName, float rate, bool jump,
                                                        Vyr::Point2D<float> clipSize) {
  if (!target) return nullptr;
  // The local strong reference keeps the renderer alive while it is set up. The caller gets a
  // plain pointer that carries no reference of its own.
  Vyr::StrongRef<HierFloorAppearRenderer> renderer(new HierFloorAppearRenderer(jump));
  renderer->Attach(target, height);
  if (!effectName.empty()) {
    Vyr::EffectManager* effects = Vyr::EffectManager::Get();
    Vyr::ParticleEffect* effect = effects->GetEffect(effectName, false);
    // The manager's default resource counts as not found, so an unknown name gives a rise without
    // dust.
    if (effect && effect != effects->GetDefaultResource()) {
      effect->AddRef();
      renderer->dustEffect = effect;
      renderer->dust = std::make_unique<CustomRendererEffectInstance>();
      renderer->dust->SetEffect(effect);
      // Shared by address: what Update writes to floorPoints is what the dust sees, without
      // copying.
      renderer->dust->points = &renderer->floorPoints;
    }
  }
  if (EmwFloorAppearMover* rise = renderer->GetMover()) rise->rate = rate;
  renderer->clipWidth = clipSize.x;
  renderer->clipHeight = clipSize.y;
  renderer->instance = target;
  renderer->Occupy(target);
  return renderer.Get();
}

HierFloorAppearRenderer* HierFloorAppearRenderer::Start(Vyr::HierHierarchyInstance* target,
                                                        const std::string& effectName, float rate, bool jump,
                                                        Vyr::Point2D<float> clipSize) {
  return Start(target, FigureHeight(target), effectName, rate, jump, clipSize);
}

// Without a target the height is 0, which does no harm in the overload above because Start then
// returns null anyway.
float HierFloorAppearRenderer::FigureHeight(Vyr::HierHierarchyInstance* target) {
  Vyr::HierHierarchy* hierarchy = target ? target->GetHierarchy() : nullptr;
  if (!hierarchy) return 0.0f;
  Vyr::HierRect bounds;
  hierarchy->GetBoundingRect(bounds, target, 0.0f, 0.0f);
  return bounds.bottom - bounds.top;
}

void HierFloorAppearRenderer::Attach(Vyr::HierHierarchyInstance* target) { Attach(target, FigureHeight(target)); }

void HierFloorAppearRenderer::Attach(Vyr::HierHierarchyInstance* target, float height) {
  if (!target) return;
  Vyr::StrongRef<EmwFloorAppearMover> rise(jump ? new EmwFloorAppearMoverJump(height, 1)
                                                : new EmwFloorAppearMover(height, 10));
  // Only a weak reference is kept, so Update can tell the end of the rise by the mover's
  // disappearance.
  mover = rise.Get();
  target->InsertMover(rise.Get(), false);
}

void HierFloorAppearRenderer::Render(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* target,
                                     Vyr::Texture* texture, int32_t, float x, float y) {
  instance = target;
  if (records.empty()) return;
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // Zero for both x edges stands for no clip rectangle, the same state that the all-zero
  // SetClipRect below produces.
  const bool clipped = g.clipX1 != 0.0f || g.clipX2 != 0.0f;
  const float saved[4] = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  const bool screenSpace = g.clipInScreenSpace != 0;
  // The window is in the figure's own drawing space, not the screen's.
  if (screenSpace) DX8::SetClipping(false);
  drawX = x;
  drawY = y;
  const EmwFloorAppearMover* rise = GetMover();
  // With the mover gone r is 0, so the window stays fully open while the last dust settles.
  const float r = rise ? rise->remaining : 0.0f;
  // As the rise nears its end the window opens below the floor line, up to 30 units at r = 0.
  const float extra = r < 0.2f ? (0.2f - r) * 150.0f : 0.0f;
  // The window is centred on x and reaches clipHeight above y. With the default 600 by 400 at
  // (300, 500) and r = 0.1 it spans x 0 to 600 and y 100 to 515, as extra is 15.
  DX8::SetClipRect(x - clipWidth * 0.5f, y - clipHeight, x + clipWidth * 0.5f, y + extra);
  for (Vyr::HierDrawRecord& record : records)
    if (record.element) record.element->Render(dt, texture, target, record);
  // Batched figure parts must be flushed while the window is still set, or they would be drawn
  // under the next clip state.
  DX8::FlushBatch(false);
  DX8::SetClipRect(0.0f, 0.0f, 0.0f, 0.0f);
  if (dust && dust->GetEffect()) {
    dust->ApplyPendingTime(0.0f, {target->x, target->y, 0.0f}, 1.0f);
    DX8::SetBlendMode(1);
  }
  DX8::SetClipping(screenSpace);
  if (clipped) DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
}

// Ends in two stages: once the mover is dead the dust is told to stop, but the renderer stays
// until its particle count reaches 0. Without dust it ends at once.
bool HierFloorAppearRenderer::Update(float dt) {
  if (!mover.IsAlive()) {
    if (dust) dust->Stop();
    if (!dust || dust->particleCount == 0) {
      // The figure stands where it rose to: its attached effects follow their outlines from here.
      if (instance) instance->RebuildPartContainers();
      return false;
    }
  }
  if (!dust) return true;
  floorPoints.clear();
  dust->Update(dt, 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  Vyr::HierHierarchy* hierarchy = instance ? instance->GetHierarchy() : nullptr;
  // Uses the position of the last Render, so the dust line matches the figure as drawn. If there
  // is no outline, floorPoints stays empty and MeasureOutline marks the dust as having no line.
  if (hierarchy && hierarchy->GetPolyGroupPoints(instance, "Effects", outline_, drawX, drawY))
    FloorLine(outline_, drawY, floorPoints);
  MeasureOutline(floorPoints, *dust);
  return true;
}

void HierFloorAppearRenderer::FloorLine(const std::vector<Vyr::Point2D<float>>& outline, float y0,
                                        std::vector<Vyr::Point2D<float>>& points) {
  points.clear();
  for (size_t i = 1; i < outline.size(); ++i) {
    const Vyr::Point2D<float> a = outline[i - 1], b = outline[i];
    // Both comparisons include equality, so an edge lying flat on the line is kept too.
    if (!((a.y <= y0 && y0 <= b.y) || (b.y <= y0 && y0 <= a.y))) continue;
    const float slope = b.x == a.x ? 0.0f : (b.y - a.y) / (b.x - a.x);
    if (slope == 0.0f) {
      points.push_back(a);
      points.push_back(b);
    } else {
      // Solves the edge for its x at y0: from (0, -10) to (20, 10) with y0 = 0 the slope is 1 and
      // the crossing is (10, 0).
      points.push_back({a.x + (y0 - a.y) / slope, y0});
    }
  }
  const size_t n = points.size();
  // An odd count (a vertical edge meeting the line adds both its ends) pairs no spans: a strip
  // built from it would run through the figure's outside.
  if (n % 2 != 0) points.clear();
  if (points.empty()) return;
  std::sort(points.begin(), points.end(), [](const auto& l, const auto& r) { return l.x < r.x; });
  const float below = y0 + kStripDepth;
  // Sorted crossings pair up as spans, and the gaps between them are bridged at the lower level.
  // Crossings at x 0, 10, 20 and 30 become 0 and 10 on the line, 10 and 20 below it, then 20 and
  // 30 on the line. Walking from the back keeps the smaller indexes valid during insertion, and n
  // is at least 2 here, so n - 2 cannot wrap.
  for (size_t k = n - 2; k > 0; k -= 2) {
    const float right = points[k].x, left = points[k - 1].x;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), {right, below});
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), {left, below});
  }
  // Read both end values before inserting, since the insertion changes front() and may reallocate
  // the vector.
  const float first = points.front().x, last = points.back().x;
  points.insert(points.begin(), {first, below});
  points.push_back({last, below});
}

void HierFloorAppearRenderer::MeasureOutline(const std::vector<Vyr::Point2D<float>>& points,
                                             CustomRendererEffectInstance& dustInstance) {
  if (points.empty()) {
    dustInstance.perimeter = 0.0f;
    dustInstance.minCorner = {-1.0f, -1.0f};
    dustInstance.maxCorner = {-1.0f, -1.0f};
    return;
  }
  dustInstance.perimeter = Vyr::OutlineLength(points, false);
  const auto [left, right] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
  const auto [top, bottom] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.y < b.y; });
  // The corners combine separate x and y extremes, so neither has to be a point of the outline.
  dustInstance.minCorner = {left->x, top->y};
  dustInstance.maxCorner = {right->x, bottom->y};
}
