#include "game/rules/monsters/monster_features.h"

#include <cmath>

#include "engine/core/property.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

namespace {

void RegisterImmunity(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Operands", DskMonsterFeatureImmune::OPERANDS, DskOperand::StaticClass()));
}

}  // namespace

VYR_CLASS(DskMonsterFeatureImmune, DskMonsterFeatureBase)
VYR_IMPLEMENT_CLASS(DskMonsterFeatureImmuneToStun, "DskMonsterFeatureImmuneToStun",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureImmuneToStun>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureImmuneToStun>, nullptr, &RegisterImmunity,
                    VYR_BASE(DskMonsterFeatureImmuneToStun, DskMonsterFeatureImmune))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureImmuneToStun)
VYR_IMPLEMENT_CLASS(DskMonsterFeatureImmuneToFreeze, "DskMonsterFeatureImmuneToFreeze",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureImmuneToFreeze>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureImmuneToFreeze>, nullptr, &RegisterImmunity,
                    VYR_BASE(DskMonsterFeatureImmuneToFreeze, DskMonsterFeatureImmune))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureImmuneToFreeze)
VYR_CLASS(DskMonsterFeatureAlterIncomingDamage, DskMonsterFeatureBase)
VYR_CLASS(DskMonsterFeatureOnBattleStart, DskMonsterFeatureBase)
VYR_CLASS(DskMonsterFeatureOnDeath, DskMonsterFeatureBase)
VYR_CLASS(DskMonsterFeatureAlterDungeonInitParams, DskMonsterFeatureBase)

float DskFloorScaling::GetFactor(uint8_t mode, const DskMonsterClass* monsterClass, int32_t floor) {
  if (!monsterClass) return 1.0f;
  switch (mode) {
    case BY_MAX_HP: return DskMonsterObj::GetFloorMultiplier(floor, monsterClass->maxHp);
    case BY_MAX_STRENGTH: return DskMonsterObj::GetFloorMultiplier(floor, monsterClass->strength.y);
    default: return 1.0f;
  }
}

int32_t DskFloorScaling::Scale(uint8_t mode, int32_t value, const DskMonsterClass* monsterClass, int32_t floor) {
  return static_cast<int32_t>(std::floor(static_cast<float>(value) * GetFactor(mode, monsterClass, floor)));
}

bool DskOperandApplies(DskOperand* operand, EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  if (!operand) return true;
  Vyr::StrongRef<DskOperand> held(operand);
  return operand->Evaluate(dungeon, monster);
}

DskMonsterFeatureImmune::DskMonsterFeatureImmune(std::string name) : DynGroupHelper(std::move(name)) {
  operand_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(OPERANDS, &operand_);
}

DskMonsterFeatureImmune::~DskMonsterFeatureImmune() { RemoveAllGroups(true); }

bool DskMonsterFeatureImmune::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  return DskMonsterFeatureBase::Serialize(s);
}

bool DskMonsterFeatureImmune::Applies(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  return DskOperandApplies(operand_.Get(), dungeon, monster);
}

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
  std::vector<Vyr::StrongRef<DskMonsterFeatureBase>> features(cls->Features().Members().begin(),
                                                              cls->Features().Members().end());
  for (auto& feature : features)
    if (auto* alter = Vyr::Cast<DskMonsterFeatureAlterIncomingDamage>(feature.Get()))
      if (alter->Applies(dungeon, monster)) damage = alter->Execute(monster, dungeon, damage);
  return damage;
}
