/*
 * Declares a wrapper block that owns one group of child blocks and changes only the origin they
 * execute with, not their context.
 */
#pragma once
// Moves its children's effect origin to its single receiver.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskSetOriginCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskSetOriginCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };

  explicit DskSetOriginCardBlock(std::string name = "unnamed");
  ~DskSetOriginCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Gives direct access to the owned group, for filling or reading the children.
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  // Has to resolve to exactly one figure in Execute for the origin to change.
  uint8_t receivers = RECEIVERS_TARGETS;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
