#pragma once
// Binds the launcher's start-game edge to the game object's start.
namespace DskGameLayer {

// Safe to call again; the program's main calls it before the launcher starts.
void Bind();

}  // namespace DskGameLayer
