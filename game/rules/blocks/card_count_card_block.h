#pragma once
// Counts the cards of a pile that pass the filter and branches on whether the count is in range.
// Only the machine that runs the hero counts; others branch on the count cached for the block.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskCardCountCardBlock : public DskCardBlockBase, public DskCardFilteredBlock<DskCardCountCardBlock> {
  VYR_DECLARE_CLASS(DskCardCountCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Groups : Vyr::VyrGroup { BLOCKS_TRUE = 0, BLOCKS_FALSE = 1 };
  static constexpr const char* kFixedCostProperty = "Fixed cost value";

  explicit DskCardCountCardBlock(std::string name = "unnamed");
  ~DskCardCountCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The fixed cost is read only by the cost modes that compare with it.
  uint32_t AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Uses the count Prepare cached; does not count again.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // A filter that lets no card type through is an error.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Writes the cached count into the output channel, when one is set.
  void StoreOutput(const DskCardContext& context) const;
  Vyr::VyrGroup SelectBranch(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t sourcePile = SOURCE_HAND;
  uint8_t minValue = DskCardParams::kSelectOne;
  float minMultiplier = 1.0f;
  uint8_t maxValue = DskCardParams::kSelectOne;
  float maxMultiplier = 1.0f;
  std::optional<uint8_t> outputChannel;

 private:
  int16_t CachedCount(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
