// The program: everything happens behind the entry point.
#include "engine/app/program_entry.h"
#include "game/core/game_layer_binding.h"

// The arguments are read again through the window layer where they are needed.
int main() {
  // The launcher starts the game through its one upward edge.
  DskGameLayer::Bind();
  return WinMain(nullptr, nullptr, "", 0);
}
