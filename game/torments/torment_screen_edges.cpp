#include "game/torments/torment_screen_edges.h"

const char DskEndlessEventModifierChosen::kKind = 0;
const char DskEndlessEventSelectionClosed::kKind = 0;

// The edge lives to process end: a draft destroyed at exit may still call through it.
namespace DskTormentEdges {

OrvEdgeSlot<IDskEndlessScreens>& EndlessScreens() { return OrvKeptEdge<"torments: endless screens">(); }

}  // namespace DskTormentEdges
