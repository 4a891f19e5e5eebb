// The program: everything happens behind the entry point.
#include "engine/app/program_entry.h"
#include "game/screens/program/program_edges.h"

// The arguments are read again through the window layer where they are needed.
int main() {
  // Every edge between the layers is bound here, before the engine starts.
  DskProgramEdges::Bind();
  return WinMain(nullptr, nullptr, "", 0);
}
