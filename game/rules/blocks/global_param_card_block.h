#pragma once
// Card block that reads a named value another card left for this frame into a channel, or leaves one.
#include <cstdint>
#include <string>

#include "game/rules/content/card_block_base.h"

class DskGlobalParamCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGlobalParamCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Direction : uint8_t { READ = 0 };

  explicit DskGlobalParamCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Runs Execute: a writing block sets the value while the play is prepared.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // The global parameter must be named.
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  std::string globalParam;
  uint8_t channel = 6;
  uint8_t direction = READ;
};
