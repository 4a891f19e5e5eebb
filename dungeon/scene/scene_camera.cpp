// The camera: it follows one board object with a slow noise-driven sway, jolts with the small shake
// and rattles with the earthshake (dust, debris, rumble); fire levels spawn ambient fire effects.
#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/sound_output.h"
#include "engine/app/app_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/perlin_noise.h"
#include "launcher/core/mod_config.h"

namespace {

float Random01() { return float(EmwRandom::VisualUniform()); }

// The shake amplitude: full while more than a second is left, easing out over the last second.
float ShakeAmplitude(float full, float timeLeft) {
  return timeLeft < 1.0f ? 2.0f * full * Vyr::EaseInOutQuad(0.5f + timeLeft / 2.0f) : full;
}

}  // namespace

void EmwDungeonBase::UpdateCamera(float dt) {
  EmwDungObj* followed = GetFollowedObject();
  // With no live object to follow, the camera keeps its last position and the sway clock stands
  // still.
  if (!followed || followed->IsDead()) return;
  Vyr::Point2D<float> base = followed->GetPos();
  // The base is a local copy taken anew from the followed object, so the shake shifts this frame's
  // view without piling up or moving the object. The sway is added on top of it.
  UpdateShake(base.x, base.y);
  const float w = swayBlend;
  // The speed is mixed from sets A and B by the blend as it stood before this frame. With speeds 1
  // and 3 and a blend of 0.25, the clock advances by 1.5 per second.
  swayTime += ((1.0f - w) * swaySpeedA + w * swaySpeedB) * dt;
  // Keeps the noise arguments small, so that float precision still resolves one frame's step.
  if (swayTime > 3600.0f) swayTime -= 3600.0f;
  swayBlend = std::min(1.0f, swayBlend + dt * swayBlendRate);
  const float blend = swayBlend, t = swayTime;
  // The two axes read the noise with different factors, so they do not sway in step.
  const float nx = Vyr::PerlinNoise3D(t * 0.07f, 0.57f, t * -0.13f);
  const float ny = Vyr::PerlinNoise3D(t * -0.13f, 0.37f, t * 0.07f);
  cameraX = int32_t(base.x + ((1.0f - blend) * swayAmplitudeXA + blend * swayAmplitudeXB) * nx);
  cameraY = int32_t(base.y + ((1.0f - blend) * swayAmplitudeYA + blend * swayAmplitudeYB) * ny);
}

void EmwDungeonBase::UpdateShake(float& baseX, float& baseY) {
  const float t = effectTime;
  if (smallShakeTime > 0) {
    // Only downward: the jolt of a heavy landing.
    baseY += std::fabs(Vyr::PerlinNoise3D(t * -27.0f, t * 12.0f, t / 200.0f)) * ShakeAmplitude(17.0f, smallShakeTime);
  }
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  Vyr::VyrController* pad = input.activePad;
  if (shakeTime > 0) {
    debrisCountdown -= lastFrameStep;
    if (debrisCountdown <= 0) {
      const int32_t screenW = std::max(1, int32_t(EmwView::ScreenWidth()));
      // Held here until the effect group below takes it.
      Vyr::StrongRef<Vyr::EffectInstObj> dust(Vyr::EffectManager::Get()->CreateObjInstance(
          "effects\\earthshake_fx.vyr", "es_dust",
          Vyr::Point3D<float>(float(EmwRandom::VisualNext() % uint32_t(screenW) + 80), -50.0f, 0), false, false));
      // Runs the dust half a second ahead (10 steps of 0.05), so that it is already under way when
      // it first shows.
      if (dust)
        for (int i = 0; i < 10; ++i) dust->Update(0.05f);
      const float halfW = EmwView::HalfWidth(*this), halfH = EmwView::HalfHeight(*this);
      const auto left = int32_t(float(cameraX) - halfW), right = int32_t(float(cameraX) + halfW);
      const auto top = int32_t(float(cameraY) - halfH), bottom = int32_t(float(cameraY) + halfH);
      // Looks for a random floor point in view. After 50 misses this round has no debris, but the
      // dust still goes in.
      for (int attempt = 0; attempt < 50; ++attempt) {
        const float x = float(left + int32_t(EmwRandom::VisualNext() % uint32_t(std::max(1, right - left))));
        const float y = float(top + int32_t(EmwRandom::VisualNext() % uint32_t(std::max(1, bottom - top))));
        if (!IsPointOnFloor(x, y)) continue;
        if (EmwPartFXObj* debris = AddFxOnPos("effects\\earthshake_debris.vyr", x, y)) {
          debris->flags |= EmwDungObj::FLAG_EFFECT_STEP;
          PlayDungSoundType(EDST_DEBRIS, x, y, 0.95f);
        }
        // The first floor point ends the search, even if the effect could not be created there.
        break;
      }
      if (dust) InsertObject(dust.Get(), 0);
      debrisCountdown = Random01() * 0.7f;
    }
    const float amplitude = ShakeAmplitude(15.0f, shakeTime);
    if (pad && input.padMode) {
      // At the full amplitude of 15 both motors run at 15 / 30 * 0.5 = 0.25. Once rumbleTime has
      // run out they get zero, though the picture goes on shaking.
      const float motor = rumbleTime > 0 ? amplitude / 30.0f * 0.5f : 0.0f;
      pad->Rumble(motor, motor);
    }
    baseX += Vyr::PerlinNoise3D(t * 7.0f, t * 2.0f, t / 100.0f) * amplitude;
    baseY += Vyr::PerlinNoise3D(t * 10.0f, -t * 4.0f, t) / verticalScale * amplitude;
  }
  // Sent on frames without an earthshake too, which is what stops the motors after the last one.
  if (shakeTime <= 0 && pad) pad->Rumble(0, 0);
}

// Durations add up: 1.5 seconds on top of 2 remaining gives 3.5. The sound starts only when no
// shake is running, so a prolonged shake does not play it again.
void EmwDungeonBase::AddEarthshake(float duration) {
  if (!DuskvaneConfig::Instance()->dungeonShake) return;
  if (shakeTime <= 0) {
    // The countdown is tested with <= 0, so zero brings dust and debris on the first shaken frame.
    debrisCountdown = 0;
    if (duration > 0) PlayShakeSound(duration);
  }
  shakeTime += duration;
  // Set, not added: another call renews the short rumble instead of lengthening it.
  if (duration > 0) rumbleTime = 0.2f;
}

void EmwDungeonBase::PlayShakeSound(float strength) {
  const char* name = "sound_emw\\shake_big.ogg";
  if (strength < 0.75f)
    name = EmwRandom::VisualNext() % 2 == 0 ? "sound_emw\\shake_small1.ogg" : "sound_emw\\shake_small2.ogg";
  EmwSoundOutput::Get()->PlayOnce(name);
}

void EmwDungeonBase::UpdateFireAmbience(float dt) {
  if (backgroundMode != 1) return;
  fireAmbienceTimer += dt;
  if (fireAmbienceTimer <= 0.15f) return;
  // Starts again from zero instead of subtracting the interval, so a long frame leads to one spawn
  // and not a burst.
  fireAmbienceTimer = 0;
  const float halfW = EmwView::HalfWidth(*this), halfH = EmwView::HalfHeight(*this);
  const float y = Random01() * 2.0f * halfH + (float(cameraY) - halfH);
  const float x = Random01() * 2.0f * halfW + (float(cameraX) - halfW);
  const bool arch = UseArchFireEffects();
  // Tested before the floor, so a floor point close to a wall gets the wall effect too.
  if (CircleHitsWall(90.0f, x, y)) {
    SpawnAmbienceFx(arch, 0, "effects\\fire_atmos_fx", x, y);
    return;
  }
  if (IsPointOnFloor(x, y)) return;
  SpawnAmbienceFx(arch, 0, EmwRandom::VisualNext() % 2 == 0 ? "effects\\fire" : "effects\\fire_exp_fx", x, y);
  SpawnAmbienceFx(arch, EmwDungObj::FLAG_LIGHT_PASS, "effects\\fire_glow_short", x, y);
}

// The base name comes without an extension: "effects\\fire" becomes "effects\\fire_arch.vyr" or
// "effects\\fire.vyr".
void EmwDungeonBase::SpawnAmbienceFx(bool arch, uint32_t extraFlags, const char* baseName, float x, float y) {
  const std::string name = std::string(baseName) + (arch ? "_arch.vyr" : ".vyr");
  if (EmwPartFXObj* fx = AddFxOnPos(name.c_str(), x, y)) fx->flags |= extraFlags | EmwDungObj::FLAG_EFFECT_STEP;
}
