/*
 * Tells the observers whom an influence targets and with what value when it begins, and carries
 * both through a stream behind the base class's fields. One template lists the two fields for
 * writing and for reading, so both directions keep the same order.
 */
#include "game/rules/monsters/monster_influence_controller.h"

#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
VYR_IMPLEMENT_CLASS(DskMonsterInfluenceController, "DskMonsterInfluenceController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterInfluenceController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterInfluenceController, DskMonsterObjController))

uint32_t DskMonsterInfluenceController::GetDuration() { return DskBattleTiming::Scaled(kDuration); }

void DskMonsterInfluenceController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Keeps the controller alive for the whole call, even if an observer drops it while the event
  // still points at it.
  Vyr::StrongRef<DskMonsterInfluenceController> self(this);
  DskEventObjControllerStarted started(GetSide(), figure, this, arena);
  started.ids = targetIds;
  started.value = static_cast<int32_t>(value);
  NotifyEvent(&started);
}

template <class S>
bool DskMonsterInfluenceController::Fields(S& s) {
  return s(value, targetIds);
}

void DskMonsterInfluenceController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterInfluenceController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
