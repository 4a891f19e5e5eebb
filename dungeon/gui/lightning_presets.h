#pragma once
// The spell bolts' looks, stored in the lightning effect's preset table under the names the
// dungeon's scripted lightning objects use, for as long as the game object lives.
namespace EmwLightningPresets {

// Stores every spell preset, replacing earlier entries of the same names.
void Register();
// Erases the spell presets that are stored; other presets stay.
void Unregister();

}  // namespace EmwLightningPresets
