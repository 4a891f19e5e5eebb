#pragma once
// Builds a battle's arena from its description: the tileset's rule set lays the board out, then the
// arena is set up for battle (centre, battle space, random engine, camera and bounds, sector
// renderer, a central light). A generation thread computes the board as data (a board plan, with its
// own seeded engines); the scene, its objects, lights, textures and sounds are made on the main
// thread from the plan. One seed gives every peer the same arena, threaded or not.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "dungeon/scene/board_records.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/thread.h"

class DskDungeon;
class EmwBoard;
class EmwBoardPlan;
class EmwRandomRuleSet;
class EmwTileset;

// The arena description: tileset, rule set, seed, the two generation values and the ten flags.
using DskArenaDescription = EmwGenerationOptions;

class DskDungeonGenerator {
 public:
  // The tileset must have been found on the main thread (FindTileset); null fails the generation.
  // Made on the main thread: the rule set's tile table and the managers the generation reads are
  // made here, so that a generation thread only reads them.
  DskDungeonGenerator(int32_t players, DskArenaDescription description, EmwTileset* tileset);
  ~DskDungeonGenerator();

  // Finds the tileset by name through the tileset manager, creating the manager when needed; main
  // thread only. Null, with an error line, when there is none.
  static EmwTileset* FindTileset(const std::string& name);

  // ---- on the generation thread: the arena as data ----
  // Lays the arena out and populates it as a board plan, then takes the set-up's centre and draws.
  // False, with an error line, when there is no tileset, rule set or layout.
  bool PlanArena();
  // ---- on the main thread, once planned ----
  // The arena of the plan: the scene made from it, its sounds loaded, set up for battle and marked
  // ready. Null when the plan failed.
  DskDungeon* BuildArena();

  // On one thread: the arena generated straight into a new scene, not yet set up; null with an error
  // line.
  DskDungeon* GenerateDungeon();
  // The battle set-up of the generated arena; draws only from an engine seeded from the description.
  void SetUpArena();
  // The centre: a reference point chosen by the seed, or (0, 0) with an error line.
  void GetCenter();
  // The bounding rectangle of the arena's only tile template; 0 x 0 with an error line otherwise.
  void GetBoundingRect(int32_t& width, int32_t& height);

  DskDungeon* GetResult() const { return result_.Get(); }
  const EmwBoardPlan* GetPlan() const { return plan_.get(); }
  const DskArenaDescription& GetDescription() const { return description_; }

  int32_t players;
  float centreX = 0, centreY = 0;

 private:
  // The description's rule set in the tileset; null (logged when asked) when there is none.
  EmwRandomRuleSet* FindRuleSet(bool log) const;
  // The board the set-up reads: the made arena, else the plan.
  EmwBoard* Board() const;
  // The centre and the set-up's draws, once.
  void PlanSetUp();

  DskArenaDescription description_;
  Vyr::StrongRef<EmwTileset> tileset_;
  std::unique_ptr<EmwBoardPlan> plan_;
  Vyr::StrongRef<DskDungeon> result_;
  // The thread's own draws (battle space seed, light flicker): the shared generator belongs to the
  // main thread.
  Vyr::RandomEngine random_;
  bool setUpPlanned_ = false;
  uint32_t spaceSeed_ = 0;
  double lampClock_ = 0;
};

// The arena's generation off the main thread: the thread plans the arena as data; the main thread
// makes the scene from the plan once the thread has finished.
class DskGenerateDungeonThread : public Vyr::Thread {
 public:
  DskGenerateDungeonThread(int32_t players, const DskArenaDescription& description, EmwTileset* tileset);
  ~DskGenerateDungeonThread() override;

  // Plans the arena.
  void Run() override;
  // Whether Run has returned (false before Start).
  bool IsFinished() const { return finished_.load(); }
  // Main thread, once finished: the arena made from the plan, set up and ready (the generator keeps
  // a reference); null before the end or when the generation failed.
  DskDungeon* BuildArena();
  DskDungeonGenerator& Generator() { return generator_; }

 private:
  DskDungeonGenerator generator_;
  std::atomic<bool> finished_{false};
  bool planned_ = false;
};
