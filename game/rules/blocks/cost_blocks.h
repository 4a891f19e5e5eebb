#pragma once
// Blocks that make a card cost something besides its energy: hit points, or the "screws" and
// "crystals" counters of two influences. Prepare decides whether the cost can be paid and caches
// the verdict; Execute pays on the machine that runs the hero and branches on the verdict.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskHPLossCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHPLossCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS_ALWAYS = 0, BLOCKS_ENOUGH = 1, BLOCKS_NOT_ENOUGH = 2 };
  // 0: only a cost below the current HP is lost; 1: the cost is lost but 1 HP stays; other: down to 0.
  enum Mode : uint8_t { LOSE_WHEN_AFFORDABLE = 0, KEEP_ONE_HP = 1 };

  explicit DskHPLossCardBlock(std::string name = "unnamed");
  ~DskHPLossCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The channel's cost passed through the hero's HP-cost influences.
  int16_t GetHPCost(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t hpChannel = 4;
  uint8_t subtractionMode = KEEP_ONE_HP;
  uint8_t costVisibility = 1;
  bool suppressPlay = true;

 private:
  // Whether the cost is below the hero's current HP.
  bool IsAffordable(const DskCardContext& context, int16_t cost) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[3];
};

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
