#pragma once
// Caps a card's damage to the monster; the cap can grow on endless floors and can hold only while the
// monster stands in one distance band.
#include <cstdint>

#include "game/rules/monsters/monster_feature_alter_incoming_damage.h"

class DskMonsterFeatureLimitIncomingDamage : public DskMonsterFeatureAlterIncomingDamage {
  VYR_DECLARE_CLASS(DskMonsterFeatureLimitIncomingDamage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureAlterIncomingDamage::DskMonsterFeatureAlterIncomingDamage;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The smaller of the damage and the scaled cap, or the damage outside the band.
  int32_t Execute(DskMonsterObj* monster, EmwDungeonBase* dungeon, int32_t damage) override;
  // The scaled cap.
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  void CollectResources(DskResourceList&) override {}
  int32_t GetScaledLimit(EmwDungeonBase* dungeon, DskMonsterObj* monster) const;

  int32_t upperLimit = 1;
  uint8_t band = 0;
  bool hasBand = false;
  uint8_t scalingMode = 0;
};
