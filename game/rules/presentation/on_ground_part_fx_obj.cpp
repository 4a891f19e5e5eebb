/*
 * Keeps a particle effect under a followed object and draws it squashed to the floor. UpdateObj
 * ages the object, moves it after its target and simulates the effect around a local origin;
 * Render then places that origin through the transform. `age` serves both the pop-in and the
 * shrinking, with `dying` choosing the curve.
 */
#include "game/rules/presentation/on_ground_part_fx_obj.h"

#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateOnGround() { return new DskOnGroundPartFXObj; }
constexpr int32_t kBlendAlpha = 1;

}  // namespace

VYR_IMPLEMENT_CLASS(DskOnGroundPartFXObj, "DskOnGroundPartFXObj", nullptr, &CreateOnGround, nullptr, nullptr,
                    VYR_BASE(DskOnGroundPartFXObj, EmwDungObj))

DskOnGroundPartFXObj::DskOnGroundPartFXObj() { flags = FLAG_MAIN_PASS; }

DskOnGroundPartFXObj::~DskOnGroundPartFXObj() = default;

void DskOnGroundPartFXObj::SetEffect(const char* name) {
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::Object* found = name ? manager->GetEffect(name, false) : nullptr;
  if (!found || found == manager->GetDefaultResource()) {
    flags &= ~FLAG_MAIN_PASS;
    return;
  }
  effect_ = std::make_unique<Vyr::EffectInstanceBase>();
  effect_->SetEffect(Vyr::Cast<Vyr::ParticleEffect>(found));
  flags |= FLAG_MAIN_PASS;
}

// Each call sets the age back to 0, so repeating it restarts the shrinking.
void DskOnGroundPartFXObj::Finish() {
  dying = true;
  age = 0.0f;
}

void DskOnGroundPartFXObj::SetPos(float px, float py) { EmwDungObj::SetPos(px, py + verticalOffset); }

// The offset is added again by SetPos, so dy must lead from the stored y to the wanted point. With
// the offset at -1 and 199 stored, a dy of 1 asks for 200 and stores 199 again.
void DskOnGroundPartFXObj::OffsetPos(float dx, float dy) { SetPos(x + dx, y + dy); }

bool DskOnGroundPartFXObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!effect_) return true;
  if (dying && age > kDyingTime) {
    if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  // Ageing comes before the target check, so a finishing effect still runs out once its target is
  // gone.
  age += dt;
  EmwDungObj* followed = GetFollowedObj();
  if (!followed || followed->IsDead()) return true;
  const Vyr::Point2D<float> at = followed->GetPos();
  if (scene && IsInScene()) scene->MoveDungObj(this, at.x - x, at.y - y);
  const Vyr::Point2D<float> anchor = followed->GetAnchorPos();
  anchorOffset = {anchor.x - at.x, anchor.y - at.y};
  // Simulated where it is drawn: at the origin of the flattened frame.
  effect_->Update(dt, 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  return true;
}

void DskOnGroundPartFXObj::Render(float, EmwDungeonBase* scene) {
  if (!effect_) return;
  const float s = GetSizeFactor();
  const float yScale = EmwView::VerticalScale(scene);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // Takes the vertical offset back out, so it changes the stored position but not the picture.
  DX8::Translate(x + anchorOffset.x, (y - verticalOffset + anchorOffset.y) / yScale);
  DX8::Scale(s, s / yScale);
  effect_->ApplyPendingTime(0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  DX8::SetTransform(saved);
  DX8::SetBlendMode(kBlendAlpha);
}

float DskOnGroundPartFXObj::GetSizeFactor() const {
  if (!dying) return Vyr::EaseBack(std::clamp(age, 0.0f, 1.0f)) * size;
  if (age >= kDyingTime) return 0.0f;
  // Runs the pop-in curve backwards from 0.7 to 0; the lower bound keeps a negative ease value
  // from mirroring the effect.
  return std::max(Vyr::EaseBack(kDyingTime - age), 0.0f) * size;
}
