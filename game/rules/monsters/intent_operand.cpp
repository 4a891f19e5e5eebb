/*
 * Answers a monster's condition by comparing a configured action with what the monster is running
 * and has run before. The configured action sits in a one-object group, which the constructor
 * registers and the property table exposes. Evaluate gathers the monster's data and leaves the
 * comparison itself to IntentMatches, steered by matchMode.
 */
#include "game/rules/monsters/intent_operand.h"

#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskOperandShared;

VYR_CLASS(DskIntentOperand, DskOperand)
VYR_BUILDABLE_FROM_STREAMS(DskIntentOperand)

void DskIntentOperand::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intent", DskIntentOperand::INTENT, DskMonsterActionBase::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<DskIntentOperand, DskMonsterActionBase>(
      "Has intent", Vyr::ValueProperty::FLAG_READ_ONLY, DskMonsterActionBase::StaticClass(),
      [](DskIntentOperand& o) { return o.GetIntent(); }));
}

DskIntentOperand::DskIntentOperand(std::string name) : DynGroupHelper(std::move(name)) {
  intent_.flags = kGroupFlags;
  SetGroupCount(1);
  SetGroup(INTENT, &intent_);
}

DskIntentOperand::~DskIntentOperand() { RemoveAllGroups(true); }

bool DskIntentOperand::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  // The version comes first and the chain stops on failure, so matchMode is not touched after a
  // version mismatch.
  return DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeByte(s, matchMode);
}

bool DskIntentOperand::Evaluate(EmwDungeonBase*, DskMonsterObj* monster) {
  DskMonsterActionBase* intent = intent_.Get();
  // An operand without an action sets no condition and passes, even without a monster; once an
  // action is set, a missing monster fails.
  if (!intent) return true;
  if (!monster) return false;
  std::vector<DskMonsterActionBase*> history;
  for (const auto& entry : monster->GetActionHistory()) history.push_back(entry.Get());
  return DskMonsterActionBase::IntentMatches(matchMode, intent, monster->GetRunningAction(), history);
}
