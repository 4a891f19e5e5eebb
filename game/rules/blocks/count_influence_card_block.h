#pragma once
// Card block that counts a figure's influences into a channel.
#include <cstdint>
#include <string>

#include "game/rules/content/card_block_base.h"

class DskCountInfluenceCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCountInfluenceCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Mode : uint8_t { MODE_NAME = 0, MODE_TAG = 1 };

  explicit DskCountInfluenceCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Counts, writes the channel and keeps the count per receiver in the memo for Execute.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Writes the count Prepare kept, or a fresh one.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The first receiver's id (a warning when there are several); 0 without one.
  uint32_t GetReceiverId(const DskCardContext& context) const;
  int16_t CountInfluences(const DskCardContext& context) const;

  uint8_t receivers = RECEIVERS_SELF;
  // Stored and shown; counting does not read it.
  bool includeGlobals = false;
  std::string influenceIdOrTag = "stamina";
  uint8_t mode = MODE_NAME;
  // The channel written; indices past the channels write nothing.
  uint8_t channel = 4;
  // 0 sums the counters, 1 counts the influences.
  uint8_t countMode = 0;
};
