#pragma once
// Compares two scaled channels and runs "Blocks True" or "Blocks False". The choice is made afresh
// in each pass, with the channels as they are then.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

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
