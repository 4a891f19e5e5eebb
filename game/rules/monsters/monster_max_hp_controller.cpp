/*
 * Changes a living monster's maximum hit points in one step as the controller starts, and passes
 * the new maximum to its bar.
 */
#include "game/rules/monsters/monster_max_hp_controller.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterValueControllerShared;

VYR_IMPLEMENT_CLASS(DskMonsterMaxHPController, "DskMonsterMaxHPController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterMaxHPController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterMaxHPController, DskMonsterObjController))

void DskMonsterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Without a living monster it returns before the base start, so nothing is changed.
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  Vyr::StrongRef<DskMonsterMaxHPController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  // Added in 64 bits so that the sum cannot overflow before the clamp: 30 with a change of -50
  // ends at 0, and a sum above INT32_MAX stops there.
  const int64_t sum = int64_t(monster->maxHitPoints) + change;
  monster->maxHitPoints = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
  monster->SetBarMaxHP(monster->maxHitPoints);
  if (showEffect) Vyr::Log(Vyr::LOG_ERROR, "DskMonsterMaxHPController::NotifyStart -> effect not implemented");
}
