#pragma once
// Influences without behaviour of their own: content gives them meaning through their class names,
// tags and effects, and other code finds them by class name and reads or changes their counters.
#include "game/rules/influences/influence_instance.h"

// Shown without a number, on a hero.
class DskDummyInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
};

// Shown without a number, belonging to the battle.
class DskDummyInfluenceGlobal : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluenceGlobal)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};

// A counter shown as a number, kept within 16 bits; each change counts as a use.
class DskCountingInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskCountingInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
};
