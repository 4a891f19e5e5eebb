#pragma once
// Controllers whose effect reaches past the monster they run on: the spark summon brings new
// monsters onto the board, the influence controller hands its targets to the action that applies an
// influence, and the devour controller shows the eaten monsters flying into the eater.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/monsters/monster_spawn.h"

class DskMonsterObj;

// Creates the summoned monsters at once, hidden on their spots, while a spark flies from the summoner
// to each spot; a monster shows up when its spark lands, or when the controller finishes.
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

// Carries the targets and the value of a monster's influence to the action at its begin.
class DskMonsterInfluenceController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterInfluenceController)
 public:
  static constexpr uint32_t kDuration = 1000;

  uint8_t GetTypeId() override { return TYPE_INFLUENCE; }
  uint32_t GetDuration() override;
  // The begin event, with the targets and the value, goes to the observers only.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t value = 0;
  std::vector<uint32_t> targetIds;
};

// Projectiles from each eaten monster's place into the devourer, all arriving at the end; their
// curves come from a seed every peer shares.
class DskMonsterDevourController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterDevourController)
 public:
  static constexpr const char* kEffect = "effects\\devour_fx.vyr";

  uint8_t GetTypeId() override { return TYPE_DEVOUR; }
  uint32_t GetDuration() override { return duration; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // The curve factor of the next projectile, in [0.1, 0.4).
  float NextCurve();

  std::vector<Vyr::Point2D<float>> points;
  uint32_t seed = 0;
  // Milliseconds, not scaled; a peer's 0 reads as 1 so the flight speed stays finite.
  uint32_t duration = 1000;
  Vyr::RandomEngine engine{5489u};
};
