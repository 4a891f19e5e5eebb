/*
 * Fills the lightning effect's preset table with one entry per spell bolt. Each entry starts as
 * the shared look, takes its widths, lifetime and colour from kBolts and last gets the few changes
 * Adjust makes for its name. Unregister walks the same table, so a bolt added there is both stored
 * and erased.
 */
#include "dungeon/gui/lightning_presets.h"

#include <cstdint>

#include "engine/fx/lightning_fx.h"

namespace {

// The two widths go into the preset's half-width fields unchanged, so they count from the bolt's
// middle line to its edge.
struct SpellBolt {
  const char* name;
  float startWidth, endWidth, life;
  uint32_t colour;
};

// Bolts that keep the shared look apart from widths, life and colour; the others are adjusted in
// Register.
constexpr SpellBolt kBolts[] = {
    {"Mass Dispell", 30, 30, 0.3f, 0xFFC86900u},     {"Urn Heal", 30, 30, 0.2f, 0xFFFF1E1Eu},
    {"Urn Crush", 30, 30, 0.1f, 0xFF1E1EFFu},        {"Disarmor", 30, 30, 0.5f, 0xFFFF374Bu},
    {"Hell Obelisk", 40, 40, 1.0f, 0xFF25C9C9u},     {"Teleport Others", 30, 30, 0.5f, 0xFFFF37FFu},
    {"Antipope", 30, 30, 0.25f, 0xFFFF37FFu},        {"HellGate", 30, 30, 0.25f, 0xFFFF7300u},
    {"Antipope Dispate", 0, 20, 0.25f, 0xFFFF37FFu}, {"Hell Dispate", 0, 20, 0.25f, 0xFFFF7300u},
    {"Rune Fusion", 40, 30, 0.5f, 0xFFFFFFFFu},      {"Discharge", 20, 8, 0.25f, 0xC0FF960Au},
    {"Mana Burn", 60, 40, 0.25f, 0xFFFF1400u},
};

// Returns a new preset each time, so what Adjust changes for one bolt cannot reach the next.
Vyr::LightningPreset SharedLook() {
  Vyr::LightningPreset p;
  p.jitterAmplitude = 15.0f;
  p.jitterIntervalMin = 0.0f;
  p.jitterIntervalMax = 0.1f;
  p.jitterChance = 60;
  p.endTaper = 0.1f;
  p.startTaper = 0.1f;
  p.segments = 8;
  p.textureDensity = 0.005f;
  p.textureScrollSpeed = -5.0f;
  p.widthNoiseAmount = 1.0f;
  p.widthNoiseFrequency = 10.0f;
  p.widthNoiseSpeed = 5.0f;
  p.midWanderAmplitude = 120.0f;
  p.midWanderSpeed = 1.0f;
  p.revealStart = 0.5f;
  p.intensity = 1.0f;
  p.jitterPoints = 5;
  return p;
}

// Names are matched letter for letter with those in kBolts. Renaming a bolt there but not here
// gives no error; it just falls back to the shared look. Fields a branch does not name keep their
// shared value: "Discharge" still has 8 segments.
void Adjust(const std::string& name, Vyr::LightningPreset& p) {
  if (name == "Urn Heal") {
    p.particleEffect = EmwLightningPresets::kUrnHealSparks;
    p.buildPolygon = true;
  } else if (name == "Rune Fusion") {
    p.midWanderSpeed = 1.2f;
  } else if (name == "Discharge") {
    p.jitterAmplitude = 16.0f;
    p.jitterIntervalMin = 0.1f;
    p.jitterIntervalMax = 0.2f;
    p.widthNoiseFrequency = 2.0f;
    p.widthNoiseSpeed = 2.0f;
    p.midWanderAmplitude = 100.0f;
    p.midWanderSpeed = 0.5f;
    p.intensity = 2.0f;
  } else if (name == "Mana Burn") {
    p.segments = 9;
    p.jitterPoints = 6;
    p.midWanderSpeed = 1.2f;
    p.revealStart = 0.25f;
  }
}

}  // namespace

namespace EmwLightningPresets {

void Register() {
  for (const SpellBolt& bolt : kBolts) {
    Vyr::LightningPreset preset = SharedLook();
    preset.startHalfWidth = bolt.startWidth;
    preset.endHalfWidth = bolt.endWidth;
    preset.lifetime = bolt.life;
    preset.color = bolt.colour;
    // Must follow the table's values, so that a branch in Adjust has the last word. "Mana Burn"
    // ends with widths 60 and 40 from the table, 9 segments from Adjust and a jitter amplitude of
    // 15 from the shared look.
    Adjust(bolt.name, preset);
    Vyr::VyrLightningFX::AddPreset(bolt.name, preset);
  }
}

void Unregister() {
  for (const SpellBolt& bolt : kBolts) Vyr::VyrLightningFX::ErasePreset(bolt.name);
}

}  // namespace EmwLightningPresets
