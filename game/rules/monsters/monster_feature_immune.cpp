/*
 * Gives immunity features their shared condition: an optional operand, kept in a one-member group
 * and evaluated by Applies.
 */
#include "game/rules/monsters/monster_feature_immune.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterFeatureImmune, DskMonsterFeatureBase)

DskMonsterFeatureImmune::DskMonsterFeatureImmune(std::string name) : DynGroupHelper(std::move(name)) {
  operand_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERANDS, &operand_);
}

// Empties the groups while operand_ still exists; the base, which was given its address, is
// destroyed after it.
DskMonsterFeatureImmune::~DskMonsterFeatureImmune() { RemoveAllGroups(true); }

bool DskMonsterFeatureImmune::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

bool DskMonsterFeatureImmune::Applies(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskOperandApplies(operand_.Get(), dungeon, monster);
}
