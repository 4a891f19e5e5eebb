/*
 * Hands the launcher an object that forwards its start request to DuskvaneGame, then binds the
 * rules edges of the co-op and artifact screens.
 */
#include "game/core/game_layer_binding.h"

#include "game/artifact_screens/artifact_screens_binding.h"
#include "game/coop_screens/coop_screens_binding.h"
#include "game/core/duskvane_game.h"
#include "launcher/core/game_layer.h"

namespace DskGameLayer {
namespace {

class GameStarter : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object* picture) override { DuskvaneGame::StartGame(picture); }
};

}  // namespace

void Bind() {
  // Static storage keeps the bound pointer valid after this call returns.
  static GameStarter starter;
  OrvGameLayer::Edge().Bind(&starter);
  BindRulesEdges();
}

void BindRulesEdges() {
  DskCoopScreens::BindRulesEdges();
  DskArtifactScreens::BindRulesEdges();
}

}  // namespace DskGameLayer
