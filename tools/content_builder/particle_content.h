#pragma once
// The particle sheet and the sample effects: a spark burst, a smoke puff, a looping ember, embers
// along an outline, and the fire bolt's trail, burst and fizzle.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

// The particle sheet: sprite 1 a spark, 2 a smoke puff, 3 an ember.
inline constexpr const char* kParticleTexture = "textures\\particles.tex";
inline constexpr const char* kParticleImage = "textures\\particles.tga";
inline constexpr const char* kParticleTable = "textures\\particles.tga_ex";
inline constexpr uint32_t kSparkSprite = 1, kSmokeSprite = 2, kEmberSprite = 3;

inline constexpr const char* kSparkBurstEffect = "effects\\spark_burst.vyr";
inline constexpr const char* kSmokePuffEffect = "effects\\smoke_puff.vyr";
inline constexpr const char* kEmberLoopEffect = "effects\\ember_loop.vyr";
// Embers rising from an outline that the effect instance provides (a figure's emitter part); alone
// it takes a small square of its own.
inline constexpr const char* kEmberOutlineEffect = "effects\\ember_outline.vyr";

// The fire bolt's trail and burst under the names its missile kind takes them by (variant 0), and
// the puff of a missile that loses its target.
inline constexpr const char* kBoltTrailEffect = "effects\\missile_fire_bolt1.vyr";
inline constexpr const char* kBoltBurstEffect = "effects\\missile_fire_bolt_exp.vyr";
inline constexpr const char* kMissileFizzleEffect = "effects\\missile_evaporate.vyr";
// The dark trail of what a devouring summoner draws into itself.
inline constexpr const char* kDevourTrailEffect = "effects\\devour_fx.vyr";

// A monster's intent icon bursting into view, and a battle figure's shield shattering when its block
// is broken.
inline constexpr const char* kIntentAppearEffect = "effects\\intent_appear.vyr";
inline constexpr const char* kShieldCrushEffect = "effects\\dung_shield_crush_fx.vyr";

// The wick flare's blaze on its target: flames born inside a round mask that wander and swirl in,
// cinders they shed that flutter and bounce on the floor, a glow on each flame, a halo over the
// whole and a nested spark burst.
inline constexpr const char* kWickFlareEffect = "effects\\card_wick_flare_fx.vyr";

// The sample effects' file names.
const std::vector<std::string>& SampleEffectNames();
// The monsters' teleport bursts (plain and per element) and the summoned monster's ground ring.
const std::vector<std::string>& MonsterVisualEffectNames();

// Adds the particle sheet and the sample effects to the package.
bool AddParticleContent(PacWriter& pac, std::string& error);

}  // namespace Vyr::Content
