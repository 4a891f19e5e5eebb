#pragma once
// The base of the action effects that hand one request to the board at a point (a sound, a decal, a
// shake of the board). Each stands at its target, at the arena centre without one, or at the given
// point, plus the spawn offset.
#include "game/rules/content/action_fx_base.h"

// Both spawns of these kinds meet in one call at a board point.
class DskActionFXAtPoint : public DskActionFXBase {
 public:
  using DskActionFXBase::DskActionFXBase;
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

 protected:
  virtual void SpawnAt(EmwDungeonBase* dungeon, float x, float y) = 0;
};
