/*
 * Adds a signed change to a living monster's HP in one step at the start, updates its bar and
 * handles a death that results.
 */
#include "game/rules/monsters/monster_hp_controller.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskMonsterValueControllerShared;

VYR_IMPLEMENT_CLASS(DskMonsterHPController, "DskMonsterHPController", nullptr, &Vyr::UnnamedFactoryOf<DskMonsterHPController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterHPController, DskMonsterObjController))

void DskMonsterHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObj* monster = LivingMonster(figure, 1);
  if (!monster) return;
  // Both are held because the kill at the end may release them.
  Vyr::StrongRef<DskMonsterHPController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  // The sum is taken in 64 bits so that a large change cannot overflow before it is limited. With
  // a maximum of 100, 90 plus 20 gives 100, and 5 minus 8 gives 0.
  const int64_t sum = int64_t(monster->hitPoints) + change;
  monster->hitPoints = static_cast<int32_t>(sum < 0 ? 0 : std::min<int64_t>(sum, monster->maxHitPoints));
  monster->SetBarHP(monster->hitPoints);
  if (showEffect) {
    if (change > 0)
      DskCommonEffectsManager::Spawn("monster_heal", arena, monster);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskMonsterHPController::NotifyStart -> change < 0 not implemented");
  }
  // Such a death has no killer, card play or source name.
  if (monster->hitPoints < 1) monster->OnKilled(arena, nullptr, nullptr, "");
}
