#pragma once
// A counter-attack whose damage follows the damage just taken.
#include <cstdint>

#include "game/rules/monsters/monster_feature_on_damage_perform_action.h"

class DskMonsterObj;
class EmwDungObj;
class EmwDungeonBase;

class DskMonsterFeatureOnDamage_ReturnDamage : public DskMonsterFeatureOnDamage_PerformAction {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage_ReturnDamage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum InputMode : uint8_t { INPUT_TOTAL = 0, INPUT_HP = 1, INPUT_BLOCK = 2 };
  using DskMonsterFeatureOnDamage_PerformAction::DskMonsterFeatureOnDamage_PerformAction;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // floor(input x multiplier) + the extra grown past floor 12, kept as 16 bits.
  int32_t GetValue(EmwDungeonBase* scene, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                   int32_t blockAbsorbed) override;
  int32_t GetScaledExtra(EmwDungeonBase* scene, DskMonsterObj* monster) const;

  float GetInputMultiplier() const { return inputMultiplier_; }
  // Values not above 0 store 0.
  void SetInputMultiplier(float value) { inputMultiplier_ = value > 0 ? value : 0.0f; }
  int32_t GetExtra() const { return extra_; }
  // Negative values store 0.
  void SetExtra(int32_t value) { extra_ = value < 0 ? 0 : value; }

  uint8_t inputMode = INPUT_TOTAL;
  uint8_t extraScalingMode = 0;

 private:
  float inputMultiplier_ = 0.0f;
  int32_t extra_ = 1;
};
