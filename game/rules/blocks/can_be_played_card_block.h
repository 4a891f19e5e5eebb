/*
 * Declares a wrapper block with a single child group, whose Prepare gives a fixed answer whatever
 * the children return.
 */
#pragma once
// Lets its children compute their values in Prepare without their say on the play; never executes
// them.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/card_block_base.h"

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
  // An array of one element, because InstallGroups takes the groups as an array; the BLOCKS value
  // is the index into it, as in blocks that have several groups.
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
