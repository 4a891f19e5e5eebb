#pragma once
// Card block that branches on whether a bomb lies at the aim.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskHasBombCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHasBombCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { ON_TRUE = 0, ON_FALSE = 1 };

  explicit DskHasBombCardBlock(std::string name = "unnamed");
  ~DskHasBombCardBlock() override;

  // Prepares the chosen branch and remembers it; never refuses the play.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }

 private:
  Vyr::VyrGroup Branch(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
