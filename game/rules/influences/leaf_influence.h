#pragma once
// Heals its hero by "Heal amount" whenever another hero is healed, except by a leaf.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskLeafInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskLeafInfluence)
 public:
  // The source tag of a leaf's heal.
  static constexpr const char* kSourceTag = "from_leaf";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  int16_t healAmount_ = 0;
  bool showDefaultEffect_ = false;
};
