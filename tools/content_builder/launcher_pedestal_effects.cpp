// The pedestals' and the launcher logo's particle effects, drawn with the logo texture's soft glow and
// streak so that the launcher needs no sheet of the game's: the open book's glow, the hovered book's
// motes, the thump's dust, the game's corruption when it starts, the featured pedestal's fall and rest,
// and the dust and pen spark of the logo's emblem being drawn.
#include <string>
#include <vector>

#include "engine/fx/aff_speed_control.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/launcher_pedestal_content.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kStreakSprite = 36, kSoftGlowSprite = 37;
constexpr float kPi = 3.1415927f;

// An effect that loops (-1) or plays once (0) over `seconds`.
StrongRef<ParticleEffect> Effect(const char* name, float seconds, int loops) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(name));
  effect->effectTime = seconds;
  effect->loops = loops;
  return effect;
}

template <class Emitter>
Emitter* Add(ParticleEffect* effect, Emitter* emitter, Texture* sheet, uint32_t sprite, uint8_t blend) {
  emitter->SetTexture(sheet);
  emitter->spriteId = {sprite, sprite};
  emitter->blendMode = blend;
  effect->InsertObject(emitter, ParticleEffect::ELEMENTS, 1);
  return emitter;
}

// One colour from birth to death, fading in and out.
void Tint(ParticleEmitter* e, float r, float g, float b, float peak) {
  e->SetColorCurve({{0, r, r, g, g, b, b}, {1, r, r, g, g, b, b}});
  e->SetAlphaCurve({{0, 0, 0}, {0.25f, peak, peak}, {1, 0, 0}});
}

// Soft motes rising from a band around the book; `rate` per second over the whole loop.
StrongRef<ParticleEffect> Motes(const char* name, Texture* sheet, float width, float rate, float r, float g, float b,
                                float peak) {
  StrongRef<ParticleEffect> effect = Effect(name, 2.0f, -1);
  auto* motes = Add(effect.Get(), new RectEmitter("motes"), sheet, kSoftGlowSprite, 2);
  motes->SetRectSize({width, 16});
  motes->speed = {0, -28};
  motes->speedVariation = {8, 10};
  motes->emitRate = rate;
  motes->emitWindow = {0, 2.0f};
  motes->partLife = {1.2f, 1.8f};
  motes->SetSizeCurve({{0, 0.12f, 0.18f}, {1, 0.05f, 0.08f}});
  Tint(motes, r, g, b, peak);
  return effect;
}

// The open book's glow: a broad warm halo breathing over the pages, with motes above it.
StrongRef<ParticleEffect> BookGlow(Texture* sheet) {
  StrongRef<ParticleEffect> effect = Motes("effects\\book_glow_fx.vyr", sheet, 140, 10, 255, 226, 150, 220);
  auto* halo = Add(effect.Get(), new RectEmitter("halo"), sheet, kSoftGlowSprite, 2);
  halo->SetRectSize({40, 6});
  halo->speed = {0, -4};
  halo->emitRate = 3;
  halo->emitWindow = {0, 2.0f};
  halo->partLife = {1.4f, 1.6f};
  halo->SetSizeCurve({{0, 2.6f, 2.8f}, {1, 3.2f, 3.4f}});
  Tint(halo, 255, 214, 140, 120);
  return effect;
}

// The book hitting its column: dust thrown out to both sides, settling.
StrongRef<ParticleEffect> Dust(const char* name, Texture* sheet, float r, float g, float b) {
  StrongRef<ParticleEffect> effect = Effect(name, 1.4f, 0);
  auto* dust = Add(effect.Get(), new RectEmitter("dust"), sheet, kSoftGlowSprite, 1);
  dust->SetRectSize({150, 6});
  dust->speed = {0, -12};
  dust->speedVariation = {70, 8};
  dust->burstParticles = 26;
  dust->emitRate = 1.0f;
  dust->emitWindow = {0, 0.05f};
  dust->partLife = {0.8f, 1.3f};
  dust->SetSizeCurve({{0, 0.3f, 0.45f}, {1, 0.7f, 0.9f}});
  Tint(dust, r, g, b, 150);
  auto* drag = new AffSpeedControl("drag");
  drag->speedMultiply = 0.9f;
  dust->InsertObject(drag);
  return effect;
}

// The game's book when it starts: dark violet streaks lash out and a shadow swells around it.
StrongRef<ParticleEffect> Corruption(Texture* sheet) {
  StrongRef<ParticleEffect> effect = Effect("effects\\duskvane_book_corrupt.vyr", 4.0f, 0);
  auto* lashes = Add(effect.Get(), new RadialEmitter("lashes"), sheet, kStreakSprite, 2);
  lashes->SetAngleMin(-kPi);
  lashes->SetAngleMax(kPi);
  lashes->speedMin = 60;
  lashes->speedMax = 180;
  lashes->emitRate = 30;
  lashes->emitWindow = {0.2f, 2.6f};
  lashes->partLife = {0.5f, 0.9f};
  lashes->rotationMode = 4;
  lashes->SetSizeCurve({{0, 0.6f, 0.9f}, {1, 1.2f, 1.6f}});
  Tint(lashes, 170, 80, 230, 230);
  auto* shadow = Add(effect.Get(), new RectEmitter("shadow"), sheet, kSoftGlowSprite, 1);
  shadow->SetRectSize({60, 20});
  shadow->speed = {0, -6};
  shadow->emitRate = 6;
  shadow->emitWindow = {0, 3.0f};
  shadow->partLife = {1.0f, 1.4f};
  shadow->SetSizeCurve({{0, 1.5f, 2.0f}, {1, 3.5f, 4.0f}});
  Tint(shadow, 40, 10, 60, 170);
  return effect;
}

// The featured pedestal falling into its slot: light streaming down past it.
StrongRef<ParticleEffect> Fall(Texture* sheet) {
  StrongRef<ParticleEffect> effect = Effect("effects\\pedestal_fall_fx.vyr", 3.0f, 0);
  auto* rain = Add(effect.Get(), new RectEmitter("rain"), sheet, kStreakSprite, 2);
  rain->SetRectSize({200, 200});
  rain->speed = {0, 260};
  rain->speedVariation = {0, 60};
  rain->emitRate = 40;
  rain->emitWindow = {0, 2.6f};
  rain->partLife = {0.4f, 0.7f};
  rain->rotationMode = 4;
  rain->SetSizeCurve({{0, 0.5f, 0.8f}, {1, 0.3f, 0.5f}});
  Tint(rain, 255, 240, 200, 200);
  return effect;
}

// The emblem being drawn: a haze of dust around it, and sparks flying off the pen's point.
StrongRef<ParticleEffect> GateDust(Texture* sheet) {
  StrongRef<ParticleEffect> effect = Effect("effects\\gate_dust_fx.vyr", 2.0f, -1);
  auto* dust = Add(effect.Get(), new RectEmitter("dust"), sheet, kSoftGlowSprite, 2);
  dust->SetRectSize({70, 70});
  dust->speed = {0, -10};
  dust->speedVariation = {12, 6};
  dust->emitRate = 14;
  dust->emitWindow = {0, 2.0f};
  dust->partLife = {1.0f, 1.6f};
  dust->SetSizeCurve({{0, 0.3f, 0.5f}, {1, 0.6f, 0.8f}});
  Tint(dust, 240, 200, 130, 90);
  return effect;
}

StrongRef<ParticleEffect> GateTracer(Texture* sheet) {
  StrongRef<ParticleEffect> effect = Effect("effects\\gate_tracer_fx.vyr", 1.0f, -1);
  auto* sparks = Add(effect.Get(), new RadialEmitter("sparks"), sheet, kSoftGlowSprite, 2);
  sparks->SetAngleMin(-kPi);
  sparks->SetAngleMax(kPi);
  sparks->speedMin = 20;
  sparks->speedMax = 70;
  sparks->emitRate = 45;
  sparks->emitWindow = {0, 1.0f};
  sparks->partLife = {0.25f, 0.45f};
  sparks->gravity = {0, 60};
  sparks->SetSizeCurve({{0, 0.14f, 0.2f}, {1, 0.04f, 0.06f}});
  Tint(sparks, 255, 236, 180, 255);
  return effect;
}

std::vector<StrongRef<ParticleEffect>> Effects() {
  StrongRef<Texture> sheet(new Texture(kOrvLogoTexture));
  Texture* s = sheet.Get();
  return {BookGlow(s),
          Motes("effects\\book_closed_fx.vyr", s, 120, 6, 230, 220, 200, 160),
          Motes("effects\\book_open_fx.vyr", s, 150, 10, 255, 210, 130, 210),
          Dust("effects\\book_dust_closed_fx.vyr", s, 170, 160, 150),
          Dust("effects\\book_dust_open_fx.vyr", s, 200, 180, 140),
          Corruption(s),
          Fall(s),
          Motes("effects\\pedestal_still_fx.vyr", s, 160, 8, 255, 245, 220, 180),
          GateDust(s),
          GateTracer(s)};
}

}  // namespace

bool BuildPedestalEffects(std::map<std::string, std::vector<uint8_t>>& files, std::string& error) {
  for (const StrongRef<ParticleEffect>& effect : Effects()) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes)) {
      error = "cannot write " + effect->GetName();
      return false;
    }
    files[effect->GetName()] = std::move(bytes);
  }
  return true;
}

std::vector<std::string> PedestalEffectNames() {
  std::vector<std::string> names;
  for (const StrongRef<ParticleEffect>& effect : Effects()) names.push_back(effect->GetName());
  return names;
}

}  // namespace Vyr::Content
