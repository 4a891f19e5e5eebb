/*
 * Chooses one target from the cursor, a living monster before a hero, and leaves aiming, use and
 * cancel to the single-target base.
 */
#include "game/screens/battle_gui/battle/hero_monster_card_targetting.h"

#include <cstdint>
#include <tuple>

#include "engine/core/log_sink.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/battle_gui/battle/card_targetting.h"

VYR_CLASS(DskHeroMonsterCardTargetting, DskSingleCardTargetting)

void DskHeroMonsterCardTargetting::UpdateTarget() {
  if (!context.dungeon || finished || DropTargetUnlessAiming()) return;
  int32_t sector = -1;
  DskMultiplayerObj* candidate = HoveredMonster();
  // A dead monster counts as none, so the hero search still runs. When a monster is taken, sector
  // stays -1.
  if (!candidate || candidate->IsDead()) std::tie(sector, candidate) = FindHeroUnderCursor(context.dungeon);
  AimAt(candidate, sector);
}

void DskHeroMonsterCardTargetting::OnUse() {
  DskSingleCardTargetting::OnUse();
  Vyr::Log(Vyr::LOG_TRACE, "DskHeroMonsterCardTargetting::OnUse");
}

void DskHeroMonsterCardTargetting::OnCancel() {
  DskSingleCardTargetting::OnCancel();
  Vyr::Log(Vyr::LOG_TRACE, "DskHeroMonsterCardTargetting::OnCancel");
}
