#include "game/rules/edges/artifact_screen_edges.h"

// Kept to process end: a battle destroyed at exit may still call through the edges.
DskArtifactEdges& GetDskArtifactEdges() { return Vyr::Edges::Kept<DskArtifactEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskArtifactEdges(), true);
}  // namespace
