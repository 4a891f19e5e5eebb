#pragma once
// The spell bolts' looks, stored in the lightning effect's preset table under the names the
// dungeon's scripted lightning objects use, for as long as the game object lives.
namespace EmwLightningPresets {

// The sparks the healing urn's bolt runs along its outline.
inline constexpr const char* kUrnHealSparks = "effects\\arch_heal_urn_fx.vyr";

// Stores every spell preset, replacing earlier entries of the same names.
void Register();
// Erases the spell presets that are stored; other presets stay.
void Unregister();

}  // namespace EmwLightningPresets
