#pragma once
// The numbers a battle chooses and places its monsters with: the per-floor data, the monsters a
// sector holds and the radius of grouped placement. Read-only once loaded.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_balance_floor_data.h"

class DskMonsterBalanceFloorData;

class DskMonsterBalanceData : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskMonsterBalanceData)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Floors above this without their own entry use its entry.
  static constexpr uint32_t kLastSetFloor = 12;

  explicit DskMonsterBalanceData(std::string name);
  ~DskMonsterBalanceData() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The entry of the floor; above floor 12 the entry of floor 12 when the floor has none; else logs
  // and answers one default floor object. Never null.
  DskMonsterBalanceFloorData* GetFlorrSettings(uint32_t floor);

  void SetMaxMonstersInSector(int32_t value);
  void SetSocialRadius(int32_t value);

  Vyr::StdVectorDynGroup<DskMonsterBalanceFloorData>& Floors() { return floors_; }

  int32_t maxMonstersInSector = 8;
  int32_t socialRadius = 200;

 private:
  DskMonsterBalanceFloorData* FindFloor(uint32_t floor);

  Vyr::StdVectorDynGroup<DskMonsterBalanceFloorData> floors_;
  Vyr::StrongRef<DskMonsterBalanceFloorData> defaultFloor_;
};
