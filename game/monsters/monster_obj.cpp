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
