#pragma once
// Binds every edge of the program, layer by layer, before anything runs: the engine's to its
// devices, the engine's entry to the launcher, the launcher's own and the launcher's start-game
// edge to the game. The program's main calls it first; the wiring test calls it to check the result.
namespace DskProgramEdges {

// Safe to call again: the same targets are bound.
void Bind();

}  // namespace DskProgramEdges
