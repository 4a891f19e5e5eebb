#pragma once
// Hook interfaces an influence mixes in beside its base; the battle asks every influence whether it
// implements one (a cast through the registry) and calls it at fixed points.
#include <cstdint>

#include "engine/core/class_registry.h"

class EmwDungeonBase;
class EmwDungObj;

// Asked by a hero figure after a hit has been applied to it.
class IOnCharacterDamageInfluence {
  VYR_DECLARE_INTERFACE(IOnCharacterDamageInfluence)
 public:
  // The arena, the hit hero figure, the object that dealt the hit, the HP lost and the part of the
  // hit that the hero's block absorbed.
  virtual void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                                  int32_t absorbedByBlock) = 0;
};

// Asked by a hero figure when the hero dies, after its death controllers were queued.
class IOnCharacterDeathInfluence {
  VYR_DECLARE_INTERFACE(IOnCharacterDeathInfluence)
 public:
  // The arena and the dead hero figure.
  virtual void OnCharacterDeath(EmwDungeonBase* arena, EmwDungObj* hero) = 0;
};

// What the monster death handling tells the influences about a kill.
struct DskMonsterKillRecord {
  // The killed monster figure and the figure that killed it (or none).
  EmwDungObj* monster = nullptr;
  EmwDungObj* killer = nullptr;
  // The killed monster was summoned during the battle.
  bool summoned = false;
};

// Asked when a monster is killed.
class IOnMonsterKilledInfluence {
  VYR_DECLARE_INTERFACE(IOnMonsterKilledInfluence)
 public:
  virtual void OnMonsterKilled(const DskMonsterKillRecord& kill) = 0;
  // The same kill, first told so that the influence can light up before the reward arrives.
  virtual void OnMonsterKilledNotify(EmwDungObj* monster, EmwDungObj* killer, bool summoned) = 0;
};
