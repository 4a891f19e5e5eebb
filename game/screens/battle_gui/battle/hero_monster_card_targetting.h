#pragma once
// The card targeting that aims at the monster under the cursor, else at the hero of the sector
// under the cursor.
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/battle/single_card_targetting.h"

class DskHeroMonsterCardTargetting : public DskSingleCardTargetting {
  VYR_DECLARE_CLASS(DskHeroMonsterCardTargetting)
 public:
  using DskSingleCardTargetting::DskSingleCardTargetting;
  void UpdateTarget() override;
  void OnUse() override;
  void OnCancel() override;
};
