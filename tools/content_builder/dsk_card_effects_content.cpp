// The card widgets' effects, built through the effect classes and the object-tree writer. The shadow
// and glows are one still particle each, sized to the card, so that they hide behind it at rest and
// show a rim once scaled out.
#include "tools/content_builder/dsk_card_effects_content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/fx/radial_emitter.h"
#include "engine/fx/rect_emitter.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/run_screens/card_reward_widget.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"
#include "tools/pac_packer/pac_writer.h"

namespace Vyr::Content {

namespace {

constexpr float kPi = 3.1415927f;
// The glow sprite in pixels and the particle size that stretches it over the card.
constexpr int kGlowWidth = 86, kGlowHeight = 128;
constexpr float kGlowSize = kGlowCardHeight / kGlowHeight;
// The fading edge: about the part of the glow a card at rest covers but a glow scaled by 1.1 shows.
constexpr float kGlowSoftEdge = 6.0f;
constexpr float kGlowCorner = 8.0f;
// A still particle lives as long as any card does.
constexpr float kStillLife = 1.0e6f;

// White, fully opaque inside a rounded rectangle filling the canvas and fading to nothing over its
// outer `soft` pixels.
void SoftCard(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillShape(
      0, 0, w, h, [](float, float) { return true; },
      [w, h](float x, float y) {
        const float qx = std::fabs(x - w / 2) - (w / 2 - kGlowCorner);
        const float qy = std::fabs(y - h / 2) - (h / 2 - kGlowCorner);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                              kGlowCorner;
        const float t = std::clamp(-outside / kGlowSoftEdge, 0.0f, 1.0f);
        return Fade(0xFFFFFFFFu, t * t * (3 - 2 * t));
      });
}

bool BuildGlowSheet(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[kCardGlowSprite] = {kGlowWidth, kGlowHeight, -1, -1, SoftCard};
  return BuildSpriteSheet(art, 128, kCardGlowSprite + 1, kCardGlowSprite, kCardGlowImage, kCardGlowTable, out, error);
}

void Look(ParticleEmitter* e, Texture* sheet, uint32_t sprite, uint8_t blend) {
  e->SetTexture(sheet);
  e->spriteId = {sprite, sprite};
  e->blendMode = blend;
}

// One particle of the card's shape that appears at once and stays: the effect never ends while
// the card shows it.
StrongRef<ParticleEffect> StillCard(Texture* glowSheet, const char* name, uint8_t blend, float size, float offsetY,
                                    float alpha, float r, float g, float b) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(name));
  effect->effectTime = 1.0f;
  effect->loops = 0;
  auto* card = new RectEmitter("card");
  Look(card, glowSheet, kCardGlowSprite, blend);
  card->SetRectSize({0, 0});
  card->position = {0, offsetY};
  card->speed = {0, 0};
  card->burstParticles = 1;
  card->emitRate = 1.0f;
  card->emitWindow = {0, 0.05f};
  card->partLife = {kStillLife, kStillLife};
  card->SetSizeCurve({{0, size, size}, {1, size, size}});
  card->SetAlphaCurve({{0, alpha, alpha}, {1, alpha, alpha}});
  card->SetColorCurve({{0, r, r, g, g, b, b}, {1, r, r, g, g, b, b}});
  effect->InsertObject(card, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// A card being cast: a flash of its shape and sparks flung out in the colour of its type.
StrongRef<ParticleEffect> CastBurst(Texture* glowSheet, Texture* particles, const char* name, float r, float g,
                                    float b) {
  StrongRef<ParticleEffect> effect(new ParticleEffect(name));
  effect->effectTime = 0.8f;
  effect->loops = 0;
  const float hr = std::floor(r / 2), hg = std::floor(g / 2), hb = std::floor(b / 2);
  auto* flash = new RectEmitter("flash");
  Look(flash, glowSheet, kCardGlowSprite, 2);
  flash->SetRectSize({0, 0});
  flash->speed = {0, 0};
  flash->burstParticles = 1;
  flash->emitRate = 1.0f;
  flash->emitWindow = {0, 0.05f};
  flash->partLife = {0.4f, 0.4f};
  // In card units the instance's 1.85 scale makes it the card's size at first, then larger.
  flash->SetSizeCurve({{0, kGlowSize / 1.85f, kGlowSize / 1.85f}, {1, kGlowSize / 1.5f, kGlowSize / 1.5f}});
  flash->SetAlphaCurve({{0, 220, 220}, {1, 0, 0}});
  flash->SetColorCurve({{0, r, r, g, g, b, b}, {1, hr, hr, hg, hg, hb, hb}});
  effect->InsertObject(flash, ParticleEffect::ELEMENTS, 1);
  auto* sparks = new RadialEmitter("sparks");
  Look(sparks, particles, kSparkSprite, 2);
  sparks->burstParticles = 40;
  sparks->emitRate = 1.0f;
  sparks->emitWindow = {0, 0.05f};
  sparks->SetAngleMin(-kPi);
  sparks->SetAngleMax(kPi);
  sparks->SetDistMin(40);
  sparks->SetDistMax(120);
  sparks->speedMin = 120;
  sparks->speedMax = 260;
  sparks->partLife = {0.35f, 0.6f};
  sparks->SetSizeCurve({{0, 3.0f, 4.0f}, {1, 0.8f, 1.2f}});
  sparks->SetAlphaCurve({{0, 255, 255}, {1, 0, 0}});
  sparks->SetColorCurve({{0, r, r, g, g, b, b}, {1, hr, hr, hg, hg, hb, hb}});
  effect->InsertObject(sparks, ParticleEffect::ELEMENTS, 1);
  return effect;
}

// Flames licking up over the whole card for as long as it burns, drawn at its centre.
StrongRef<ParticleEffect> ExhaustFlames(Texture* particles) {
  StrongRef<ParticleEffect> effect(new ParticleEffect("effects\\card_exhaust_fx.vyr"));
  effect->effectTime = 2.0f;
  effect->loops = 0;
  auto* flames = new RectEmitter("flames");
  Look(flames, particles, kEmberSprite, 2);
  // The card seen through the instance's 1.85 scale.
  flames->SetRectSize({kGlowCardWidth / 1.85f, kGlowCardHeight / 1.85f});
  flames->speed = {0, -70};
  flames->speedVariation = {15, 25};
  flames->emitRate = 220;
  flames->emitWindow = {0, 1.2f};
  flames->partLife = {0.45f, 0.8f};
  flames->SetSizeCurve({{0, 4.0f, 6.0f}, {1, 1.0f, 2.0f}});
  flames->SetAlphaCurve({{0, 0, 0}, {0.15f, 230, 255}, {1, 0, 0}});
  flames->SetColorCurve({{0, 255, 255, 200, 230, 90, 120}, {0.5f, 255, 255, 110, 140, 20, 40}, {1, 120, 150, 20, 40, 0, 10}});
  effect->InsertObject(flames, ParticleEffect::ELEMENTS, 1);
  return effect;
}

std::vector<StrongRef<ParticleEffect>> Effects() {
  StrongRef<Texture> glow(new Texture(kCardGlowTexture));
  StrongRef<Texture> particles(new Texture(kParticleTexture));
  return {
      // The glows fill the card and fade out at its edge; the shadow is a little larger and lower,
      // so that a card at rest casts it.
      StillCard(glow.Get(), "effects\\card_glow_blue.vyr", 2, kGlowSize, 0, 255, 90, 170, 255),
      StillCard(glow.Get(), "effects\\card_glow_white.vyr", 2, kGlowSize, 0, 255, 255, 250, 235),
      StillCard(glow.Get(), "effects\\card_shadow.vyr", 1, kGlowSize * 1.06f, 14, 170, 10, 8, 6),
      // A legendary card on offer: a gold glow a little wider than the hover glow.
      StillCard(glow.Get(), DskCardRewardWidget::kLegendaryEffectFile, 2, kGlowSize * 1.04f, 0, 255, 255, 205, 60),
      CastBurst(glow.Get(), particles.Get(), "effects\\card_cast_skill_fx.vyr", 110, 180, 255),
      CastBurst(glow.Get(), particles.Get(), "effects\\card_cast_influence_fx.vyr", 150, 255, 150),
      CastBurst(glow.Get(), particles.Get(), "effects\\card_cast_status_fx.vyr", 200, 140, 255),
      CastBurst(glow.Get(), particles.Get(), "effects\\card_cast_attack_fx.vyr", 255, 140, 70),
      ExhaustFlames(particles.Get()),
      // An upgraded card's flash, by the rarity of the card it was: gold, blue, then white.
      CastBurst(glow.Get(), particles.Get(), DskCardUpgradeFrame::kUpgradeEffects[0], 255, 215, 120),
      CastBurst(glow.Get(), particles.Get(), DskCardUpgradeFrame::kUpgradeEffects[1], 130, 200, 255),
      CastBurst(glow.Get(), particles.Get(), DskCardUpgradeFrame::kUpgradeEffects[2], 255, 250, 235),
  };
}


}  // namespace

const std::vector<std::string>& CardEffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const StrongRef<ParticleEffect>& effect : Effects()) out.push_back(effect->GetName());
    return out;
  }();
  return names;
}

bool AddCardEffects(PacWriter& pac, std::string& error) {
  AtlasFiles sheet;
  if (!BuildGlowSheet(sheet, error)) return false;
  if (!pac.AddEntry(kCardGlowTexture, sheet.descriptor) || !pac.AddEntry(kCardGlowImage, sheet.image) ||
      !pac.AddEntry(kCardGlowTable, sheet.spriteTable)) {
    error = "cannot add the card glow sheet";
    return false;
  }
  for (const StrongRef<ParticleEffect>& effect : Effects()) {
    std::vector<uint8_t> bytes;
    if (!TreeBytes(effect.Get(), bytes) || !pac.AddEntry(effect->GetName(), std::move(bytes))) {
      error = "cannot write " + effect->GetName();
      return false;
    }
  }
  return true;
}

bool BuildCardEffectSounds(const std::string& dskFolder, std::string& error) {
  const std::filesystem::path folder(dskFolder);
  const struct {
    const char* name;
    Tone tone;
  } sounds[] = {
      // A low roar sinking away as the card burns.
      {kCardExhaustSound, {0.9f, 260, 70, 0.5f, 3.5f}},
      // The upgrade: a rising whoosh as the card flies, a deep knock as it lands and a bright ring after.
      {DskCardUpgradeFrame::kSwooshSound, {0.35f, 300, 900, 0.35f, 6}},
      {DskCardUpgradeFrame::kImpactSound, {0.5f, 180, 90, 0.7f, 7}},
      {DskCardUpgradeFrame::kImpactLastSound, {0.9f, 880, 820, 0.4f, 3.5f}},
  };
  for (const auto& sound : sounds) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(sound.tone, ogg, error) || !WriteNamedFile(folder, sound.name, ogg, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
