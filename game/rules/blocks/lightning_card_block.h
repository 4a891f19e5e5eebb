#pragma once
// Card block that draws bent lightning bolts to the receivers. Its bends come from a block-local
// engine seeded from the card's value cache, so every co-op peer draws the same ones.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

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
