#pragma once
// The game's entry points, which the engine's entry calls through its entry hooks.

// The pre-initialisation; sets `quit` when the process must end before the engine runs.
void OrvPreInit(bool& quit);
// The main entry: initialises the root with the display settings and writes the exit code.
void OrvMain();
