/*
 * Runs the cauldron's cycle from one heroes' turn to the next. Tick creates the prop, which must
 * exist before SpawnMonsters, since the sparks start from it. BeginExecute spawns for the current
 * counter and clears raisedThisTurn_; ExecuteStep then waits for the arena to be idle, raises the
 * counter once and runs out the presentation time. The monster found through the linked character
 * id anchors it all: it gives the prop its sector, takes the target effects and carries the summon
 * controller.
 */
#include "game/rules/influences/cauldron_influence.h"

#include <algorithm>
#include <memory>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/monsters/monster_summon.h"
#include "game/rules/monsters/monster_spark_summon_controller.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kSequence = "Spawned monster sequence";
constexpr const char* kIncrease = "Counter increase each turn";
// The prop stands in the outer range ring of the cauldron monster's sector.
constexpr int kPropRing = 1;
}  // namespace

VYR_CLASS(DskCauldronInfluence, DskInfluenceInstanceBase)

DskCauldronInfluence::~DskCauldronInfluence() { prop_.Reset(); }

void DskCauldronInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kSequence));
  DeclareParam(influenceClass, new ParamObjectString(kHierarchyParam));
  DeclareParam(influenceClass, new ParamObjectInt(kIncrease));
}

void DskCauldronInfluence::SetCounter(int32_t value) {
  // An equal value returns before NotifyUsed, so an increase of 0 shows no use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

DskArenaVisualObj* DskCauldronInfluence::GetProp() const { return prop_.Get(); }

// Null covers both a missing arena and a linked object that isn't a monster, so callers check the
// result before using it.
DskMonsterObj* DskCauldronInfluence::CauldronMonster(DskDungeon* arena) const {
  return arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(GetLinkedCharacterId())) : nullptr;
}

int DskCauldronInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &InfluenceInstanceRemoved && prop_) prop_->Disappear();
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskCauldronInfluence::Tick(IDskRunningBattle* controller) {
  // MakeProp sets prop_ before anything in it can fail, so this runs once per influence.
  if (!prop_) MakeProp(ArenaOf(controller));
  DskInfluenceInstanceBase::Tick(controller);
}

void DskCauldronInfluence::MakeProp(DskDungeon* arena) {
  prop_ = Vyr::StrongRef<DskArenaVisualObj>(new DskArenaVisualObj());
  DskInfluenceClass* cls = GetInfluenceClass();
  if (auto* path = cls ? cls->FindParam<ParamObjectString>(kHierarchyParam) : nullptr)
    prop_->Init(path->value.c_str());
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskCauldronInfluence::MakeProp -> Cannot find hierarchy param");
  DskMonsterObj* monster = CauldronMonster(arena);
  if (!monster) {
    return Vyr::Fail<void>("DskCauldronInfluence::MakeProp -> Cannot find linked monster obj");
  }
  prop_->deltoidWidth = kPropFootprint[0];
  prop_->deltoidAbove = kPropFootprint[1];
  prop_->deltoidBelow = kPropFootprint[2];
  prop_->deltoidOffset = kPropFootprint[3];
  // The arena needs no null check here: CauldronMonster finds a monster only when there is an
  // arena.
  prop_->FindPlacement(arena, arena->GetSpace().GetSectorIndex(monster->x, monster->y), kPropRing);
}

void DskCauldronInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskMonsterObj* monster = CauldronMonster(arena);
  if (!monster) return;
  TriggerTargetEffects(arena, {monster});
  // The brew takes its number before ExecuteStep raises the counter: a counter of 2 with an
  // increase of 1 brews for 2 now and for 3 next turn.
  SpawnMonsters(arena, CounterRuns());
  raisedThisTurn_ = false;
  presentationTimer_.Set(kPresentationTime);
}

bool DskCauldronInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (step.phase != PHASE_TURN_START) return true;
  DskDungeon* arena = ArenaOf(step.controller);
  // Returning early also holds the timer back, so the presentation time starts only when the arena
  // is idle.
  if (arena && arena->IsBusy()) return false;
  // The step runs again while the timer counts down, and without the flag each pass would raise
  // the counter.
  if (!raisedThisTurn_) {
    SetCounter(GetCounter() + GetParamInt(kIncrease, 1));
    raisedThisTurn_ = true;
  }
  return presentationTimer_.CountDown(step.frameTime);
}

void DskCauldronInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  // Only the effects are repeated here; this path neither spawns monsters nor touches the counter.
  if (DskMonsterObj* monster = CauldronMonster(arena)) TriggerTargetEffects(arena, {monster});
}

int32_t DskCauldronInfluence::SpawnMonsters(DskDungeon* arena, int32_t count) {
  Vyr::Log(Vyr::LOG_TRACE, "DskCauldronInfluence::SpawnMonsters -> spawning %d monsters", count);
  if (!prop_) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCauldronInfluence::SpawnMonsters -> no visual obj");
    return 0;
  }
  DskMonsterObj* cauldron = CauldronMonster(arena);
  if (!cauldron) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCauldronInfluence::SpawnMonsters -> no tracked monster");
    return 0;
  }
  const std::string text = GetParamString(kSequence, "skeletonwarrior");
  const std::vector<std::string> sequence = Vyr::SplitWords(text, ",");
  if (sequence.empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCauldronInfluence::SpawnMonsters -> wrong sequence: %s", text.c_str());
    return 0;
  }
  DskMonsterManager* manager = DskMonsterManager::Instance();
  std::vector<DskMonsterClass*> classes;
  // With the names a,b and a count of 4, the loop asks for a, b, b, b.
  for (int32_t i = 0; i < count; ++i) {
    // The last name repeats for every monster past the end of the sequence.
    const std::string& name = sequence[std::min<size_t>(size_t(i), sequence.size() - 1)];
    DskMonsterClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
    // An unknown name is left out and the rest go on, so classes can end up shorter than count.
    if (!cls) {
      Vyr::Log(Vyr::LOG_ERROR, "DskCauldronInfluence::SpawnMonsters -> Cannot find monster: %s", name.c_str());
      continue;
    }
    classes.push_back(cls);
  }

  // The query is built per class, so each monster is tested with its own radius and collider.
  DskMonsterSummon placement(arena, classes, [](DskMonsterClass* cls) {
    DskDungeonSpaceQuery query;
    query.AddFilter(std::make_shared<DskSpaceFilters::FloorTest>());
    query.AddFilter(std::make_shared<DskSpaceFilters::Collision>(cls->monsterRadius));
    query.AddFilter(std::make_shared<DskSpaceFilters::DeltoidCollision>(
        cls->colliderSize.x, cls->colliderSize.y, cls->colliderSize.z, cls->colliderCenterOffset));
    return query;
  });
  std::vector<DskMonsterSpawn> spawns;
  for (const auto& [spot, index] : placement.FindPositions()) {
    // The index points into classes, not into the name sequence; the two differ once a name has
    // been skipped.
    DskMonsterClass* cls = classes[size_t(index)];
    DskMonsterSpawn spawn;
    spawn.monsterClass = cls;
    // Strength and hit points are rolled for each monster, so two of one class can differ.
    spawn.strength = DskRollInclusive(cls->strength);
    spawn.hitPoints = DskRollInclusive(cls->startingHp);
    // Smaller y is higher up: a prop at y 300 sends its sparks from 280.
    spawn.start = {prop_->x, prop_->y - kSparkLift};
    spawn.end = spot;
    spawn.sparkStyle = 1;
    // Dividing by 2 to the power of 32 turns a 32-bit draw into a fraction: 2147483648 gives 0.5
    // and a multiplier of 2.25, in a range from 2 to 2.5.
    const float u = static_cast<float>(static_cast<double>(Vyr::SharedRandomEngine().Next()) / 4294967296.0);
    spawn.speedMultiplier = 2.0f + u * 0.5f;
    spawns.push_back(DskMonsterSpawn::ApplyCharacterModifiers(arena, spawn, cauldron));
  }
  if (spawns.empty()) return 0;
  Vyr::StrongRef<DskMonsterSparkSummonController> summon(new DskMonsterSparkSummonController());
  if (!summon->Setup(spawns, cauldron, arena, this)) return 0;
  // The end time is read before the push, so the summon is timed after the controllers the
  // cauldron already has and not after itself.
  summon->startTime = cauldron->GetControllersEndTime();
  cauldron->PushController(summon.Get());
  return static_cast<int32_t>(spawns.size());
}
