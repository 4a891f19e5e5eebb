#pragma once
// Sets the tile type the board starts on, on one floor or on every floor.
#include <cstdint>

#include "game/rules/monsters/monster_feature_alter_dungeon_init_params.h"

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
