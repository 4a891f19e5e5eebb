#pragma once
// Undoes one change of a card channel by its difference at the card's next play or the next round.
// The changed parameter block belongs to a card or to another logic object's context copy: it is
// reached only while that owner lives.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/rules/board/dungeon_logic_obj.h"

class DskCardParams;

class DskRestoreCardParamLogicObj : public DskDungeonLogicObj {
  VYR_DECLARE_CLASS(DskRestoreCardParamLogicObj)
 public:
  DskRestoreCardParamLogicObj() = default;

  // The object that owns a context's parameter block: the card holding it in a hero's piles, or the
  // arena logic object whose context copy it is. Null when neither is found.
  static Vyr::RefObj* FindParamsOwner(const DskCardContext& context);
  // Binds the undo to the block and its owner.
  void SetParams(DskCardParams* params, Vyr::RefObj* owner);
  // The changed block while its owner lives, else null.
  DskCardParams* GetParams() const;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool IsFinished(DskDungeon*) override { return finished; }

  uint8_t channel = 0;
  int16_t oldValue = 0;
  int16_t newValue = 0;
  bool finished = false;

 private:
  DskCardParams* params_ = nullptr;
  Vyr::WeakRef owner_;
};
