/*
 * Registers the dungeon's lightning presets and reads them back, both from the shared preset table
 * and through bolts constructed with a preset name. That table is static and outlives a test, so
 * the fixture puts in a fallback preset before each test and takes out both it and the spell
 * presets afterwards. The tests cover the values a bolt receives, the one preset with particles,
 * repeated registration, and the fallback after unregistering.
 */
#include "dungeon/gui/lightning_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/lightning_fx.h"
#include "tests/support/fresh_root.h"

namespace {

// The names that must resolve after Register and be gone after Unregister; the tests loop over
// this list, so a name left out of it escapes those checks.
const std::vector<std::string> kSpellNames = {
    "Mass Dispell", "Urn Heal",     "Urn Crush",        "Disarmor",     "Hell Obelisk", "Teleport Others", "Antipope",
    "HellGate",     "Antipope Dispate", "Hell Dispate", "Rune Fusion",  "Discharge",    "Mana Burn"};

class LightningPresetsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::LightningPreset fallback;
    // A colour unlike those the tests expect of spell presets, so a bolt that fell back to the
    // default would fail the colour check.
    fallback.color = 0xFF010203u;
    Vyr::VyrLightningFX::AddPreset(Vyr::VyrLightningFX::kDefaultPreset, fallback);
  }
  void TearDown() override {
    EmwLightningPresets::Unregister();
    Vyr::VyrLightningFX::ErasePreset(Vyr::VyrLightningFX::kDefaultPreset);
    FreshRootTest::TearDown();
  }
  const Vyr::LightningPreset* BoltPreset(const std::string& name) {
    // The bolt is released on return, so the pointer is usable afterwards just because it refers
    // to an entry of the shared table and not to a copy inside the bolt.
    Vyr::StrongRef<Vyr::VyrLightningFX> bolt(new Vyr::VyrLightningFX("bolt", name, 0, 0, 50, 50, 100, 0));
    return bolt->GetPreset();
  }
};

TEST_F(LightningPresetsTest, ABoltNamingASpellPresetTakesItsLook) {
  EmwLightningPresets::Register();
  const Vyr::LightningPreset* p = BoltPreset("Antipope Dispate");
  ASSERT_EQ(p, Vyr::VyrLightningFX::FindPreset("Antipope Dispate"));
  EXPECT_EQ(p->startHalfWidth, 0.0f);
  EXPECT_EQ(p->endHalfWidth, 20.0f);
  EXPECT_EQ(p->color, 0xFFFF37FFu);
  EXPECT_EQ(p->lifetime, 0.25f);
  EXPECT_EQ(p->textureScrollSpeed, -5.0f);

  const Vyr::LightningPreset* burn = Vyr::VyrLightningFX::FindPreset("Mana Burn");
  ASSERT_NE(burn, nullptr);
  EXPECT_EQ(burn->segments, 9);
  EXPECT_EQ(burn->jitterPoints, 6);
  EXPECT_EQ(burn->revealStart, 0.25f);
  const Vyr::LightningPreset* discharge = Vyr::VyrLightningFX::FindPreset("Discharge");
  ASSERT_NE(discharge, nullptr);
  EXPECT_EQ(discharge->intensity, 2.0f);
  EXPECT_EQ(discharge->jitterIntervalMax, 0.2f);
}

TEST_F(LightningPresetsTest, OnlyTheUrnHealBoltCarriesParticles) {
  EmwLightningPresets::Register();
  for (const std::string& name : kSpellNames) {
    SCOPED_TRACE(name);
    const Vyr::LightningPreset* p = Vyr::VyrLightningFX::FindPreset(name);
    ASSERT_NE(p, nullptr);
    bool heal = name == "Urn Heal";
    EXPECT_EQ(p->particleEffect, heal ? "effects\\arch_heal_urn_fx.vyr" : "");
    EXPECT_EQ(p->buildPolygon, heal);
  }
}

TEST_F(LightningPresetsTest, RegisteringTwiceKeepsTheTableValuesAndUnregisteringFallsBackToDefault) {
  Vyr::LightningPreset stale;
  stale.color = 0x12345678u;
  // Occupies a spell's name beforehand: Register must replace 0x12345678 with its own colour, and
  // the later Unregister must remove the entry although the name was in use before.
  Vyr::VyrLightningFX::AddPreset("Urn Crush", stale);
  EmwLightningPresets::Register();
  EmwLightningPresets::Register();
  EXPECT_EQ(Vyr::VyrLightningFX::FindPreset("Urn Crush")->color, 0xFF1E1EFFu);

  EmwLightningPresets::Unregister();
  for (const std::string& name : kSpellNames) EXPECT_EQ(Vyr::VyrLightningFX::FindPreset(name), nullptr) << name;
  EXPECT_EQ(BoltPreset("Urn Heal"), Vyr::VyrLightningFX::FindPreset(Vyr::VyrLightningFX::kDefaultPreset));

  // Without registration, unregistering leaves other presets alone.
  EmwLightningPresets::Unregister();
  EXPECT_NE(Vyr::VyrLightningFX::FindPreset(Vyr::VyrLightningFX::kDefaultPreset), nullptr);
}

}  // namespace
