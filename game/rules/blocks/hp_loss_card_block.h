#pragma once
// Card block that makes a card cost hit points: Prepare decides whether the hero can pay and caches
// the verdict, Execute pays on the machine that runs the hero and branches on the verdict.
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
