/*
 * Turns a buff type and amount into a controller ready to queue, and runs the common walks over a
 * group of monster actions. For a buff, the amount is first converted into a plain change for the
 * given target, and the type then picks the controller that carries it. The walks add up counters,
 * find a value to show, validate, or ask the actions for their choice and push it on the monster.
 * Nothing is stored between calls.
 */
#include "game/rules/monsters/monster_battle_features.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_hp_controller.h"
#include "game/rules/monsters/monster_max_hp_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_strength_controller.h"
#include "game/rules/monsters/monster_value_controller.h"

namespace {
// ---- what the push-action kinds share over their "Actions" group ----
}  // namespace

namespace DskMonsterBattleFeaturesShared {

int32_t SumCounters(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions) {
  int32_t total = 0;
  for (DskMonsterActionBase* action : actions.Members()) total += action->GetTotalSequenceCounters();
  return total;
}

// The first action in group order with a non-zero value wins; 0 counts as nothing to show. When
// none has one, the caller's value is left untouched.
bool FirstIntentValue(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene,
                      DskMonsterObj* monster, int32_t& value) {
  for (DskMonsterActionBase* action : actions.Members())
    if (int32_t shown = action->GetIntentValue(scene, monster); shown != 0) {
      value = shown;
      return true;
    }
  return false;
}

bool ValidateAll(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions) {
  bool ok = true;
  // Validate stands before ok so that it still runs on the remaining actions after one has failed.
  for (DskMonsterActionBase* action : actions.Members()) ok = action->Validate() && ok;
  return ok;
}

bool PushChosen(Vyr::StdVectorDynGroup<DskMonsterActionBase>& actions, EmwDungeonBase* scene, DskMonsterObj* monster) {
  // The loop walks a copy that holds references, so the actions stay alive and the iteration stays
  // valid even if choosing or pushing changes the group.
  std::vector<Vyr::StrongRef<DskMonsterActionBase>> members(actions.Members().begin(), actions.Members().end());
  bool any = false;
  for (auto& action : members)
    if (DskMonsterActionBase* chosen = action->GetMonsterAction(scene, monster)) {
      // Each choice is pushed before the next action is asked, so a later action can see the
      // effect of an earlier one. The monster must not be null once an action answers.
      monster->PushAction(chosen, false);
      any = true;
    }
  return any;
}

void RegisterActionsGroup(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Actions", 0, DskMonsterActionBase::StaticClass()));
}

}  // namespace DskMonsterBattleFeaturesShared

// ---- buff controllers ----

namespace DskMonsterBuffs {

int32_t GetChange(uint8_t type, int32_t value, const DskMonsterObj* target) {
  // Without a target both figures are 0, so the percentage types give a change of 0.
  const int64_t maxHp = target ? target->maxHitPoints : 0;
  const int64_t hp = target ? target->hitPoints : 0;
  // Rounded down: 25 per cent of a maximum of 50 is 12.5 and gives 12.
  const int64_t percent = static_cast<int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(maxHp) / 100.0));
  int64_t change = value;
  switch (type) {
    // The amount is ignored here, because CreateController sets resetToBase for this type.
    case REGENERATE: change = 0; break;
    case HEAL_PERCENT: change = percent; break;
    // The gap between the wanted level and the present HP: 50 per cent of 80 is 40, so a monster
    // at 30 HP gets 10.
    case HEAL_UP_TO_PERCENT: change = percent - hp; break;
    default: break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX));
}

DskMonsterObjController* CreateController(uint8_t type, int32_t value, const DskMonsterObj* target, bool showEffect,
                                          uint32_t durationMs) {
  const int32_t change = GetChange(type, value, target);
  switch (type) {
    case GROW:
    case REGENERATE: {
      auto* strength = new DskMonsterStrengthController();
      strength->change = change;
      strength->resetToBase = type == REGENERATE;
      strength->showEffect = showEffect;
      if (durationMs) strength->duration = durationMs;
      return strength;
    }
    case SPREAD:
    case HEAL:
    case HEAL_PERCENT:
    case HEAL_UP_TO_PERCENT:
    case BLOCK: {
      DskMonsterValueController* controller = nullptr;
      if (type == SPREAD)
        controller = new DskMonsterMaxHPController();
      else if (type == BLOCK)
        controller = new DskMonsterBlockController();
      else
        controller = new DskMonsterHPController();
      controller->change = change;
      // Replaces the controller's own default, which for block is false.
      controller->showEffect = showEffect;
      if (durationMs) controller->duration = durationMs;
      return controller;
    }
    default: return nullptr;
  }
}

}  // namespace DskMonsterBuffs
