#pragma once
// Card block that makes a card cost the "screws" or "crystals" counters of two influences: Prepare
// decides whether the counters pay and caches the verdict, Execute pays and branches on it.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskCombineCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCombineCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  enum Groups : Vyr::VyrGroup { BLOCKS_ENOUGH = 0, BLOCKS_NOT_ENOUGH = 1 };
  static constexpr const char* kScrews = "screws";
  static constexpr const char* kCrystals = "crystals";

  explicit DskCombineCardBlock(std::string name = "unnamed");
  ~DskCombineCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // Warns when both costs read the same channel; never refuses.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Whether the hero's influences hold both costs.
  bool HasEnoughParts(const DskCardContext& context) const;
  // Takes each cost from the first influence of its name; counters stop at 0.
  void PayParts(const DskCardContext& context) const;
  // Lights up the influences a cost above 0 will take from.
  void HighlightParts(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t screwsChannel = 4;
  uint8_t crystalsChannel = 5;
  uint8_t costVisibility = 1;
  bool suppressPlay = true;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
