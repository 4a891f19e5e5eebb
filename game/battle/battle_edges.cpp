#include "game/battle/battle_edges.h"

// The edges live to process end: a battle torn down at exit may still call through them.
namespace DskBattleEdges {

OrvEdgeSlot<IDskBattleShell>& Shell() {
  static auto* edge = new OrvEdgeSlot<IDskBattleShell>("battle: screens around the battle");
  return *edge;
}

OrvEdgeSlot<IDskBattleAnalytics>& Analytics() {
  static auto* edge = new OrvEdgeSlot<IDskBattleAnalytics>("battle: analytics");
  return *edge;
}

}  // namespace DskBattleEdges
