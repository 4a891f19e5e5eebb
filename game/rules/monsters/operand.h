#pragma once
// The conditions of monster behaviour data: each operand answers true or false for a battle and one
// monster. Conditional actions branch on them, features apply while they hold. Operands never change
// anything and may be evaluated on any machine at any time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"

class DskCharacterObj;
class DskDungeon;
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

// What the torment operand reads of a hero's run state; the run state implements it.
class IDskTormentSource {
  VYR_DECLARE_INTERFACE(IDskTormentSource)
 public:
  // A single-player hero or the local co-op player.
  virtual bool IsLocalPlayer() = 0;
  // The sum of the torment points of the hero's torments.
  virtual int32_t SumTormentPoints() = 0;
};

namespace DskOperandShared {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

}  // namespace DskOperandShared
