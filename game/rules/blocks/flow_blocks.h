#pragma once
// The blocks that shape a card's program: a group run as one step, a branch on two channels, and a
// repeat of an enclosing block, which with a branch makes a loop.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

// Runs its "Blocks" in order as one step.
class DskGroupCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGroupCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };

  explicit DskGroupCardBlock(std::string name = "unnamed");
  ~DskGroupCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList& list) override;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_; }

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};

// Compares two scaled channels and runs "Blocks True" or "Blocks False". The choice is made afresh
// in each pass, with the channels as they are then.
class DskLogicCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskLogicCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BLOCKS_TRUE = 0, BLOCKS_FALSE = 1 };
  enum Operand : uint8_t { LESS = 0, LESS_OR_EQUAL = 1, EQUAL = 2, NOT_EQUAL = 3, GREATER_OR_EQUAL = 4, GREATER = 5 };

  explicit DskLogicCardBlock(std::string name = "unnamed");
  ~DskLogicCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The group the comparison selects for the context's channels; an unknown operand is false.
  Vyr::VyrGroup SelectGroup(const DskCardContext& context) const;
  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Vyr::VyrGroup group) { return blocks_[group]; }

  uint8_t operand = EQUAL;
  uint8_t value1 = 0;
  float value1Multiplier = 1.0f;
  uint8_t value2 = 0;
  float value2Multiplier = 1.0f;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};

// Runs the card block "Parent level" levels up again.
class DskExecuteParentCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskExecuteParentCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Repeats nested deeper than this stop: far above any loop of card data, far below the stack's end.
  static constexpr int kMaxNesting = 200;

  explicit DskExecuteParentCardBlock(std::string name = "unnamed");

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  bool Validate() override;
  void CollectResources(DskResourceList&) override {}

  // The card block "Parent level" levels up, or null. Level 0 would be the block itself, which
  // could only repeat itself for ever: it finds nothing.
  DskCardBlockBase* FindTarget();

  uint32_t parentLevel = 1;
  bool executeCanBePlayed = true;
};
