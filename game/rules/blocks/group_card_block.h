/*
 * Declares a block that is itself a DskCardBlockBase and holds others of that type, so groups can
 * be nested inside groups.
 */
#pragma once
// Card block that runs its "Blocks" in order as one step.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskGroupCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGroupCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // The same number registers the group in the constructor and the "Blocks" property, so both must
  // keep using it.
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
  // The base class is given this member's address, so the member must stay in place for as long as
  // it is registered.
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};
