#pragma once
// Battle-wide computations that states, the arena and influences share.
#include "game/rules/influences/influence_hooks.h"

namespace Vyr {
class Object;
}
class DskDungeon;
class DskCharacterObj;
class DskCharacterInstanceBase;

namespace DskBattleHelpers {

// The damage the monsters' current intents (or pending actions) would deal to the hero in the
// coming monster turn: every intent chain is first simulated over a table of the monsters'
// numbers (buffs and devours change it), then the attacks aimed at the hero are summed (amounts 0
// and 1: normal and piercing), then every influence that modifies incoming damage has its say.
DskPredictedDamage PredictMonsterDamage(DskDungeon* arena, DskCharacterObj* hero);

// The run state of a hero given as an object, as the screens and the analytics take it; null for an
// object without a run.
DskCharacterInstanceBase* RunHeroOf(Vyr::Object* hero);

inline constexpr const char* kBattleTutorial = "battle";
inline constexpr const char* kMonsterFeaturesTutorial = "monster_features";
inline constexpr float kMonsterFeaturesDelay = 15.0f;
inline constexpr float kMonsterFeaturesDisplay = 90.0f;
inline constexpr const char* kCompanionTutorial = "companion_battle_1";
inline constexpr const char* kCommunicationTutorial = "communication";
inline constexpr const char* kDeathMultiTutorial = "death_multi";

// Battle tutorials, by name: full (a window) or contextual (a popup at its own place), waiting
// `delay` seconds and closing after `display` seconds when those are set. Whether it was queued:
// not while tutorials are off, once shown, or without the game's overlay.
bool QueueFullTutorial(const char* name);
bool QueueContextualTutorial(const char* name, float delay, float display);

}  // namespace DskBattleHelpers
