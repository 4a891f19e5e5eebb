#pragma once
// Blocks between a card's channels and the figures' stats: Param changes a stat of each receiver
// through the figures' stat controllers, ReadStats copies a stat of the first receiver into a channel.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

enum DskCardStat : uint8_t {
  STAT_BLOCK = 0,
  STAT_HP = 1,
  STAT_MAX_HP = 2,
  STAT_MANA = 3,
  STAT_STRENGTH = 4,
  // Param's type 5; ReadStats calls it 6 and puts the incoming damage at 5.
  STAT_GEMSTONES = 5,
  STAT_INCOMING_DAMAGE = 5,
  STAT_READ_GEMSTONES = 6,
};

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

class DskMultiplayerObj;

class DskReadStatsCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskReadStatsCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskReadStatsCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Reads as Execute does, so later blocks see the channel in both passes.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  // The stat of a hero or monster figure; none (with an error line for a stat the figure lacks).
  std::optional<int16_t> GetStatValue(DskMultiplayerObj* figure) const;

  uint8_t receivers = 0;
  uint8_t stat = STAT_BLOCK;
  uint8_t channel = 6;
};
