#include "engine/app/entry_hooks.h"

namespace Vyr {

EntryHooks& GetEntryHooks() {
  static EntryHooks hooks;
  return hooks;
}

}  // namespace Vyr
