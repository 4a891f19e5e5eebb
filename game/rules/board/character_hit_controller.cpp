/*
 * Lands one hit on a living hero when the controller starts and reports it as a damage or kill
 * event. The source is found by its object id and the card play is rebuilt from the cache, so both
 * can travel between peers as plain fields. Encode and Decode share the list in Fields, written
 * after the base's data.
 */
#include "game/rules/board/character_hit_controller.h"

#include <numbers>

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterHitController, "DskCharacterHitController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterHitController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterHitController, DskCharacterObjController))

void DskCharacterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  // A hero who is already dead takes no hit and causes no event; Update then answers true.
  if (!hero || !hero->IsAlive()) return;
  Vyr::StrongRef<DskCharacterHitController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskMultiplayerObj* source = arena ? arena->GetObjectById(sourceObjectId) : nullptr;
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  // Read before TakeHit, so the event reports the HP really lost: from 30 to 22 is 8, whatever the
  // hit's amount was.
  const int32_t hpBefore = component ? component->hitPoints : 0;
  result = hero->TakeHit(source, hit, arena);
  const int32_t hpLost = hpBefore - (component ? component->hitPoints : 0);
  if (swoosh && arena) GetDskBoardEdges().HitSwoosh(arena, hero, *swoosh);
  std::optional<DskCardContext> context;
  if (cache) {
    context = cache->CreateContext(false, arena);
    // A hit without a cache is reported without a context, but a cache that yields none ends the
    // start before the event.
    if (!context) {
      return Vyr::Fail<void>("DskCharacterHitController::NotifyStart -> Cannot create context from cache");
    }
  }
  const char* kind = result == 2 ? &DskEventCharacterKilled::kKind : &DskEventCharacterDamaged::kKind;
  DskEventCharacterDamaged event(kind, source, result, hero, hpLost, context);
  NotifyEvent(&event);
}

bool DskCharacterHitController::Update(DskDungeon*, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  return !hero || !hero->IsAlive();
}

template <class S>
bool DskCharacterHitController::Fields(S& s) {
  // The amount, the flags and a byte kept 0.
  uint8_t spare = 0;
  // This order is the stream's layout, so changing it breaks the exchange with peers that use the
  // old one.
  return s(hit.amount, hit.flags, spare, sourceObjectId, swoosh, duration, cache);
}

void DskCharacterHitController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterHitController::Decode(Vyr::File* stream) {
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterHitController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}
