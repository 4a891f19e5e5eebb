#pragma once
// Puts one influence on the hero at the start of every battle.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/run/torment_modifier.h"

class DskPushInfluenceTormentModifier : public DskTormentModifier {
  VYR_DECLARE_CLASS(DskPushInfluenceTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum ActiveFilter : uint8_t { ACTIVE_ALWAYS = 0, ACTIVE_ANY_BOSS = 1, ACTIVE_OWN_BOSS = 2 };

  explicit DskPushInfluenceTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads), "Influence", "Active filter", "Use default counter".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  std::string influence;
  uint8_t activeFilter = ACTIVE_ALWAYS;
  bool useDefaultCounter = true;
};
