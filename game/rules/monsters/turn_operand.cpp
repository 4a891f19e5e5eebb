/*
 * Compares the arena's current round with the configured turn through the inherited Compare, and
 * reads nothing of the monster.
 */
#include "game/rules/monsters/turn_operand.h"

#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskTurnOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskTurnOperand)

void DskTurnOperand::RegisterProperties(Vyr::CppClass* cls) { Vyr::AddMemberField(cls, "Turn", &DskTurnOperand::turn); }

bool DskTurnOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, comparison) && DskRecord::SerializeI32(s, turn);
}

bool DskTurnOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj*) {
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  // A battle that is not a DskDungeon answers false whatever the comparison is, NOT_EQUAL
  // included.
  return arena && Compare(comparison, arena->GetRound(), turn);
}
