#pragma once
// The game's sample content loaded as the game loads it, and a single-player battle for the sample
// hero on a floor of that content, run frame by frame through the real battle states. The end-to-end
// test and the battle benchmark share it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/battle/battle_controller.h"
#include "game/run/character_variants.h"

namespace Vyr {
class Object;
}

namespace SampleBattle {

// The content managers of the sample package, kept alive while a battle uses them.
class Content {
 public:
  // Builds the sample content into `folder` (which must exist), makes it the working folder and
  // loads every manager a battle uses; false with `error` set otherwise.
  bool Load(const std::string& folder, std::string& error);
  ~Content() { Clear(); }
  // Lets go of the managers, last loaded first.
  void Clear();

 private:
  std::vector<Vyr::StrongRef<Vyr::Object>> managers_;
};

// How the scripted player plays its turns.
enum class Player { PlayEveryCard, EndEveryTurn };

struct Result {
  std::string endState;          // the class of the last state
  int32_t endKind = -1;          // the end state's kind, -1 without one
  uint32_t rounds = 0;
  int32_t frames = 0;
  int32_t heroHP = 0;
  std::vector<std::string> runLog;  // the hero's run events as text
};

// The sample hero at the start of a run, standing on `floor` with the sample tileset.
Vyr::StrongRef<DskCharacterInstanceSingle> MakeHero(int32_t floor);

class Battle {
 public:
  // Seeds the shared generator and starts the battle for the hero.
  Battle(DskCharacterInstanceSingle* hero, uint32_t seed);
  ~Battle();
  // One frame of the battle and its arena.
  void Frame(float seconds);
  // Plays the player's side of the current state when it is the hero's turn.
  void Act(Player player);
  // Frames until the end state or the limit; the result.
  Result Run(Player player, int32_t maxFrames);
  DskBattleControllerSingle* Controller() const { return controller_.Get(); }

 private:
  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  Vyr::StrongRef<DskBattleControllerSingle> controller_;
  uint32_t actedRound_ = 0;
};

}  // namespace SampleBattle
