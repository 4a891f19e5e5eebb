#pragma once
// Picks by pile, filter and count. Random picks are seeded from the context and a use counter kept
// in the played card, so a play's Prepare and Execute pick alike and the next play picks anew.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskCardInstance;

class DskCardSelectCardBlock : public DskCardBlockBase, public DskCardFilteredBlock<DskCardSelectCardBlock> {
  VYR_DECLARE_CLASS(DskCardSelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, BLOCKS = 1 };
  enum Placement : uint8_t { FROM_FRONT = 0, FROM_BACK = 1, AT_RANDOM = 2 };

  explicit DskCardSelectCardBlock(std::string name = "unnamed");
  ~DskCardSelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The picked cards in the order their children run. An unknown placement picks nothing.
  std::vector<DskCardInstance*> SelectCards(const DskCardContext& context, Vyr::RandomEngine& engine) const;
  // The engine a play with that use counter picks with.
  static Vyr::RandomEngine SeededEngine(const DskCardContext& context, int16_t counter);

  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects() { return effects_; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

  uint8_t sourcePile = SOURCE_PLAYED;
  uint8_t count = 0;
  uint8_t channel = 4;
  float countMultiplier = 1.0f;
  uint8_t placement = FROM_BACK;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
