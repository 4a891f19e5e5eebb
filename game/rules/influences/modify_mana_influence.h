/*
 * Hooks into one hero's turn mana, with an execution path for the running side and a decoding path
 * beside it. The persistent_ flag links the parts: it is read in Init, hides the counter and stops
 * BeginExecute from spending it.
 */
#pragma once
// Changes its hero's turn mana by "Change"; unless "Persistent" the counter counts the turns left.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyManaInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskModifyManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  // Reports a use when the value really changes, then stores it through the base.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return !persistent_; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;

 private:
  // Until Init has run, the influence behaves as a counted one and shows its counter.
  bool persistent_ = false;
};
