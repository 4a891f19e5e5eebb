#pragma once
// Small blocks that decide whether a card can be played or which of two child lists runs: a count
// of filtered cards in a range, the played card's type, children that are only asked, and a block
// that makes its card unplayable.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

// Counts the cards of a pile that pass the filter and branches on whether the count is in range.
// Only the machine that runs the hero counts; others branch on the count cached for the block.
class DskCardCountCardBlock : public DskCardBlockBase, public DskCardFilteredBlock<DskCardCountCardBlock> {
  VYR_DECLARE_CLASS(DskCardCountCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Groups : Vyr::VyrGroup { BLOCKS_TRUE = 0, BLOCKS_FALSE = 1 };
  static constexpr const char* kFixedCostProperty = "Fixed cost value";

  explicit DskCardCountCardBlock(std::string name = "unnamed");
  ~DskCardCountCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The fixed cost is read only by the cost modes that compare with it.
  uint32_t AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Uses the count Prepare cached; does not count again.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // A filter that lets no card type through is an error.
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  // Writes the cached count into the output channel, when one is set.
  void StoreOutput(const DskCardContext& context) const;
  Vyr::VyrGroup SelectBranch(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t sourcePile = SOURCE_HAND;
  uint8_t minValue = DskCardParams::kSelectOne;
  float minMultiplier = 1.0f;
  uint8_t maxValue = DskCardParams::kSelectOne;
  float maxMultiplier = 1.0f;
  std::optional<uint8_t> outputChannel;

 private:
  int16_t CachedCount(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};

// Branches on whether the played card's class has the block's type.
class DskCheckCardTypeCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCheckCardTypeCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS_TRUE = 0, BLOCKS_FALSE = 1 };

  explicit DskCheckCardTypeCardBlock(std::string name = "unnamed");
  ~DskCheckCardTypeCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::VyrGroup SelectBranch(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t cardType = 0;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};

// Lets its children compute their values in Prepare without their say on the play; never executes
// them.
class DskCanBePlayedCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCanBePlayedCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };

  explicit DskCanBePlayedCardBlock(std::string name = "unnamed");
  ~DskCanBePlayedCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};

// Its card can never be played. Its record is empty.
class DskCantPlayCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCantPlayCardBlock)
 public:
  explicit DskCantPlayCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Prepare(DskCardContext, uint32_t) override { return false; }
  void CollectResources(DskResourceList&) override {}
};
