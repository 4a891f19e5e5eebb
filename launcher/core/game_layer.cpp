#include "launcher/core/game_layer.h"

OrvEdgeSlot<OrvGameLayer>& OrvGameLayer::Edge() {
  // Optional until the game layer exists: the launcher runs without it.
  static OrvEdgeSlot<OrvGameLayer> edge("game layer", OrvEdges::OPTIONAL);
  return edge;
}

bool OrvGameLayer::Start(Vyr::Object* picture) {
  OrvGameLayer* game = Edge().Get();
  if (!game) return false;
  game->StartGame(picture);
  return true;
}

namespace {
const bool kEnrolled [[maybe_unused]] = (OrvGameLayer::Edge(), true);
}  // namespace
