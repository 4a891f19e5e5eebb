/*
 * Declares a one-shot heal on a kill, armed by the counter and configured from params cached at
 * Init.
 */
#pragma once
// While its counter is not 0, its hero's first kill heals "Heal amount" and spends it.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFirstBloodInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskFirstBloodInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  // Left empty on purpose of the hook split: the kill is handled in OnMonsterKilled alone, so one
  // kill cannot heal through both hooks.
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}

 private:
  // Filled by Init; later param changes are not picked up.
  int32_t healAmount_ = 0;
  bool defaultEffect_ = false;
};
