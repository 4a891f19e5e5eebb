#pragma once
// Card block that sets off the bomb at the aim: the bomb's payload runs against this card's targets
// and the bomb pulses. Only the player who runs the battle detonates; the others learn of it with the
// influences.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

class DskBombDetonatorCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskBombDetonatorCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskBombDetonatorCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // With the check: false without a bomb at the aim; else the bomb's payload prepared against this
  // card's targets, and the bomb pulses.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  bool checkBomb = true;
};
