/*
 * Keeps two child lists and one rule, SelectBranch, that picks between them for both Prepare and
 * Execute, so a change to the rule reaches both phases.
 */
#pragma once
// Branches on whether the played card's class has the block's type.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"

class DskCheckCardTypeCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCheckCardTypeCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The values double as indexes into blocks_, so they have to stay within its two elements.
  enum Groups : Vyr::VyrGroup { BLOCKS_TRUE = 0, BLOCKS_FALSE = 1 };

  explicit DskCheckCardTypeCardBlock(std::string name = "unnamed");
  ~DskCheckCardTypeCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::VyrGroup SelectBranch(const DskCardContext& context) const;
  // The group indexes the array directly: pass only BLOCKS_TRUE or BLOCKS_FALSE.
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t cardType = 0;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
