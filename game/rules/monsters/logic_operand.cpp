/*
 * Combines the answers of child operands into one. The children live in a group that the
 * constructor registers, and Evaluate hands that group with combineMode to EvaluateAll, which
 * decides the result. A child may be another operand of this kind, so conditions can nest.
 */
#include "game/rules/monsters/logic_operand.h"

#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskOperandShared;

VYR_CLASS(DskLogicOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskLogicOperand)

void DskLogicOperand::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", DskLogicOperand::OPERANDS, DskOperand::StaticClass()));
}

DskLogicOperand::DskLogicOperand(std::string name) : DynGroupHelper(std::move(name)) {
  operands_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(OPERANDS, &operands_);
}

DskLogicOperand::~DskLogicOperand() { RemoveAllGroups(true); }

bool DskLogicOperand::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, combineMode);
}

bool DskLogicOperand::Evaluate(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  // These strong references keep every child alive until the function returns, even if evaluating
  // one of them takes members out of the group.
  std::vector<Vyr::StrongRef<DskOperand>> held(operands_.Members().begin(), operands_.Members().end());
  return EvaluateAll(operands_.Members(), combineMode, dungeon, monster);
}
