#pragma once
// Blocks that pick cards already in a hero's piles and run their children once per picked card,
// with the context pointed at that card. Prepare picks as Execute will, so the children's values
// are computed for the right cards.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskCardInstance;

// Picks by pile, filter and count. Random picks are seeded from the context and a use counter kept
// in the played card, so a play's Prepare and Execute pick alike and the next play picks anew.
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

class DskCardInstance;

// Picks the cards lying next to the played card in the hand, nearest first.
class DskHandNeighbourSelectCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHandNeighbourSelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum Direction : uint8_t { TOWARDS_BACK = 0, TOWARDS_FRONT = 1 };

  explicit DskHandNeighbourSelectCardBlock(std::string name = "unnamed");
  ~DskHandNeighbourSelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Cards from the played card's hand position: towards the front from the card before it, towards
  // the back from the card now at its place. Nothing, with an error line, without a hand position.
  std::vector<DskCardInstance*> SelectNeighbours(const DskCardContext& context) const;
  // Every value below 2 is stored as 1.
  void SetCount(int32_t value);

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  int32_t count = 1;
  uint8_t direction = TOWARDS_BACK;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
