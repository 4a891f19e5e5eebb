#pragma once
// The conditions of monster behaviour data: each operand answers true or false for a battle and one
// monster. Conditional actions branch on them, features apply while they hold. Operands never change
// anything and may be evaluated on any machine at any time.
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"

class DskCharacterObj;
class DskDungeon;
class DskMonsterActionBase;
class DskMonsterObj;
class EmwDungeonBase;

class DskOperand : public Vyr::Object {
  VYR_DECLARE_CLASS(DskOperand)
 public:
  static constexpr uint8_t kVersion = 1;
  // How a measured value meets the configured one.
  enum Comparison : int32_t { LESS = 0, EQUAL = 1, NOT_EQUAL = 2, GREATER = 3 };
  // How a list of operands combines: all, any; other values are false once two are combined.
  enum CombineMode : int32_t { COMBINE_ALL = 0, COMBINE_ANY = 1 };

  explicit DskOperand(std::string name) : Object(std::move(name)) {}

  virtual bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) = 0;

  // An empty list is true; otherwise every operand is evaluated, in order, and combined.
  static bool EvaluateAll(const std::vector<DskOperand*>& operands, int32_t combineMode, EmwDungeonBase* dungeon,
                          DskMonsterObj* monster);
  // Any value outside the four comparisons is false.
  static bool Compare(int32_t comparison, int32_t measured, int32_t configured);
  // 0 for 100 <= d < 370 from the arena centre, 1 for 370 <= d < 750, 2 elsewhere (nearer too).
  static uint8_t GetDistanceBand(DskDungeon* dungeon, Vyr::Point2D<float> position);
  // The hero figure, by ascending id, standing in the monster's sector; null when none.
  static DskCharacterObj* FindHeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster);
};

// Operands combined by a mode.
class DskLogicOperand : public Vyr::DynGroupHelper<DskOperand> {
  VYR_DECLARE_CLASS(DskLogicOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERANDS = 0 };
  explicit DskLogicOperand(std::string name);
  ~DskLogicOperand() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }

  int32_t combineMode = COMBINE_ALL;

 private:
  Vyr::StdVectorDynGroup<DskOperand> operands_;
};

// A fixed answer.
class DskDummyOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskDummyOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase*, DskMonsterObj*) override { return value; }
  bool value = false;
};

// The monster's distance band from the arena centre.
class DskDistanceOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskDistanceOperand)
 public:
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  uint8_t band = 0;
};

// The battle's turn number.
class DskTurnOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskTurnOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  int32_t comparison = EQUAL;
  int32_t turn = -1;
};

// What the torment operand reads of a hero's run state; the run state implements it.
class IDskTormentSource {
  VYR_DECLARE_INTERFACE(IDskTormentSource)
 public:
  // A single-player hero or the local co-op player.
  virtual bool IsLocalPlayer() = 0;
  // The sum of the torment points of the hero's torments.
  virtual int32_t SumTormentPoints() = 0;
};

// The local hero's torment points.
class DskTormentOperand : public DskOperand {
  VYR_DECLARE_CLASS(DskTormentOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskOperand::DskOperand;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  // The first local hero's torment points by ascending id; -1 without one.
  static int32_t GetLocalTormentLevel(EmwDungeonBase* dungeon);
  int32_t comparison = EQUAL;
  int32_t torment = -1;
};

// Whether the monster used or is using an action like the one named.
class DskIntentOperand : public Vyr::DynGroupHelper<DskOperand> {
  VYR_DECLARE_CLASS(DskIntentOperand)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { INTENT = 0 };
  explicit DskIntentOperand(std::string name);
  ~DskIntentOperand() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) override;
  DskMonsterActionBase* GetIntent() const { return intent_.Get(); }

  uint8_t matchMode = 0;

 private:
  Vyr::SingleObjectDynGroup<DskMonsterActionBase> intent_;
};

// A measured value, clamped to the kind's range, compared with "Value".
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

 private:
  int32_t value_ = 0;
};

#define DSK_PARAM_CHECK_OPERAND(Cls)                                                          \
  class Cls : public DskParamCheckOperand {                                                   \
    VYR_DECLARE_CLASS(Cls)                                                                    \
   public:                                                                                    \
    using DskParamCheckOperand::DskParamCheckOperand;                                         \
    bool GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) override; \
    Vyr::Point2D<int32_t> GetValueRange() override;                                           \
  };

DSK_PARAM_CHECK_OPERAND(DskMonsterHPPercentOperand)
DSK_PARAM_CHECK_OPERAND(DskMonsterBlockOperand)
DSK_PARAM_CHECK_OPERAND(DskMonsterStrengthOperand)
DSK_PARAM_CHECK_OPERAND(DskMonsterBossOperand)
DSK_PARAM_CHECK_OPERAND(DskHeroHPOperand)
DSK_PARAM_CHECK_OPERAND(DskHeroHPPercOperand)
DSK_PARAM_CHECK_OPERAND(DskHeroBlockOperand)
DSK_PARAM_CHECK_OPERAND(DskHeroManaOperand)

#undef DSK_PARAM_CHECK_OPERAND
