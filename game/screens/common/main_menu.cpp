#include "game/screens/common/main_menu.h"

#include "engine/core/log_fail.h"

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetDskMainMenuEdges(), true);
}  // namespace

// Kept to process end, as the other tables are.
DskMainMenuEdges& GetDskMainMenuEdges() { return Vyr::Edges::Kept<DskMainMenuEdges>(); }
