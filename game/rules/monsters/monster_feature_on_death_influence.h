#pragma once
// On the monster's death, puts an influence on the killer, the sector hero, every living hero or the
// dying monster (or a global one), its counter scaled from the class's default.
#include <cstdint>
#include <string>

#include "game/rules/monsters/monster_death_features.h"
#include "game/rules/monsters/monster_feature_on_death.h"

class EmwDungObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDeath_Influence : public DskMonsterFeatureOnDeath, public DskInfluenceDefaultEffects {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Influence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
  // floor(base x multiplier), the base 1 for "Counter" 1 and the class's default counter otherwise.
  int32_t ComputeCounter(int32_t classDefault) const;

  std::string influence;
  uint8_t counter = 0;
  float counterMultiplier = 1.0f;
  // 0 nobody but a global instance, 1 the killer, 2 the sector hero, 3 every living hero, 4 the
  // dying monster.
  uint8_t receivers = 1;
};
