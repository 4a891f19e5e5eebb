/*
 * Walks through the children in order, using a position kept in a sequence counter on the monster.
 * GetMonsterAction draws the starting position when the counter is negative, asks one child or all
 * of them from there, and stores the next position on success. Finish handles the failures: it may
 * advance the position too, and it returns either null or the result of FallbackWait.
 */
#include "game/rules/monsters/monster_action_sequence.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterFunctionalActionBaseShared;

VYR_CLASS(DskMonsterActionSequence, DskMonsterFunctionalActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionSequence)

void DskMonsterActionSequence::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskMonsterActionSequence;
  AddIntentsGroup(cls);
  Vyr::AddMemberField(cls, "Start from (min)", &S::startMin);
  Vyr::AddMemberField(cls, "Start from (max)", &S::startMax);
  Vyr::AddMemberField(cls, "No of actions", &S::numberOfActions);
  Vyr::AddMemberField(cls, "Increment on fail", &S::incrementOnFail);
}

bool DskMonsterActionSequence::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, startMin) &&
         DskRecord::SerializeI32(s, startMax) && DskRecord::SerializeI32(s, numberOfActions) &&
         DskRecord::SerializeI32(s, walkMode) && DskRecord::SerializeBool(s, incrementOnFail);
}

DskMonsterActionBase* DskMonsterActionSequence::Finish(DskMonsterObj* monster, int32_t position) {
  // Without the flag the position stays put, so the child that refused is the first to be asked
  // next time.
  if (incrementOnFail) monster->SetSequenceCounter(GetFirstSequenceCounterIndex(), static_cast<int16_t>(position + 1));
  return walkMode == ONE_TRY_OR_WAIT || walkMode == EVERY_CHILD_OR_WAIT ? FallbackWait(monster) : nullptr;
}

DskMonsterActionBase* DskMonsterActionSequence::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return nullptr;
  const int32_t index = GetFirstSequenceCounterIndex();
  int32_t position = monster->GetSequenceCounter(index);
  if (position < 0) {
    // Unsigned, as the stored bounds may be anything; a range whose max lies below its min starts
    // at min, and one spanning every value takes the draw as it is.
    uint32_t span = startMax >= startMin ? static_cast<uint32_t>(startMax) - static_cast<uint32_t>(startMin) + 1u : 1u;
    // With bounds 1 and 3 the span is 3, so a draw of 7 gives offset 1 and position 2.
    uint32_t draw = Vyr::SharedRandomEngine().Next();
    uint32_t offset = span == 0 ? draw : draw % span;
    // Narrowed before use so that this call works with the same value the counter stores.
    position = static_cast<int16_t>(static_cast<uint32_t>(startMin) + offset);
    monster->SetSequenceCounter(index, static_cast<int16_t>(position));
  }
  std::vector<DskMonsterActionBase*> children = Children(Intents());
  const int32_t n = static_cast<int32_t>(children.size());
  // Without children there is nothing to ask.
  if (n == 0) return Finish(monster, position);
  // A position out of range (a start bound outside the children) is taken round the list.
  auto at = [&](int32_t offset) {
    // The second modulo lifts negative remainders: with three children, position 4 gives index 1
    // and position -1 gives index 2. The 64-bit sum cannot overflow.
    return children[static_cast<size_t>(((int64_t{position} + offset) % n + n) % n)];
  };
  DskMonsterActionBase* result = nullptr;
  if (walkMode == ONE_TRY || walkMode == ONE_TRY_OR_WAIT) {
    result = FirstAccepting({at(0)}, scene, monster);
  } else {
    // Starts at the current position and asks each child at most once.
    for (int32_t i = 0; i < n && !result; ++i) result = FirstAccepting({at(i)}, scene, monster);
  }
  if (!result) return Finish(monster, position);
  // The step counts from where the walk began, not from the child that accepted: if it began at 0
  // and child 1 accepted, 1 is stored.
  monster->SetSequenceCounter(index, static_cast<int16_t>(position + 1));
  return result;
}

bool DskMonsterActionSequence::CanFail() {
  if (walkMode == ONE_TRY_OR_WAIT || walkMode == EVERY_CHILD_OR_WAIT) return false;
  if (numberOfActions >= 0) return true;
  if (walkMode == EVERY_CHILD) return EveryChildCanFail(Intents());
  // The position moves over the whole list, so a single child that can fail is enough for a
  // one-try walk to fail.
  for (DskMonsterActionBase* child : Intents().Members())
    if (child->CanFail()) return true;
  return false;
}

bool DskMonsterActionSequence::ValidateRange(const std::string& label, int32_t min, int32_t max) {
  // The conditional makes a temporary string in both cases, and the const reference keeps it alive
  // to the end of the method.
  const std::string& shown = label.empty() ? std::string("Value") : label;
  bool valid = true;
  if (max < min) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s max range must be larger or equal to min", GetName().c_str(),
             shown.c_str());
    valid = false;
  }
  // Without children last is -1, so no bound can pass.
  const int32_t last = static_cast<int32_t>(Intents().Size()) - 1;
  if (min < 0 || min > last || max < 0 || max > last) {
    DskLogRange(GetName(), shown, 0, last);
    valid = false;
  }
  return valid;
}

bool DskMonsterActionSequence::Validate() {
  bool base = DskMonsterActionBase::Validate();
  // Runs even if the base check failed, so both sets of messages reach the log.
  bool range = ValidateRange("Start range", startMin, startMax);
  return base && range;
}
