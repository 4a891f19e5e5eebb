/*
 * Runs a figure whose course hangs on timer: below -1 it waits, from -1 to 0 it flashes, from 0 to
 * 6 it sinks. UpdateObj advances the timer and a separate idle clock and hands over from body fire
 * to arm fire as thresholds are passed. Render turns the timer into depth and flash and has
 * DrawFigure draw the layers. The destructor gives back the references held on the texture and
 * both fires.
 */
#include "game/rules/presentation/terminator_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace {
Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }
Vyr::RefObj* CreateFigure() { return new DskTerminatorObj; }

constexpr float kTenDegrees = 0.17453294f;
constexpr float kTwoPi = 6.2831853f;

Vyr::EffectInstObj* MakeFire(const char* file, float x, float y) {
  Vyr::EffectInstObj* fire = Vyr::EffectManager::Get()->CreateObjInstance(file, "terminator_fx", {x, y, 0.0f}, false, false);
  if (fire) fire->AddRef();
  return fire;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskTerminatorObj, "DskTerminatorObj", &CreateNamedNothing, &CreateFigure, nullptr, nullptr,
                    VYR_BASE(DskTerminatorObj, EmwDungObj))

DskTerminatorObj::DskTerminatorObj() {
  radius = 20.0f;
  flags = kFlags;
  texture_ = Vyr::TextureManager::Get()->GetTexture(kTexture, true);
  bodyFire_ = MakeFire(kBodyFire, x, y);
  armFire_ = MakeFire(kArmFire, x, y);
  // A random start on the noise clock keeps figures made together from swaying in step.
  phase = static_cast<float>(EmwRandom::VisualUniform() * 100.0);
  if (bodyFire_) bodyFire_->Reset(true);
  if (armFire_) {
    armFire_->Reset(true);
    armFire_->Stop();
  }
  Animate(0.0f);
}

DskTerminatorObj::~DskTerminatorObj() {
  if (armFire_) armFire_->Release();
  if (bodyFire_) bodyFire_->Release();
  if (texture_) texture_->Release();
}

void DskTerminatorObj::Animate(float step) {
  phase += step;
  if (phase > 3600.0f) phase -= 3600.0f;
  const float back = 3600.0f - phase;
  // For noise n from -1 to 1, sway is 15n and lift is 10n + 5, so -5 to 15. Tilt then leans
  // against the sway by up to ten degrees, plus up to ten degrees of noise of its own.
  sway = (Vyr::PerlinNoise3D(0.017f * phase, 0.31f * back, 0.0f) + 1.0f) * 0.5f * 30.0f - 15.0f;
  lift = (Vyr::PerlinNoise3D(0.13f * phase, 0.5f, 0.03f * back) + 1.0f) * 0.5f * 20.0f - 5.0f;
  tilt = Vyr::PerlinNoise3D(0.71f, 0.34f * phase, 0.06f * back) * kTenDegrees - sway * kTenDegrees / 15.0f;
}

float DskTerminatorObj::Flash() const {
  // Full strength is reached at timer 0.75, since 8 x 0.75 / 6 = 1. Before the sink, the squared
  // sine peaks at -0.75 and -0.25 and is back at 0 for timer 0, where this ramp starts.
  if (timer >= 0.0f) return std::min(1.0f, 8.0f * (timer / kSinkEnd));
  if (timer > -1.0f) {
    const float s = std::sin(kTwoPi * (timer + 1.0f));
    return s * s;
  }
  return 0.0f;
}

bool DskTerminatorObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  Animate(dt);
  // A waiting timer of -2 fails this test and stands still until Start; a started one stops at
  // kSinkEnd.
  if (timer >= -1.0f) timer = std::min(kSinkEnd, timer + dt);
  const float py = y / EmwView::VerticalScale(scene);
  if (bodyFire_) {
    bodyFire_->SetPosition({x, py, 0.0f});
    bodyFire_->Update(dt);
    if (timer > kBodyFireEnd) bodyFire_->Stop();
  }
  if (armFire_) {
    armFire_->SetPosition({x, py, 0.0f});
    armFire_->Update(dt);
    // The restart below happens on the update whose step crosses 1.02: with dt 0.1 and timer 1.05,
    // the old value 0.95 lies below it and the new one above.
    if (timer > kArmFireEnd)
      armFire_->Stop();
    else if (timer - dt <= kBodyFireEnd && kBodyFireEnd < timer)
      armFire_->Reset(true);  // clears its stopped flag too
  }
  return true;
}

void DskTerminatorObj::DrawFigure(float ox, float oy, float flash) {
  if (!texture_) return;
  const float c = std::clamp(1.0f - timer, 0.0f, 1.0f);  // the sway dies out in the sink's first second
  const float px = x + ox + c * sway, py = drawY_ + oy + c * lift;
  texture_->DrawEx(kBodySprite, px, py, tilt, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu);
  texture_->DrawEx(timer < 0.0f ? kWaitingSprite : kSinkingSprite, px, py, tilt, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu);
  const auto alpha = static_cast<uint32_t>(static_cast<int>(std::clamp(flash, 0.0f, 1.0f) * 255.0f));
  if (alpha > 0) {
    DX8::SetBlendMode(2);
    texture_->DrawEx(kFlashSprite, px, py, tilt, 1.0f, 1.0f, 0.0f, (alpha << 24) | 0xFFFFFFu);
    DX8::SetBlendMode(1);
  }
}

void DskTerminatorObj::Render(float dt, EmwDungeonBase* scene) {
  drawY_ = y / EmwView::VerticalScale(scene);
  Vyr::ClipRectScope saved;
  if (scene) {
    // Everything below the base line is under the floor.
    const Vyr::Point2D<float> topLeft = scene->WorldToScreen(x - 200.0f, y - 300.0f);
    const Vyr::Point2D<float> bottomRight = scene->WorldToScreen(x + 200.0f, y);
    saved.Replace({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, true);
  }
  const float v = timer >= 0.0f ? timer / kSinkEnd : 0.0f;
  const float sink = kSinkDepth * v;
  // Four copies in the constant colour, each shifted by half a unit, leave a thin outline around
  // the figure drawn over them. Their flash of 0 skips the blend change in DrawFigure.
  if (scene && scene->GetHoveredObject() == this) {
    DX8::SetColorOperation(2);
    DX8::SetConstantColor(0xFFFFFFFFu);
    for (const auto& [dx, dy] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
      DrawFigure(dx, sink + dy, 0.0f);
    DX8::SetColorOperation(1);
  }
  DrawFigure(0.0f, sink, Flash());
  // The clip ends here so that the fires are drawn whole, even below the base line.
  saved.Restore();
  if (bodyFire_) bodyFire_->Render(dt);
  if (armFire_) armFire_->Render(dt);
}

bool DskTerminatorObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&timer), 1)) return false;
  // Going back to 0 also lets the timer cross kBodyFireEnd again; loaded past it, the arm fire
  // stopped in the constructor would not start.
  if (s->IsLoading() && timer > 0.0f) timer = 0.0f;
  return true;
}

bool DskTerminatorObj::HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) {
  if (py > y) return false;
  return HitTestSprite(scene, px, py, broad, precise, texture_, kBodySprite, 12, 1.0f, 1.0f) ||
         HitTestSprite(scene, px, py, broad, precise, texture_, kWaitingSprite, 12, 1.0f, 1.0f);
}
