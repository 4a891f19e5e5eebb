#include "game/screens/core/game_parts.h"

// Kept to process end, as the other tables are.
DskGamePartsEdges& GetDskGamePartsEdges() { return Vyr::Edges::Kept<DskGamePartsEdges>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskGamePartsEdges(), true);
}  // namespace
