#pragma once
// A marker influence that does nothing: shown without a number, on a hero.
#include "game/rules/influences/influence_instance_base.h"

class DskDummyInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
};
