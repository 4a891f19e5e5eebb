#include "game/torments/torment_screen_edges.h"

const char DskEndlessEventModifierChosen::kKind = 0;
const char DskEndlessEventSelectionClosed::kKind = 0;

// Kept to process end: a draft destroyed at exit may still call through the edge.
DskTormentEdges& GetDskTormentEdges() { return Vyr::Edges::Kept<DskTormentEdges>(); }

namespace {
// The table's edge is in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskTormentEdges(), true);
}  // namespace
