#include "game/rules/coop_net/coop_screen_edges.h"

// Kept to process end: a battle or lobby destroyed at exit may still call through the edges.
DskCoopEdges& GetDskCoopEdges() { return Vyr::Edges::Kept<DskCoopEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskCoopEdges(), true);
}  // namespace
