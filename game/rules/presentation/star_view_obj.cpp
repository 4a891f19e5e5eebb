/*
 * Runs a star through a chain of states: appear, float, then wait, and from there disappear or be
 * collected. UpdateObj moves the timer and the state, and Render reads the same timer, so the time
 * limits in one must match the curves in the other. The release value is raised from outside and
 * is read while the star waits. Burst effects belong to the star and outlive its sprite: the
 * object leaves the scene once it is done and the last of them has ended.
 */
#include "game/rules/presentation/star_view_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "game/rules/content/content_record.h"

namespace {
Vyr::Object* CreateNamedNothing(const char*) { return nullptr; }
Vyr::RefObj* CreateStar() { return new DskStarViewObj; }

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831853f;

// A pulse in [0, 1): the sum restarts at 0 when it reaches 1, the excess dropped.
void StepPulse(float& pulse, float rate, float dt) {
  pulse += rate * dt;
  if (pulse >= 1.0f) pulse = 0.0f;
}

// A stopped effect can still have particles in the air, so it counts as finished when the last one
// is gone. A null entry counts as finished too.
bool Finished(const Vyr::EffectInstObj* effect) { return !effect || (effect->IsStopped() && effect->particleCount == 0); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskStarViewObj, "DskStarViewObj", &CreateNamedNothing, &CreateStar, nullptr, nullptr,
                    VYR_BASE(DskStarViewObj, EmwDungObj))

DskStarViewObj::DskStarViewObj() { flags = FLAG_SAVED | FLAG_HOVERABLE | FLAG_MAIN_PASS; }

DskStarViewObj::~DskStarViewObj() {
  DropDisappearSound();
  for (Vyr::EffectInstObj* effect : effects_)
    if (effect) effect->Release();
}

// Release, the pulses and running effects are left as they are. A star started again with release
// still at 1 goes straight from waiting to disappearing.
void DskStarViewObj::Appear(uint8_t appearMode, bool hopping) {
  state = STATE_APPEAR;
  timer = 0.0f;
  mode = appearMode;
  hop = hopping;
  done = false;
}

// Lift 0 gives 128, lift 0.5 gives 144, and lift -5 gives -32, which is held at 0.
uint32_t DskStarViewObj::ShadowAlpha(float a) {
  // A hopping star lifts its shadow to a = -5, where 32a + 128 would fall below 0.
  return static_cast<uint32_t>(std::clamp(static_cast<int>(32.0f * a + 128.0f), 0, 255));
}

// Adds a reference that UpdateObj gives back when the effect has finished, or the destructor if
// the star goes first. If no effect can be made, the caller's state change goes ahead without it.
void DskStarViewObj::SpawnEffect(const char* file, EmwDungeonBase* scene) {
  Vyr::EffectInstObj* effect = Vyr::EffectManager::Get()->CreateObjInstance(
      file, "star_fx", {x, y / EmwView::VerticalScale(scene), 0.0f}, false, false);
  if (!effect) return;
  effect->AddRef();
  effects_.push_back(effect);
}

// The timer must be 0 on entering STATE_COLLECTED, since that is how UpdateObj knows to play the
// chime.
void DskStarViewObj::Collect(EmwDungeonBase* scene) {
  SpawnEffect(kCollectEffect, scene);
  state = STATE_COLLECTED;
  timer = 0.0f;
}

// The null pointer left here is what lets a later disappearance fetch and start the sound again.
void DskStarViewObj::DropDisappearSound() {
  if (disappearSound_) disappearSound_->Release();
  disappearSound_ = nullptr;
  disappearInstance_ = -1;
  disappearVolume_ = 0.0f;
}

void DskStarViewObj::FadeDisappearSound(float dt) {
  if (!disappearSound_) return;
  EmwSoundOutput* out = EmwSoundOutput::Get();
  // An instance that has stopped playing counts as volume 0, so the code below gives up its
  // reference.
  const float volume = out && out->IsPlaying(disappearSound_, disappearInstance_) ? disappearVolume_ : 0.0f;
  // Full volume plays on; anything lowered fades out at 4 per second.
  if (volume >= 1.0f) return;
  // From 0.99 a step of 0.1 s leads to 0.59; the sound is dropped after about a quarter of a
  // second.
  const float next = volume - 4.0f * dt;
  if (next <= 0.0f) {
    DropDisappearSound();
    return;
  }
  disappearVolume_ = next;
  if (out) out->SetInstance(disappearSound_, disappearInstance_, next, 1.0f, 0.0f);
}

bool DskStarViewObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Pulse A comes round in about 0.63 s and drives the sprite frames and the ring's size. Pulse B
  // takes about 3.2 s and drives the slow rise and fall.
  StepPulse(pulseA, 1.59f, dt);
  StepPulse(pulseB, 0.31f, dt);
  FadeDisappearSound(dt);
  switch (state) {
    case STATE_IDLE:
      break;
    case STATE_APPEAR: {
      // The timer runs to 0.5 either way, so the appearance takes 0.5 s for a waiting star and
      // 0.25 s in the other modes.
      const float speed = mode != MODE_WAIT ? 2.0f : 1.0f;
      // The timer leaves 0 in this same step, so the sound plays once; a step of 0 puts it off.
      if (timer == 0.0f && dt > 0.0f && scene) scene->PlayDungSoundByName(kAppearSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
      timer += speed * dt;
      if (timer >= 0.5f) {
        if (hop && scene) scene->PlayDungSoundByName(kHopSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
        state = STATE_FLOAT;
        timer = 0.0f;
      }
      break;
    }
    case STATE_FLOAT:
      if (mode == MODE_COLLECT_NOW) {
        Collect(scene);
        break;
      }
      timer += dt;
      if (timer >= 1.0f) {
        if (mode == MODE_WAIT) {
          state = STATE_WAIT;
          timer = 0.0f;
        } else if (mode == MODE_COLLECT_AFTER_FLOAT) {
          Collect(scene);
        }
      }
      break;
    case STATE_WAIT:
      // Changing the mode while the star waits collects it, and this takes precedence over a full
      // release.
      if (mode != MODE_WAIT) {
        Collect(scene);
      } else if (release >= 1.0f) {
        SpawnEffect(kDisappearEffect, scene);
        state = STATE_DISAPPEAR;
        timer = 0.0f;
        // A sound still held from before is kept, as overwriting the pointer would lose its
        // reference.
        if (!disappearSound_) {
          disappearSound_ = Vyr::SoundManager::Instance()->GetSound(kDisappearSound, true);
          if (disappearSound_) {
            EmwSoundOutput* out = EmwSoundOutput::Get();
            disappearInstance_ =
                out ? out->Play(disappearSound_, 1.0f, 0.0f, false, 1.0f, 0, 0.0f, false, false, Vyr::SP_MEDIUM) : -1;
            // Set even when nothing could be played; FadeDisappearSound then finds no playing
            // instance and drops the sound at the next update.
            disappearVolume_ = 1.0f;
          }
        }
      }
      break;
    case STATE_DISAPPEAR:
      timer += dt;
      if (timer >= 1.0f) {
        done = true;
        state = STATE_FINISHED;
        timer = 0.0f;
      }
      break;
    case STATE_COLLECTED: {
      float step = dt;
      if (timer <= 0.0f) {
        // Through the lookup that keeps a freshly loaded chime cached while it plays.
        if (scene) scene->PlayDungSoundByName(kCollectSound, x, y, 1.0f, 1.0f, 0.0f, EDSP_HIGH);
        if (disappearSound_) {
          // Full volume is left alone by FadeDisappearSound, so it is lowered just below 1 to set
          // the fade going.
          disappearVolume_ = std::min(disappearVolume_, 0.99f);
          if (EmwSoundOutput* out = EmwSoundOutput::Get())
            out->SetInstance(disappearSound_, disappearInstance_, disappearVolume_, 1.0f, 0.0f);
        }
        // Even a first step of 0 moves the timer off 0, so the chime plays once.
        step = std::max(dt, 1.1920929e-7f);
      }
      // Holding the pulse at 0 keeps the first star frame and the ring at its widest beat during
      // the collection.
      pulseA = 0.0f;
      timer += step;
      // Must stay in step with Render, whose factor 4 * timer reaches 1 at 0.25 s.
      if (timer >= 0.25f) {
        done = true;
        state = STATE_FINISHED;
        timer = 0.0f;
      }
      break;
    }
    case STATE_FINISHED:
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "DskStarViewObj::Update: wrong state (%d)", state);
      return true;
  }
  const float py = y / EmwView::VerticalScale(scene);
  for (Vyr::EffectInstObj* effect : effects_) {
    if (!effect) continue;
    effect->SetPosition({x, py, 0.0f});
    effect->Update(dt);
  }
  // Effects still running keep their order and so their drawing order. The finished ones gather at
  // the end, where their references are released before the pointers are erased.
  auto kept = std::stable_partition(effects_.begin(), effects_.end(), [](Vyr::EffectInstObj* e) { return !Finished(e); });
  for (auto it = kept; it != effects_.end(); ++it)
    if (*it) (*it)->Release();
  effects_.erase(kept, effects_.end());
  // The state may be finished well before this, as the burst is left to play out first.
  if (done && effects_.empty() && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

// ---- drawing ----

namespace {
// The centre of the star sprite drawn at height h; the drawing point when the sprite is missing.
Vyr::Point2D<float> StarCentre(Vyr::Texture* texture, float x, float py, float h) {
  // Height is in steps of 20 units, and negative values move the star up: -5 draws it 100 units
  // higher.
  const float top = py + 20.0f * h;
  if (!texture || DskStarViewObj::kStarSprite >= texture->GetSpriteCount()) return {x, top};
  const Vyr::SpriteRecord& s = texture->GetSprite(DskStarViewObj::kStarSprite);
  return {x + float(s.width) / 2.0f - float(s.hotX), top + float(s.height) / 2.0f - float(s.hotY)};
}
}  // namespace

// The shadow widens and pales as the star rises: at a = 0.5 its scale is 1 and its alpha 144,
// while at a = -5 the scale would be 6.5 but the alpha is 0.
void DskStarViewObj::DrawShadow(EmwDungeonBase* scene, float a, float s) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture) return;
  const float scale = (1.5f - a) * s;
  texture->DrawEx(kShadowSprite, x, y / EmwView::VerticalScale(scene), 0.0f, scale, scale, 0.0f,
                  (ShadowAlpha(a) << 24) | 0xFFFFFFu);
}

void DskStarViewObj::DrawRing(EmwDungeonBase* scene, float h, float fill, float k, float brightness) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  if (!texture || kRingSprite >= texture->GetSpriteCount()) return;
  const Vyr::SpriteRecord& ring = texture->GetSprite(kRingSprite);
  const Vyr::Point2D<float> c = StarCentre(texture, x, y / EmwView::VerticalScale(scene), h);
  // A triangle wave, 1 at pulse 0, 0 at 0.5 and back towards 1. It moves the radius between 80 %
  // and 100 % and the alpha between 220 and 252 at full brightness.
  const float wave = std::fabs(2.0f * pulseA - 1.0f);
  const float r = float(ring.width) * k * (0.8f + 0.2f * wave);
  const int alpha = std::clamp(static_cast<int>((32.0f * wave + 220.0f) * brightness), 0, 255);
  const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu;
  // Centre and half extents of the sprite in the texture, so that the circle sectors cut a round
  // piece out of it.
  const float uc = (ring.left + ring.right) * 0.5f, vc = (ring.top + ring.bottom) * 0.5f;
  const float ru = (ring.right - ring.left) * 0.5f, rv = (ring.bottom - ring.top) * 0.5f;
  // A fill of 0.25 gives a split at a quarter turn: crimson runs from 0 to there and amber covers
  // the rest. At 0 or 1 one of the two sectors is left out.
  const float split = kTwoPi * std::clamp(fill, 0.0f, 1.0f);
  DX8::SetTexture(texture->GetDeviceTexture());
  DX8::SetBlendMode(2);
  DX8::SetColorOperation(3);
  // The unfilled part in amber, the filled part in crimson.
  if (split < kTwoPi) {
    DX8::SetConstantColor(0xFF9A4900u);
    Vyr::DrawCircleSector(c.x, c.y, 0.0f, r, split, kTwoPi, colour, uc, vc, ru, rv);
  }
  if (split > 0.0f) {
    DX8::SetConstantColor(0xFF990025u);
    Vyr::DrawCircleSector(c.x, c.y, 0.0f, r, 0.0f, split, colour, uc, vc, ru, rv);
  }
  // Both settings are shared device state, so they are put back for whatever is drawn next.
  DX8::SetColorOperation(1);
  DX8::SetBlendMode(1);
}

void DskStarViewObj::DrawStar(float dt, EmwDungeonBase* scene, float h, float k, float alpha, float red) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  const float py = y / EmwView::VerticalScale(scene);
  const Vyr::Point2D<float> c = StarCentre(texture, x, py, h);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // Shifting to the centre, scaling and shifting back makes the star grow about its own middle and
  // not about the screen's origin.
  DX8::Translate(c.x, c.y);
  DX8::Scale(k, k);
  DX8::Translate(-c.x, -c.y);
  if (texture) {
    const auto a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFFu;
    // Redness takes green and blue from 255 at 0 down to 127 at 1.
    const auto gb = static_cast<uint32_t>(static_cast<int>(255.0f - red * 128.0f)) & 0xFFu;
    // The pulse stays below 1, so the frame is 0 to 7 and the sprite 539 to 546. A pulse of 1
    // would reach the ring's sprite, 547.
    texture->DrawEx(kStarSprite + static_cast<uint32_t>(static_cast<int>(pulseA * 8.0f)), x, py + 20.0f * h, 0.0f,
                    1.0f, 1.0f, 0.0f, (a << 24) | 0xFF0000u | (gb << 8) | gb);
  }
  // Effects are positioned at the star's base point; this moves them to the sprite's centre, still
  // under the scaling above.
  DX8::Translate(c.x - x, c.y - py);
  for (Vyr::EffectInstObj* effect : effects_)
    if (effect) effect->Render(dt);
  DX8::SetBlendMode(1);
  DX8::SetTransform(saved);
}

void DskStarViewObj::Render(float dt, EmwDungeonBase* scene) {
  // Swings between -0.5 and 0.5, which is 10 units up or down once DrawStar applies it.
  const float I = 0.5f - std::fabs(2.0f * pulseB - 1.0f);
  switch (state) {
    case STATE_IDLE:
      break;
    case STATE_APPEAR: {
      const float t = 2.0f * timer;
      // The hop is half a sine wave, so it starts and ends at height 0 and peaks at -5 halfway
      // through.
      const float e = hop ? -5.0f * std::sin(kPi * t) : 0.0f;
      const float b = Vyr::EaseBounce(t);
      DrawShadow(scene, e, b);
      DrawStar(dt, scene, e, b, 1.0f, 0.0f);
      break;
    }
    case STATE_FLOAT: {
      // Reaches 1 after a third of a second. It blends in the bobbing so that the star does not
      // jump, while the ring shrinks from three times its size to normal.
      const float g = std::clamp(3.0f * timer, 0.0f, 1.0f);
      const float h = g * I;
      DrawShadow(scene, h, 1.0f);
      DrawRing(scene, h, 0.0f, 3.0f - 2.0f * g, g);
      DrawStar(dt, scene, h, 1.0f, 1.0f, 0.0f);
      break;
    }
    case STATE_WAIT: {
      const float r = release;
      const d3d9::D3DXMATRIX saved = DX8::GetTransform();
      // The strength q goes from 0 at release 0.75 to 8 at 1. The noise depends on release alone,
      // so the star stops shaking when release stands still. Offsets are cut to whole units.
      if (r > 0.75f) {
        // The star trembles harder as its release nears 1.
        const float q = (r - 0.75f) * 32.0f;
        DX8::Translate(float(static_cast<int>(Vyr::PerlinNoise3D(19.0f * r, 5.0f * r, r / 11.0f) * q)),
                       float(static_cast<int>(Vyr::PerlinNoise3D(23.0f * r, -7.0f * r, r) * q)));
      }
      DrawShadow(scene, I, 1.0f);
      DrawRing(scene, I, r, 1.0f, 1.0f);
      // The star starts to redden at release 0.5, is half red at 0.75 and fully red at 1.
      DrawStar(dt, scene, I, 1.0f, 1.0f, std::max(0.0f, 2.0f * (r - 0.5f)));
      DX8::SetTransform(saved);
      break;
    }
    case STATE_DISAPPEAR: {
      // Falls from 1 to 0 over the second this state lasts; star and shadow shrink away while the
      // ring spreads to three times its size and fades.
      const float t = Vyr::EaseInOutQuad(1.0f - timer);
      DrawShadow(scene, I, t);
      DrawRing(scene, I, 1.0f, 3.0f - 2.0f * t, t);
      DrawStar(dt, scene, I, t, 1.0f, 1.0f);
      break;
    }
    case STATE_COLLECTED: {
      const float t = Vyr::EaseInOutQuad(1.0f - 4.0f * timer);
      DrawShadow(scene, I, t);
      DrawRing(scene, I, release, 3.0f - 2.0f * t, t);
      // Alpha 0 hides the star itself, but the call is needed because DrawStar also draws the
      // effects.
      DrawStar(dt, scene, I, 1.0f, 0.0f, 0.0f);
      break;
    }
    case STATE_FINISHED:
      // Keeps the remaining effects on screen until UpdateObj removes the object.
      DrawStar(dt, scene, I, 1.0f, 0.0f, 0.0f);
      break;
    default:
      Vyr::Log(Vyr::LOG_ERROR, "DskStarViewObj::Render: wrong state (%d)", state);
      break;
  }
}

// The same calls serve both directions, so done goes through a byte that is filled before and read
// back after. Field order and sizes form the stored record and must not change. On a failure the
// fields before it may already have been replaced.
bool DskStarViewObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  uint8_t doneByte = done ? 1 : 0;
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&state), 1) || !DskRecord::SerializeFloat(s, timer) ||
      !DskRecord::SerializeFloat(s, release) || !DskRecord::SerializeFloat(s, pulseA) || !DskRecord::SerializeFloat(s, pulseB) ||
      !s->SerializeBytes(&mode, 1) || !s->SerializeBytes(&doneByte, 1))
    return false;
  done = doneByte != 0;
  return true;
}
