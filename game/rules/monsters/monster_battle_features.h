#pragma once
// What the features that give a monster actions outside its intent share (each has a header of its
// own in this folder): the buff controllers by type, and the walks over their actions' children.
#include <cstdint>

#include "engine/core/dyn_group.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"

// The controllers that carry a buff of a type (1 to 7) of amount v to a target: strength up or
// back to base, maximum HP up, HP up by v, by v per cent of maximum HP or up to that, block up.
namespace DskMonsterBuffs {
enum Type : uint8_t {
  GROW = 1, REGENERATE = 2, SPREAD = 3, HEAL = 4, HEAL_PERCENT = 5, HEAL_UP_TO_PERCENT = 6, BLOCK = 7
};
// The change a type makes on the target (the percentages use its maximum HP and HP).
int32_t GetChange(uint8_t type, int32_t value, const DskMonsterObj* target);
// A new, unqueued controller; null for a type outside 1..7. `durationMs` 0 keeps the controller's
// own default.
DskMonsterObjController* CreateController(uint8_t type, int32_t value, const DskMonsterObj* target, bool showEffect,
                                          uint32_t durationMs);
}  // namespace DskMonsterBuffs

namespace DskMonsterBattleFeaturesShared {

constexpr uint32_t kOwnedGroup = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
int32_t SumCounters(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions);
template <class Group>
int32_t AssignChildren(Group& children, int32_t& idCounter, int32_t& indexCounter) {
  int32_t total = 0;
  for (auto* child : children.Members()) total += child->AssignIds(idCounter, indexCounter);
  return total;
}
template <class Group>
DskMonsterBlockBase* FindChild(Group& children, int32_t id) {
  for (auto* child : children.Members())
    if (DskMonsterBlockBase* found = child->FindById(id)) return found;
  return nullptr;
}
bool FirstIntentValue(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene,
                      DskMonsterObj* monster, int32_t& value);
bool ValidateAll(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions);

// Asks every action what to do and queues the answers; false when none answered.
bool PushChosen(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene, DskMonsterObj* monster);
void RegisterActionsGroup(Vyr::CppClass* cls);

}  // namespace DskMonsterBattleFeaturesShared
