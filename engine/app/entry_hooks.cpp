#include "engine/app/entry_hooks.h"

namespace Vyr {

EntryHooks& GetEntryHooks() {
  static EntryHooks hooks;
  return hooks;
}

namespace {
// The table's edges are in the registry from the start, bound or not.
const bool kEnrolled [[maybe_unused]] = (GetEntryHooks(), true);
}  // namespace

}  // namespace Vyr
