/*
 * Draws records through their elements and runs the timed crumble effect that takes over an
 * instance's drawing. Start builds the effect in a fixed order: it copies the spans and spins,
 * brings the target up to date, lets InitEx occupy the slot and then applies the remaining
 * parameters. After that, Update advances effect time and the shadow's alpha until the finished
 * pieces reach the piece count. Occupy and Finish share selfHeld_, which keeps the renderer's
 * reference on itself to one.
 */
#include "engine/anim/hier_renderers.h"

#include <algorithm>

#include "engine/anim/hier_hierarchy_instance.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(HierRenderer, "HierRenderer", nullptr, nullptr, nullptr, nullptr)
VYR_IMPLEMENT_CLASS(HierCharRenderer, "HierCharRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierCharRenderer, HierRenderer))
VYR_IMPLEMENT_CLASS(HierCrumbleRenderer, "HierCrumbleRenderer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(HierCrumbleRenderer, HierRenderer))

void HierCharRenderer::Render(float dt, HierDrawList& records, HierHierarchyInstance* instance, Texture* texture,
                              int32_t, float, float) {
  for (HierDrawRecord& record : records)
    if (record.element) record.element->Render(dt, texture, instance, record);
}

void HierRenderer::Occupy(HierHierarchyInstance* instance) {
  if (!instance) return;
  if (!selfHeld_) {
    AddRef();
    selfHeld_ = true;
  }
  // The outgoing renderer drops its own reference before the slot changes hands. The test against
  // `this` keeps a renderer that occupies its slot again from giving up the hold it relies on.
  if (HierRenderer* previous = instance->GetRenderer(); previous && previous != this) previous->Finish();
  instance->SetRenderer(this);
}

void HierRenderer::Finish() {
  if (!selfHeld_) return;
  selfHeld_ = false;
  Release();
}

HierCrumbleRenderer* HierCrumbleRenderer::Start(HierHierarchyInstance* target, float px, float py,
                                                 const GenericEffectParams& params) {
  if (!target) return nullptr;
  StrongRef<HierCrumbleRenderer> renderer(new HierCrumbleRenderer);
  renderer->spanMin = params.m_SpanMin;
  renderer->spanMax = params.m_SpanMax;
  renderer->angSpeedMin = params.m_AngSpeedMin;
  renderer->angSpeedMax = params.m_AngSpeedMax;
  renderer->colorizeFadeTime = params.m_ColorizeFadeTime;
  // The snapshot must see the current frame.
  target->Update(0.0f, px, py);
  renderer->InitEx(target, px, py);
  renderer->ApplyEffectParams(params);
  // The slot holds it weakly; its own hold (taken by InitEx) keeps it alive.
  return renderer.Get();
}

void HierCrumbleRenderer::InitEx(HierHierarchyInstance* target, float px, float py) {
  // The first target stays: a later call with another instance moves the origin but still occupies
  // the original one.
  if (!instance) instance = target;
  x = px;
  y = py;
  initialised = true;
  Occupy(instance);
}

void HierCrumbleRenderer::ApplyEffectParams(const GenericEffectParams& params) {
  backwards = (params.m_Flags & HGEF_BACKWARDS) != 0;
  if (backwards) {
    shadowAlpha = 0.0f;
    shadowTarget = 0.0f;
    easeX = params.m_EaseX;
    easeY = params.m_EaseY;
    shadowFadeDelay = params.m_ShadowFadeDelay;
  }
  // Without this flag the crash values keep their defaults from the class.
  if (params.m_Flags & HGEF_FORWARD_CRASH) {
    crashMaxX = params.m_CrashMaxX;
    crashMinX = params.m_CrashMinX;
    crashMaxY = params.m_CrashMaxY;
    crashMinY = params.m_CrashMinY;
    crashMaxOmega = params.m_CrashMaxOmega;
    crashMinOmega = params.m_CrashMinOmega;
    crashEffectSpeed = params.m_CrashEffectSpeed;
    crashDuration = params.m_CrashDuration;
    crashColorStart = params.m_CrashColorStart;
    crashColorEnd = params.m_CrashColorEnd;
    crashScaleMax = params.f32CrashScaleMax;
    crashScaleMin = params.f32CrashScaleMin;
  }
  speed = params.m_SpeedMult;
  // A zero speed multiplier would divide by zero: the frame limit is then left off.
  frameRate = params.m_SpeedMult != 0.0f ? static_cast<int32_t>(params.m_FPS / params.m_SpeedMult) : 0;
}

bool HierCrumbleRenderer::Update(float dt) {
  // All timing below runs in effect time, so a speed of 2 also halves the real duration of the
  // shadow's delay and fade.
  const float d = dt * speed;
  time += d;
  // The figure's shadow fades in after the delay while assembling, and out while falling apart.
  if (backwards) {
    shadowFadeDelay -= d;
    if (shadowFadeDelay < 0.0f) shadowTarget = std::min(1.0f, shadowTarget + 2.0f * d);
  } else {
    shadowTarget = std::max(0.0f, shadowTarget - 2.0f * d);
  }
  // Falling apart at speed 1 with dt = 0.1, a target of 1.0 drops to 0.8 and the alpha to 0.6;
  // both stop at 0.
  shadowAlpha = std::max(0.0f, shadowTarget - 2.0f * d);
  return finishedPieces < pieceCount;
}

}  // namespace Vyr
