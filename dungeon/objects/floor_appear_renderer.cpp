/*
 * Runs a figure's rise from the floor and the dust that goes with it. Start builds the renderer,
 * attaches the mover, prepares the optional dust and only then occupies the figure's renderer
 * slot. Update afterwards watches the mover through a weak reference and reports the end once the
 * mover and the last particles are gone. FloorLine and MeasureOutline are pure geometry helpers
 * that keep no state of their own.
 */
#include "dungeon/objects/floor_appear_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"

VYR_IMPLEMENT_CLASS(HierFloorAppearRenderer, "HierFloorAppearRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierFloorAppearRenderer, Vyr::HierRenderer))

HierFloorAppearRenderer::~HierFloorAppearRenderer() {
  // The dust instance uses the effect, so it goes before the reference on the effect is given up.
  dust.reset();
  if (dustEffect) dustEffect->Release();
}

HierFloorAppearRenderer* HierFloorAppearRenderer::Start(Vyr::HierHierarchyInstance* target, float height,
                                                        const std::string& effectName, float rate, bool jump,
                                                        Vyr::Point2D<float> clipSize) {
  if (!target) return nullptr;
  // This local reference holds the renderer only during the setup; the caller gets a plain pointer
  // and no reference of its own.
  Vyr::StrongRef<HierFloorAppearRenderer> renderer(new HierFloorAppearRenderer(jump));
  renderer->Attach(target, height);
  if (!effectName.empty()) {
    Vyr::EffectManager* effects = Vyr::EffectManager::Get();
    Vyr::ParticleEffect* effect = effects->GetEffect(effectName, false);
    // The manager's default resource stands in for an unknown name and is treated as no dust.
    if (effect && effect != effects->GetDefaultResource()) {
      effect->AddRef();
      renderer->dustEffect = effect;
      renderer->dust = std::make_unique<CustomRendererEffectInstance>();
      renderer->dust->SetEffect(effect);
      // The dust borrows the address of this renderer's own vector, so the vector may be refilled
      // but must outlive the dust.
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

void HierFloorAppearRenderer::Attach(Vyr::HierHierarchyInstance* target, float height) {
  if (!target) return;
  Vyr::StrongRef<EmwFloorAppearMover> rise(jump ? new EmwFloorAppearMoverJump(height, 1)
                                                : new EmwFloorAppearMover(height, 10));
  mover = rise.Get();
  target->InsertMover(rise.Get(), false);
}

bool HierFloorAppearRenderer::Update(float) {
  // After the mover dies the dust stops emitting, but the renderer stays until the particles
  // already in the air have run out.
  if (!mover.IsAlive()) {
    if (dust) dust->Stop();
    if (!dust || dust->particleCount == 0) return false;
  }
  if (!dust) return true;
  floorPoints.clear();
  // The figure's "Effects" outline comes from the hierarchy's polygon groups, which this build does
  // not load: without it the dust has no line to follow.
  MeasureOutline(floorPoints, *dust);
  return true;
}

std::vector<Vyr::Point2D<float>> HierFloorAppearRenderer::FloorLine(const std::vector<Vyr::Point2D<float>>& outline,
                                                                    float y0) {
  std::vector<Vyr::Point2D<float>> points;
  for (size_t i = 1; i < outline.size(); ++i) {
    const Vyr::Point2D<float> a = outline[i - 1], b = outline[i];
    if (!((a.y <= y0 && y0 <= b.y) || (b.y <= y0 && y0 <= a.y))) continue;
    const float slope = b.x == a.x ? 0.0f : (b.y - a.y) / (b.x - a.x);
    if (slope == 0.0f) {
      points.push_back(a);
      points.push_back(b);
    } else {
      // An edge from (0, 0) to (10, 20) with y0 = 10 has slope 2 and crosses at x = 5.
      points.push_back({a.x + (y0 - a.y) / slope, y0});
    }
  }
  const size_t n = points.size();
  // Points that cannot be paired into spans are returned unsorted, without a strip.
  if (n == 0 || n % 2 != 0) return points;
  std::sort(points.begin(), points.end(), [](const auto& l, const auto& r) { return l.x < r.x; });
  const float below = y0 + kStripDepth;
  // Going from the back keeps the lower indices valid while points are inserted. Crossings at x =
  // 1, 2, 3, 4 end up as 1 below, 1, 2, 2 below, 3 below, 3, 4, 4 below.
  for (size_t k = n - 2; k > 0; k -= 2) {
    const float right = points[k].x, left = points[k - 1].x;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), {right, below});
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), {left, below});
  }
  const float first = points.front().x, last = points.back().x;
  points.insert(points.begin(), {first, below});
  points.push_back({last, below});
  return points;
}

void HierFloorAppearRenderer::MeasureOutline(const std::vector<Vyr::Point2D<float>>& points,
                                             CustomRendererEffectInstance& dustInstance) {
  dustInstance.perimeter = 0.0f;
  if (points.empty()) {
    dustInstance.minCorner = {-1.0f, -1.0f};
    dustInstance.maxCorner = {-1.0f, -1.0f};
    return;
  }
  Vyr::Point2D<float> low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vyr::Point2D<float> high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo adds the closing edge, so a 4 by 3 rectangle measures 14 and a single point 0.
    const Vyr::Point2D<float> a = points[i], b = points[(i + 1) % points.size()];
    dustInstance.perimeter += std::hypot(b.x - a.x, b.y - a.y);
    low = {std::min(low.x, a.x), std::min(low.y, a.y)};
    high = {std::max(high.x, a.x), std::max(high.y, a.y)};
  }
  dustInstance.minCorner = low;
  dustInstance.maxCorner = high;
}
