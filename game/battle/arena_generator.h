#pragma once
// Builds a battle's arena from its description: the tileset's rule set lays the board out, then the
// arena is set up for battle (centre, battle space, random engine, camera and bounds, sector
// renderer, a central light). The work runs on a generation thread; one seed gives every peer the
// same arena.
#include <atomic>
#include <cstdint>
#include <string>

#include "dungeon/scene/board_records.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/thread.h"

class DskDungeon;
class EmwTileset;

// The arena description: tileset, rule set, seed, the two generation values and the ten flags.
using DskArenaDescription = EmwGenerationOptions;

class DskDungeonGenerator {
 public:
  // The tileset must have been found on the main thread (FindTileset); null fails the generation.
  DskDungeonGenerator(int32_t players, DskArenaDescription description, EmwTileset* tileset);
  ~DskDungeonGenerator();

  // Finds the tileset by name through the tileset manager, creating the manager when needed; main
  // thread only. Null, with an error line, when there is none.
  static EmwTileset* FindTileset(const std::string& name);

  // The new arena, or null with an error line.
  DskDungeon* GenerateDungeon();
  // The battle set-up of the generated arena; draws only from an engine seeded from the description.
  void SetUpArena();
  // The centre: a reference point chosen by the seed, or (0, 0) with an error line.
  void GetCenter();
  // The bounding rectangle of the arena's only tile template; 0 x 0 with an error line otherwise.
  void GetBoundingRect(int32_t& width, int32_t& height);

  DskDungeon* GetResult() const { return result_.Get(); }
  const DskArenaDescription& GetDescription() const { return description_; }

  int32_t players;
  float centreX = 0, centreY = 0;

 private:
  DskArenaDescription description_;
  Vyr::StrongRef<EmwTileset> tileset_;
  Vyr::StrongRef<DskDungeon> result_;
  // The thread's own draws (battle space seed, light flicker): the shared generator belongs to the
  // main thread.
  Vyr::RandomEngine random_;
};

class DskGenerateDungeonThread : public Vyr::Thread {
 public:
  DskGenerateDungeonThread(int32_t players, const DskArenaDescription& description, EmwTileset* tileset);
  ~DskGenerateDungeonThread() override;

  // Generates, then on success loads the arena's sounds, sets it up and marks it ready.
  void Run() override;
  // Whether Run has returned (false before Start).
  bool IsFinished() const { return finished_.load(); }
  // The arena once finished, or null.
  DskDungeon* GetResult() const { return finished_.load() ? result_.Get() : nullptr; }
  DskDungeonGenerator& Generator() { return generator_; }

 private:
  DskDungeonGenerator generator_;
  Vyr::StrongRef<DskDungeon> result_;
  std::atomic<bool> finished_{false};
};
