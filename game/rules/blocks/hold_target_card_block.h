#pragma once
// Remembers the targets and target position of its first execution after a prepare pass, in the
// memo of the card's parameter block, and gives them to its children on every later execution.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskHoldTargetCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHoldTargetCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  // Memo keys of the held position; any other key is a figure id.
  static constexpr int32_t kKeyX = -1;
  static constexpr int32_t kKeyY = -2;

  explicit DskHoldTargetCardBlock(std::string name = "unnamed");
  ~DskHoldTargetCardBlock() override;

  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The held context while a held figure still exists; otherwise stores this one and gives it back.
  DskCardContext ResolveHeldContext(const DskCardContext& context);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
