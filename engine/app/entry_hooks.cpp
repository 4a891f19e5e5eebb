#include "engine/app/entry_hooks.h"

namespace Vyr {

EntryHooks& GetEntryHooks() { return Edges::Kept<EntryHooks>(); }

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetEntryHooks(), true);
}  // namespace

}  // namespace Vyr
