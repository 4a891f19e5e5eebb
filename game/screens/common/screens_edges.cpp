#include "game/screens/common/screens_edges.h"

// Kept to process end: screens destroyed at exit may still call through the edges.
DskScreensEdges& GetDskScreensEdges() { return Vyr::Edges::Kept<DskScreensEdges>(); }

IDskScreensGame* DskScreensEdges::Game() { return GetDskScreensEdges().GameObject(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskScreensEdges(), true);
}  // namespace
