#include "game/rules/edges/battle_edges.h"

// Kept to process end: a battle torn down at exit may still call through the edges.
DskBattleEdges& GetDskBattleEdges() { return Vyr::Edges::Kept<DskBattleEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskBattleEdges(), true);
}  // namespace
