#pragma once
// On the monster's death, the monsters whose classes carry a bond of the same name share the dying
// one's strength.
#include <cstdint>
#include <vector>

#include "game/rules/monsters/monster_feature_on_death.h"

class DskDungeon;
class EmwDungObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDeath_Bond : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Bond)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
  // The living, not dying, other monsters bonded by this feature's name.
  std::vector<DskMonsterObj*> FindPartners(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // The dying monster's strength plus every bonded gain it has running or queued.
  static int64_t BondedStrength(DskMonsterObj* monster);

  float strengthMultiplier = 1.0f;
};
