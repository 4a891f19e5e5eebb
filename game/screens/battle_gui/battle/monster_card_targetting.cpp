/*
 * Aims a card at one hovered monster by handing it to the base's AimAt each time UpdateTarget
 * runs; use and cancel leave the highlight clearing to the base.
 */
#include "game/screens/battle_gui/battle/monster_card_targetting.h"

#include "engine/core/log_sink.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/battle_gui/battle/card_targetting.h"

VYR_CLASS(DskMonsterCardTargetting, DskSingleCardTargetting)

// It does not wait for the drag to begin.
void DskMonsterCardTargetting::UpdateTarget() {
  if (!context.dungeon || finished) return;
  // With nothing hovered the candidate is null, which makes AimAt drop the current target.
  AimAt(HoveredMonster(), -1);
}

void DskMonsterCardTargetting::OnUse() {
  DskSingleCardTargetting::OnUse();
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterCardTargetting::OnUse");
}

void DskMonsterCardTargetting::OnCancel() {
  DskSingleCardTargetting::OnCancel();
  Vyr::Log(Vyr::LOG_TRACE, "DskMonsterCardTargetting::OnCancel");
}
