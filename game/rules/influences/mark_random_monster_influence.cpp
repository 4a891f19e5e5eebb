/*
 * Marks a random monster when no mark exists and passes the choice on as a 32-bit id, so that the
 * receiver does not draw again. MarkRandomMonster stores the id, EncodeExecution writes it, and
 * DecodeExecution reads it and runs DecodeRemote_Impl. On both paths the mark itself is created
 * only where the arena is the server.
 */
#include "game/rules/influences/mark_random_monster_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskMarkRandomMonsterInfluence, DskModifyMarkAtTurnBeginInfluence)

bool DskMarkRandomMonsterInfluence::MarkRandomMonster(DskDungeon* arena) {
  const std::string name = MarkName();
  if (DskMarks::FindMark(arena, name)) return false;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // Checked before the draw, so an unknown class leaves the stored id and the shared generator
  // untouched and triggers no effects.
  if (!manager || !manager->FindByName(name.c_str())) {
    return Vyr::Fail("DskMarkRandomMonsterInfluence::MarkRandomMonster -> cannot find %s", name.c_str());
  }
  DskMonsterObj* monster = DskMarks::RandomMonster(arena, nullptr);
  if (!monster) return false;
  markedMonsterId_ = monster->id;
  TriggerTargetEffects(arena, {monster});
  if (arena->IsServer()) DskMarks::CreateMark(arena, name, monster, GetCounter());
  return true;
}

void DskMarkRandomMonsterInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  // DecodeExecution tests the same phase; if the two differed, the reader would expect an id that
  // was never written, or leave one unread.
  if (execution.phase == ActingPhase()) WriteI32(stream, static_cast<int32_t>(markedMonsterId_));
}

void DskMarkRandomMonsterInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase != ActingPhase()) return;
  int32_t id = 0;
  if (!ReadI32(stream, id)) {
    return Vyr::Fail<void>("DskMarkRandomMonsterInfluence::DecodeExecution -> short record");
  }
  markedMonsterId_ = static_cast<uint32_t>(id);
  DecodeRemote_Impl(ArenaOf(execution.controller));
}

void DskMarkRandomMonsterInfluence::DecodeRemote_Impl(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  auto* monster = arena ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(markedMonsterId_)) : nullptr;
  if (monster) TriggerTargetEffects(arena, {monster});
  const std::string name = MarkName();
  // Looks for a mark again, so that one already present here does not gain stacks from this
  // record.
  if (!arena || !arena->IsServer() || DskMarks::FindMark(arena, name)) return;
  // A monster that can no longer be found also makes CreateMark fail, and that case is not logged.
  if (!DskMarks::CreateMark(arena, name, monster, GetCounter()) && monster)
    Vyr::Log(Vyr::LOG_ERROR, "DskMarkRandomMonsterInfluence::DecodeRemote_Impl -> cannot find %s", name.c_str());
}
