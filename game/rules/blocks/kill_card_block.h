#pragma once
// Card block that kills the target monsters outright, with effects on the source and on each target.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskMonsterObj;

class DskKillCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskKillCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  // The lethal hit's length before the monster turn's speed.
  static constexpr uint32_t kHitDuration = 250;

  explicit DskKillCardBlock(std::string name = "unnamed");
  ~DskKillCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // In the preview the receivers' whole HP shows as incoming damage.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Queues a lethal hit on the monster; the hit's context no longer names it as a target.
  void KillMonster(DskMonsterObj* monster, DskCardContext context);
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  uint8_t receivers = RECEIVERS_TARGETS;
  bool defaultSwoosh = false;
  // Not saved: a loaded block has 0.
  int32_t swooshLook = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
