/*
 * Runs and draws a thread that drops, hangs and rises. UpdateObj moves the phase and its progress,
 * GetShape turns these into a length and an opacity, and Render builds a single quad from them.
 * Progress restarts at zero on each phase change, so it only has meaning together with the phase.
 */
#include "dungeon/objects/spider_thread_view.h"

#include <algorithm>

#include "dungeon/objects/spider_objects.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

using namespace EmwSpiderObjectsShared;

namespace {
Vyr::Object* CreateNamedThread(const char*) { return nullptr; }

Vyr::RefObj* CreateThread() { return new EmwSpiderThreadView; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwSpiderThreadView, "EmwSpiderThreadView", &CreateNamedThread, &CreateThread, nullptr, nullptr,
                    VYR_BASE(EmwSpiderThreadView, EmwDungObj))

EmwSpiderThreadView::EmwSpiderThreadView() {
  radius = 20.0f;
  flags = FLAG_MAIN_PASS | FLAG_SAVED | FLAG_PROP | FLAG_UNSCALED | FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES;
  layer = 0;
}

EmwSpiderThreadView::~EmwSpiderThreadView() { spider.Reset(); }

bool EmwSpiderThreadView::UpdateObj(float dt, EmwDungeonBase* scene) {
  EmwDungObj* held = spider.GetAs<EmwDungObj>();
  // Once set, the mark stays, even if a new spider is assigned later.
  if (!held || held->IsDead()) spiderGone = true;
  if (phase == PHASE_DROPPING) {
    // At 0.4 per second the drop takes 2.5 s.
    progress += kDropRate * dt;
    if (progress >= 1.0f) {
      phase = PHASE_HANGING;
      progress = 0.0f;
    }
  }
  // A spider lost during the drop does not cut it short; the thread finishes dropping and then
  // passes through hanging to rising in the same update.
  if (phase == PHASE_HANGING && spiderGone) {
    phase = PHASE_RISING;
    progress = 0.0f;
  }
  if (phase == PHASE_RISING) {
    // At 1.25 per second the rise takes 0.8 s.
    progress += kRiseRate * dt;
    if (progress >= 1.0f) finished = true;
  }
  // The mark persists, so an update without a scene only puts the removal off.
  if (finished && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwSpiderThreadView::GetShape(float& length, float& opacity) const {
  switch (phase) {
    case PHASE_DROPPING:
      length = Vyr::EaseElastic(progress);
      // Full opacity comes at progress 0.25, after 0.625 s, well before the drop ends.
      opacity = std::clamp(progress * 4.0f, 0.0f, 1.0f);
      break;
    case PHASE_HANGING:
      length = opacity = 1.0f;
      break;
    default:
      opacity = 1.0f - progress;
      // Runs the easing backwards, from full length at progress 0 to none at 1.
      length = Vyr::EaseBackInOut(1.0f - progress);
      break;
  }
}

void EmwSpiderThreadView::Render(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture || kThreadSprite >= texture->GetSpriteCount()) return;
  // The vertical scale turns floor units into drawing units; kLength is taken off afterwards and
  // so is not scaled.
  const float bottom = (y + heightOffset) / EmwView::VerticalScale(scene);
  const float top = bottom - kLength;
  const float centre = x + offsetX;
  float c = 0, d = 0;
  GetShape(c, d);
  // The top end is fixed and only the lower end moves: at length 0.5 the strip reaches 100 units
  // down.
  const float end = top + (bottom - top) * c;
  // Alpha sits in the top byte over white. At full opacity the upper end has 32 and the lower end
  // 255.
  const uint32_t upper = Alpha(d * 32.0f) << 24 | 0xFFFFFFu, lower = Alpha(d * 255.0f) << 24 | 0xFFFFFFu;
  const Vyr::SpriteRecord& s = texture->GetSprite(kThreadSprite);
  if (s.composite) return;
  const float u0 = s.left, u1 = s.right, v0 = s.top, v1 = s.bottom;
  const DX8::Quad quad{{{centre - 1.5f, top, 0, upper, u0, v0},
                        {centre + 1.5f, top, 0, upper, u1, v0},
                        {centre + 1.5f, end, 0, lower, u1, v1},
                        {centre - 1.5f, end, 0, lower, u0, v1}}};
  DX8::SetTexture(texture->GetDeviceTexture());
  DX8::AddQuad(quad);
}

bool EmwSpiderThreadView::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  // Neither phase nor spider is written here, so a thread saved halfway through its rise loads
  // into a new object as one halfway through its drop.
  return Vyr::SerializeFloats(s, {&offsetX, &heightOffset, &progress});
}
