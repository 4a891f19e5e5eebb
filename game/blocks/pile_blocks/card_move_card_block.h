#pragma once
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/blocks/card_filter.h"
#include "game/content/action_fx_base.h"
#include "game/content/card_block_base.h"

class DskCardMoveCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCardMoveCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kUnknownPile = "Unknown Pile";

  explicit DskCardMoveCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // False when the pile is none a card may be sent to.
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // Also names the block after the pile.
  void SetDestPile(uint8_t pile);
  static const char* PileName(uint8_t pile);

  uint8_t destPile = 2;
  uint8_t destPos = 0;
  bool defaultEffects = false;
};
