#pragma once
#include "game/influences/influence_instance.h"

// Shown without a number, on a hero.
class DskDummyInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
};
