#pragma once
// The composite nodes of a monster's behaviour tree: do something once, walk a rotation, try
// alternatives in order, draw one by weight, or branch on a condition. They are never performed
// themselves: their GetMonsterAction answers a leaf of their subtree or null. What they remember
// between turns lives in the monster's sequence counters, so one tree serves every monster of a
// class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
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

// Yields once per battle.
class DskMonsterActionOnce : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionOnce)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override { return true; }

  // A failed attempt leaves the node for a later turn; otherwise it uses the node up.
  bool ignoreFailedAttempts = true;

 protected:
  int32_t GetOwnSequenceCounters() override { return 1; }
};

// A rotation through the children by a position kept in the node's counter.
class DskMonsterActionSequence : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionSequence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Validate() override;
  // Both bounds must lie among the children's indices and max may not be below min; `label` names
  // the range in the messages ("Value" when empty).
  bool ValidateRange(const std::string& label, int32_t min, int32_t max);

  int32_t startMin = 0;
  int32_t startMax = 0;
  int32_t numberOfActions = 0;
  int32_t walkMode = ONE_TRY;
  bool incrementOnFail = false;

 protected:
  int32_t GetOwnSequenceCounters() override { return 1; }

 private:
  DskMonsterActionBase* Finish(DskMonsterObj* monster, int32_t position);
};

// The first child that accepts.
class DskMonsterActionGroup : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionGroup)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Validate() override;
};

// A child drawn by weight.
class DskMonsterActionRandom : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionRandom)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;

  int32_t selectionMode = ONE_TRY;
};

// The children of "Intents-True" or "Intents-False", by the operands.
class DskMonsterActionConditional : public DskMonsterFunctionalActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionConditional)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { OPERANDS = 1, INTENTS_TRUE = 2, INTENTS_FALSE = 3 };
  explicit DskMonsterActionConditional(std::string name);
  ~DskMonsterActionConditional() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Evaluate(EmwDungeonBase* scene, DskMonsterObj* monster);

  Vyr::StdVectorDynGroup<DskOperand>& Operands() { return operands_; }
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& IntentsTrue() { return intentsTrue_; }
  Vyr::StdVectorDynGroup<DskMonsterActionBase>& IntentsFalse() { return intentsFalse_; }

  int32_t combineMode = 0;

 protected:
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ChildLists() override {
    return {&intentsTrue_, &intentsFalse_};
  }
  std::vector<Vyr::StdVectorDynGroup<DskMonsterActionBase>*> ResourceLists() override {
    return {&intentsFalse_, &intentsTrue_};
  }

 private:
  Vyr::StdVectorDynGroup<DskOperand> operands_;
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intentsTrue_;
  Vyr::StdVectorDynGroup<DskMonsterActionBase> intentsFalse_;
};
