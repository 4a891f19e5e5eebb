#pragma once
// Card blocks around bombs: planting one in the aimed subsector, arming it for detonation, branching
// on it, counting bombs and copying the card that planted one. Bombs are planted and detonated only
// by the player who runs the battle; the others learn of them with the influences.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskBombInfluence;
class DskDungeon;
class DskPlantBombCardBlock;

namespace DskBombHelpers {
// The bomb of the point's subsector; none outside the rings.
DskBombInfluence* FindBomb(DskDungeon* dungeon, float x, float y);
uint16_t CountBombs(DskDungeon* dungeon);
// Plants a bomb of the block's influence class at the context's target position, keeping the
// context and the block's id. A taken subsector, a point outside the rings or a class that is not
// a bomb plants nothing, with a warning.
void PlantBomb(const DskCardContext& context, DskPlantBombCardBlock* block);
}  // namespace DskBombHelpers

class DskPlantBombCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskPlantBombCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Run by the bomb when it explodes, not by this block.
  enum Groups : Vyr::VyrGroup { ON_TARGET_SUBSECTOR = 0 };

  explicit DskPlantBombCardBlock(std::string name = "unnamed");
  ~DskPlantBombCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[ON_TARGET_SUBSECTOR]; }

  bool checkPlacement = true;
  std::string bombInfluenceName;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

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

class DskHasBombCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskHasBombCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { ON_TRUE = 0, ON_FALSE = 1 };

  explicit DskHasBombCardBlock(std::string name = "unnamed");
  ~DskHasBombCardBlock() override;

  // Prepares the chosen branch and remembers it; never refuses the play.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }

 private:
  Vyr::VyrGroup Branch(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};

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
