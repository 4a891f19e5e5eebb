/*
 * Sweeps a point along a curve and draws the ribbon it leaves behind, optionally with a particle
 * effect at the point. SetupSwooshOverEnemy picks the look and must come before InitMotion, which
 * chooses the curve by it. UpdateObj then feeds the trail, triggers the impact halfway and removes
 * the object when ribbon and effect have both run out. RenderFront draws from the same progress
 * and shares the effect's pending time step with UpdateObj.
 */
#include "game/rules/presentation/swoosh_obj.h"

#include <cmath>
#include <numbers>
#include <string>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

// Made in code only.
VYR_IMPLEMENT_CLASS(DskSwooshObj, "DskSwooshObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskSwooshObj, EmwDungObj))
VYR_FORMER_NAME(DskSwooshObj, "DskSwistObj")

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kColourModulate = 1;

float R() { return static_cast<float>(EmwRandom::VisualUniform()); }

// A look's ribbon; a negative tint or operation keeps the current value.
struct SwooshLook {
  float lifetime;
  int32_t sprite;
  uint32_t ribbon;
  // Wider than a colour, so the keep marker -1 cannot be confused with the tint 0xFFFFFFFF.
  int64_t tint;
  float head, tail;
  int32_t colourOperation;
  bool elementTint;
};
constexpr int64_t kKeep = -1;
constexpr SwooshLook kLooks[DskSwooshObj::kLookCount] = {
    {0.15f, 11, 0x80FFFFFFu, kKeep, 1.0f, 0.8f, -1, true},
    {0.2f, 18, 0xFFFFFFFFu, 0xFFFFE100u, 2.0f, 0.1f, 2, false},
    {0.15f, 24, 0x80FFFFFFu, kKeep, 1.0f, 0.8f, -1, false},
    {0.15f, 24, 0x80FFFFFFu, 0xFFFF00FFu, 1.3f, 1.0f, 2, false},
    {0.15f, 11, 0x80808080u, kKeep, 1.0f, 0.8f, -1, true},
    {0.15f, 21, 0x80DCDCDCu, kKeep, 1.0f, 0.1f, -1, true},
    {0.15f, 22, 0x80FFFFFFu, 0xFFFFEB40u, 1.2f, 0.1f, 2, false},
    {0.15f, 13, 0x80DCDCDCu, kKeep, 1.0f, 0.8f, -1, true},
    {0.15f, 23, 0x80FFFF80u, kKeep, 1.0f, 0.8f, -1, false},
    {0.2f, 13, 0x80000000u, kKeep, 2.5f, 1.0f, -1, true},
    {0.2f, 18, 0xFFFFFFFFu, 0xFFFFE100u, 2.5f, 0.1f, 2, false},
    {0.2f, 18, 0xFFFFFFFFu, 0xFFFFE100u, 2.0f, 0.1f, 2, false},
    {0.15f, 24, 0x80FF00FFu, kKeep, 1.0f, 0.8f, -1, false},
    {0.2f, 18, 0xFFFFFFFFu, 0xFF42E6F0u, 2.0f, 0.1f, 2, false},
    {0.15f, 11, 0xC0FFFF00u, kKeep, 2.0f, 1.2f, -1, false},
};
constexpr uint32_t kElementTints[3] = {0xFFFF4000u, 0xFF0040FFu, 0xFF80FF20u};

}  // namespace

DskSwooshObj::DskSwooshObj() {
  radius = 25.0f;
  flags = FLAG_FRONT_PASS | FLAG_PROP | FLAG_UNSCALED;
  trail.lifetime = 0.25f;
}

DskSwooshObj::~DskSwooshObj() { trail.Clear(); }

// Position, element and impact are stored even when the look is refused; the earlier look and
// ribbon settings then stay, apart from the lifetime of 0.15.
void DskSwooshObj::SetupSwooshOverEnemy(uint32_t look_, uint32_t element_, bool impact_, float px, float py) {
  element = element_;
  x = px;
  y = py;
  trail.lifetime = 0.15f;
  impact = impact_;
  if (look_ >= kLookCount) {
    return Vyr::Fail<void>("DskSwooshObj::SetupSwooshOverEnemy -> No swoosh look (%d)", static_cast<int>(look_));
  }
  look = look_;
  const SwooshLook& l = kLooks[look];
  trail.lifetime = l.lifetime;
  ribbonSprite = l.sprite;
  ribbonColour = l.ribbon;
  if (l.tint != kKeep) tintColour = static_cast<uint32_t>(l.tint);
  headWidth = l.head;
  tailWidth = l.tail;
  blendMode = kBlendAlpha;
  if (l.colourOperation >= 0) colourOperation = l.colourOperation;
  if (look == 4) {
    effectPath = kShadowSwordEffect;
    SetEffect(Vyr::EffectManager::Get()->GetEffect(effectPath, false));
  }
  // Comes after the table values because it overrides them. Look 0 with element 1 gets sprite 12
  // in place of 11, the blue tint and a head width of 1.2.
  if (l.elementTint && element < 3) {
    tintColour = kElementTints[element];
    ribbonSprite += 1;
    blendMode = 2;
    colourOperation = 2;
    headWidth += 0.2f;
  }
}

void DskSwooshObj::SetEffect(Vyr::Object* effect) {
  auto* particles = Vyr::Cast<Vyr::ParticleEffect>(effect);
  // The manager's default resource counts as no effect, so the swoosh does not wait for it before
  // leaving.
  if (!particles || effect == Vyr::EffectManager::Get()->GetDefaultResource()) {
    effect_.reset();
    return;
  }
  effect_ = std::make_unique<Vyr::EffectInstanceBase>();
  effect_->SetEffect(particles);
}

// The three points are offsets from the swoosh's position and define a quadratic curve: p0 is the
// start, p2 the end, and p1 pulls the curve towards itself without lying on it in general.
// Vertical distances are mostly divided by the view's scale.
void DskSwooshObj::InitMotion(EmwDungeonBase* dungeon) {
  const float V = EmwView::VerticalScale(dungeon);
  progress = 0.0f;
  switch (look) {
    case 1: case 7: case 10: case 11: case 13:  // a downward stroke
      p0 = {10.0f * R() - 5.0f, -300.0f / V};
      p1 = {0.0f, -270.0f / V};
      p2 = {0.0f, 30.0f / V};
      break;
    case 2: case 3: {  // a diagonal stroke
      // The start lies 60 to 80 units left of p1 and above it, the end as far to the right and
      // below.
      p1.x = 30.0f * R() - 15.0f;
      p1.y = 30.0f * R() - 65.0f;
      const float ax = 20.0f * R() - 80.0f;
      const float ay = (20.0f * R() - 80.0f) / V;
      p0 = {p1.x + ax, p1.y + ay};
      const float bx = 20.0f * R() + 60.0f;
      const float by = (20.0f * R() + 60.0f) / V;
      p2 = {p1.x + bx, p1.y + by};
      break;
    }
    default: {  // a free stroke
      p1.x = 30.0f * R() - 15.0f;
      p1.y = 60.0f * R() - 85.0f;
      const float a = 2.0f * kPi * R();
      const float l0 = 50.0f * R() + 70.0f;
      p0 = {p1.x - l0 * std::sin(a), p1.y - l0 * std::cos(a) / V};
      // The end leaves p1 within a quarter turn of the direction opposite the start, so the stroke
      // bends but does not double back. Both arms are 70 to 120 units long.
      const float b = kPi * R() - kPi / 2.0f + (a - kPi);
      const float l2 = 50.0f * R() + 70.0f;
      p2 = {p1.x - l2 * std::sin(b), p1.y - l2 * std::cos(b) / V};
    }
  }
}

Vyr::Point2D<float> DskSwooshObj::SwingPoint(EmwDungeonBase* dungeon) const {
  const float V = EmwView::VerticalScale(dungeon);
  const float u = progress;
  // Past the end the object's own position is returned, not p2.
  if (u > 1.0f) return {x, y / V};
  // The weights add up to 1. At u = 0.5 they are 0.25, 0.5 and 0.25, which puts the downward
  // stroke at (-75 - 135 + 7.5) / V = -202.5 / V.
  const float a = (1.0f - u) * (1.0f - u), b = 2.0f * u * (1.0f - u), c = u * u;
  return {x + a * p0.x + b * p1.x + c * p2.x, y / V + a * p0.y + b * p1.y + c * p2.y};
}

// Progress per second: the stroke takes 0.2 s at speed 5, about 0.17 s at 6 and 0.1 s at 10.
float DskSwooshObj::Speed() const {
  if (look == 1 || look == 10 || look == 11) return 5.0f;
  return look == 13 ? 10.0f : 6.0f;
}

// The extra sounds add up: look 7 with element 0 plays the basic hit, the fire sound and the claw
// sound.
void DskSwooshObj::PlayHitSound(EmwDungeonBase* dungeon) {
  if (!dungeon) return;
  const uint32_t variant = EmwRandom::VisualNext() % 5;
  dungeon->PlayDungSoundByName("sound_emw\\dung_attack" + std::to_string(variant) + ".ogg", x, y);
  if (element == 0) dungeon->PlayDungSoundByName("sound_emw\\attack_fire.ogg", x, y, 0.9f + 0.2f * R());
  if (element == 1) dungeon->PlayDungSoundByName("sound_emw\\attack_ice.ogg", x, y, 0.9f + 0.2f * R());
  if (look == 7) dungeon->PlayDungSoundByName("sound_emw\\crd_claw_hit.ogg", x, y, 0.9f + 0.2f * R());
  if (look == 9) dungeon->PlayDungSoundByName("sound_emw\\crd_claw_hit.ogg", x, y, 0.9f + 0.1f * R());
}

void DskSwooshObj::Impact(EmwDungeonBase* dungeon) {
  // Makes the ribbon opaque from here on, for example 0x80FFFFFF becomes 0xFFFFFFFF. This happens
  // even without a dungeon.
  ribbonColour |= 0xFF000000u;
  if (!dungeon) return;
  if (look == 1 || look == 10 || look == 11) {
    Vyr::StrongRef<EmwPartFXObj> blow(new EmwPartFXObj);
    blow->SetEffect(look == 1 ? "effects\\mighty_blow_fx.vyr" : "effects\\mighty_blow_2_fx.vyr", 0.0f, 0.0f, 0.0f);
    // A blow whose effect could not be set up is not inserted; the local reference then lets go of
    // it.
    if (blow->GetEffectInstance()) {
      blow->SetPos(x, y);
      if (dungeon->InsertDungObj(blow.Get(), false)) {
        blow->flatOnGround = true;
        blow->flags = (blow->flags & ~FLAG_MAIN_PASS) | FLAG_FLOOR_PASS;
      }
    }
    dungeon->PlayDungSoundByName("sound_emw\\land.ogg", x, y);
  } else if (look == 2 || look == 3) {
    dungeon->PlayDungSoundByName("sound_emw\\dagger.ogg", x, y);
  }
}

bool DskSwooshObj::UpdateObj(float dt, EmwDungeonBase* dungeon) {
  // Taken before progress moves on, so the first trail point is the start of the curve.
  const Vyr::Point2D<float> at = SwingPoint(dungeon);
  trail.Update(dt, 1.0f, progress <= 1.0f, at.x, at.y);
  if (effect_ && effect_->GetEffect()) {
    const float step = dt * 1.2f * effect_->GetEffect()->speedMultiplier;
    effect_->AdvanceClock(step);
    // Time still pending means no drawing has used it since the last update. It is run here
    // without drawing, or the effect would lose that time when the new step replaces it.
    if (effect_->pendingStep > 0.0f && step > 0.0f)
      effect_->UpdateElements(effect_->pendingStep, 0.0f, {at.x, at.y, 0.0f}, 1.0f, false);
    effect_->pendingStep = step;
  }
  const float before = progress;
  progress += dt * Speed();
  // Comparing the values before and after the step triggers the impact once per stroke, even if a
  // long step jumps far past the middle.
  if (impact && before <= 0.5f && progress > 0.5f) Impact(dungeon);
  const bool effectDone = !effect_ || (effect_->IsStopped() && effect_->particleCount == 0);
  // The stroke is over at 1, but the ribbon stays until fewer than two points are left and the
  // effect has ended.
  if (progress > 1.0f && trail.points.size() < 2 && effectDone && dungeon && IsInScene())
    dungeon->RemoveDungObj(this, 0.0f);
  return true;
}

void DskSwooshObj::DrawRibbon(EmwDungeonBase* dungeon, int32_t sprite, float head, float tail, uint32_t colour) {
  if (Vyr::Texture* texture = dungeon ? dungeon->GetSceneTexture() : nullptr)
    trail.Draw(head, texture, sprite, tail, colour);
}

void DskSwooshObj::RenderFront(float, EmwDungeonBase* dungeon) {
  // Used twice, since the coloured copies for look 11 replace the constant colour that the main
  // ribbon needs.
  auto applyModes = [this] {
    DX8::SetBlendMode(blendMode);
    DX8::SetColorOperation(colourOperation);
    DX8::SetConstantColor(tintColour);
  };
  applyModes();
  if (look == 11) {
    // Two offset copies split into red and blue under the ribbon.
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::SetConstantColor(0xFFFF0000u);
    DX8::Translate(-5.0f, 0.0f);
    DrawRibbon(dungeon, ribbonSprite, 3.0f, 4.0f, 0x9BFFFFFFu);
    // Moves from 5 units left to 5 units right, as the shifts add up.
    DX8::Translate(10.0f, 0.0f);
    DX8::SetConstantColor(0xFF0000FFu);
    DrawRibbon(dungeon, ribbonSprite, 3.0f, 4.0f, 0x9BFFFFFFu);
    DX8::SetTransform(saved);
    applyModes();
  }
  DrawRibbon(dungeon, ribbonSprite, headWidth, tailWidth, ribbonColour);
  if (effect_ && effect_->GetEffect()) {
    const Vyr::Point2D<float> at = SwingPoint(dungeon);
    effect_->UpdateElements(effect_->pendingStep, 0.0f, {at.x, at.y, 0.0f}, 1.0f, true);
    // Marks the step as used, so the next update does not run it a second time.
    effect_->pendingStep = 0.0f;
  }
  DX8::SetColorOperation(kColourModulate);
  DX8::SetBlendMode(kBlendAlpha);
  // With an element tint look 9 was raised to sprite 14. Its plain sprite 13 is drawn again here,
  // after the modes are reset, so the dark ribbon lies over the tinted one.
  if (look == 9 && colourOperation != kColourModulate)
    DrawRibbon(dungeon, ribbonSprite - 1, headWidth, tailWidth, ribbonColour);
}
