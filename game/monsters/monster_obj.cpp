#include "game/monsters/monster_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_scene.h"
#include "game/monsters/monster_controllers.h"
#include "game/monsters/monster_features.h"

VYR_IMPLEMENT_CLASS(DskMonsterObj, "DskMonsterObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterObj, DskMultiplayerObj))

namespace {

// The first feature of kind T in the class's list that applies to the monster now.
template <class T>
bool AnyImmunityApplies(DskMonsterObj* monster, EmwDungeonBase* dungeon) {
  DskMonsterClass* cls = monster->GetMonsterClass();
  if (!cls) return false;
  for (DskMonsterFeatureBase* feature : cls->Features().Members())
    if (auto* immunity = Vyr::Cast<T>(feature); immunity && immunity->Applies(dungeon, monster)) return true;
  return false;
}

}  // namespace

void DskMonsterObj::SetMonsterClass(DskMonsterClass* monsterClass) {
  monsterClass_ = monsterClass;
  int32_t count = monsterClass ? monsterClass->GetTotalSequenceCounters() : 0;
  sequenceCounters_.assign(static_cast<size_t>(std::max(count, 0)), int16_t{-1});
}

void DskMonsterObj::SetIntent(Vyr::Object* action) {
  intent_ = action;
  RefreshIntentIcon();
}

int16_t DskMonsterObj::GetSequenceCounter(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return -1;
  return sequenceCounters_[static_cast<size_t>(index)];
}

void DskMonsterObj::SetSequenceCounter(int32_t index, int16_t value) {
  if (!authoritative || index < 0 || static_cast<size_t>(index) >= sequenceCounters_.size()) return;
  sequenceCounters_[static_cast<size_t>(index)] = value;
}

void DskMonsterObj::PushController(DskMonsterObjController* controller, bool atFront) {
  if (!controller) return;
  controller->sequenceNumber = ++lastSequenceNumber;
  Vyr::StrongRef<DskDungeonObjController> held(controller);
  if (atFront)
    queuedControllers.insert(queuedControllers.begin(), held);
  else
    queuedControllers.push_back(held);
  auto* running = Vyr::Cast<DskMonsterObjController>(runningController.Get());
  uint32_t earliest = running ? running->GetEndTime() : 0;
  for (auto& entry : queuedControllers) {
    auto* queued = Vyr::Cast<DskMonsterObjController>(entry.Get());
    if (!queued) continue;
    if (queued->startTime < earliest) queued->startTime = earliest;
    earliest = queued->GetEndTime();
  }
  dirty = true;
}

uint32_t DskMonsterObj::GetControllersEndTime() const {
  for (auto it = queuedControllers.rbegin(); it != queuedControllers.rend(); ++it)
    if (auto* queued = Vyr::Cast<DskMonsterObjController>(it->Get())) return queued->GetEndTime();
  if (auto* running = Vyr::Cast<DskMonsterObjController>(runningController.Get())) return running->GetEndTime();
  return clockSnapshot;
}

DskMonsterObjController* DskMonsterObj::FindParallelController(uint8_t type) const {
  auto it = parallelControllers_.find(type);
  return it == parallelControllers_.end() ? nullptr : it->second.Get();
}

bool DskMonsterObj::StartParallelController(DskMonsterObjController* controller, EmwDungeonBase* dungeon) {
  if (!controller || parallelControllers_.count(controller->GetType())) return false;
  parallelControllers_[controller->GetType()] = controller;
  controller->NotifyBegin(dungeon, this);
  dirty = true;
  return true;
}

bool DskMonsterObj::StopParallelController(DskMonsterObjController* controller, EmwDungeonBase* dungeon) {
  if (!controller || FindParallelController(controller->GetType()) != controller) return false;
  Vyr::StrongRef<DskMonsterObjController> held(controller);
  controller->NotifyFinish(dungeon, this);
  parallelControllers_.erase(controller->GetType());
  dirty = true;
  return true;
}

bool DskMonsterObj::CanBeStunned(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToStun>(this, dungeon)) return false;
  return !stunImmune && turnsSinceStun > 1;
}

bool DskMonsterObj::CanBeFrozen(EmwDungeonBase* dungeon) {
  if (AnyImmunityApplies<DskMonsterFeatureImmuneToFreeze>(this, dungeon)) return false;
  return !freezeImmune;
}

float DskMonsterObj::GetFloorMultiplier(int32_t floor, int32_t base) {
  if (base <= 0) return 1.0f;
  float b = static_cast<float>(base);
  float extra = std::ceil(static_cast<float>(std::max<int64_t>(0, int64_t{floor} - 12)) * b * 10.0f / 100.0f);
  return std::max(1.0f, (b + extra) / b);
}
