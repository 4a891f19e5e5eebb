/*
 * Declares the block's data, its three child groups and the passes that use them.
 */
#pragma once
// Card block that draws cards into a hero's hand from the battle piles.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskDrawCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskDrawCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The values are group numbers in streams and properties, and the first two also index effects_.
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1, BLOCKS = 2 };
  static constexpr float kMinMultiplier = 0.1f;

  explicit DskDrawCardBlock(std::string name = "unnamed");
  ~DskDrawCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Values of 0.1 or less (and not-a-number) are stored as 0.1.
  void SetCountMultiplier(float value);
  // Takes 0 or 1 only; BLOCKS lies past the end of the array.
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

  uint8_t receivers = 0;
  // Not the final number: ComputeBlockCount combines it with the channel and the multiplier when
  // the block runs.
  uint8_t count = 0;
  uint8_t channel = 4;
  // Change it through SetCountMultiplier, as a direct write skips the lower limit.
  float countMultiplier = 1.0f;
  bool defaultEffects = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
