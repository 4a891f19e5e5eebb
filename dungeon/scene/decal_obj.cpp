/*
 * Draws a floor sprite whose appearance is a pure function of its age. UpdateObj advances the age
 * and asks the scene to remove the decal once the lifetime is reached; GetLook turns age, lifetime
 * and style into scales, colour, dissolve threshold and flash; Draw applies that look through
 * global render state and restores it afterwards. Each style pairs an opening animation timed from
 * age 0 with a closing one timed back from the lifetime, so in a short life the two can overlap.
 */
#include "dungeon/scene/decal_obj.h"

#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/app/app_hooks.h"
#include "engine/core/object_serializator.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace {

Vyr::RefObj* CreateDecal() { return new EmwDecalObj; }

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDarkRed = 0xFF804040u;
// The overshoot of the back ease-out that pops a decal in.
constexpr float kBackA = 2.70158f, kBackB = 1.70158f;
constexpr int32_t kColourModulate = 1;
constexpr int32_t kColourAddConstant = 2;
constexpr uint8_t kAlphaTestOffReference = 5;

// Takes u from -1 to 0: the result starts at 0, peaks near 1.1 around u = -0.42 and settles at 1.
float BackOut(float u) { return 1.0f + u * u * (kBackA * u + kBackB); }

uint32_t WithAlpha(uint32_t colour, float alpha) {
  // Clamped before the cast, since converting a negative float to unsigned is undefined; fades do
  // go negative once the age passes the lifetime.
  const uint32_t a = alpha >= 255.0f ? 255u : (alpha > 0.0f ? static_cast<uint32_t>(alpha) : 0u);
  return (colour & 0x00FFFFFFu) | a << 24;
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwDecalObj, "EmwDecalObj", nullptr, &CreateDecal, nullptr, nullptr,
                    VYR_BASE(EmwDecalObj, EmwDungObj))

EmwDecalObj::EmwDecalObj() {
  radius = 10.0f;
  flags = FLAG_FLOOR_PASS | FLAG_PROP | FLAG_SAVED;
}

void EmwDecalObj::Init(float posX, float posY, uint32_t spriteId, float spriteScale, float angle, float life,
                       uint8_t animation, bool quick, float startDelay) {
  SetPos(posX, posY);
  scale = spriteScale;
  rotation = angle;
  sprite = spriteId;
  lifetime = life;
  age = -startDelay;
  style = animation;
  quickFade = quick;
}

bool EmwDecalObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!paused) age += dt;
  // Pausing stops only the ageing: a paused decal already past its lifetime is still removed.
  if (lifetime >= 0 && lifetime <= age && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

bool EmwDecalObj::GetLook(Look& look) const {
  if (!(age > 0) || style >= kStyleCount) return false;
  const float a = age, L = lifetime, s = scale;
  // A decal that is never removed has no end of life to fade towards.
  const bool ends = L >= 0;
  look = {s, s, kWhite, -1, 0};
  float alpha = 255.0f;
  switch (style) {
    case 0:
      // The threshold falls from 255 to 0 over the first half second, so more of the sprite passes
      // the alpha test; at age 0.25 it is 127.
      if (a < 0.5f) look.dissolve = static_cast<int>((1.0f - Vyr::EaseInOutQuad(2.0f * a)) * 255.0f);
      // Fades over the last 0.5 s, or over 3 s without quickFade; half the alpha is left at 0.25 s
      // and 1.5 s before the end.
      if (ends && quickFade && a > L - 0.5f) alpha = (L - a) * 255.0f * 2.0f;
      if (ends && !quickFade && a > L - 3.0f) alpha = (L - a) * 255.0f / 3.0f;
      break;
    case 1:
      if (a < 0.1f) {
        const float u = 10.0f * a - 1.0f;
        // Cubic ease-out without overshoot: at age 0.05, u is -0.5 and the scale is 0.875 of full.
        look.scaleX = look.scaleY = s * (u * u * u + 1.0f);
      }
      if (ends && a > L - 3.0f) alpha = (L - a) * 255.0f / 3.0f;
      break;
    case 2:
      if (a < 0.2f) look.scaleX = look.scaleY = s * BackOut(5.0f * a - 1.0f);
      if (ends && a > L - 4.0f) {
        // The weight runs from 1 (white) at 4 s left to 0 (dark red) at the end.
        look.colour = Vyr::Color::Lerp(Vyr::Color(kDarkRed), Vyr::Color(kWhite), (L - a) * 0.25f).argb;
        alpha = static_cast<float>(look.colour >> 24);
      }
      if (ends && a > L - 2.0f) {
        const float v = (L - a) * 0.5f - 1.0f;
        // Shrinks slowly, then fast: with 1 s left v is -0.5 and w is still 0.9375. Multiplying
        // keeps whatever scale the opening pop has set.
        const float w = 1.0f - v * v * v * v;
        look.scaleX *= w;
        look.scaleY *= w;
        alpha = static_cast<float>(static_cast<int>(alpha * w));
      }
      break;
    case 3: {
      if (ends && a >= L) return false;
      float g = 1.0f;
      if (a < 0.3f) g = BackOut(a / 0.3f - 1.0f);
      if (a < 0.6f) {
        // One cosine pulse: k is 0 at age 0, 1 at 0.3 and 0 again at 0.6. At the peak the flash is
        // 0xFF0080FF.
        const float k = (std::cos(a / 0.3f * std::numbers::pi_v<float> - std::numbers::pi_v<float>) + 1.0f) * 0.5f;
        look.flash = 0xFF000000u | static_cast<uint32_t>(static_cast<int>(k * 128.0f)) << 8 |
                     static_cast<uint32_t>(static_cast<int>(k * 255.0f));
      }
      if (ends && a > L - 3.0f) {
        const float d = L - a;
        alpha = d * 255.0f / 3.0f;
        const float e = d / 3.0f - 1.0f;
        g *= e * e * e + 1.0f;
      }
      // Only the height is animated; the width stays at the full scale.
      look.scaleY = s * g;
      break;
    }
  }
  look.colour = WithAlpha(look.colour, alpha);
  return true;
}

void EmwDecalObj::Draw(EmwDungeonBase* scene) {
  Vyr::Texture* texture = scene ? scene->GetSceneTexture() : nullptr;
  Look look;
  if (!texture || !GetLook(look)) return;
  const float yScale = EmwView::VerticalScale(scene);
  if (look.dissolve >= 0) DX8::SetAlphaTest(true, static_cast<uint8_t>(look.dissolve));
  if (look.flash) {
    DX8::SetConstantColor(look.flash);
    DX8::SetColorOperation(kColourAddConstant);
  }
  texture->DrawEx(sprite, x, y / yScale, rotation, look.scaleX, look.scaleY, 0.0f, look.colour);
  // The colour operation and alpha test outlive this draw, so both are put back or later sprites
  // would inherit them.
  if (look.flash) DX8::SetColorOperation(kColourModulate);
  if (look.dissolve >= 0) DX8::SetAlphaTest(false, kAlphaTestOffReference);
}

void EmwDecalObj::Render(float, EmwDungeonBase* scene) { Draw(scene); }
void EmwDecalObj::RenderFloor(float, EmwDungeonBase* scene) { Draw(scene); }

bool EmwDecalObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  // The order of these fields is the saved layout, and the chain stops at the first one that
  // fails.
  return s->Serialize32(&sprite, 1) && f32(rotation) && f32(scale) && f32(age) && f32(lifetime) &&
         s->SerializeBytes(&style, 1) && s->SerializeBools(&quickFade, 1) && s->SerializeBools(&paused, 1);
}
