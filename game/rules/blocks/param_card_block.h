#pragma once
// Card block that changes a stat of each receiver through the figures' stat controllers.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/stat_blocks.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskCharacterObj;
class DskMonsterObj;
class DskMultiplayerObj;

class DskParamCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskParamCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  static constexpr uint32_t kMonsterDuration = 500;

  explicit DskParamCardBlock(std::string name = "unnamed");
  ~DskParamCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Also names the block after the stat.
  void SetType(uint8_t value);
  // The change to a stat now at `current`: the channel times the multiplier, kept from taking the
  // stat below 0 (below 1 with the clamp), passed through the influences, held in 16 bits.
  int16_t ComputeChange(int32_t current, const DskCardContext& context, DskMultiplayerObj* target) const;
  void PushControllers(DskCharacterObj* source, DskCharacterObj* target, const DskCardContext& context) const;
  void PushControllers(DskCharacterObj* source, DskMonsterObj* target, const DskCardContext& context) const;

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  uint8_t receivers = 1;
  uint8_t type = STAT_BLOCK;
  uint8_t value = 1;
  float valueMultiplier = 1.0f;
  bool clampResult = false;
  bool defaultFX = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
