#pragma once
// Card block that gives its children the monsters around the first target.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"

class DskGetTargetsInProximitySelectCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskGetTargetsInProximitySelectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { FOR_EACH_TARGET = 0, ON_CHANGED_CONTEXT = 1 };
  // The proximity target types start here; the size adds to it.
  static constexpr uint8_t kProximityTargetType = 9;

  explicit DskGetTargetsInProximitySelectCardBlock(std::string name = "unnamed");
  ~DskGetTargetsInProximitySelectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // The living monsters whose circle reaches within the radius of the first target's position.
  std::vector<DskMultiplayerObj*> SelectTargets(const DskCardContext& context) const;

  Vyr::StdVectorDynGroup<DskCardBlockBase>& Blocks(Groups group) { return blocks_[group]; }

  uint8_t proximitySize = 1;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_[2];
};
