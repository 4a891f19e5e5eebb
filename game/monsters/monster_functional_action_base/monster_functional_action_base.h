#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"
#include "game/content/monster_block_base/monster_action_base.h"
#include "game/content/monster_block_base/monster_block_base.h"
#include "game/content/resource_class.h"
#include "game/monsters/operand.h"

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
