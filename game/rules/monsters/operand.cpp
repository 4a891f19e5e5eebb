/*
 * Holds the rules that monster conditions share: joining several operands into one answer,
 * comparing a measured number with a configured one, and looking up range and sector on the board.
 */
#include "game/rules/monsters/operand.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"

VYR_IMPLEMENT_INTERFACE(IDskTormentSource, "IDskTormentSource", nullptr)
VYR_CLASS(DskOperand, Vyr::Object)

// ---- shared rules ----

bool DskOperand::EvaluateAll(const std::vector<DskOperand*>& operands, int32_t combineMode, EmwDungeonBase* dungeon,
                             DskMonsterObj* monster) {
  // No conditions means the check passes.
  if (operands.empty()) return true;
  bool result = operands.front()->Evaluate(dungeon, monster);
  for (size_t i = 1; i < operands.size(); ++i) {
    // Evaluated before it is combined, so each operand runs even when the result is already
    // settled.
    bool next = operands[i]->Evaluate(dungeon, monster);
    switch (combineMode) {
      case COMBINE_ALL: result = result && next; break;
      case COMBINE_ANY: result = result || next; break;
      // An unknown mode fails only with two or more operands; a single operand's answer stands
      // whatever the mode.
      default: result = false; break;
    }
  }
  return result;
}

// The measured value is on the left: LESS with 3 measured and 5 configured is true. An unknown
// comparison is false.
bool DskOperand::Compare(int32_t comparison, int32_t measured, int32_t configured) {
  switch (comparison) {
    case LESS: return measured < configured;
    case EQUAL: return measured == configured;
    case NOT_EQUAL: return measured != configured;
    case GREATER: return measured > configured;
    default: return false;
  }
}

uint8_t DskOperand::GetDistanceBand(DskDungeon* dungeon, Vyr::Point2D<float> position) {
  if (!dungeon) return 2;
  return static_cast<uint8_t>(dungeon->GetSpace().GetRangeRing(position.x, position.y));
}

DskCharacterObj* DskOperand::FindHeroInSector(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskDungeonHelpers::FindCharacterInSameSector(Vyr::Cast<DskDungeon>(dungeon), monster);
}

