#pragma once
// A board object holding one postponed spawn; it spawns when its time has run out and then leaves
// the board. The target and dependent are held weakly: a pending spawn keeps no figure alive.
#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskActionFXDelaySpawner : public EmwDungObj {
  VYR_DECLARE_CLASS(DskActionFXDelaySpawner)
 public:
  void Setup(DskActionFXBase* effect, EmwDungObj* target, float offsetX, float offsetY, float delay);
  void SetDependent(Vyr::RefObj* dependent) { dependent_.Assign(dependent); }
  void SetDirection(float x, float y, bool inTargetDirection_) {
    dirX = x;
    dirY = y;
    inTargetDirection = inTargetDirection_;
  }
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;

  DskActionFXBase* GetEffect() const { return effect_.Get(); }
  EmwDungObj* GetTarget() const { return target_.GetAs<EmwDungObj>(); }
  float offsetX = 0, offsetY = 0;
  float dirX = 0, dirY = 0;
  bool inTargetDirection = false;
  // Seconds left before the spawn.
  float remaining = 0;
  // A live target was passed when the spawn was set up.
  bool targetGiven = false;

 private:
  void SpawnNow(EmwDungeonBase* dungeon);

  Vyr::StrongRef<DskActionFXBase> effect_;
  Vyr::WeakRef target_;
  Vyr::WeakRef dependent_;
};
