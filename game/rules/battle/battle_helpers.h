#pragma once
// Battle-wide helpers of the states and the arena: the tutorials, a hero's run state, and the
// monsters' damage prediction (declared with the influences, which use it too).
#include "game/rules/influences/monster_damage_prediction.h"

namespace Vyr {
class Object;
}
class DskCharacterInstanceBase;

namespace DskBattleHelpers {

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
