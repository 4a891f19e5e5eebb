/*
 * Makes a plain influence that can sit on the battle as a whole, overriding just the two queries
 * that hide its counter and mark it global.
 */
#pragma once
#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// A battle-wide influence with the base behaviour only.
class DskDummyGlobalInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyGlobalInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};
