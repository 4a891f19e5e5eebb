/*
 * Draws dashed links that run over the floor between `origin` and a list of weakly held targets.
 * UpdateObj owns the timing: it moves the `elapsed` clock, the life countdown and the fade, and
 * prunes the list. RenderFloor turns the fade into an alpha and has DrawLink work out each link's
 * dashes afresh from `elapsed`, so no dash state is kept between frames.
 */
#include "game/rules/presentation/links_renderer_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

namespace {
Vyr::RefObj* CreateLinksRenderer() { return new DskLinksRendererObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLinksRendererObj, "DskLinksRendererObj", nullptr, &CreateLinksRenderer, nullptr, nullptr,
                    VYR_BASE(DskLinksRendererObj, EmwDungObj))

DskLinksRendererObj::DskLinksRendererObj() {
  flags = FLAG_FLOOR_PASS | FLAG_NO_FLOOR_TEST | FLAG_UNSCALED | FLAG_IGNORES_SPECIAL_EDGES |
          FLAG_LETS_GO_FOLLOWERS | 0x40000u;
}

void DskLinksRendererObj::SetTargets(const std::vector<EmwDungObj*>& objects) {
  targets_.clear();
  for (EmwDungObj* object : objects)
    if (object) targets_.emplace_back(object);
}

bool DskLinksRendererObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // A life that runs out goes below 0 and is then skipped here, so `dying` stays set. Setting a
  // life longer than the next dt clears it again and the fade climbs back from where it was.
  if (life >= 0.0f) {
    life -= dt;
    dying = life <= 0.0f;
  }
  elapsed += dt;
  std::erase_if(targets_, [](const Vyr::WeakRef& ref) {
    EmwDungObj* target = ref.GetAs<EmwDungObj>();
    return !target || target->IsDead();
  });
  if (!dying) {
    fade = std::min(fade + 3.0f * dt, 1.0f);
    return true;
  }
  fade = std::max(fade - 3.0f * dt, 0.0f);
  // `removed` limits the removal request to one, since the fade stays at 0 on later updates.
  if (fade <= 0.0f && !removed) {
    removed = true;
    if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  }
  return true;
}

void DskLinksRendererObj::RenderFloor(float, EmwDungeonBase* scene) {
  // Doubling the fade makes links opaque from 0.5 on, a sixth of a second into the fade-in.
  const uint32_t argb = Vyr::Color::ScaleAlpha(colour, std::min(2.0f * fade, 1.0f)).argb;
  DX8::SetTexture(nullptr);
  for (const Vyr::WeakRef& ref : targets_) {
    EmwDungObj* target = ref.GetAs<EmwDungObj>();
    if (target && !target->IsDead()) DrawLink(scene, target->GetPos(), argb);
  }
}

void DskLinksRendererObj::DrawLink(EmwDungeonBase* scene, Vyr::Point2D<float> target, uint32_t argb) const {
  const float dx = origin.x - target.x, dy = origin.y - target.y;
  const float length = std::hypot(dx, dy);
  if (!(length > 0.0f)) return;
  const float ux = dx / length, uy = dy / length;
  // The phase runs from 0 to 32, exactly one dash plus one gap, so the pattern repeats without a
  // jump when it wraps each second.
  const float phase = kCrawlSpeed * (elapsed - std::floor(elapsed));
  float dash = std::min(phase, kDash);
  // Distances along the link from the target.
  float start = kEndMargin + std::max(phase - kDash, 0.0f);
  // With length 100 and phase 24, `start` is 38 and `left` 32: one dash covers 38 to 54, then
  // `left` reaches 0. Links of 60 units or less draw nothing.
  float left = (length - kEndMargin) - start;
  const float yScale = EmwView::VerticalScale(scene);
  auto onFloor = [scene, &target, ux, uy](float at) {
    return !scene || scene->IsPointOnFloor(target.x + ux * at, target.y + uy * at);
  };
  while (left > 0.0f) {
    float p = start, q = start + std::min(left, dash);
    // Clipped to the floor from both ends; a dash wholly off the floor is used up.
    while (q - p > 0.0f && !onFloor(p)) p += kFloorStep;
    while (q - p > 0.0f && !onFloor(q)) q -= kFloorStep;
    if (q - p > 0.0f)
      Vyr::DrawLine(target.x + ux * p, (target.y + uy * p) / yScale, target.x + ux * q, (target.y + uy * q) / yScale,
                    kThickness, kThickness, 0.0f, argb);
    start += dash + kGap;
    left -= dash + kGap;
    dash = kDash;
  }
}
