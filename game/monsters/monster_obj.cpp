/*
 * Implements the monster figure's class binding, behaviour memory, intent, action queue and
 * immunity tests. Binding a class sizes the sequence counters that the class's shared behaviour
 * tree reads and writes by index, so it has to come before the tree is asked for anything. The
 * stun and freeze tests combine the class's immunity features with the monster's own flags.
 * Several other steps pass straight to the shared figure base.
 */
#include "game/monsters/monster_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_scene.h"
#include "game/battle/controller_sync.h"
#include "game/monsters/monster_controllers.h"
#include "game/monsters/monster_features.h"

// No factory is given here, unlike the controllers' registrations, so this entry offers the class
// system no way to make a monster.
VYR_IMPLEMENT_CLASS(DskMonsterObj, "DskMonsterObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterObj, DskMultiplayerObj))

namespace {

// The first feature of kind T in the class's list that applies to the monster now.
template <class T>
bool AnyImmunityApplies(DskMonsterObj* monster, EmwDungeonBase* dungeon) {
  DskMonsterClass* cls = monster->GetMonsterClass();
  // Without a class there is no feature list, so only the monster's own flags can make it immune.
  if (!cls) return false;
  for (DskMonsterFeatureBase* feature : cls->Features().Members())
    if (auto* immunity = Vyr::Cast<T>(feature); immunity && immunity->Applies(dungeon, monster)) return true;
  return false;
}

}  // namespace

// Setting a class wipes the memory even when it is the same class again. A null class leaves no
// counters, after which each read gives -1 and each write is dropped.
void DskMonsterObj::SetMonsterClass(DskMonsterClass* monsterClass) {
  monsterClass_ = monsterClass;
  int32_t count = monsterClass ? monsterClass->GetTotalSequenceCounters() : 0;
  sequenceCounters_.assign(static_cast<size_t>(std::max(count, 0)), int16_t{-1});
}

DskMonsterObj::DskMonsterObj() = default;
DskMonsterObj::~DskMonsterObj() = default;

void DskMonsterObj::Init(DskMonsterClass* monsterClass) { SetMonsterClass(monsterClass); }
bool DskMonsterObj::IsDying() { return false; }
bool DskMonsterObj::UpdateObj(float dt, EmwDungeonBase* scene) { return DskMultiplayerObj::UpdateObj(dt, scene); }
void DskMonsterObj::RunControllers(DskDungeon* arena) { ProcessControllers(arena); }
void DskMonsterObj::RunActions(float, DskDungeon*) {}
void DskMonsterObj::PushController(DskDungeonObjController* controller, bool atFront) {
  DskMultiplayerObj::PushController(controller, atFront);
}
bool DskMonsterObj::StartParallelController(DskDungeonObjController* controller, DskDungeon* arena) {
  // One parallel controller per type: a second of a type already running is refused. On false
  // nothing was stored, so the controller is still the caller's to deal with.
  if (!controller || GetParallelController(controller->GetTypeId())) return false;
  SetParallelController(arena, controller);
  return true;
}
void DskMonsterObj::SetIntent(DskMonsterActionBase* action, DskDungeon*, bool) {
  // The intent is replaced before the redraw, so the icon shows the new action and not the old
  // one.
  intent_ = action;
  RefreshIntentIcon();
}
void DskMonsterObj::SetIntentShown(bool shown) { intentShown_ = shown; }
void DskMonsterObj::PerformIntent() {}
DskMonsterActionBase* DskMonsterObj::GetMonsterAction(DskDungeon*) { return nullptr; }
bool DskMonsterObj::IsActionUsable(DskDungeon*, DskMonsterActionBase*) { return true; }
bool DskMonsterObj::IsTargeting(DskDungeon*, DskCharacterObj*) { return false; }
// Front insertion puts the action ahead of those already waiting: with A and B pending, pushing C
// at the front gives C, A, B, and at the back A, B, C.
void DskMonsterObj::PushAction(DskMonsterActionBase* action, bool atFront) {
  if (atFront)
    pendingActions_.emplace(pendingActions_.begin(), action);
  else
    pendingActions_.emplace_back(action);
  dirty = true;
}
void DskMonsterObj::NotifyActionEnded(DskMonsterActionBase*, bool) {}
int DskMonsterObj::TakeDamage(EmwDungObj*, Hit, DskDungeon*, DskCardContextCache*, bool, const std::string&) {
  return 0;
}
void DskMonsterObj::OnDamaged(DskDungeon*, EmwDungObj*, Hit, int32_t, int32_t, const std::string&) {}
void DskMonsterObj::OnKilled(DskDungeon*, EmwDungObj*, DskCardContextCache*, bool, const std::string&) {}
void DskMonsterObj::OnBossKilled(DskDungeon*) {}
void DskMonsterObj::SetBlock(int32_t value) { block = value; }
void DskMonsterObj::SetSummoned(uint32_t summoner) { summonerId = summoner; }
void DskMonsterObj::SetState(uint32_t newState, int32_t transition) {
  DskVisualMonsterObj::SetState(newState, transition);
}
DskMonsterObj::Collider DskMonsterObj::GetCollider() { return {}; }
void DskMonsterObj::EncodeState(Vyr::File*) {}
bool DskMonsterObj::DecodeState(Vyr::File*, DskDungeon*) { return false; }
void DskMonsterObj::EncodeFullState(Vyr::File*) {}
bool DskMonsterObj::DecodeFullState(Vyr::File*, DskDungeon*) { return false; }
DskMultiplayerObj::ControllerRef DskMonsterObj::DecodeController(Vyr::File* stream) {
  return DskObjControllerTypes::DecodeAction(DskObjControllerTypes::MONSTER, stream);
}
void DskMonsterObj::ShowActionName(DskMonsterActionBase*) {}
void DskMonsterObj::ApplyIntentDisplay(bool) {}

int16_t DskMonsterObj::GetSequenceCounter(int32_t index) const {
  // The sign is tested before the cast, because a negative index cast to size_t would become a
  // huge number.
  if (index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return -1;
  return sequenceCounters_[static_cast<size_t>(index)];
}

void DskMonsterObj::SetSequenceCounter(int32_t index, int16_t value) {
  // A machine that does not decide for this monster drops the write silently, so code that sets a
  // counter and reads it back may see the old value there.
  if (!authoritative || index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return;
  sequenceCounters_[static_cast<size_t>(index)] = value;
}

bool DskMonsterObj::CanBeStunned(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToStun>(this, dungeon)) return false;
  // A count of 0 or 1 refuses and 2 is the first that allows another stun. The initial
  // kNeverStunned is the largest int32_t, so a monster that was never stunned passes.
  return !stunImmune && turnsSinceStun > 1;
}

// Unlike the stun test there is no waiting period: a monster may be frozen again at once.
bool DskMonsterObj::CanBeFrozen(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToFreeze>(this, dungeon)) return false;
  return !freezeImmune;
}

float DskMonsterObj::GetFloorMultiplier(int32_t floor, int32_t base) {
  if (base <= 0) return 1.0f;
  float b = static_cast<float>(base);
  // The subtraction is done in 64 bits so that a very low floor cannot overflow. Rounding up makes
  // base times factor a whole number: floor 15 with base 25 gives 3 x 25 x 10 / 100 = 7.5, raised
  // to 8, so the factor is 33 / 25 = 1.32. Small bases therefore grow faster: base 5 on floor 13
  // gains 1, a factor of 1.2.
  float extra = std::ceil(static_cast<float>(std::max<int64_t>(0, int64_t{floor} - 12)) * b * 10.0f / 100.0f);
  return std::max(1.0f, (b + extra) / b);
}
