/*
 * Changes the hero's mana and plays the matching effect, where the change and the effect are
 * decided separately.
 */
#include "game/rules/board/character_mana_controller.h"

#include <numbers>

#include "engine/core/log_sink.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterManaController, "DskCharacterManaController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterManaController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterManaController, DskCharacterObjController))

void DskCharacterManaController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  DskCharacterDungeonComponent* component = Values(figure);
  if (!component) return;
  // Only an authoritative hero's mana is computed here; a peer's mana also arrives through
  // ApplyState. SetMana then sends the event and marks the figure for refresh.
  if (hero->authoritative) component->SetMana(Changed(component->mana), "");
  if (defaultEffect) {
    // The sign of the requested change picks the effect, even where the mana itself was not
    // touched; a change of 0 does nothing.
    if (change > 0)
      GetDskBoardEdges().CommonEffect("add_mana", arena, hero);
    else if (change < 0)
      Vyr::Log(Vyr::LOG_WARNING, "DskCharacterManaController::NotifyStart -> No effect for negative mana change");
  }
}
