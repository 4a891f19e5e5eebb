#pragma once
// The game's entry points. They live in the launcher, above the engine, which binds these edges at
// start-up (OrvEntry::BindEntryEdges); an engine started without them runs its frame loop only.
#include "engine/core/edges.h"

namespace Vyr {

struct EntryHooks {
  // The pre-initialisation: crash handling, the platform service, the log folder, the pad source.
  // Sets `quit` when the process must end before the engine runs.
  Hook<void(bool& quit)> PreInit{"entry: pre-initialisation"};
  // The main entry, called once the log file is open: builds the application, initialises the root
  // and writes the exit code.
  Hook<void()> Main{"entry: main"};
};

EntryHooks& GetEntryHooks();

}  // namespace Vyr
