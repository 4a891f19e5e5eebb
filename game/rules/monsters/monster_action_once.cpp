/*
 * Passes on the first intent its children accept and then shuts itself off through one sequence
 * counter on the monster. The counter is set when the intent is chosen, not when it is performed,
 * so asking this node for an action has a lasting effect.
 */
#include "game/rules/monsters/monster_action_once.h"

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterFunctionalActionBaseShared;

namespace {
void RegisterOnce(Vyr::CppClass* cls) {
  AddIntentsGroup(cls);
  Vyr::AddMemberField(cls, "Ignore failed attempts", &DskMonsterActionOnce::ignoreFailedAttempts);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterActionOnce, "DskMonsterActionOnce", &Vyr::NamedFactoryOf<DskMonsterActionOnce>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionOnce>, nullptr, &RegisterOnce,
                    VYR_BASE(DskMonsterActionOnce, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionOnce)

bool DskMonsterActionOnce::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeBool(s, ignoreFailedAttempts);
}

DskMonsterActionBase* DskMonsterActionOnce::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return nullptr;
  const int32_t index = GetFirstSequenceCounterIndex();
  // A counter of 1 means the node is used up, and its children are no longer asked.
  if (monster->GetSequenceCounter(index) == 1) return nullptr;
  DskMonsterActionBase* result = FirstAccepting(Children(Intents()), scene, monster);
  // With the flag set, a refusal by the children returns before the counter is written; without
  // it, the same refusal uses the node up.
  if (!result && ignoreFailedAttempts) return nullptr;
  monster->SetSequenceCounter(index, 1);
  return result;
}
