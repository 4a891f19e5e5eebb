#pragma once
// Runs the card block "Parent level" levels up again.
#include <cstdint>
#include <string>

#include "game/rules/content/card_block_base.h"

class DskExecuteParentCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskExecuteParentCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Repeats nested deeper than this stop: far above any loop of card data, far below the stack's end.
  static constexpr int kMaxNesting = 200;

  explicit DskExecuteParentCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The card block "Parent level" levels up, or null. Level 0 would be the block itself, which
  // could only repeat itself for ever: it finds nothing.
  DskCardBlockBase* FindTarget();

  uint32_t parentLevel = 1;
  bool executeCanBePlayed = true;
};
