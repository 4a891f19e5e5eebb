#pragma once
// Card block that plants a bomb in the aimed subsector. Only the player who runs the battle plants;
// the others learn of the bomb with the influences.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskPlantBombCardBlock;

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
