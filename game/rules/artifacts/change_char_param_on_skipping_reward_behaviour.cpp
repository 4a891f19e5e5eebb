/*
 * Looks at the whole reward list once the selection is over and applies the inherited parameter
 * change if an option of the configured kind was left behind.
 */
#include "game/rules/artifacts/change_char_param_on_skipping_reward_behaviour.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"

VYR_CLASS(DskChangeCharParamOnSkippingRewardBehaviour, DskOnRewardsSelectedBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamOnSkippingRewardBehaviour)

DskChangeCharParamOnSkippingRewardBehaviour::DskChangeCharParamOnSkippingRewardBehaviour(std::string name)
    : DskChangeParamOnRewardBehaviourBase(std::move(name)) {}

DskChangeCharParamOnSkippingRewardBehaviour::~DskChangeCharParamOnSkippingRewardBehaviour() = default;

bool DskChangeCharParamOnSkippingRewardBehaviour::Skips(const std::vector<DskRewardOption>& rewards) const {
  return DskHasUntakenReward(rewards, rewardKind);
}

void DskChangeCharParamOnSkippingRewardBehaviour::OnRewardsSelected(DskCharacterInstanceBase* hero,
                                                                    const std::vector<DskRewardOption>& rewards) {
  // Skips gives one answer for the whole list, so three untaken options of the kind still lead to
  // a single ApplyChange.
  if (Skips(rewards)) ApplyChange(hero);
}
