#pragma once
// One reward of a hero's post-battle reward list, copied by value wherever it is passed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

enum DskRewardKind : uint8_t {
  RewardGemstones = 0,
  RewardCardChoice = 1,
  RewardArtifactChoice = 2,
  RewardArtifact = 3,
  RewardCompanionChoice = 4,
};

struct DskRewardOption {
  uint8_t kind = RewardGemstones;
  // 1 once the player took the reward.
  int32_t taken = 0;
  // Gemstones to add, the number of cards to offer, or 1 for a companion.
  int32_t amount = 0;
  // One card of each listed rarity must be among the offered cards.
  std::vector<uint8_t> forcedRarities;
  int32_t rarityBumps = 0;
  int32_t minibossTextArg1 = 0;
  int32_t minibossTextArg2 = 0;
  int32_t showMinibossLine = 0;
  // String id of the option's tooltip.
  std::optional<std::string> tooltip;
  // The chosen card, companion or artifact class; empty until known.
  Vyr::StrongRef<Vyr::Object> content;
};
