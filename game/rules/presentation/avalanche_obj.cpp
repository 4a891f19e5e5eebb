/*
 * Runs a falling boulder on a clock that starts negative and reaches the ground at 0. Until then
 * UpdateObj just advances the clock and, for two kinds, the glow, while Render derives the height
 * from the same clock. At 0 a started boulder is marked as landed, then Crumble or Explode creates
 * the aftermath as separate scene objects and removes the boulder. The smoke is known through a
 * weak reference, so each use has to look it up and allow for null.
 */
#include "game/rules/presentation/avalanche_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/render/texture.h"
#include "game/rules/presentation/dungeon_fade_preserver.h"
#include "game/rules/presentation/falling_obj.h"
#include "game/rules/presentation/fire_obj.h"
#include "game/rules/presentation/shockwave_obj.h"

namespace {

// Dungeon sound types: the boulder coming down and its crumbling.
constexpr int32_t kSoundFall = 76, kSoundCrumble = 8;
constexpr float kShakeTime = 0.8f;

// The short fire an explosion leaves, with its light.
void StartFire(EmwDungeonBase* scene, float x, float y) {
  Vyr::StrongRef<DskFireObj> fire(new DskFireObj);
  fire->SetPos(x, y);
  fire->radius = 200.0f;
  fire->flags = DskFireObj::kCreatorFlags;
  fire->spawnInterval = 0.0075f;
  for (float& v : fire->visibility) v = 1.0f;
  fire->lifetime = 1.3f;
  fire->flameCounter = 3;
  // A radius of 200 passes 200 / 25 = 8 to the light. When no record can be allocated the fire
  // burns without a light.
  if (EmwLightParams* record = EmwLightParams::Allocate())
    fire->SetLight(EmwLightParams::Init(record, fire->radius / 25.0f, Vyr::Color(0xFFFFA540u), 1, true, false, 0));
  scene->InsertDungObj(fire.Get(), false);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskAvalancheObj, "DskAvalancheObj", nullptr, &Vyr::UnnamedFactoryOf<DskAvalancheObj>, nullptr,
                    nullptr, VYR_BASE(DskAvalancheObj, EmwDungObj))
VYR_FORMER_NAME(DskAvalancheObj, "DskAvalangeObj")

DskAvalancheObj::DskAvalancheObj() {
  radius = 40.0f;
  flags = FLAG_MAIN_PASS | FLAG_SAVED | FLAG_PROP;
}

// Null when no smoke was made, when it is already gone, or when the object is of another type.
EmwPartFXObj* DskAvalancheObj::GetSmoke() const { return smoke_.GetAs<EmwPartFXObj>(); }

void DskAvalancheObj::SetState(EmwDungeonBase* scene, int32_t newState) {
  state = newState;
  // The state is stored even without a scene; the sound, sprite and smoke are then skipped.
  if (!scene) return;
  if (state == STATE_LANDED && kind != KIND_GLOWING) smoke_ = scene->AddFxToObj(kSmokeEffect, this, true, false);
  if (state == STATE_STARTED) {
    scene->PlayDungSoundType(kSoundFall, x, y, 1.0f, 1.0f, 0.0f);
    sprite = kBoulderSprite;
  }
}

bool DskAvalancheObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  time += dt;
  if (kind == KIND_GLOWING || kind == KIND_GLOWING_EXPLODING) DskSetApproachGlow(*this, time);
  // The clock also runs without a scene, so an overdue boulder lands on its first update that has
  // one. A step of 0.1 from -0.05 gives 0.05 and lands in that same update.
  if (time < 0 || !scene) return true;
  const float h = DskDropHeight(scene, x, y, time);
  // Comes before the crumbling or exploding, so the smoke is already attached when Explode wants
  // to detach it.
  if (state == STATE_STARTED) SetState(scene, STATE_LANDED);
  if (kind == KIND_CRUMBLING) {
    Crumble(scene);
    return true;
  }
  Explode(scene);
  if (state == STATE_LANDED)
    if (EmwPartFXObj* smoke = GetSmoke()) smoke->emitterOffset = {h / 2.0f, -h};
  return true;
}

void DskAvalancheObj::Crumble(EmwDungeonBase* scene) {
  scene->AddFxOnPos(kCrumbleEffect, x, y + 1.0f);
  for (int i = 0; i < kRubbleAttempts; ++i) {
    // Drawing into separate locals fixes the order of the random draws, which function arguments
    // would leave unspecified. A draw of 0.25 gives a delay of 0.125, or an offset of 80 * 0.25 -
    // 40 = -20.
    const float delay = static_cast<float>(EmwRandom::VisualUniform() * 0.5);
    const float dy = static_cast<float>(EmwRandom::VisualUniform() * 80.0 - 40.0);
    const float dx = static_cast<float>(EmwRandom::VisualUniform() * 80.0 - 40.0);
    // Small rubble, only where there is floor.
    scene->AddDecalOnPos(x + dx, y + dy, DECAL_BLOOD, 10.0f, delay, true, false);
  }
  scene->PlayDungSoundType(kSoundCrumble, x, y, 1.0f, 1.0f, 0.0f);
  // The clock stays past 0, so the removal ends the effect; the check skips it when the boulder is
  // already out of the scene.
  if (IsInScene()) scene->RemoveDungObj(this, 0.0f);
}

void DskAvalancheObj::Explode(EmwDungeonBase* scene) {
  scene->AddShrapnelsOnPos(x, y, 500.0f, 1.0f, 425, 425, DECAL_CRATER, kShrapnelSmokeEffect, 0.0f, 0.0f, 5, 0.0f,
                           0.0f, false, 0.0f, 0.0f);
  scene->AddEarthshake(kShakeTime);
  if (shockwaveOnImpact) {
    Vyr::StrongRef<DskShockwaveObj> wave(new DskShockwaveObj);
    // A size or element outside the ring's tables makes no wave.
    if (wave->Init(shockwaveSizeModifier, shockwaveElement, shockwaveSize, shockwaveSpeedModifier, x, y))
      scene->InsertDungObj(wave.Get(), false);
  }
  StartFire(scene, x, y);
  scene->AddDecalOnPos(x, y, DECAL_CRATER, 10.0f, 0.0f, true, false);
  if (EmwPartFXObj* smoke = GetSmoke()) {
    // Cuts the smoke loose from the boulder, which leaves the scene below, so that it can stay
    // behind.
    smoke->followTarget.Assign(nullptr);
    smoke->followFront = false;
  }
  if (darkenScene) {
    Vyr::StrongRef<DskDungeonFadePreserver> darkening(
        new DskDungeonFadePreserver(darkenStrength, darkenFadeIn, darkenFadeOut));
    // The darkening is placed at the point of impact and runs as its own object after the boulder
    // has gone.
    darkening->SetPos(x, y);
    scene->InsertDungObj(darkening.Get(), false);
  }
  if (IsInScene()) scene->RemoveDungObj(this, 0.0f);
}

// The floor position is divided by the view's vertical scale and the drop height is then
// subtracted, which lifts the sprite on screen. With y 300, scale 0.5 and height 100 it is drawn
// at 600 - 100 = 500.
void DskAvalancheObj::Render(float, EmwDungeonBase* scene) {
  if (!scene) return;
  Vyr::Texture* texture = scene->GetSceneTexture();
  if (!texture) return;
  // A sprite outside the texture's table draws nothing.
  texture->DrawEx(sprite, x, y / EmwView::VerticalScale(scene) - DskDropHeight(scene, x, y, time), 0.0f, 1.0f, 1.0f,
                  0.0f, 0xFFFFFFFFu);
}
