/*
 * Declares a mana modifier that stores no state of its own: each call works from the params and
 * the current turn.
 */
#pragma once
// One change of the owner's turn mana up to turn "N", another after it.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFlawedRubyInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskFlawedRubyInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Repeats the effects and the use notice of BeginExecute, without setting the presentation
  // timer.
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};
