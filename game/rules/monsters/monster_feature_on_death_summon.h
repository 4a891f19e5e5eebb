#pragma once
// Summons monsters where the dying monster stood.
#include <cstdint>

#include "game/rules/monsters/monster_feature_on_death.h"
#include "game/rules/monsters/monster_summon.h"

class DskMonsterObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDeath_Summon : public DskMonsterFeatureOnDeath, public DskSummonProperties {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Summon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  // Stored with record version 1, so the spark style and speed range are not kept.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
};
