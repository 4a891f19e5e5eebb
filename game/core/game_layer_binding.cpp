#include "game/core/game_layer_binding.h"

#include "game/core/duskvane_game.h"
#include "launcher/core/game_layer.h"

namespace DskGameLayer {
namespace {

// The launcher's direct start shows no picture behind the loader.
class GameStarter : public OrvGameLayer {
 public:
  void StartGame() override { DuskvaneGame::StartGame(nullptr); }
};

}  // namespace

void Bind() {
  static GameStarter starter;
  OrvGameLayer::Edge().Bind(&starter);
}

}  // namespace DskGameLayer
