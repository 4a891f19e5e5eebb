/*
 * Returns the one DskMonsterEdges instance that Vyr::Edges keeps.
 */
#include "game/rules/monsters/monster_edges.h"

DskMonsterEdges& GetDskMonsterEdges() { return Vyr::Edges::Kept<DskMonsterEdges>(); }
