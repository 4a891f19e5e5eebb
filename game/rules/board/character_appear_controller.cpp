/*
 * Brings a hero onto the board: the start puts it in STATE_APPEARING with its teleport, and the
 * finish returns it to STATE_IDLE. Both steps test the state first, so a hero already there is not
 * given the change twice. The start also shows the board sector the hero stands in.
 */
#include "game/rules/board/character_appear_controller.h"

#include <numbers>

#include "engine/anim/hier_mover_idle.h"
#include "engine/anim/hier_movers.h"
#include "engine/core/log_fail.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"

VYR_IMPLEMENT_CLASS(DskCharacterAppearController, "DskCharacterAppearController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterAppearController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterAppearController, DskCharacterObjController))

void DskCharacterAppearController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterObj* hero = Hero(figure);
  if (!hero) return;
  if (hero->state != DskCharacterObj::STATE_APPEARING) {
    hero->TeleportIn();
    hero->showA = true;
    hero->state = DskCharacterObj::STATE_APPEARING;
  }
  if (!arena) return;
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer()) {
    // A negative index means no sector; it must be caught before the cast, which would turn -1
    // into 4294967295.
    const int32_t sector = arena->GetSpace().GetSectorIndex(hero->x, hero->y);
    if (sector >= 0) renderer->GetSectorState(static_cast<uint32_t>(sector)).shown = true;
  }
}

void DskCharacterAppearController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (DskCharacterObj* hero = Hero(figure); hero && hero->state != DskCharacterObj::STATE_IDLE) {
    // The temporary reference holds the new mover until SetMover has returned.
    hero->SetMover(Vyr::StrongRef<Vyr::HierMover>(new Vyr::HierMoverIdle(0.2f)).Get());
    hero->state = DskCharacterObj::STATE_IDLE;
  }
  // Runs for a missing or already idle hero too.
  DskCharacterObjController::NotifyFinish(arena, figure);
}
