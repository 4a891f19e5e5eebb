#pragma once
// Artifact behaviours that change what a won battle offers and what taking or leaving a reward
// costs or gives: more (and rarer) card choices, an extra gemstone reward, a reward kind that must
// be taken, and a hero parameter change when a reward of a kind is taken or left.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_behaviour.h"

class DskCharacterInstanceBase;

// Whether an option of the kind is in the list and not taken.
bool DskHasUntakenReward(const std::vector<DskRewardOption>& rewards, uint8_t kind);

// Read by the battle rewards on the card-choice option; it has no operation of its own.
class DskChangeCardRewardChoiceBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskChangeCardRewardChoiceBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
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
class DskExtraGemsRewardBehaviour : public DskAlterRewardsBehaviour {
  VYR_DECLARE_CLASS(DskExtraGemsRewardBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskExtraGemsRewardBehaviour(std::string name = "unnamed");
  ~DskExtraGemsRewardBehaviour() override;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // A gemstone option of "Count" with the tooltip, directly after the first gemstone option of the
  // list, or last when there is none.
  void AlterRewards(DskCharacterInstanceBase* hero, std::vector<DskRewardOption>& rewards) override;

  int32_t count = 0;
  std::string tooltip;
};

// Read by the reward screen: the rewards may not be left while one of "Type" is untaken.
class DskCantSkipRewardBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskCantSkipRewardBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskCantSkipRewardBehaviour(std::string name = "unnamed");
  ~DskCantSkipRewardBehaviour() override;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  uint8_t type = RewardCardChoice;
};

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

// Changes the parameter when the reward screen is left with an option of the kind untaken (once,
// however many there are).
class DskChangeCharParamOnSkippingRewardBehaviour
    : public DskChangeParamOnRewardBehaviourBase<DskOnRewardsSelectedBehaviour> {
  VYR_DECLARE_CLASS(DskChangeCharParamOnSkippingRewardBehaviour)
 public:
  explicit DskChangeCharParamOnSkippingRewardBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamOnSkippingRewardBehaviour() override;

  void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards) override;
  // Whether an option of the kind is still untaken.
  bool Skips(const std::vector<DskRewardOption>& rewards) const;
};

// Changes the parameter each time an option of the kind is taken.
class DskChangeCharParamOnChoosingRewardBehaviour
    : public DskChangeParamOnRewardBehaviourBase<DskOnRewardSelectedBehaviour> {
  VYR_DECLARE_CLASS(DskChangeCharParamOnChoosingRewardBehaviour)
 public:
  explicit DskChangeCharParamOnChoosingRewardBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamOnChoosingRewardBehaviour() override;

  void OnRewardSelected(DskCharacterInstanceBase* hero, DskRewardOption option) override;
};
