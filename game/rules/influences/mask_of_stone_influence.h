#pragma once
// After a victory in which its hero lost no HP, "Max HP change" x counter more maximum HP (and HP);
// leaves as soon as the hero loses HP.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskMaskOfStoneInfluence : public DskInfluenceInstanceBase,
                                public IOnVictoryInfluence,
                                public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskMaskOfStoneInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon*) override { return lostHP_; }
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  // The fields after the base's, one list for EncodeState and DecodeState.
  template <class S>
  bool Fields(S& s);
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
  void OnVictory(DskDungeon* arena) override { Execute(arena); }
  void Execute(DskDungeon* arena);
  bool HasLostHP() const { return lostHP_; }

 private:
  bool lostHP_ = false;
};
