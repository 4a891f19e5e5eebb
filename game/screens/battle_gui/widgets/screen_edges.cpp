#include "game/screens/battle_gui/widgets/screen_edges.h"

// Kept to process end: widgets destroyed at exit may still call through the edges.
DskScreenEdges& GetDskScreenEdges() { return Vyr::Edges::Kept<DskScreenEdges>(); }

IDskScreensGame* DskScreenEdges::Game() { return GetDskScreenEdges().GameObject(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskScreenEdges(), true);
}  // namespace
