#pragma once
// On the monster's death, the other monsters within a radius gain strength (scaled on endless
// floors), with effects on the dying monster and on each that grows.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/monsters/monster_feature_on_death.h"

class EmwDungObj;

class DskMonsterFeatureOnDeath_GrowOther : public Vyr::DynGroupHelper<DskMonsterFeatureOnDeath> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_GrowOther)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };

  explicit DskMonsterFeatureOnDeath_GrowOther(std::string name);
  ~DskMonsterFeatureOnDeath_GrowOther() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  // The scaled strength buff.
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  void CollectResources(DskResourceList& list) override;

  float radius = 240.0f;
  int32_t strengthBuff = 5;
  uint8_t scalingMode = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
