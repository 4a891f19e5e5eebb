/*
 * Runs a summon in which a monster is created up front and revealed by a spark. Create and Setup
 * build one entry per spawn and derive the duration from the shortest flight; NotifyStart then
 * launches the sparks. On the server, Update reveals a monster once its spark has landed or is
 * gone, while a peer waits until the replicated monster enters its appear state. NotifyFinish, and
 * as a last resort the destructor, reveal what is left on the server. The entry's spawned flag is
 * shared by these paths and keeps a monster from being revealed twice.
 */
#include "game/rules/monsters/monster_spark_summon_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "dungeon/objects/visual_spark_obj.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "game/rules/monsters/monster_obj.h"
namespace {
constexpr float kSparkRadius = 5.0f;
constexpr uint32_t kSparkFlags = 0x1940;
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterSparkSummonController, "DskMonsterSparkSummonController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterSparkSummonController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterSparkSummonController, DskMonsterObjController))

DskMonsterSparkSummonController::~DskMonsterSparkSummonController() {
  // Only the server queues the leftovers; on a peer, or with no board at all, destruction leaves
  // the monsters untouched.
  DskDungeon* arena = DskDungeon::Instance();
  if (!arena || !arena->IsServer()) return;
  // No cue here: the observers must not be handed a controller that is being destroyed.
  for (Entry& entry : entries)
    if (!entry.spawned && entry.monster) {
      entry.spawned = true;
      QueueAppear(entry.monster.Get());
    }
}

void DskMonsterSparkSummonController::QueueAppear(DskMonsterObj* monster) {
  Vyr::StrongRef<DskMonsterAppearController> appear(new DskMonsterAppearController());
  appear->restoreOpacity = true;
  // Starting at the end time of the controllers already on the monster puts the appearance behind
  // them instead of on top of them.
  appear->startTime = monster->GetControllersEndTime();
  monster->PushController(appear.Get());
}

float DskMonsterSparkSummonController::EstimateFlight(const DskMonsterSpawn& spawn) {
  const float distance = std::hypot(spawn.end.x - spawn.start.x, spawn.end.y - spawn.start.y);
  const float speed = spawn.speedMultiplier * kSparkSpeed;
  // The negated test also catches NaN. A spark that cannot move never arrives, so it gets the
  // largest float and cannot win the minimum in Setup, unless it has no distance to cover.
  if (!(speed > 0.0f)) return distance > 0.0f ? std::numeric_limits<float>::max() : 0.0f;
  // Half as much again is added to the plain travel time: 500 units at multiplier 1 take 1 s and
  // are estimated at 1.5 s.
  return distance / speed * 1.5f;
}

bool DskMonsterSparkSummonController::Setup(const std::vector<DskMonsterSpawn>& spawns, DskMonsterObj* summoner,
                                            DskDungeon* dungeon, Vyr::Object* observer) {
  // Checked before the observer is added, so a refused setup leaves the controller unchanged.
  if (spawns.empty()) return false;
  if (observer) AddObserver(observer);
  float shortest = std::numeric_limits<float>::max();
  for (const DskMonsterSpawn& spawn : spawns) {
    Entry entry;
    entry.spawn = spawn;
    entry.monster = CreateSummonedMonster(dungeon, spawn, summoner ? summoner->id : 0);
    // The id is what a peer receives in place of the pointer; 0 stands for a monster that could
    // not be created.
    entry.monsterId = entry.monster ? entry.monster->id : 0;
    entries.push_back(std::move(entry));
    shortest = std::min(shortest, EstimateFlight(spawn));
  }
  // Half a second of slack is added, then the battle speed shortens the whole. A shortest estimate
  // of 1.5 s gives 2000 ms at speed 1 and 1000 ms at speed 2.
  const double ms = (static_cast<double>(shortest) + 0.5) / DskBattleTiming::CurrentSpeed() * 1000.0;
  // Converting a double beyond the range of uint32_t is undefined, and an estimate of the largest
  // float gets here when no spark can move, so the value is capped first.
  duration = ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
  return true;
}

Vyr::StrongRef<DskMonsterSparkSummonController> DskMonsterSparkSummonController::Create(
    const std::vector<DskMonsterSpawn>& spawns, DskMonsterObj* summoner, DskDungeon* dungeon, Vyr::Object* observer) {
  if (spawns.empty()) return {};
  Vyr::StrongRef<DskMonsterSparkSummonController> controller(new DskMonsterSparkSummonController());
  // The answer can be ignored because Setup refuses only an empty list, which was ruled out above.
  controller->Setup(spawns, summoner, dungeon, observer);
  return controller;
}

Vyr::StrongRef<DskMonsterObj> DskMonsterSparkSummonController::CreateSummonedMonster(DskDungeon* dungeon,
                                                                                    const DskMonsterSpawn& spawn,
                                                                                    uint32_t summonerId) {
  if (!dungeon) return {};
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*dungeon, 0, 0);
  if (!monster) return {};
  monster->Init(spawn.monsterClass.Get());
  // The maximum is raised when needed but not lowered. With a maximum of 20 after Init, a spawn of
  // 30 gives 30 of 30 and a spawn of 12 gives 12 of 20.
  monster->maxHitPoints = std::max(monster->maxHitPoints, spawn.hitPoints);
  monster->hitPoints = spawn.hitPoints;
  monster->SetBlock(spawn.block);
  monster->strength = monster->baseStrength = spawn.strength;
  monster->SetBarMaxHP(monster->maxHitPoints);
  monster->SetBarHP(monster->hitPoints);
  monster->SetBarStrength(monster->strength);
  monster->SetBarBaseStrength(monster->baseStrength);
  // The spawn's numbers are the ones the monster comes with, no change: a changed number is drawn tinted.
  monster->CompleteBarAnimations();
  monster->SetPos(spawn.end.x, spawn.end.y);
  monster->resyncRequested = true;
  monster->SetSummoned(summonerId);
  monster->stunImmune = spawn.stunImmune != 0;
  monster->freezeImmune = spawn.freezeImmune != 0;
  dungeon->InsertDungObj(monster.Get(), false);
  const DskDungeonSpace& space = dungeon->GetSpace();
  // The direction is the board centre minus the spot: with the centre at (400, 300), a monster at
  // (100, 300) turns towards (300, 0).
  DskDungeonHelpers::TurnObjTowards(monster.Get(), {space.GetCentreX() - spawn.end.x, space.GetCentreY() - spawn.end.y});
  return monster;
}

void DskMonsterSparkSummonController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // The extra reference keeps the controller alive to the end of the method, even if a call made
  // in between drops the last other one.
  Vyr::StrongRef<DskMonsterSparkSummonController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (!arena) return;
  for (Entry& entry : entries) {
    Vyr::StrongRef<EmwVisualSparkObj> spark(new EmwVisualSparkObj());
    spark->radius = kSparkRadius;
    spark->flags = kSparkFlags;
    spark->Init(entry.spawn.sparkStyle, entry.spawn.start, entry.spawn.end,
                entry.spawn.speedMultiplier * DskBattleTiming::CurrentSpeed(), 0.0f);
    // When the insertion fails, the entry's spark reference stays empty, which Update on the
    // server reads as landed, so the monster is still revealed.
    if (!arena->InsertDungObj(spark.Get(), false)) continue;
    entry.spark = Vyr::WeakRef(spark.Get());
    // Sparks without a delay leave their trail to their creator.
    spark->SpawnFlightEffect(arena);
  }
}

void DskMonsterSparkSummonController::SpawnEntry(DskDungeon* arena, DskMultiplayerObj*, Entry& entry) {
  // Set before anything is queued or cued, so an observer that calls back into the controller
  // finds the entry already done. An entry without a monster is marked too, but gives no cue.
  entry.spawned = true;
  Vyr::StrongRef<DskMonsterObj> monster = entry.monster;
  if (!monster) return;
  QueueAppear(monster.Get());
  NotifyCue(arena, monster.Get(), {}, 0);
}

bool DskMonsterSparkSummonController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena) return false;
  Vyr::StrongRef<DskMonsterSparkSummonController> self(this);
  if (arena->IsServer()) {
    for (Entry& entry : entries) {
      auto* spark = entry.spark.GetAs<EmwVisualSparkObj>();
      // The entry holds its spark only weakly, so a spark that has left the board counts as landed
      // and cannot hold its monster back.
      if (!entry.spawned && (!spark || spark->HasLanded())) SpawnEntry(arena, figure, entry);
    }
    return false;
  }
  for (Entry& entry : entries) {
    // A peer's id names a monster only when the board holds one under it.
    if (!entry.monster) entry.monster = Vyr::Cast<DskMonsterObj>(arena->GetObjectById(entry.monsterId));
    // A peer queues no appear controller of its own. It takes the monster's state as the signal
    // and passes the cue to its observers once.
    if (!entry.spawned && entry.monster && entry.monster->state == DMS_APPEAR) {
      entry.spawned = true;
      NotifyCue(arena, entry.monster.Get(), {}, 0);
    }
  }
  return false;
}

// The duration follows the shortest flight, so slower sparks may still be in the air here; their
// monsters are revealed before the base class is told of the finish.
void DskMonsterSparkSummonController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterSparkSummonController> self(this);
  if (arena && arena->IsServer())
    for (Entry& entry : entries)
      if (!entry.spawned) SpawnEntry(arena, figure, entry);
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterSparkSummonController::Fields(S& s) {
  // Reading and writing share this list, so its order is the stream layout. An entry sends its id
  // and the spark's flight data; hit points, block, strength and immunities are not among its
  // fields.
  return s(duration, entries);
}

void DskMonsterSparkSummonController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterSparkSummonController::Decode(Vyr::File* stream) {
  // The base part is read first, as Encode wrote it, and a failure there stops the read.
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
