#pragma once
// The monster balance of one floor: its monster points, the families mixed and the dominant
// monster's share. Named "floor_<number>".
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class DskMonsterBalanceFloorData : public Vyr::Object {
  VYR_DECLARE_CLASS(DskMonsterBalanceFloorData)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskMonsterBalanceFloorData(std::string name);

  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The setters clamp as the editor does; a record is read as stored.
  void SetMonsterPoints(int32_t value);
  void SetMaxMonsterFamilies(int32_t value);
  // Clamped to 0..100; "Max" is raised to it when smaller.
  void SetDominantPercentMin(int32_t value);
  // Clamped to 0..100; "Min" is lowered to it when larger.
  void SetDominantPercentMax(int32_t value);

  int32_t monsterPoints = 100;
  int32_t maxMonsterFamilies = 1;
  int32_t dominantPercentMin = 50;
  int32_t dominantPercentMax = 100;
};
