#pragma once
// Card block that writes a random value into a channel, kept in the card's memo under the context's
// key so a play's Execute reuses what its Prepare drew while the key is unchanged.
#include <cstdint>
#include <string>

#include "game/rules/content/card_block_base.h"

class DskRandomCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskRandomCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskRandomCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Runs Execute: the value is already written while the play is prepared.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  uint8_t minChannel = 8;
  float minMultiplier = 1.0f;
  uint8_t maxChannel = 8;
  float maxMultiplier = 1.0f;
  uint8_t targetChannel = 6;
};
