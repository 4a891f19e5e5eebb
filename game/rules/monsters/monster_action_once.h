#pragma once
// The intent list that yields its intent once per battle, and nothing after that.
#include <cstdint>

#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_functional_action_base.h"

class DskMonsterActionOnce : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionOnce)
 public:
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override { return true; }

  // A failed attempt leaves the node for a later turn; otherwise it uses the node up.
  bool ignoreFailedAttempts = true;

 protected:
  int32_t GetOwnSequenceCounters() override { return 1; }
};
