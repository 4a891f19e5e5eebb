/*
 * Keeps block through the IKeepPlayerBlockInfluence hook alone; it grants none, so it has no
 * number to show.
 */
#pragma once
#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Keeps the hero's block over the turn change.
class DskKeepBlockInfluence : public DskInfluenceInstanceBase, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  // Answers for the hero passed in, not for the whole party.
  bool KeepsBlock(DskCharacterObj* hero) override;
};
