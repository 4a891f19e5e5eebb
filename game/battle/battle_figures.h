#pragma once
// The battle figures as the arena and the battle controller see them: the synchronised figure with
// its id and controller queue, and the hero's figure. Their presentation and co-op state belong to
// the figures' own code.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/object.h"
#include "game/content/card_context.h"

class IDskBattleCharacter;

// A controller queued on a figure; it changes the figure over time on the battle clock.
class DskDungeonObjController : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskDungeonObjController)
 public:
  // Whether the controller still keeps that card context (its card and play).
  virtual bool UsesCardContext(const DskCardContext& context) { return false; }
};

class DskMultiplayerObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskMultiplayerObj)
 public:
  // Whether a controller runs or waits.
  bool HasControllers() const { return runningController.Get() != nullptr || !queuedControllers.empty(); }
  // Whether the running or a queued controller keeps that card context.
  bool ControllersUseCardContext(const DskCardContext& context) const;

  // 0 = no object; 1 to 199 heroes, 200 and above monsters.
  uint32_t id = 0;
  // This machine changes the figure (always in single player).
  bool authoritative = true;
  bool createdOnServer = false;
  // One of 16 directions; the figure's animation faces it.
  uint8_t direction = 0;
  Vyr::StrongRef<DskDungeonObjController> runningController;
  std::vector<Vyr::StrongRef<DskDungeonObjController>> queuedControllers;
};

class DskCharacterObj : public DskMultiplayerObj {
  VYR_DECLARE_CLASS(DskCharacterObj)
 public:
  static constexpr uint8_t kStateDead = 6;

  // Binds the figure to the hero's run state (an object implementing IDskBattleCharacter).
  void Init(Vyr::Object* characterInstance);
  bool IsDead() override { return state == kStateDead; }

  Vyr::Object* GetCharacterInstance() const { return characterInstance_.GetAs<Vyr::Object>(); }
  IDskBattleCharacter* GetCharacter() const;
  // The hero's displays are refreshed on the next update.
  void MarkForRefresh() { refreshPending = true; }

  uint8_t state = 0;
  bool refreshPending = false;
  // The incoming-damage amounts the attack prediction stores.
  int32_t predicted[4] = {};

 private:
  Vyr::WeakRef characterInstance_;
};
