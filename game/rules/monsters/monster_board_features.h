#pragma once
// Features that shape the battle around a monster: a cap on the card damage it takes, and the tile a
// floor's board starts on.
#include <cstdint>

#include "game/rules/monsters/monster_features.h"

// Caps a card's damage to the monster; the cap can grow on endless floors and can hold only while the
// monster stands in one distance band.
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

// Sets the tile type the board starts on, on one floor or on every floor.
class DskMonsterFeatureAlterDungeonTileType : public DskMonsterFeatureAlterDungeonInitParams {
  VYR_DECLARE_CLASS(DskMonsterFeatureAlterDungeonTileType)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kEveryFloor = 1000000;
  static constexpr uint32_t kFirstFloor = 1000001;
  static constexpr uint32_t kLastFloor = 1000002;
  static constexpr uint32_t kLastRegularFloor = 12;
  using DskMonsterFeatureAlterDungeonInitParams::DskMonsterFeatureAlterDungeonInitParams;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(uint32_t floorNumber, EmwGenerationOptions& parameters) override;
  void CollectResources(DskResourceList&) override {}
  // Whether the feature acts on that 1-based floor.
  bool ActsOn(uint32_t floorNumber) const;

  uint32_t floor = 1;
  uint8_t tileType = 0;
};
