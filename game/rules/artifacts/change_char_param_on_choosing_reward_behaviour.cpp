/*
 * Reacts to a single reward option being selected and applies the parameter change from the shared
 * base when that option is of the configured kind and was taken.
 */
#include "game/rules/artifacts/change_char_param_on_choosing_reward_behaviour.h"

#include <utility>

#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"

VYR_CLASS(DskChangeCharParamOnChoosingRewardBehaviour, DskOnRewardSelectedBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskChangeCharParamOnChoosingRewardBehaviour)

DskChangeCharParamOnChoosingRewardBehaviour::DskChangeCharParamOnChoosingRewardBehaviour(std::string name)
    : DskChangeParamOnRewardBehaviourBase(std::move(name)) {}

DskChangeCharParamOnChoosingRewardBehaviour::~DskChangeCharParamOnChoosingRewardBehaviour() = default;

void DskChangeCharParamOnChoosingRewardBehaviour::OnRewardSelected(DskCharacterInstanceBase* hero,
                                                                   DskRewardOption option) {
  // Both tests must hold: another kind, or a taken value other than 1, leaves the hero unchanged.
  if (option.kind == rewardKind && option.taken == 1) ApplyChange(hero);
}
