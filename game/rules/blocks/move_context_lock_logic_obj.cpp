/*
 * Keeps a played card's context locked by polling the moved monster's running and queued
 * controllers for a move, with a countdown as the lower limit.
 */
#include "game/rules/blocks/move_context_lock_logic_obj.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_move_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
Vyr::RefObj* MakeLock() { return new DskMoveContextLockLogicObj(); }
Vyr::Object* MakeNoLock(const char*) { return nullptr; }

bool IsMove(DskDungeonObjController* controller) {
  return Vyr::Cast<DskMonsterMoveController>(controller) != nullptr;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMoveContextLockLogicObj, "DskMoveContextLockLogicObj", &MakeNoLock, &MakeLock, nullptr,
                    nullptr, VYR_BASE(DskMoveContextLockLogicObj, DskDungeonLogicObj))

DskMoveContextLockLogicObj::DskMoveContextLockLogicObj(const DskCardContext& played, DskMonsterObj* moving)
    : monster(moving) {
  context.Assign(played);
}

bool DskMoveContextLockLogicObj::IsFinished(DskDungeon* arena) {
  auto* moving = monster.GetAs<DskMonsterObj>();
  // A monster taken off the board counts as gone even while something still holds it.
  if (!moving || (arena && arena->GetObjectById(moving->id) != moving)) return true;
  // A running or queued move holds the lock however long it takes; a move of 0.3 seconds still
  // leaves it until 0.5. The wait also covers checks made before the move is queued, which would
  // otherwise end the lock at once.
  if (IsMove(moving->runningController.Get())) return false;
  for (const auto& queued : moving->queuedControllers)
    if (IsMove(queued.Get())) return false;
  return wait <= 0.0f;
}

bool DskMoveContextLockLogicObj::UsesCardContext(const DskCardContext& live) {
  return context.Matches(live);
}
