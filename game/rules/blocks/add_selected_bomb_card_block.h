#pragma once
// Card block that puts a fresh copy of the aimed bomb's planting card into a pile.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

class DskAddSelectedBombCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskAddSelectedBombCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskAddSelectedBombCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // A fresh copy of the aimed bomb's planting card into the pile, by the hero's own machine.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList&) override {}

  bool checkBomb = true;
  uint8_t destPile = 0;
  uint8_t destPos = 1;
};
