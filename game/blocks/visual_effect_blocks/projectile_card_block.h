/*
 * Declares a card block that launches projectiles and holds two groups of children: action
 * effects, and card blocks for the hit. How the missile looks sits in a separate helper, which
 * serializes itself and copies its fields into the launch parameters. The block's own fields add
 * the ranges for speed and bend and the choice of receivers.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/content/action_fx_base.h"
#include "game/content/card_block_base.h"

struct DskProjectileParams;

// The missile look a launch carries: view kind, variant and flags, whether it has a view at all
// and the trailing particle effect.
struct DskMissilePropsHelper {
  bool SerializeMissile(Vyr::ObjectSerializator* serializator);
  void FillMissile(DskProjectileParams& params) const;

  int32_t missileKind = 0;
  int32_t missileVariant = 0;
  int32_t missileFlags = 0;
  bool noMissileView = false;
  std::string effectPath;
};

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

  // The seed comes in as an argument, so the shared block stores nothing about a play. It is 16
  // bits wide, like the values in the card's cache.
  void LaunchProjectiles(const DskCardContext& context, const EffectOrigin& effectOrigin, int16_t seed);

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects() { return effects_; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

  int32_t bendSignMode = BEND_RANDOM_SIGN;
  // With equal ends, as in these defaults, a range leaves one value: speed 500 and, below, bend 0.
  float speedMin = 500.0f, speedMax = 500.0f;
  float bendMin = 0.0f, bendMax = 0.0f;
  uint8_t receivers = RECEIVERS_TARGETS;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
