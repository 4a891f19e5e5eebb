#include "game/rules/battle/battle_flow_edges.h"

// Kept to process end: a battle torn down at exit may still end through the edges.
DskBattleFlowEdges& GetDskBattleFlowEdges() { return Vyr::Edges::Kept<DskBattleFlowEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskBattleFlowEdges(), true);
}  // namespace
