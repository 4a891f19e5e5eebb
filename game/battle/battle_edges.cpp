#include "game/battle/battle_edges.h"

// The edges live to process end: a battle torn down at exit may still call through them.
namespace DskBattleEdges {

OrvEdgeSlot<IDskBattleShell>& Shell() { return OrvKeptEdge<"battle: screens around the battle">(); }

OrvEdgeSlot<IDskBattleAnalytics>& Analytics() { return OrvKeptEdge<"battle: analytics">(); }

}  // namespace DskBattleEdges
