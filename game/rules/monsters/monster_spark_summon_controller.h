#pragma once
// Creates the summoned monsters at once, hidden on their spots, while a spark flies from the summoner
// to each spot; a monster shows up when its spark lands, or when the controller finishes.
#include <cstdint>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_spawn.h"

class DskMonsterObj;

class DskMonsterSparkSummonController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterSparkSummonController)
 public:
  static constexpr float kSparkSpeed = 500.0f;

  struct Entry {
    uint32_t monsterId = 0;
    DskMonsterSpawn spawn;
    // On peers resolved from the id once the host's monster has arrived.
    Vyr::StrongRef<DskMonsterObj> monster;
    Vyr::WeakRef spark;  // EmwVisualSparkObj
    bool spawned = false;

    template <class S>
    bool Fields(S& s) {
      return s(monsterId, spawn.start, spawn.end, spawn.sparkStyle, spawn.speedMultiplier);
    }
  };

  DskMonsterSparkSummonController() = default;
  // A controller dropped before it finished still delivers its monsters on the deciding board, so no
  // summon is lost.
  ~DskMonsterSparkSummonController() override;

  // Adds the observer, creates a monster per spawn and sets the duration from the shortest flight.
  // Without a spawn nothing is made and the answer is false: the caller skips the summon.
  bool Setup(const std::vector<DskMonsterSpawn>& spawns, DskMonsterObj* summoner, DskDungeon* dungeon,
             Vyr::Object* observer);
  // A set-up controller, or null when there is nothing to summon.
  static Vyr::StrongRef<DskMonsterSparkSummonController> Create(const std::vector<DskMonsterSpawn>& spawns,
                                                                DskMonsterObj* summoner, DskDungeon* dungeon,
                                                                Vyr::Object* observer);
  // One summoned monster made from the spawn with the next monster id, inserted hidden at its spot
  // and flagged for a full resync so peers receive it; `summonerId` is the figure it is summoned for.
  static Vyr::StrongRef<DskMonsterObj> CreateSummonedMonster(DskDungeon* dungeon, const DskMonsterSpawn& spawn,
                                                             uint32_t summonerId);
  // Queues the summoned monster's appear controller, restoring its opacity, after its controllers.
  static void QueueAppear(DskMonsterObj* monster);
  // The seconds one spark is expected to fly.
  static float EstimateFlight(const DskMonsterSpawn& spawn);

  uint8_t GetTypeId() override { return TYPE_SPARK_SUMMON; }
  uint32_t GetDuration() override { return duration; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 1000;
  std::vector<Entry> entries;

 private:
  // Marks the entry spawned, queues its monster's appear controller and cues the observers.
  void SpawnEntry(DskDungeon* arena, DskMultiplayerObj* figure, Entry& entry);
};
