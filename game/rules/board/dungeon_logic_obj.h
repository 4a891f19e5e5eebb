#pragma once
// A non-visual worker of the arena: a short program that runs over several frames on the board and
// may keep the battle busy while it works.
#include "engine/core/object.h"
#include "game/rules/content/card_context.h"

class DskDungeon;

class DskDungeonLogicObj : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskDungeonLogicObj)
 public:
  // Once per arena update, with the arena's scaled step.
  virtual void Update(float dt, DskDungeon* arena) {}
  // Round changes and card plays reach unfinished objects.
  virtual int ProcessEvent(Vyr::VyrEvent* event) { return 1; }
  // A finished object leaves the arena's list after the update pass.
  virtual bool IsFinished(DskDungeon* arena) = 0;
  // Ends the object at once (battle end).
  virtual void Abort(DskDungeon* arena) {}
  virtual bool UsesCardContext(const DskCardContext& context) { return false; }
  virtual bool IsBusy() { return false; }
};
