#pragma once
// Card block that counts the bombs on the board into a channel.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

class DskCountBombsCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCountBombsCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskCountBombsCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // The constant-1 selector is no channel to write to.
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  uint8_t channel = 6;
};
