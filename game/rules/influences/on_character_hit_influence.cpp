/*
 * Turns the start of a hit controller on the linked hero into a call to OnCharacterHit, then lets
 * the base handle the event as well.
 */
#include "game/rules/influences/on_character_hit_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/dungeon.h"

VYR_CLASS(DskOnCharacterHitInfluence, DskInfluenceInstanceBase)

int DskOnCharacterHitInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventObjControllerStarted::kKind) {
    auto* started = static_cast<DskEventObjControllerStarted*>(event);
    auto* hit = Vyr::Cast<DskCharacterHitController>(started->controller);
    DskDungeon* arena = started->arena ? started->arena : DskDungeon::GetCurrentArena();
    // Stays null when the controller is of another type or no arena is known, so the attacker test
    // below also guards the use of hit and arena.
    EmwDungObj* attacker = hit && arena ? arena->GetObjectById(hit->sourceObjectId) : nullptr;
    auto* hero = Vyr::Cast<DskCharacterObj>(started->figure);
    if (started->param == DskDungeonObjController::kHeroSide && attacker && hero &&
        hero->id == GetLinkedCharacterId())
      OnCharacterHit(hero, attacker, hit->hit, arena);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}
