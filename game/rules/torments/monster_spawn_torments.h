#pragma once
// The torments' rewrite of a monster about to be summoned, which the monsters reach through their
// edge (game/rules/monsters/monster_edges.h).
#include "game/rules/monsters/monster_spawn.h"

class DskDungeon;
class DskMonsterObj;

namespace DskMonsterSpawnTorments {

// For each hero of the board in id order, its "Torments" then its "Battle Torments", each torment's
// monster-rewriting modifiers in order, each given the spawn as it came in and the spawn so far.
DskMonsterSpawn Apply(DskDungeon* dungeon, const DskMonsterSpawn& spawn, DskMonsterObj* summoner);

// Binds the monsters' spawn edge to Apply; safe to call again.
void BindMonsterEdges();

}  // namespace DskMonsterSpawnTorments
