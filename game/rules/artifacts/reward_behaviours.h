#pragma once
// Artifact behaviours that change what a won battle offers and what taking or leaving a reward
// costs or gives: more (and rarer) card choices, an extra gemstone reward, a reward kind that must
// be taken, and a hero parameter change when a reward of a kind is taken or left.
#include <cstdint>
#include <vector>

#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"

class DskCharacterInstanceBase;

// Whether an option of the kind is in the list and not taken.
bool DskHasUntakenReward(const std::vector<DskRewardOption>& rewards, uint8_t kind);

// The fields and record shared by the behaviours that change a hero parameter when a reward of one
// kind is taken or left; they exist only in the record.
template <class Hook>
class DskChangeParamOnRewardBehaviourBase : public Hook {
 public:
  static constexpr uint8_t kVersion = 1;
  using Hook::Hook;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Pushes the change: current HP is healed no further than the maximum, and a change of max HP
  // moves current HP with it. A parameter past the five a hero has is logged and changes nothing.
  void ApplyChange(DskCharacterInstanceBase* hero) const;

  uint8_t rewardKind = RewardGemstones;
  uint8_t param = 1;
  int16_t change = 0;
};
