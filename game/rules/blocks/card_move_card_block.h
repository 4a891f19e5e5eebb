#pragma once
// Card block that asks for the played card to end in another pile than the discard pile.
#include <cstdint>
#include <string>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"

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
