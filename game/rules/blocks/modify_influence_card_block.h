#pragma once
// Card block that changes the counter of one of a figure's influences.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "game/rules/blocks/card_block_operation.h"
#include "game/rules/content/card_block_base.h"

class DskModifyInfluenceCardBlock : public DskCardBlockBase,
                                    public DskCardBlockOperationHelper<DskModifyInfluenceCardBlock> {
  VYR_DECLARE_CLASS(DskModifyInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum MasterOperation : uint8_t { MASTER_ADD = 0, MASTER_SUBTRACT = 1, MASTER_MULTIPLY = 2, MASTER_DIVIDE = 3,
                                   MASTER_SET = 4 };

  explicit DskModifyInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // With the check: refuses when the receiver has no influence of the name.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The new counter for the old one and the computed amount, clamped by the final range.
  int16_t ComputeCounter(int32_t counter, int16_t amount) const;
  // Keeps the smaller value as the minimum.
  void SetFinalRange(Vyr::Point2D<short> value);

  uint8_t receivers = RECEIVERS_SELF;
  std::string influenceName = "stamina";
  bool checkCanBePlayed = true;
  uint8_t masterOperation = MASTER_SET;
  Vyr::Point2D<short> finalRange{-32768, 32767};
};
