#pragma once
// Card block that fires projectiles which run its blocks where they land. Their speeds come from a
// block-local engine seeded from the card's value cache, so every co-op peer draws the same ones.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/visual_effect_blocks.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskProjectileCardBlock : public DskCardBlockBase, public DskMissilePropsHelper {
  VYR_DECLARE_CLASS(DskProjectileCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, BLOCKS_ON_HIT = 1 };
  enum BendSign : int32_t { BEND_NEGATIVE = 0, BEND_AS_DRAWN = 1, BEND_RANDOM_SIGN = 2 };

  explicit DskProjectileCardBlock(std::string name = "unnamed");
  ~DskProjectileCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  void LaunchProjectiles(const DskCardContext& context, const EffectOrigin& effectOrigin, int16_t seed);

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects() { return effects_; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

  int32_t bendSignMode = BEND_RANDOM_SIGN;
  float speedMin = 500.0f, speedMax = 500.0f;
  float bendMin = 0.0f, bendMax = 0.0f;
  uint8_t receivers = RECEIVERS_TARGETS;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
