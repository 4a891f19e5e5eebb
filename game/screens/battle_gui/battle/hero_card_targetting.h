#pragma once
// The card targeting that aims at the hero standing in the sector under the cursor, or at the hero
// under the cursor.
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/battle/single_card_targetting.h"

class DskHeroCardTargetting : public DskSingleCardTargetting {
  VYR_DECLARE_CLASS(DskHeroCardTargetting)
 public:
  using DskSingleCardTargetting::DskSingleCardTargetting;
  void UpdateTarget() override;
  void OnUse() override;
  void OnCancel() override;
};
