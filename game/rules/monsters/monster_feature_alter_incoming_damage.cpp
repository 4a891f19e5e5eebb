/*
 * Sends a card's damage through the damage-altering features of a monster's class. ApplyAll walks
 * the feature list, asks Applies whether a feature's operand holds and feeds the result of one
 * Execute into the next, so list order matters. Subclasses supply Execute, while this base keeps
 * the operand in a one-member group.
 */
#include "game/rules/monsters/monster_feature_alter_incoming_damage.h"

#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_features.h"
#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterFeatureAlterIncomingDamage, DskMonsterFeatureBase)

DskMonsterFeatureAlterIncomingDamage::DskMonsterFeatureAlterIncomingDamage(std::string name)
    : DynGroupHelper(std::move(name)) {
  operand_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERANDS, &operand_);
}

DskMonsterFeatureAlterIncomingDamage::~DskMonsterFeatureAlterIncomingDamage() { RemoveAllGroups(true); }

bool DskMonsterFeatureAlterIncomingDamage::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

bool DskMonsterFeatureAlterIncomingDamage::Applies(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskOperandApplies(operand_.Get(), dungeon, monster);
}

int32_t DskMonsterFeatureAlterIncomingDamage::ApplyAll(DskMonsterObj* monster, EmwDungeonBase* dungeon,
                                                       int32_t damage) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  if (!cls) return damage;
  Vyr::StrongRef<DskMonsterClass> keep(cls);
  // A copy of the list with strong references, so features stay alive and the loop stays valid
  // even if an Execute changes the class's list.
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                              cls->Features().Members().end());
  // With two caps of 6 and 4 in the list, damage 10 becomes 6 and then 4.
  for (auto& feature : features)
    if (auto* alter = Vyr::Cast<DskMonsterFeatureAlterIncomingDamage>(feature.Get()))
      if (alter->Applies(dungeon, monster)) damage = alter->Execute(monster, dungeon, damage);
  return damage;
}
