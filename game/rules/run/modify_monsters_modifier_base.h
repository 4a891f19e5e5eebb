#pragma once
// Rewrites the monsters of a battle: each placed monster before the battle starts, and each monster
// summoned during it.
#include <cstdint>

#include "game/rules/run/torment_modifier.h"

class DskCharacterInstanceBase;
class DskMonsterClass;
class DskMonsterObj;
class DskTormentInstance;
struct DskMonsterPlacement;
struct DskMonsterSpawn;

namespace Vyr {
class RandomEngine;
}

class DskModifyMonstersModifierBase : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskModifyMonstersModifierBase)
 public:
  using DskTormentModifier::DskTormentModifier;
  // The placement to use from now on, given the placement as generated, the placement as earlier
  // modifiers left it, its monster class, the hero whose share of the battle it belongs to, the hero
  // holding this torment and the torment itself. Draws come from `random`, the arena's generator:
  // a co-op battle is placed on the generation thread.
  virtual DskMonsterPlacement ModifyMonsterEntry(const DskMonsterPlacement& base, const DskMonsterPlacement& current,
                                                 DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA,
                                                 DskCharacterInstanceBase* heroB, DskTormentInstance* torment,
                                                 Vyr::RandomEngine& random) = 0;
  // The spawn to use from now on, given the spawn as the summoner asked for it, the spawn as earlier
  // modifiers left it, the summoner, the run state of the hero the summoner belongs to (or null), the
  // run state holding this torment and the torment itself.
  virtual DskMonsterSpawn ModifyMonsterSpawn(const DskMonsterSpawn& original, const DskMonsterSpawn& current,
                                      DskMonsterObj* summoner, DskCharacterInstanceBase* summonerOwner,
                                      DskCharacterInstanceBase* holder, DskTormentInstance* torment) = 0;
  // The change a percent makes to a base value for the hero.
  virtual int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero, int32_t percent) = 0;
};
