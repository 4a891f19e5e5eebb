/*
 * Chooses between two lists of child intents by evaluating operands against the board and the
 * monster, then lets the first accepting child of the chosen list answer. The operands are
 * evaluated afresh on each request, so the branch can change from one call to the next. When no
 * child of the chosen list accepts, the other list is not tried.
 */
#include "game/rules/monsters/monster_action_conditional.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterFunctionalActionBaseShared;

VYR_CLASS(DskMonsterActionConditional, DskMonsterFunctionalActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionConditional)

void DskMonsterActionConditional::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskMonsterActionConditional;
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", C::OPERANDS, DskOperand::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Intents-True", C::INTENTS_TRUE, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intents-False", C::INTENTS_FALSE, DskMonsterActionBase::StaticClass()));
}

DskMonsterActionConditional::DskMonsterActionConditional(std::string name)
    : DskMonsterFunctionalActionBase(std::move(name)) {
  operands_.flags = kGroupFlags;
  intentsTrue_.flags = kGroupFlags;
  intentsFalse_.flags = kGroupFlags;
  SetGroupCount(4);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(OPERANDS, &operands_);
  SetGroup(INTENTS_TRUE, &intentsTrue_);
  SetGroup(INTENTS_FALSE, &intentsFalse_);
}

// The groups are members registered by pointer, so they are detached here, before the members
// themselves are destroyed.
DskMonsterActionConditional::~DskMonsterActionConditional() { RemoveAllGroups(true); }

bool DskMonsterActionConditional::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, combineMode);
}

bool DskMonsterActionConditional::Evaluate(EmwDungeonBase* scene, DskMonsterObj* monster) {
  // These strong references keep the operands alive until the evaluation returns, even if it makes
  // the group drop one.
  std::vector<Vyr::StrongRef<DskOperand>> held(operands_.Members().begin(), operands_.Members().end());
  return DskOperand::EvaluateAll(operands_.Members(), combineMode, scene, monster);
}

DskMonsterActionBase* DskMonsterActionConditional::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return FirstAccepting(Children(Evaluate(scene, monster) ? intentsTrue_ : intentsFalse_), scene, monster);
}

bool DskMonsterActionConditional::CanFail() {
  // Either branch may be chosen later, so one list whose children can all fail is enough, even if
  // the other holds a child that cannot.
  return EveryChildCanFail(intentsTrue_) || EveryChildCanFail(intentsFalse_);
}
