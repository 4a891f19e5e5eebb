/*
 * Changes a hero's maximum HP through the battle component, which announces the difference to its
 * parents.
 */
#include "game/rules/board/character_max_hp_controller.h"

#include <numbers>

#include "engine/core/log_sink.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterMaxHPController, "DskCharacterMaxHPController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterMaxHPController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterMaxHPController, DskCharacterObjController))

void DskCharacterMaxHPController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  // Current HP stays as it is: raising the maximum from 30 to 35 heals nothing. The new value
  // becomes the upper bound when DskCharacterHPController next changes the HP.
  if (DskCharacterDungeonComponent* component = Values(figure)) component->SetMaxHP(Changed(component->maxHitPoints), "");
  if (defaultEffect)
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterMaxHPController::NotifyStart -> not implemented");
}
