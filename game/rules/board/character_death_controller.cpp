/*
 * Puts a hero figure into its dead state, starts the crumble of its model and, when the controller
 * finishes, tells the arena's observers of the death. The state changes at the start and the event
 * follows only at the finish, so in between the hero is already dead but not yet announced.
 */
#include "game/rules/board/character_death_controller.h"

#include <numbers>

#include "dungeon/scene/scene_view.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/multiplayer_obj.h"

VYR_IMPLEMENT_CLASS(DskCharacterDeathController, "DskCharacterDeathController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterDeathController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterDeathController, DskCharacterObjController))

void DskCharacterDeathController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  if (!hero) return;
  // A hero that is already dead skips the sound, the mover and the state, yet the crumble below
  // still starts.
  if (hero->state != DskCharacterObj::STATE_DEAD) {
    hero->showA = false;
    hero->PlaySound(arena, "sound_emw\\boulder_destroy.ogg");
    hero->DropMover();
    hero->state = DskCharacterObj::STATE_DEAD;
  }
  if (Vyr::HierHierarchyInstance* instance = hero->GetInstance()) {
    // The pieces fall apart where the hero stands: without its settings a crumble only glides
    // every piece toward its end point, the drawing space's origin.
    Vyr::GenericEffectParams params;
    params.Preset(Vyr::HGEP_DEFAULT_DISAPPEAR);
    Vyr::HierCrumbleRenderer::Start(instance, hero->x, hero->y / EmwView::VerticalScale(arena), params);
  }
}

void DskCharacterDeathController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Observers or the base finish could drop the last reference to this controller, so it holds
  // itself until the method returns. Without an arena no event goes out, but the base still
  // finishes.
  Vyr::StrongRef<DskCharacterDeathController> self(this);
  if (DskCharacterObj* hero = Hero(figure); hero && arena) {
    DskEventCharacterDied died(hero->GetCharacterInstance(), arena->CountLivingCharacters());
    arena->NotifyObservers(&died);
  }
  DskCharacterObjController::NotifyFinish(arena, figure);
}
