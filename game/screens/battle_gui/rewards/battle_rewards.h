#pragma once
// The rewards a won battle gives one hero: gemstones (more after a boss), a choice of cards that
// the hero's artifacts can widen, a companion on the floors the hero's seed picks, and what the
// hero's artifacts add; and what taking, skipping and leaving them asks of the artifacts.
#include <cstdint>
#include <vector>

#include "game/rules/run/reward_option.h"

class DskCharacterInstanceBase;

class DskBattleRewards {
 public:
  static constexpr int32_t kBossGemstones = 3;
  static constexpr int32_t kCardChoices = 3;

  // The reward list in the order the reward screen shows it.
  static std::vector<DskRewardOption> Compute(DskCharacterInstanceBase* character);
  // Marks the option taken, then the artifacts hear of it.
  static void Take(DskCharacterInstanceBase* character, DskRewardOption& option);
  // Whether the hero may leave with rewards untaken: never while an artifact demands an untaken
  // kind; otherwise when current HP plus what skipping would cost or give stays above 0.
  static bool MaySkip(DskCharacterInstanceBase* character, const std::vector<DskRewardOption>& rewards);
  // The artifacts hear which rewards were left.
  static void Leave(DskCharacterInstanceBase* character, const std::vector<DskRewardOption>& rewards);
  // Whether a hero of that seed is offered a companion on the floor: both of floors 1 and 2, one of
  // 3 to 6, one of 7 to 10, none of 11 and 12, then one floor of each block of six.
  static bool OffersCompanion(uint32_t seed, int32_t floor);
};
