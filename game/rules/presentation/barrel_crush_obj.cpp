/*
 * Shows a barrel's remains from a fade value that runs from 0 to 1 and an optional particle
 * effect. UpdateObj advances both and decides on removal, RenderBack draws the dust and the
 * barrel, and Render draws the effect. The loaded flag, set when reading a save, separates a
 * lasting barrel from a passing one.
 */
#include "game/rules/presentation/barrel_crush_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace {
Vyr::RefObj* CreateBarrelCrush() { return new DskBarrelCrushObj; }
constexpr int32_t kBlendAlpha = 1;
}  // namespace

VYR_IMPLEMENT_CLASS(DskBarrelCrushObj, "DskBarrelCrushObj", nullptr, &CreateBarrelCrush, nullptr, nullptr,
                    VYR_BASE(DskBarrelCrushObj, EmwDungObj))

DskBarrelCrushObj::DskBarrelCrushObj() = default;
DskBarrelCrushObj::~DskBarrelCrushObj() = default;

// Any earlier effect is destroyed by the assignment.
void DskBarrelCrushObj::SetEffect(const char* name) { effect_ = EmwNewEffectInstance(name); }

bool DskBarrelCrushObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Full after 0.2 seconds: a step of 0.05 adds 0.25, so four such updates complete it.
  if (fade < 1.0f) fade = std::min(fade + 5.0f * dt, 1.0f);
  if (effect_) effect_->Update(dt * effectSpeed, 0.0f, {x, y / EmwView::VerticalScale(scene), 0.0f}, 1.0f);
  if (loaded) return true;
  // Waiting for the particle count to reach 0 lets the last particles die out after the effect has
  // stopped.
  const bool finished = !effect_ || (effect_->IsStopped() && effect_->particleCount == 0);
  if (finished && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void DskBarrelCrushObj::RenderBack(float, EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float drawY = y / EmwView::VerticalScale(scene);
  if (fade < 1.0f) {
    // The dust fades as the value grows: at 0.25 the alpha is 255 - 63.75, cut to 191, and goes
    // into the top byte above white.
    const auto alpha = static_cast<uint32_t>(std::trunc(255.0f - 255.0f * fade));
    texture->DrawEx(kDustSprite, x, drawY, 0.0f, 2.0f, 2.0f, 0.0f, alpha << 24 | 0xFFFFFFu);
  }
  if (loaded) {
    // Half a sine wave, highest at fade 0.5, where the barrel is lifted by 25 * 0.3 = 7.5 units.
    const float bounce = fade < 1.0f ? 0.3f * std::sin(std::numbers::pi_v<float> * fade) : 0.0f;
    texture->DrawSingle(kBarrelSprite, x, drawY - kHop * bounce, 0.0f, 0xFFFFFFFFu);
  }
}

void DskBarrelCrushObj::Render(float, EmwDungeonBase* scene) {
  if (effect_) effect_->ApplyPendingTime(0.0f, {x, y / EmwView::VerticalScale(scene), 0.0f}, 1.0f);
  // Set with or without an effect, so later drawing starts from this blend mode.
  DX8::SetBlendMode(kBlendAlpha);
}

bool DskBarrelCrushObj::Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(serializator, scene)) return false;
  // Saving adds nothing to the base fields; loading restores the resting state through these two
  // values.
  if (serializator->IsLoading()) {
    loaded = true;
    fade = 1.0f;
  }
  return true;
}
