#pragma once
// On the monster's death, an explosion that hits the sector hero or every living hero for a multiple
// of the monster's strength, optionally ignoring block, with effects on the monster and the targets.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/monsters/monster_feature_on_death.h"

class EmwDungObj;

class DskMonsterFeatureOnDeath_Explode : public Vyr::DynGroupHelper<DskMonsterFeatureOnDeath> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Explode)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kHitMs = 250;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };

  explicit DskMonsterFeatureOnDeath_Explode(std::string name);
  ~DskMonsterFeatureOnDeath_Explode() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList& list) override;

  // 1 the sector hero, 2 every living hero.
  uint8_t receivers = 2;
  float damageMultiplier = 1.0f;
  bool piercing = false;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
