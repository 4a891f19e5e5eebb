/*
 * Applies one hit when its turn in the monster's queue comes. OnQueued first adjusts the duration,
 * then NotifyStart deals the damage, shows the optional swoosh and reports the outcome to
 * listeners. The card play is kept as a cache and turned back into a context only at the start, so
 * the events describe it on the current arena. A hit without a card play still does damage but
 * raises no event here.
 */
#include "game/rules/monsters/monster_hit_controller.h"

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_edges.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_value_controller.h"
#include "game/rules/presentation/swoosh_obj.h"

using namespace DskMonsterValueControllerShared;

VYR_IMPLEMENT_CLASS(DskMonsterHitController, "DskMonsterHitController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterHitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterHitController, DskMonsterObjController))

float DskMonsterHitController::GetSpeedUpFactor(DskDungeon* arena, DskMonsterObj* monster) {
  if (!monster) return 1.0f;
  IDskMonsterInfluences* influences = GetDskMonsterEdges().Influences.Get();
  // The call also counts the action towards the influence, so ask once per action, not just to
  // look up the factor.
  return influences ? influences->StartSpedUpAction(arena, monster).value_or(1.0f) : 1.0f;
}

void DskMonsterHitController::OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {
  const float factor = GetSpeedUpFactor(arena, Vyr::Cast<DskMonsterObj>(figure));
  // The result is cut to a whole number: 250 at a factor of 0.75 gives 187. The field is
  // overwritten, so a second call would shorten it again.
  if (factor != 1.0f) duration = static_cast<uint32_t>(static_cast<float>(duration) * factor);
}

void DskMonsterHitController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  // A monster that already died from an earlier hit is left alone, and even the base start is
  // skipped.
  if (!monster || monster->hitPoints <= 0) return;
  // Damage can set off a death and its handlers, so both objects are held until the events are
  // sent.
  Vyr::StrongRef<DskMonsterHitController> self(this);
  Vyr::StrongRef<DskMonsterObj> keep(monster);
  DskMonsterObjController::NotifyStart(arena, figure);
  DskMultiplayerObj* source = arena && sourceObjectId != 0 ? arena->GetObjectById(sourceObjectId) : nullptr;
  std::optional<DskCardContext> context;
  if (cache) context = cache->CreateContext(false, arena);

  const int32_t hpBefore = monster->hitPoints;
  DskMonsterObj::Hit hit;
  hit.damage = damage;
  hit.flags = damageFlags;
  const int result = monster->TakeDamage(source, hit, arena, context ? &*context : nullptr, sourceName);
  // Measured from the HP itself rather than from damage: if a hit of 10 takes the monster from 30
  // to 24, the events report 6.
  const int32_t hpLost = hpBefore - monster->hitPoints;

  if (showSwoosh && arena) {
    Vyr::StrongRef<DskSwooshObj> swing(new DskSwooshObj());
    swing->SetupSwooshOverEnemy(swooshKind, 3, true, monster->x, monster->y);
    swing->InitMotion(arena);
    swing->SetTarget(monster);
    swing->PlayHitSound(arena);
    arena->InsertDungObj(swing.Get(), false);
  }
  if (!cache) return;
  // The damage is already done at this point; a failed rebuild only costs the event.
  if (!context) {
    return Vyr::Fail<void>("DskMonsterHitController->NotifyBegin -> Cannot create context from cache");
  }
  // A result of 2 is reported as a kill, any other as damage, even when no HP was lost.
  if (result == 2) {
    DskEventObjControllerTargetKilled killed(monster, this, arena);
    killed.hpLost = hpLost;
    killed.context = *context;
    NotifyEvent(&killed);
  } else {
    DskEventObjControllerTargetDamaged damaged(monster, this, arena);
    damaged.hpLost = hpLost;
    damaged.context = *context;
    NotifyEvent(&damaged);
  }
}

bool DskMonsterHitController::Update(DskDungeon*, DskMultiplayerObj* figure) { return MonsterDown(figure); }

// showSwoosh must come before swooshKind, because its value decides whether the kind is read at
// all.
template <class S>
bool DskMonsterHitController::Fields(S& s) {
  // The swoosh kind travels only with a shown swoosh.
  return s(sourceObjectId, damage, damageFlags, showSwoosh) && (!showSwoosh || s(swooshKind)) &&
         s(sourceName, cache);
}

void DskMonsterHitController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterHitController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

// A hit without a stored play matches no context.
bool DskMonsterHitController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}

// Replaces any snapshot stored earlier.
void DskMonsterHitController::SetContext(const DskCardContext& context) { cache.emplace().Assign(context); }
