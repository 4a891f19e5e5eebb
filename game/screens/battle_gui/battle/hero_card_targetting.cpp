/*
 * Looks up the hero through the cursor and passes it with its sector to the base's AimAt; use and
 * cancel add a trace line to the base's work.
 */
#include "game/screens/battle_gui/battle/hero_card_targetting.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/character_obj.h"
#include "game/screens/battle_gui/battle/card_targetting.h"

VYR_CLASS(DskHeroCardTargetting, DskSingleCardTargetting)

void DskHeroCardTargetting::UpdateTarget() {
  // Because finished is tested before DropTargetUnlessAiming, a finished targeting keeps its
  // target.
  if (!context.dungeon || finished || DropTargetUnlessAiming()) return;
  const auto [sector, hero] = FindHeroUnderCursor(context.dungeon);
  AimAt(hero, sector);
}

void DskHeroCardTargetting::OnUse() {
  DskSingleCardTargetting::OnUse();
  Vyr::Log(Vyr::LOG_TRACE, "DskHeroCardTargetting::OnUse");
}

void DskHeroCardTargetting::OnCancel() {
  DskSingleCardTargetting::OnCancel();
  Vyr::Log(Vyr::LOG_TRACE, "DskHeroCardTargetting::OnCancel");
}
