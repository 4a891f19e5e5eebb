#include "game/rules/monsters/monster_functional_action_base.h"

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/record_helpers.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

void AddIntentsGroup(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intents", DskMonsterIntentListAction::INTENTS, DskMonsterActionBase::StaticClass()));
}

void RegisterOnce(Vyr::CppClass* cls) {
  AddIntentsGroup(cls);
  Vyr::AddMemberField(cls, "Ignore failed attempts", &DskMonsterActionOnce::ignoreFailedAttempts);
}

// Members held for the length of a walk: a child's evaluation may change the tree.
std::vector<DskMonsterActionBase*> Children(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group) {
  return {group.Members().begin(), group.Members().end()};
}

bool EveryChildCanFail(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group) {
  for (DskMonsterActionBase* child : group.Members())
    if (!child->CanFail()) return false;
  return true;
}

}  // namespace

VYR_CLASS(DskMonsterFunctionalActionBase, DskMonsterActionBase)

VYR_IMPLEMENT_CLASS(DskMonsterActionOnce, "DskMonsterActionOnce", &Vyr::NamedFactoryOf<DskMonsterActionOnce>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionOnce>, nullptr, &RegisterOnce,
                    VYR_BASE(DskMonsterActionOnce, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionOnce)

void DskMonsterActionSequence::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskMonsterActionSequence;
  AddIntentsGroup(cls);
  Vyr::AddMemberField(cls, "Start from (min)", &S::startMin);
  Vyr::AddMemberField(cls, "Start from (max)", &S::startMax);
  Vyr::AddMemberField(cls, "No of actions", &S::numberOfActions);
  Vyr::AddMemberField(cls, "Increment on fail", &S::incrementOnFail);
}

VYR_CLASS(DskMonsterActionSequence, DskMonsterFunctionalActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionSequence)
VYR_IMPLEMENT_CLASS(DskMonsterActionGroup, "DskMonsterActionGroup", &Vyr::NamedFactoryOf<DskMonsterActionGroup>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionGroup>, nullptr, &AddIntentsGroup,
                    VYR_BASE(DskMonsterActionGroup, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionGroup)
VYR_IMPLEMENT_CLASS(DskMonsterActionRandom, "DskMonsterActionRandom", &Vyr::NamedFactoryOf<DskMonsterActionRandom>,
                    &Vyr::DefaultFactoryOf<DskMonsterActionRandom>, nullptr, &AddIntentsGroup,
                    VYR_BASE(DskMonsterActionRandom, DskMonsterFunctionalActionBase))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionRandom)

void DskMonsterActionConditional::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskMonsterActionConditional;
  cls->AddGroupProperty(new Vyr::GroupProperty("Operands", C::OPERANDS, DskOperand::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Intents-True", C::INTENTS_TRUE, DskMonsterActionBase::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intents-False", C::INTENTS_FALSE, DskMonsterActionBase::StaticClass()));
}

VYR_CLASS(DskMonsterActionConditional, DskMonsterFunctionalActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionConditional)

// ---- shared composite behaviour ----

int32_t DskMonsterFunctionalActionBase::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  SetNumbers(idCounter++, indexCounter);
  indexCounter += GetOwnSequenceCounters();
  for (auto* list : ChildLists())
    for (DskMonsterActionBase* child : list->Members()) child->AssignIds(idCounter, indexCounter);
  if (DskMonsterActionBase* chained = GetChainedAction()) chained->AssignIds(idCounter, indexCounter);
  return GetTotalSequenceCounters();
}

int32_t DskMonsterFunctionalActionBase::GetTotalSequenceCounters() {
  int32_t total = GetOwnSequenceCounters();
  for (auto* list : ChildLists())
    for (DskMonsterActionBase* child : list->Members()) total += child->GetTotalSequenceCounters();
  if (DskMonsterActionBase* chained = GetChainedAction()) total += chained->GetTotalSequenceCounters();
  return total;
}

DskMonsterBlockBase* DskMonsterFunctionalActionBase::FindById(int32_t id) {
  for (auto* list : ChildLists())
    for (DskMonsterActionBase* child : list->Members())
      if (DskMonsterBlockBase* found = child->FindById(id)) return found;
  if (GetId() == id) return this;
  DskMonsterActionBase* chained = GetChainedAction();
  return chained ? chained->FindById(id) : nullptr;
}

void DskMonsterFunctionalActionBase::CollectResources(DskResourceList& list) {
  for (auto* group : ResourceLists())
    for (DskMonsterActionBase* child : group->Members()) child->CollectResources(list);
}

DskMonsterActionBase* DskMonsterFunctionalActionBase::FallbackWait(DskMonsterObj* monster) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  return cls ? cls->GetFallbackWait() : nullptr;
}

DskMonsterActionBase* DskMonsterFunctionalActionBase::FirstAccepting(const std::vector<DskMonsterActionBase*>& children,
                                                                     EmwDungeonBase* scene, DskMonsterObj* monster) {
  for (DskMonsterActionBase* child : children) {
    Vyr::StrongRef<DskMonsterActionBase> held(child);
    if (DskMonsterActionBase* action = child->GetMonsterAction(scene, monster)) return action;
  }
  return nullptr;
}

DskMonsterIntentListAction::DskMonsterIntentListAction(std::string name)
    : DskMonsterFunctionalActionBase(std::move(name)) {
  intents_.flags = kGroupFlags;
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(INTENTS, &intents_);
}

DskMonsterIntentListAction::~DskMonsterIntentListAction() { RemoveAllGroups(true); }

// ---- once ----

bool DskMonsterActionOnce::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeBool(s, ignoreFailedAttempts);
}

DskMonsterActionBase* DskMonsterActionOnce::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return nullptr;
  const int32_t index = GetFirstSequenceCounterIndex();
  if (monster->GetSequenceCounter(index) == 1) return nullptr;
  DskMonsterActionBase* result = FirstAccepting(Children(Intents()), scene, monster);
  if (!result && ignoreFailedAttempts) return nullptr;
  monster->SetSequenceCounter(index, 1);
  return result;
}

// ---- sequence ----

bool DskMonsterActionSequence::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, startMin) &&
         DskRecord::SerializeI32(s, startMax) && DskRecord::SerializeI32(s, numberOfActions) &&
         DskRecord::SerializeI32(s, walkMode) && DskRecord::SerializeBool(s, incrementOnFail);
}

DskMonsterActionBase* DskMonsterActionSequence::Finish(DskMonsterObj* monster, int32_t position) {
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
    uint32_t draw = Vyr::SharedRandomEngine().Next();
    uint32_t offset = span == 0 ? draw : draw % span;
    position = static_cast<int16_t>(static_cast<uint32_t>(startMin) + offset);
    monster->SetSequenceCounter(index, static_cast<int16_t>(position));
  }
  std::vector<DskMonsterActionBase*> children = Children(Intents());
  const int32_t n = static_cast<int32_t>(children.size());
  // Without children there is nothing to ask.
  if (n == 0) return Finish(monster, position);
  // A position out of range (a start bound outside the children) is taken round the list.
  auto at = [&](int32_t offset) {
    return children[static_cast<size_t>(((int64_t{position} + offset) % n + n) % n)];
  };
  DskMonsterActionBase* result = nullptr;
  if (walkMode == ONE_TRY || walkMode == ONE_TRY_OR_WAIT) {
    result = FirstAccepting({at(0)}, scene, monster);
  } else {
    for (int32_t i = 0; i < n && !result; ++i) result = FirstAccepting({at(i)}, scene, monster);
  }
  if (!result) return Finish(monster, position);
  monster->SetSequenceCounter(index, static_cast<int16_t>(position + 1));
  return result;
}

bool DskMonsterActionSequence::CanFail() {
  if (walkMode == ONE_TRY_OR_WAIT || walkMode == EVERY_CHILD_OR_WAIT) return false;
  if (numberOfActions >= 0) return true;
  if (walkMode == EVERY_CHILD) return EveryChildCanFail(Intents());
  for (DskMonsterActionBase* child : Intents().Members())
    if (child->CanFail()) return true;
  return false;
}

bool DskMonsterActionSequence::ValidateRange(const std::string& label, int32_t min, int32_t max) {
  const std::string& shown = label.empty() ? std::string("Value") : label;
  bool valid = true;
  if (max < min) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': %s max range must be larger or equal to min", GetName().c_str(),
             shown.c_str());
    valid = false;
  }
  const int32_t last = static_cast<int32_t>(Intents().Size()) - 1;
  if (min < 0 || min > last || max < 0 || max > last) {
    DskLogRange(GetName(), shown, 0, last);
    valid = false;
  }
  return valid;
}

bool DskMonsterActionSequence::Validate() {
  bool base = DskMonsterActionBase::Validate();
  bool range = ValidateRange("Start range", startMin, startMax);
  return base && range;
}

// ---- group ----

DskMonsterActionBase* DskMonsterActionGroup::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return FirstAccepting(Children(Intents()), scene, monster);
}

bool DskMonsterActionGroup::CanFail() { return EveryChildCanFail(Intents()); }

bool DskMonsterActionGroup::Validate() {
  bool valid = DskMonsterActionBase::Validate();
  if (Intents().Size() == 0) {
    Vyr::Log(Vyr::LOG_ERROR, "Object '%s': Group is empty", GetName().c_str());
    valid = false;
  }
  for (DskMonsterActionBase* child : Children(Intents()))
    if (!child->Validate()) valid = false;
  return valid;
}

// ---- random ----

bool DskMonsterActionRandom::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, selectionMode);
}

DskMonsterActionBase* DskMonsterActionRandom::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<DskMonsterActionBase*> candidates;
  float sum = 0;
  for (DskMonsterActionBase* child : Intents().Members())
    if (child->weight > 0) {
      candidates.push_back(child);
      sum += child->weight;
    }
  if (sum <= 0) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskMonsterActionRandom::GetMonsterAction() -> no actions to choose from (count=%d, sum_weights=%.2f)",
             static_cast<int>(candidates.size()), static_cast<double>(sum));
  } else {
    size_t tries = selectionMode == ONE_TRY || selectionMode == ONE_TRY_OR_WAIT ? 1 : candidates.size();
    for (; tries > 0 && !candidates.empty(); --tries) {
      float f = static_cast<float>(Vyr::SharedRandomEngine().Next()) * (1.0f / 4294967296.0f) * sum;
      size_t pick = candidates.size() - 1;
      for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i]->weight >= f) {
          pick = i;
          break;
        }
        f -= candidates[i]->weight;
      }
      DskMonsterActionBase* chosen = candidates[pick];
      if (DskMonsterActionBase* action = FirstAccepting({chosen}, scene, monster)) return action;
      sum -= chosen->weight;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  Vyr::Log(Vyr::LOG_WARNING, "DskMonsterActionRandom::GetMonsterAction() -> failed to find any valid action");
  return selectionMode == ONE_TRY_OR_WAIT || selectionMode == EVERY_CHILD_OR_WAIT ? FallbackWait(monster) : nullptr;
}

bool DskMonsterActionRandom::CanFail() {
  if (Intents().Size() == 0) return true;
  switch (selectionMode) {
    case ONE_TRY:
      for (DskMonsterActionBase* child : Intents().Members())
        if (child->weight <= 0 || child->CanFail()) return true;
      return false;
    case EVERY_CHILD:
      for (DskMonsterActionBase* child : Intents().Members())
        if (child->weight > 0 && !child->CanFail()) return false;
      return true;
    case ONE_TRY_OR_WAIT:
    case EVERY_CHILD_OR_WAIT: return false;
    default: return true;
  }
}

// ---- conditional ----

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

DskMonsterActionConditional::~DskMonsterActionConditional() { RemoveAllGroups(true); }

bool DskMonsterActionConditional::Serialize(Vyr::ObjectSerializator* s) {
  return DskMonsterActionBase::Serialize(s) && DskSerializeExactVersion(s, kVersion) && DskRecord::SerializeI32(s, combineMode);
}

bool DskMonsterActionConditional::Evaluate(EmwDungeonBase* scene, DskMonsterObj* monster) {
  std::vector<Vyr::StrongRef<DskOperand>> held(operands_.Members().begin(), operands_.Members().end());
  return DskOperand::EvaluateAll(operands_.Members(), combineMode, scene, monster);
}

DskMonsterActionBase* DskMonsterActionConditional::GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  return FirstAccepting(Children(Evaluate(scene, monster) ? intentsTrue_ : intentsFalse_), scene, monster);
}

bool DskMonsterActionConditional::CanFail() {
  return EveryChildCanFail(intentsTrue_) || EveryChildCanFail(intentsFalse_);
}
