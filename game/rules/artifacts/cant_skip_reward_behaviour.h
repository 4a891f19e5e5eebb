#pragma once
// Read by the reward screen: the rewards may not be left while one of "Type" is untaken.
#include <cstdint>
#include <string>

#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/reward_option.h"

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
