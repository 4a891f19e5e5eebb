#pragma once
// The action kinds the monster classes ask for: their three built-in actions, what the rule for a
// gone target reads of an action, and the move settings. Bound when the program starts.
#include "game/content/monster_class.h"

class DskMonsterActionKinds : public IDskMonsterActionKinds {
 public:
  // The one instance the program binds.
  static DskMonsterActionKinds& Get();

  // A special action of type 0 for the wait, a move action, a stun action.
  DskMonsterActionBase* CreateBuiltIn(BuiltIn which, const std::string& name) override;
  Facts Describe(DskMonsterActionBase* action) override;
  void SetMove(DskMonsterActionBase* move, uint8_t style, float speed) override;
};
