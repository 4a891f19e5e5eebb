#pragma once
// The one call from the launcher up into the game layer: starting the game object directly (the
// game's StartGame). The game binds it when it exists; until then a direct start logs the edge's
// error line and the launcher stays.
#include "launcher/core/edges.h"

class OrvGameLayer {
 public:
  virtual ~OrvGameLayer() = default;
  virtual void StartGame() = 0;

  static OrvEdgeSlot<OrvGameLayer>& Edge();
  // Starts the game through the bound layer; false (with the error line) while none is bound.
  static bool Start();
};
