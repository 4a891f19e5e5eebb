#pragma once
// A measured value, clamped to the kind's range, compared with "Value".
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "game/rules/monsters/operand.h"

class DskCharacterDungeonComponent;
class DskMonsterObj;
class EmwDungeonBase;

class DskParamCheckOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskParamCheckOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  // Answers false when there is nothing to measure (no hero in the monster's sector).
  virtual bool GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) = 0;
  virtual Vyr::Point2D<int32_t> GetValueRange() = 0;

  int32_t GetValue() const { return value_; }
  // Clamped into the kind's range.
  void SetValue(int32_t value);
  int32_t comparison = EQUAL;

  // floor(part x 100 / whole) in 32-bit float; 0 when the whole is 0 or less.
  static int32_t Percent(int32_t part, int32_t whole);
  // The battle values of the hero in the monster's sector, or null.
  static DskCharacterDungeonComponent* HeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster);

 private:
  int32_t value_ = 0;
};

// Declares a kind that differs from the others only in the value it measures (one header each).
#define DSK_PARAM_CHECK_OPERAND(Cls)                                                          \
  class Cls : public DskParamCheckOperand {                                                   \
    VYR_DECLARE_CLASS(Cls)                                                                    \
   public:                                                                                    \
    using DskParamCheckOperand::DskParamCheckOperand;                                         \
    bool GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) override; \
    Vyr::Point2D<int32_t> GetValueRange() override;                                           \
  };
