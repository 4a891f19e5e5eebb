/*
 * Binds the edges layer by layer, starting with the engine's devices and ending with the game.
 */
#include "game/screens/program/program_edges.h"

#include "game/screens/program/game_layer_binding.h"
#include "launcher/app/game_entry.h"
#include "launcher/app/wiring.h"

namespace DskProgramEdges {

void Bind() {
  OrvWiring::BindEngine();
  OrvEntry::BindEntryEdges();
  OrvWiring::Bind();
  DskGameLayer::Bind();
}

}  // namespace DskProgramEdges
