#pragma once
// The game's entry points. They live in the launcher, above the engine, which fills these entries
// at static initialisation (each only while still empty, so a test may install its own first).

namespace Vyr {

struct EntryHooks {
  // The pre-initialisation: crash handling, the platform service, the log folder, the pad source.
  // Sets `quit` when the process must end before the engine runs.
  void (*PreInit)(bool& quit) = nullptr;
  // The main entry, called once the log file is open: builds the application, initialises the root
  // and writes the exit code.
  void (*Main)() = nullptr;
};

EntryHooks& GetEntryHooks();

}  // namespace Vyr
