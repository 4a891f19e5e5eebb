/*
 * Runs a light through fade-in, hold and fade-out on one countdown timer; the current phase
 * follows from which phase times are still non-zero. UpdateObj ends a phase by zeroing its time
 * and loading the timer with the next length. GetLightLevel derives the brightness from the same
 * fields for both render passes, and RenderBack also writes it into the light record.
 */
#include "dungeon/scene/light_fx_obj.h"

#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {
using EmwView::VerticalScale;

Vyr::RefObj* CreateLightFx() { return new EmwLightFXObj; }

// Every channel, alpha included, scaled by the level.
Vyr::Color Scaled(Vyr::Color color, float level) {
  auto channel = [level](uint8_t value) { return static_cast<uint8_t>(static_cast<float>(value) * level); };
  return Vyr::Color(channel(color.r()), channel(color.g()), channel(color.b()), channel(color.a()));
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLightFXObj, "EmwLightFXObj", nullptr, &CreateLightFx, nullptr, nullptr,
                    VYR_BASE(EmwLightFXObj, EmwDungObj))

EmwLightFXObj::EmwLightFXObj() { radius = kDefaultRadius; }

EmwLightFXObj::~EmwLightFXObj() = default;

void EmwLightFXObj::Init(float fadeIn, float keep, float fadeOut, float lightSize, Vyr::Color color, bool inverted) {
  flags = FLAG_BACK_PASS | FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_TOP_PASS | FLAG_PROP;
  fadeInTime = timer = fadeIn;
  keepTime = keep;
  fadeOutTime = fadeOut;
  size = lightSize;
  lightColor = color;
  SetVolumetricEffect(inverted ? kInvertedVolumetricEffect : kVolumetricEffect);
  SetLight(EmwLightParams::Init(EmwLightParams::Allocate(), 2.0f * lightSize, Vyr::Color(0u), 2, true, true, 0));
}

void EmwLightFXObj::SetVolumetricEffect(const char* name) {
  effect_ = EmwNewEffectInstance(name);
}

void EmwLightFXObj::SetKeepTime(float keep) {
  // Tested before keepTime is overwritten, as only a running unlimited hold needs its timer reset.
  // During the fade-in the timer still counts that phase, and UpdateObj picks up the new time when
  // it ends.
  const bool unlimitedHold = keepTime < 0 && fadeInTime == 0;
  keepTime = keep;
  if (!unlimitedHold) return;
  // The timer still holds the fade-out's length: 0 starts the fade-out now, a positive time
  // holds for that long from now.
  if (keep == 0) timer = fadeOutTime;
  else if (keep > 0) timer = keep;
}

float EmwLightFXObj::GetLightLevel() const {
  // The timer counts down while the level rises: with fadeInTime 2 and timer 0.5 the level is
  // 0.75.
  if (fadeInTime > 0) return std::clamp(1.0f - timer / fadeInTime, 0.0f, 1.0f);
  // Non-zero covers both the timed hold and the negative, unlimited one.
  if (keepTime != 0) return 1.0f;
  return fadeOutTime > 0 ? std::clamp(timer / fadeOutTime, 0.0f, 1.0f) : 0.0f;
}

bool EmwLightFXObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (fadeInTime > 0) {
    timer -= dt;
    if (timer <= 0) {
      fadeInTime = 0;
      // Without a timed hold the fade-out's length is loaded at once; under an unlimited hold the
      // timer then stands still until the hold ends.
      timer = keepTime > 0 ? keepTime : fadeOutTime;
    }
  } else if (keepTime > 0) {
    timer -= dt;
    if (timer <= 0) {
      keepTime = 0;
      timer = fadeOutTime;
    }
  } else if (keepTime < 0) {
    // hasTarget tells a light whose target has gone from one that never had any; the latter keeps
    // holding until keepTime is changed.
    if (hasTarget && !followTarget.Get()) {
      keepTime = 0;
      timer = fadeOutTime;
    }
  } else {
    timer -= dt;
    if (timer <= 0) {
      if (scene) scene->RemoveDungObj(this, 0.0f);
      return true;
    }
  }
  if (auto* target = followTarget.GetAs<EmwDungObj>()) {
    if (target->HasFlags(FLAG_LETS_GO_FOLLOWERS)) {
      // hasTarget is cleared along with the reference, or an unlimited hold would take the empty
      // reference for a lost target and start fading out.
      followTarget.Reset();
      hasTarget = false;  // the light stays where it is
    } else if (scene && IsInScene()) {
      const Vyr::Point2D<float> at = target->GetAnchorPos();
      const float dx = at.x - x, dy = at.y - y;
      // The squared distance is compared, so an offset of 0.3 (0.09) is ignored and one of 0.4
      // (0.16) moves the light.
      if (dx * dx + dy * dy > 0.1f) scene->MoveDungObj(this, dx, dy);
    }
  }
  if (effect_) effect_->Update(dt, 0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  return true;
}

void EmwLightFXObj::RenderBack(float, EmwDungeonBase* scene) {
  const float level = GetLightLevel();
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  if (level > 0 && sprites) {
    Vyr::Color glow = lightColor;
    // Keeps the colour channels and replaces the alpha: 200 at level 0.5 becomes 50.
    glow.argb = (glow.argb & 0x00FFFFFFu) |
                (static_cast<uint32_t>(static_cast<int>(static_cast<float>(lightColor.a()) * level * 0.5f)) << 24);
    DX8::SetBlendMode(2);
    sprites->DrawEx(kGlowSprite, x, y / VerticalScale(scene), 0, size, size, 0, glow.argb);
    DX8::SetBlendMode(1);
  }
  // Outside the test above, so the record also goes dark at level 0, when no glow is drawn.
  if (light) light->color = Scaled(lightColor, level);
}

void EmwLightFXObj::RenderTop(float, EmwDungeonBase* scene) {
  const float level = GetLightLevel();
  if (!(level > 0) || !effect_) return;
  // Translate and Scale below change the current transform, so it is kept here and put back at the
  // end.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(x, y / VerticalScale(scene));
  DX8::Scale(size, size);
  DX8::SetColorOperation(3);
  Vyr::Color tint = lightColor;
  tint.argb = (tint.argb & 0x00FFFFFFu) |
              (static_cast<uint32_t>(static_cast<float>(lightColor.a()) * level) << 24);
  DX8::SetConstantColor(tint.argb);
  effect_->ApplyPendingTime(0.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(1);
  DX8::SetTransform(saved);
}

EmwDungObj* EmwLightFXObj::GetFollowedObj() { return followTarget.GetAs<EmwDungObj>(); }

bool EmwLightFXObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  float* timers[] = {&timer, &fadeInTime, &keepTime, &fadeOutTime, &size};
  bool ok = true;
  // The call stands before `ok`, so the remaining fields still pass through the serializer after
  // one has failed.
  for (float* value : timers) ok = s->Serialize32(reinterpret_cast<uint32_t*>(value), 1) && ok;
  ok = s->Serialize32(&lightColor.argb, 1) && ok;
  ok = s->SerializeBools(&hasTarget, 1) && ok;
  if (!ok) return false;
  if (scene) {
    if (!scene->SerializeObjRef(&followTarget, s, 2)) return false;
  } else {
    // Writing puts a zero word where the reference would go; reading takes the word and drops it,
    // leaving followTarget as it was.
    uint32_t none = 0;  // no scene to resolve the reference against
    if (!s->Serialize32(&none, 1)) return false;
  }
  if (s->IsLoading()) SetVolumetricEffect(kVolumetricEffect);
  return true;
}
