/*
 * Tries to raise the existing mark through IncrementMark and falls back to MarkRandomMonster. On
 * success markedMonsterId_ names the marked monster, which the inherited EncodeExecution writes
 * for the peers.
 */
#include "game/rules/influences/mark_or_increment_mark_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMarkOrIncrementMarkInfluence, DskMarkRandomMonsterInfluence)

bool DskMarkOrIncrementMarkInfluence::ModifyMark(DskDungeon* arena) {
  DskInfluenceInstanceBase* mark = nullptr;
  if (IncrementMark(arena, &mark)) {
    markedMonsterId_ = mark->GetLinkedCharacterId();
    return true;
  }
  // Still false if a mark of that name exists but could not be raised.
  return MarkRandomMonster(arena);
}

void DskMarkOrIncrementMarkInfluence::DecodeRemote_Impl(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* monster = arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(markedMonsterId_)) : nullptr;
  if (monster) TriggerTargetEffects(arena, {monster});
  const std::string name = MarkName();
  if (!arena || !arena->IsServer()) return;
  // An existing mark does not stop this call as it does in the base class, because adding to it is
  // the purpose here.
  if (!DskMarks::CreateMark(arena, name, monster, GetCounter()) && monster)
    Vyr::Log(Vyr::LOG_ERROR, "DskMarkOrIncrementMarkInfluence::DecodeRemote_Impl -> cannot find %s", name.c_str());
}
