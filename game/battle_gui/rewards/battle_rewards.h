#pragma once
// The rewards a won battle gives one hero: gemstones (more after a boss), a choice of cards that
// the hero's artifacts can widen, a companion on the floors the hero's seed picks, and the
// artifacts' extra gemstones.
#include <cstdint>
#include <vector>

#include "game/artifacts/reward_option.h"

class DskCharacterInstanceBase;

class DskBattleRewards {
 public:
  static constexpr int32_t kBossGemstones = 3;
  static constexpr int32_t kCardChoices = 3;

  // The reward list in the order the reward screen shows it.
  static std::vector<DskRewardOption> Compute(DskCharacterInstanceBase* character);
  // Whether a hero of that seed is offered a companion on the floor: both of floors 1 and 2, one of
  // 3 to 6, one of 7 to 10, none of 11 and 12, then one floor of each block of six.
  static bool OffersCompanion(uint32_t seed, int32_t floor);
};
