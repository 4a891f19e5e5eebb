#pragma once
// Card block that removes targets from the front or the back of the list its children see.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/card_params.h"

class DskRemoveTargetCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskRemoveTargetCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { BLOCKS = 0 };
  enum From : uint8_t { FROM_FRONT = 0, FROM_BACK = 1 };

  explicit DskRemoveTargetCardBlock(std::string name = "unnamed");
  ~DskRemoveTargetCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // A copy with the counted targets dropped; a count of 0 or less drops none.
  DskCardContext RemoveTargets(const DskCardContext& context) const;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks() { return blocks_[BLOCKS]; }

  uint8_t countChannel = DskCardParams::kSelectOne;
  int32_t countMultiplier = 1;
  uint8_t removeFrom = FROM_FRONT;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[1];
};
