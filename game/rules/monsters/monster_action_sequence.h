#pragma once
// A rotation through the children by a position kept in the node's counter.
#include <cstdint>
#include <string>

#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_functional_action_base.h"

class DskMonsterActionSequence : public DskMonsterIntentListAction {
  VYR_DECLARE_CLASS(DskMonsterActionSequence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskMonsterIntentListAction::DskMonsterIntentListAction;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  bool Validate() override;
  // Both bounds must lie among the children's indices and max may not be below min; `label` names
  // the range in the messages ("Value" when empty).
  bool ValidateRange(const std::string& label, int32_t min, int32_t max);

  int32_t startMin = 0;
  int32_t startMax = 0;
  int32_t numberOfActions = 0;
  int32_t walkMode = ONE_TRY;
  bool incrementOnFail = false;

 protected:
  int32_t GetOwnSequenceCounters() override { return 1; }

 private:
  DskMonsterActionBase* Finish(DskMonsterObj* monster, int32_t position);
};
