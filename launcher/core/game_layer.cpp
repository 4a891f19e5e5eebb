/*
 * Passes a start request to the game object bound in the edge slot, and creates that slot's table
 * during static initialisation.
 */
#include "launcher/core/game_layer.h"

OrvGameLayerEdges& GetOrvGameLayerEdges() { return Vyr::Edges::Kept<OrvGameLayerEdges>(); }

bool OrvGameLayer::Start(Vyr::Object* picture) {
  OrvGameLayer* game = GetOrvGameLayerEdges().layer.Get();
  if (!game) return false;
  game->StartGame(picture);
  return true;
}

namespace {
const bool kEnrolled [[maybe_unused]] = (GetOrvGameLayerEdges(), true);
}  // namespace
