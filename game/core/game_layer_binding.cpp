#include "game/core/game_layer_binding.h"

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
  static GameStarter starter;
  OrvGameLayer::Edge().Bind(&starter);
}

}  // namespace DskGameLayer
