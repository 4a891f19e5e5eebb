#pragma once
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/presentation/on_ground_part_fx_obj.h"

class DskMarkInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskMarkInfluence)
 public:
  static constexpr const char* kEffectFile = "effects\\monster_marked.vyr";
  static constexpr float kEffectHeight = -10.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  ~DskMarkInfluence() override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Moving to another monster drops the stacks (the group then adds the new ones) and rebuilds the
  // ground effect.
  void SetLinkedCharacterId(uint32_t id) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(DskBattleControllerBase* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Card hits on the marked monster, from any hero, gain "Damage per stack" x counter.
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

  DskOnGroundPartFXObj* GetGroundEffect() const { return groundEffect_.Get(); }
  bool NeedsVisualRefresh() const { return refreshVisual_; }

 private:
  void RebuildGroundEffect(DskDungeon* arena);
  void FinishGroundEffect();

  bool refreshVisual_ = true;
  Vyr::StrongRef<DskOnGroundPartFXObj> groundEffect_;
};
