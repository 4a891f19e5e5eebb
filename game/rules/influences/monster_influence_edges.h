#pragma once
// The influences' answers to what monsters ask of them (game/rules/monsters/monster_edges.h).
namespace DskMonsterInfluenceEdges {

// Binds the monsters' influences edge; safe to call again.
void BindMonsterEdges();

}  // namespace DskMonsterInfluenceEdges
