/*
 * Declares a block that stores which receivers and which pile to shuffle, plus two groups of
 * effects for the playing figure and the heroes hit.
 */
#pragma once
// Card block that shuffles one of a hero's battle piles.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskShuffleCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskShuffleCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // These values index effects_, so its size has to grow with them.
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };

  explicit DskShuffleCardBlock(std::string name = "unnamed");
  ~DskShuffleCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  uint8_t receivers = 0;
  // A raw pile number, checked against the known piles only when Execute runs.
  uint8_t pile = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
