#pragma once
// The marker base of the composite nodes of a monster's behaviour tree and the intent list they
// share (each kind has a header of its own in this folder). They are never performed themselves:
// their GetMonsterAction answers a leaf of their subtree or null. What they remember between turns
// lives in the monster's sequence counters, so one tree serves every monster of a class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/resource_class.h"
#include "game/rules/monsters/operand.h"

// The marker base of the composites.
class DskMonsterFunctionalActionBase : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterFunctionalActionBase)
 public:
  static constexpr uint8_t kVersion = 1;
  // How many children are tried, and what follows when all refuse.
  enum Mode : int32_t { ONE_TRY = 0, EVERY_CHILD = 1, ONE_TRY_OR_WAIT = 2, EVERY_CHILD_OR_WAIT = 3 };

  using DskMonsterActionBase::DskMonsterActionBase;

  std::string GetDefaultUtfPrefix() override { return ""; }
  int32_t GetDefaultSpriteId() override { return 0; }
  std::string GetDefaultTexturePath() override { return ""; }

  // Takes the next id and counter index, advances by the node's own slots, numbers the child
  // lists in order, then the chain.
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  int32_t GetTotalSequenceCounters() override;
  // The children first, then the node itself, then the chain.
  DskMonsterBlockBase* FindById(int32_t id) override;
  void CollectResources(DskResourceList& list) override;

  // The monster class's "fallback_wait", or null.
  static DskMonsterActionBase* FallbackWait(DskMonsterObj* monster);
  // The first child that accepts, in order, or null.
  static DskMonsterActionBase* FirstAccepting(const std::vector<DskMonsterActionBase*>& children,
                                              EmwDungeonBase* scene, DskMonsterObj* monster);

 protected:
  // The child lists in numbering order.
  virtual std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ChildLists() = 0;
  // The child lists in resource order.
  virtual std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ResourceLists() { return ChildLists(); }
};

// The composites with one "Intents" list as group 1.
class DskMonsterIntentListAction : public DskMonsterFunctionalActionBase {
 public:
  enum Group : Vyr::VyrGroup { INTENTS = 1 };
  explicit DskMonsterIntentListAction(std::string name);
  ~DskMonsterIntentListAction() override;
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& Intents() { return intents_; }

 protected:
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ChildLists() override { return {&intents_}; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intents_;
};

namespace DskMonsterFunctionalActionBaseShared {

constexpr uint32_t kGroupFlags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
void AddIntentsGroup(Vyr::CppClass* cls);

// Members held for the length of a walk: a child's evaluation may change the tree.
std::vector<DskMonsterActionBase*> Children(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group);
bool EveryChildCanFail(Vyr::StdVectorDynGroup<DskMonsterActionBase>& group);

}  // namespace DskMonsterFunctionalActionBaseShared
