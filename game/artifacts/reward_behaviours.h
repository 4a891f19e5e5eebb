#pragma once
// Artifact behaviours that change what a won battle offers: more (and rarer) card choices, and an
// extra gemstone reward.
#include <cstdint>
#include <string>
#include <vector>

#include "game/artifacts/reward_option.h"
#include "game/content/artifact_behaviour.h"

// Read by the battle rewards on the card-choice option; it has no operation of its own.
class DskChangeCardRewardChoiceBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskChangeCardRewardChoiceBehaviour)
 public:
  static constexpr uint8_t kVersion = 2;
  // A rarity that forces nothing.
  static constexpr uint8_t kNoRarity = 5;

  explicit DskChangeCardRewardChoiceBehaviour(std::string name = "unnamed");
  ~DskChangeCardRewardChoiceBehaviour() override;

  // Version 2 record; a version-1 record leaves the rarity bumps at 0, a later one fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  uint8_t rarity = kNoRarity;
  int16_t change = 0;
  int32_t rarityBumps = 0;
};

// Adds a gemstone reward of its own.
class DskExtraGemsRewardBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskExtraGemsRewardBehaviour)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskExtraGemsRewardBehaviour(std::string name = "unnamed");
  ~DskExtraGemsRewardBehaviour() override;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // A gemstone option of "Count" with the tooltip, directly after the first gemstone option of the
  // list, or last when there is none.
  void AlterRewards(std::vector<DskRewardOption>& rewards) const;

  int32_t count = 0;
  std::string tooltip;
};
