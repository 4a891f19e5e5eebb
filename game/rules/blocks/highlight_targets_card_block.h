#pragma once
// In the preview pass only: outlines the targets and lights range rings or a subsector for the frame.
#include <cstdint>
#include <string>

#include "game/rules/content/card_block_base.h"

class DskHighlightTargetsCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHighlightTargetsCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  static constexpr float kOutlineTime = 0.1f;

  explicit DskHighlightTargetsCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext, EffectOrigin) override {}
  void CollectResources(DskResourceList&) override {}

  bool highlightTargets = true;
  bool highlightNearRange = false;
  bool highlightFarRange = false;
  uint8_t subsectorChannel = 0;
  bool highlightSubsector = false;
};
