/*
 * Picks HP losses of the linked hero out of the event stream in ProcessEvent and passes them to
 * OnHPLost, which does nothing when the arena or the hero is null.
 */
#pragma once
// An HP loss above "HP threshold" gives the hero "stamina" of the counter.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_hp_lose_influence.h"

class DskCharacterObj;

class DskStaminaOnHPLoseInfluence : public DskOnHPLoseInfluence {
  VYR_DECLARE_CLASS(DskStaminaOnHPLoseInfluence)
 public:
  static constexpr const char* kStaminaClassName = "stamina";

  using DskOnHPLoseInfluence::DskOnHPLoseInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnHPLost(DskDungeon* arena, DskCharacterObj* hero) override;
};
