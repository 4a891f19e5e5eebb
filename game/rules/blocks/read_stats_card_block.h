#pragma once
// Card block that copies a stat of the first receiver into a channel.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/blocks/stat_blocks.h"
#include "game/rules/content/card_block_base.h"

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
