#pragma once
// Read by the battle rewards on the card-choice option; it has no operation of its own.
#include <cstdint>
#include <string>

#include "game/rules/content/artifact_behaviour.h"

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
