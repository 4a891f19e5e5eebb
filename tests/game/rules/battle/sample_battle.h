#pragma once
// The game's sample content loaded as the game loads it, and a single-player battle for the sample
// hero on a floor of that content, run frame by frame through the real battle states. The end-to-end
// test, the rules tests, the battle soak and the battle benchmark share it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/random_engine.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"

namespace Vyr {
class Object;
}
class DskBattleGUI;
class DskCardInstance;
class DskCharacterDungeonComponent;
class DskDungeon;
class DskMonsterObj;

namespace SampleBattle {

// The game object and the content managers of the sample package, kept alive while a battle uses
// them.
class Content {
 public:
  // Builds the sample content into `folder` (which must exist), makes it the working folder and
  // loads every manager a battle uses; false with `error` set otherwise.
  bool Load(const std::string& folder, std::string& error);
  // After Load: also the managers the screens between battles read (locations, torments and endless
  // modifiers), which the battles leave out; false with `error` set otherwise.
  bool LoadRunContent(std::string& error);
  ~Content() { Clear(); }
  // Lets go of the managers, last loaded first.
  void Clear();

 private:
  std::vector<Vyr::StrongRef<Vyr::Object>> managers_;
};

// How the scripted player plays its turns. The random player plays, one card at a time, a card
// chosen at random among those the battle lets it play (the hero's or a companion's), at a random
// living monster, and ends its turn at random or when nothing can be played. The idle player does
// nothing: the test makes the moves.
enum class Player { PlayEveryCard, EndEveryTurn, Random, Idle };

// Every line logged while it is inserted into the root, without the time of day: the level tag and
// the message. The lines of the thread that made it keep their order from run to run; those of the
// worker threads (the arena generation, the saves) are kept apart.
class LogRecorder : public Vyr::LogOutput {
 public:
  LogRecorder() : LogOutput("battle log"), owner_(std::this_thread::get_id()) {}
  void Write(const char* line) override;
  std::vector<std::string> Lines() const;
  std::vector<std::string> WorkerLines() const;

 private:
  const std::thread::id owner_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_, workerLines_;
};

struct Result {
  std::string endState;          // the class of the last state
  int32_t endKind = -1;          // the end state's kind, -1 without one
  uint32_t rounds = 0;
  int32_t frames = 0;
  int32_t heroHP = 0;
  std::vector<std::string> runLog;  // the hero's run events as text
  std::vector<std::string> states;  // the class of every state entered, in order
  std::vector<std::string> log;     // what the battle logged, without the time of day
  std::vector<std::string> workerLog;  // what the worker threads logged meanwhile
};

// Where two battle logs part: the first line that differs (or is missing) in either, empty when they
// agree. The logs are read up to the entry of the end state: what the end does is kept in the run
// log, and its save alternates the profile's slots from one battle to the next. The lines of resource
// lookups are left out: whether a file is looked up again depends on what the process loaded before.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b);

// The sample hero at the start of a run, standing on `floor` with the sample tileset.
Vyr::StrongRef<DskCharacterInstanceSingle> MakeHero(int32_t floor);
// Any kind of hero made the sample hero at the start of a run on `floor`.
void SetUpSampleHero(DskCharacterInstanceBase* hero, int32_t floor);
// Puts a new card of that sample class into the hero's run deck; false for an unknown class.
bool AddDeckCard(DskCharacterInstanceBase* hero, const std::string& cardClass);
// The sample companion joins the hero, on the hero's run map.
void AddCompanion(DskCharacterInstanceSingle* hero);

class Battle {
 public:
  static constexpr float kFrame = 0.05f;

  // Seeds the shared generator and starts the battle for the hero; with `withScreen` the battle
  // gets a battle screen, as the game starts it, which every frame then updates after the arena.
  Battle(DskCharacterInstanceSingle* hero, uint32_t seed, bool withScreen = false);
  ~Battle();
  // One frame of the battle and its arena.
  void Frame(float seconds);
  // Plays the player's side of the current state when it is the hero's turn.
  void Act(Player player);
  // Frames until the end state or the limit; the result.
  Result Run(Player player, int32_t maxFrames);
  // Frames, with the player's moves, until `done` holds after a frame (true), the battle ended or
  // `maxFrames` frames ran (false). `afterFrame` runs after every frame.
  bool RunUntil(Player player, const std::function<bool()>& done, int32_t maxFrames);
  // The battle as it stands: its end, rounds, hero HP, logs and states.
  Result Summary() const;

  // Whether the heroes may act: a player turn not yet ended, the board idle.
  bool IsHeroTurn() const;
  // The card's context as the battle screen gives it, aimed at the monster (none: no target).
  DskCardContext Aim(DskCardInstance* card, DskCharacterDungeonComponent* piles, DskMonsterObj* target) const;
  // Plays the card as the battle screen does once `CheckPlayable` allows it: drag begin, the play,
  // drag end. False, and nothing played, when the check refuses it.
  bool PlayCard(DskCardInstance* card, DskCharacterDungeonComponent* piles, DskMonsterObj* target);
  // Ends the heroes' turn.
  void EndTurn();
  // The living monsters, left to right.
  std::vector<DskMonsterObj*> LivingMonsters() const;

  DskBattleControllerSingle* Controller() const { return controller_.Get(); }
  DskDungeon* Arena() const;
  DskCharacterInstanceSingle* Hero() const { return hero_.Get(); }
  // The battle screen, or null without one.
  DskBattleGUI* Screen() const { return screen_.Get(); }
  // Runs after every frame that Run and RunUntil play.
  std::function<void()> afterFrame;

 private:
  void PlayEveryCard(DskCharacterDungeonComponent* piles);
  // One move of the random player: a card played, or the turn ended.
  void PlayRandomMove();
  void Advance(Player player);

  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  Vyr::StrongRef<DskBattleControllerSingle> controller_;
  Vyr::StrongRef<DskBattleGUI> screen_;
  Vyr::StrongRef<LogRecorder> recorder_;
  // The random player's own choices, apart from the game's generator.
  Vyr::RandomEngine playerRandom_;
  uint32_t actedRound_ = 0;
  int32_t frames_ = 0;
};

}  // namespace SampleBattle
