#pragma once
// Playing the tracked card gives every living hero counter mana and shuffles counter cards tagged
// "Given card tag" into the hero's draw pile.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskHotPotatoInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskHotPotatoInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void ExecuteLogic(DskDungeon* arena);
};
