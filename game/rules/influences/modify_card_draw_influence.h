/*
 * Joins the calculation of one hero's begin-turn draw through ModifyTurnDraw, with its own
 * handling of set-up, execution and removal around it. Its lifetime is kept in two private fields
 * that belong together: a count of turns and a flag that says whether that count matters.
 */
#pragma once
// Changes its hero's turn draw by counter x "Change", for "Turns" turns or (below 1) for good.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyCardDrawInfluence : public DskInfluenceInstanceBase, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDrawInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;

 private:
  // Read this together with hasTurnLimit_: zero alone does not tell an expired limit from an
  // effect without one.
  int32_t turnsLeft_ = 0;
  bool hasTurnLimit_ = false;
};
