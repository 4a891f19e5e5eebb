#pragma once
// The damage the monsters' coming turn would deal a hero, as the states, the arena and the
// influences show and use it. It runs the monsters' intents and the influences' damage hooks, so it
// sits with the influences, below the battle's flow.
#include "game/rules/influences/influence_hooks.h"

class DskDungeon;
class DskCharacterObj;

namespace DskBattleHelpers {

// The damage the monsters' current intents (or pending actions) would deal to the hero in the
// coming monster turn: every intent chain is first simulated over a table of the monsters'
// numbers (buffs and devours change it), then the attacks aimed at the hero are summed (amounts 0
// and 1: normal and piercing), then every influence that modifies incoming damage has its say.
DskPredictedDamage PredictMonsterDamage(DskDungeon* arena, DskCharacterObj* hero);

}  // namespace DskBattleHelpers
