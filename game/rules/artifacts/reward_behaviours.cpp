/*
 * Turns a taken or untaken reward into hero parameter events. The template reads its record
 * through Serialize and applies it through ApplyChange, while the hook class it derives from
 * decides when that happens.
 */
#include "game/rules/artifacts/reward_behaviours.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/on_rewards_selected_behaviour.h"

// One untaken option of the kind is enough; an empty list gives false.
bool DskHasUntakenReward(const std::vector<DskRewardOption>& rewards, uint8_t kind) {
  return std::any_of(rewards.begin(), rewards.end(),
                     [&](const DskRewardOption& o) { return o.kind == kind && o.taken != 1; });
}

template <class Hook>
bool DskChangeParamOnRewardBehaviourBase<Hook>::Serialize(Vyr::ObjectSerializator* s) {
  // The hook's own data comes first in the record, then the version, then the three fields. A
  // wrong version stops before the fields are touched.
  if (!Hook::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeByte(s, rewardKind) && DskRecord::SerializeByte(s, param) &&
         DskRecord::SerializeI16(s, change);
}

template <class Hook>
void DskChangeParamOnRewardBehaviourBase<Hook>::ApplyChange(DskCharacterInstanceBase* hero) const {
  if (!hero) return;
  // The record is content: a number past the hero's parameters changes nothing.
  if (param > DskCharParamEvent::kMaxParam) {
    return Vyr::Fail<void>("DskChangeParamOnRewardBehaviourBase (%s) -> Hero parameter index %d is out of range",
                           this->GetName().c_str(), int(param));
  }
  // Widened from 16 bits before the arithmetic. At 65 of 70 HP a change of 10 becomes min(10, 5) =
  // 5; with current HP at or above the maximum it becomes 0, never a loss.
  int32_t value = change;
  // Healing stops at the maximum; a loss is taken whole.
  if (param == CP_CURRENT_HP && value > 0)
    value = std::min(value, std::max(0, hero->GetCharParam(CP_MAX_HP) - hero->GetCharParam(CP_CURRENT_HP)));
  Vyr::StrongRef<DskRunEvent> event(new DskCharParamEvent(param, value, true, false));
  hero->PushRunEvent(event.Get());
  // The maximum is pushed first and current HP follows by the same amount, so +5 at 40 of 70 asks
  // for 45 of 75.
  if (param == CP_MAX_HP) {
    Vyr::StrongRef<DskRunEvent> current(new DskCharParamEvent(CP_CURRENT_HP, value, true, false));
    hero->PushRunEvent(current.Get());
  }
}

// The member bodies live in this source file, so a further hook type needs its own instantiation
// here to link.
template class DskChangeParamOnRewardBehaviourBase<DskOnRewardsSelectedBehaviour>;
template class DskChangeParamOnRewardBehaviourBase<DskOnRewardSelectedBehaviour>;
