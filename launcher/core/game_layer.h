#pragma once
// The one call from the launcher up into the game layer: starting the game object (the game's
// StartGame), with the picture of the intro that was playing behind its loader, or none for a direct
// start. The game binds it when it exists; until then a start logs the edge's error line and the
// launcher stays.
#include "engine/core/edges.h"

namespace Vyr {
class Object;
}

class OrvGameLayer {
 public:
  virtual ~OrvGameLayer() = default;
  virtual void StartGame(Vyr::Object* picture) = 0;

  // Starts the game through the bound layer; false (with the error line) while none is bound.
  static bool Start(Vyr::Object* picture = nullptr);
};

struct OrvGameLayerEdges {
  // Optional until the game layer exists: the launcher runs without it.
  Vyr::EdgeSlot<OrvGameLayer> layer{"game layer", Vyr::Edges::OPTIONAL};
};

OrvGameLayerEdges& GetOrvGameLayerEdges();
