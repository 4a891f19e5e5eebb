/*
 * Declares an influence without a visible counter that joins the common instance base to the
 * block-keeping hook.
 */
#pragma once
// Keeps the hero's block over the turn change.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskKeepBlockInfluence : public DskInfluenceInstanceBase, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  // False for a null, dead or other hero; a true answer also calls NotifyUsed.
  bool KeepsBlock(DskCharacterObj* hero) override;
};
