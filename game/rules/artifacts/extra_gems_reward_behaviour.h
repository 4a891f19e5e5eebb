#pragma once
// Artifact behaviour that adds a gemstone reward of its own to the rewards of a won battle.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/run/reward_option.h"
#include "game/rules/run/alter_rewards_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskCharacterInstanceBase;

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
