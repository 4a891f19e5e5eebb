#pragma once
// Blocks that put a card's effect on the board: action effects at the figures and points of the
// play, bent lightning bolts to the receivers, and projectiles that run blocks where they land.
// The two that draw random numbers seed a block-local engine from a value kept in the card's value
// cache, so every co-op peer draws the same bends and speeds.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

// The seed kept for a block in the card's value cache: Prepare chooses one from the shared
// generator when there is none; Execute uses it and stores the next one.
namespace DskBlockSeed {
void Choose(const DskCardContext& context, int32_t blockId);
int16_t TakeForExecute(const DskCardContext& context, int32_t blockId);
}  // namespace DskBlockSeed

class DskSimpleFXCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskSimpleFXCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { ON_SOURCE = 0, ON_TARGET = 1, ON_TARGET_POSITION = 2, ON_ORIGIN = 3, IN_DIRECTION = 4 };

  explicit DskSimpleFXCardBlock(std::string name = "unnamed");
  ~DskSimpleFXCardBlock() override;

  // The direction group takes particle effects only.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Groups group) { return effects_[group]; }

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[5];
};

class DskLightningCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskLightningCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kDefaultAnchorHeight = 50.0f;

  explicit DskLightningCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  void CastLightning(const DskCardContext& context, const EffectOrigin& effectOrigin, int16_t seed);
  // The lightning preset a "Preset" value names; 12 and above name the last one.
  static const char* PresetName(uint8_t preset);
  // Stores the larger of the value and "Bend min".
  void SetBendMax(float value);

  uint8_t receivers = RECEIVERS_TARGETS;
  uint8_t preset = 0;
  float bendMin = 0.1f;
  float bendMax = 0.4f;
  float sourceAnchorHeight = 0.75f;
  float targetAnchorHeight = 0.75f;
};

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
