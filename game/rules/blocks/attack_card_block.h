#pragma once
// Card block for the hero's melee swing at the target: its children run when the swing lands.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskAttackCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskAttackCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kMinSpeed = 0.1f;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, BLOCKS_ON_PEAK = 1 };

  explicit DskAttackCardBlock(std::string name = "unnamed");
  ~DskAttackCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Prepares the blocks that run at the peak.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Queues the swing on the playing hero; the effect origin is not kept.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // As the observer of its swings: the peak runs the children, the start plays the source effects.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // Speeds at or below 0.1 store 0.1.
  void SetSpeedMultiplier(float value) { speedMultiplier = value > kMinSpeed ? value : kMinSpeed; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& EffectsOnSource() { return effects_; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& BlocksOnPeak() { return blocks_; }

  // Stored and shown; the swing does not read it.
  uint8_t receivers = RECEIVERS_TARGETS;
  float speedMultiplier = 2.0f;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
