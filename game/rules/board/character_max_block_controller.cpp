/*
 * Changes the limit on a hero's block through the battle component, which announces the difference
 * to its parents.
 */
#include "game/rules/board/character_max_block_controller.h"

#include <numbers>

#include "engine/core/log_sink.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterMaxBlockController, "DskCharacterMaxBlockController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterMaxBlockController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterMaxBlockController, DskCharacterObjController))

void DskCharacterMaxBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  // A figure without a component is left alone. SetMaxBlock writes only the limit, so block
  // already held is not cut down to a lower one.
  if (DskCharacterDungeonComponent* component = Values(figure)) component->SetMaxBlock(Changed(component->maxBlock), "");
  // The flag leads only to a log line, and the change above does not depend on it.
  if (defaultEffect)
    Vyr::Log(Vyr::LOG_WARNING, "DskCharacterMaxBlockController::NotifyStart -> not implemented");
}
