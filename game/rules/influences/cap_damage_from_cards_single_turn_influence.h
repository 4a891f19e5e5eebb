#pragma once
// On a monster: the counter is the HP cards may still take from it this heroes' turn; it returns to
// the base cap at each turn start, and cards of the tag raise both.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCapDamageFromCardsSingleTurnInfluence : public DskInfluenceInstanceBase,
                                                 public IClampFinalCardDamageInfluence,
                                                 public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskCapDamageFromCardsSingleTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // The base cap starts at the class's counter.
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // A positive value moves the base cap by the same step, so a raise lasts beyond this turn.
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ClampFinalCardDamage(DskCardContext context, EmwDungObj* target, int32_t damage, int32_t extra,
                               bool applyExtra) override;
  // Card hits (flag 0x80) that took HP lower the counter.
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;

  int32_t GetBaseCap() const { return baseCap_; }

 private:
  int32_t baseCap_ = 0;
};
