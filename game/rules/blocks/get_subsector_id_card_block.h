#pragma once
// Writes a subsector number into a channel and keeps it per context hash in the memo, so a play's
// two passes and every co-op peer write the same one.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

class DskGetSubsectorIdCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGetSubsectorIdCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : uint8_t { MODE_NONE = 0, MODE_RANDOM = 1, MODE_CURSOR = 2, MODE_OTHER_RING = 3 };

  explicit DskGetSubsectorIdCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override { GetCachedValue(context, effectOrigin); }
  void CollectResources(DskResourceList&) override {}

  void GetCachedValue(const DskCardContext& context, const EffectOrigin& effectOrigin);
  std::optional<int16_t> ComputeSubsector(const DskCardContext& context) const;
  // (ring, sector) of the first target.
  std::optional<std::pair<int, int32_t>> GetTargetSubsector(const DskCardContext& context) const;

  uint8_t mode = MODE_NONE;
  uint8_t channel = 6;
};
