/*
 * Tests whether a monster stands in one particular distance band, measured from its current
 * position on each evaluation.
 */
#include "game/rules/monsters/distance_operand.h"

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

VYR_CLASS(DskDistanceOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskDistanceOperand)

bool DskDistanceOperand::Serialize(Vyr::ObjectSerializator* s) {
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeByte(s, band);
}

bool DskDistanceOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  if (!monster) return false;
  // The match is exact: with band 1 stored, a monster in band 2 fails, as there is no "at least"
  // comparison.
  return GetDistanceBand(Vyr::Cast<DskDungeon>(dungeon), {monster->x, monster->y}) == band;
}
