/*
 * Counts a delay down over the board's updates, then fires the stored effect once and takes itself
 * off the board. Setup has to come first, as it supplies effect, target and delay; SetDependent
 * and SetDirection only steer which spawn call SpawnNow picks. Setup does not record where the
 * target stands, so this object's own x and y must be set separately for the fallback at a
 * position.
 */
#include "game/rules/presentation/action_fx_delay_spawner.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/board/dungeon.h"

namespace {
Vyr::RefObj* CreateDelaySpawner() { return new DskActionFXDelaySpawner; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskActionFXDelaySpawner, "DskActionFXDelaySpawner", nullptr, &CreateDelaySpawner, nullptr, nullptr,
                    VYR_BASE(DskActionFXDelaySpawner, EmwDungObj))

void DskActionFXDelaySpawner::Setup(DskActionFXBase* effect, EmwDungObj* target, float offsetX_, float offsetY_,
                                    float delay) {
  effect_ = effect;
  target_.Assign(target);
  // A weak reference reads as null both when its object is gone and when none was given; this flag
  // keeps the two apart for the warning in SpawnNow.
  targetGiven = target != nullptr;
  offsetX = offsetX_;
  offsetY = offsetY_;
  remaining = delay;
}

bool DskActionFXDelaySpawner::UpdateObj(float dt, EmwDungeonBase* dungeon) {
  remaining -= dt;
  // With a delay of 0.5 and steps of 0.2, 0.3 and 0.1 remain after two updates and the third
  // spawns. A delay of zero spawns on the first update that has a positive dt, or a dt of zero.
  if (remaining > 0.0f) return true;
  // Held for the rest of the update: the removal releases the board's reference.
  Vyr::StrongRef<DskActionFXDelaySpawner> self(this);
  // A missing effect takes this branch too. Either way the object still leaves the board below, so
  // the spawn is not tried again.
  if (!Vyr::Cast<DskDungeon>(dungeon) || !effect_)
    Vyr::Log(Vyr::LOG_WARNING, "DskActionFXDelaySpawner::UpdateObj -> Cast to DskDungeon failed");
  else
    SpawnNow(dungeon);
  if (dungeon) dungeon->RemoveDungObj(this, 0.0f);
  return true;
}

void DskActionFXDelaySpawner::SpawnNow(EmwDungeonBase* dungeon) {
  EmwDungObj* target = target_.GetAs<EmwDungObj>();
  if (targetGiven && !target)
    Vyr::Log(Vyr::LOG_WARNING, "DskActionFXDelaySpawner::SpawnNow -> Object to spawn effect on, does not exist");
  // A dependent takes precedence: the direction is ignored and the dead-target test below is not
  // reached. One that has expired reads as null, and the spawn goes on as an ordinary one.
  if (Vyr::RefObj* dependent = dependent_.Get()) {
    if (target)
      effect_->SpawnDependentDungObj(dungeon, target, offsetX, offsetY, dependent);
    else
      effect_->SpawnDependentDungObj(dungeon, x, y, offsetX, offsetY, dependent);
    return;
  }
  if (target) {
    // A target that is dead but still exists cancels the spawn, unlike one that is gone, which
    // falls back to x and y.
    if (target->IsDead()) return;
    if (inTargetDirection)
      effect_->SpawnDungObjInTargetDirection(dungeon, target, offsetX, offsetY, dirX, dirY);
    else
      effect_->SpawnDungObj(dungeon, target, offsetX, offsetY);
    return;
  }
  // The target is gone, or there was none: where it stood when the spawn was set up.
  if (inTargetDirection)
    effect_->SpawnDungObjInTargetDirection(dungeon, x, y, offsetX, offsetY, dirX, dirY);
  else
    effect_->SpawnDungObj(dungeon, x, y, offsetX, offsetY);
}
