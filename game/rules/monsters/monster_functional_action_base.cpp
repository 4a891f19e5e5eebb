/*
 * Gives composite nodes their common walk over child lists and an optional chained action. Derived
 * kinds supply the lists through ChildLists, and numbering, counting and lookup all build on it.
 * AssignIds and GetTotalSequenceCounters must agree on the slots, because each node's index leads
 * to its counters in the monster.
 */
#include "game/rules/monsters/monster_functional_action_base.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterFunctionalActionBaseShared;

namespace DskMonsterFunctionalActionBaseShared {

void AddIntentsGroup(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Intents", DskMonsterIntentListAction::INTENTS, DskMonsterActionBase::StaticClass()));
}

// Returns a separate vector, so changes to the group do not disturb a loop over the result.
std::vector<DskMonsterActionBase*> Children(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group) {
  return {group.Members().begin(), group.Members().end()};
}

// An empty group counts as true.
bool EveryChildCanFail(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group) {
  for (DskMonsterActionBase* child : group.Members())
    if (!child->CanFail()) return false;
  return true;
}

}  // namespace DskMonsterFunctionalActionBaseShared

VYR_CLASS(DskMonsterFunctionalActionBase, DskMonsterActionBase)

// ---- shared composite behaviour ----

int32_t DskMonsterFunctionalActionBase::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  // From id 10 and index 4, a node with two slots of its own is numbered 10 and 4, and its first
  // child starts at 11 and 6.
  SetNumbers(idCounter++, indexCounter);
  indexCounter += GetOwnSequenceCounters();
  for (auto* list : ChildLists())
    for (DskMonsterActionBase* child : list->Members()) child->AssignIds(idCounter, indexCounter);
  if (DskMonsterActionBase* chained = GetChainedAction()) chained->AssignIds(idCounter, indexCounter);
  // Returns the slots of the whole subtree, chain included, not the next free index.
  return GetTotalSequenceCounters();
}

// Sums the same nodes that AssignIds numbers; a list left out of one but not the other would make
// counters overlap or leave gaps.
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
  // The node's own id is compared only after its children have been searched, and the chain comes
  // last.
  if (GetId() == id) return this;
  DskMonsterActionBase* chained = GetChainedAction();
  return chained ? chained->FindById(id) : nullptr;
}

void DskMonsterFunctionalActionBase::CollectResources(DskResourceList& list) {
  for (auto* group : ResourceLists())
    for (DskMonsterActionBase* child : group->Members()) child->CollectResources(list);
}

// Null when there is no monster or no class, so callers must allow for having no fallback.
DskMonsterActionBase* DskMonsterFunctionalActionBase::FallbackWait(DskMonsterObj* monster) {
  DskMonsterClass* cls = monster ? monster->GetMonsterClass() : nullptr;
  return cls ? cls->GetFallbackWait() : nullptr;
}

DskMonsterActionBase* DskMonsterFunctionalActionBase::FirstAccepting(const std::vector<DskMonsterActionBase*>& children,
                                                                     EmwDungeonBase* scene, DskMonsterObj* monster) {
  for (DskMonsterActionBase* child : children) {
    // Keeps the child alive while it evaluates, since that may change the tree.
    Vyr::StrongRef<DskMonsterActionBase> held(child);
    // The answer is the action the child chose, which may lie deeper than the child itself.
    if (DskMonsterActionBase* action = child->GetMonsterAction(scene, monster)) return action;
  }
  return nullptr;
}

DskMonsterIntentListAction::DskMonsterIntentListAction(std::string name)
    : DskMonsterFunctionalActionBase(std::move(name)) {
  intents_.flags = kGroupFlags;
  // Two slots are needed, one for the chain inherited from the base and one for the intents.
  SetGroupCount(2);
  SetGroup(ACTION_CHAIN, GetChainGroup());
  SetGroup(INTENTS, &intents_);
}

// Detaches the groups before intents_ is destroyed, as the base still points to it.
DskMonsterIntentListAction::~DskMonsterIntentListAction() { RemoveAllGroups(true); }
