#include "game/screens/run_screens/run_screens_edges.h"

// Kept to process end: screens destroyed at exit may still call through the edges.
DskRunScreensEdges& GetDskRunScreensEdges() { return Vyr::Edges::Kept<DskRunScreensEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskRunScreensEdges(), true);
}  // namespace
