#pragma once
// Adds "Count" random cards that pass its filter to the deck and shows them.
#include <cstdint>
#include <string>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"

class DskCharacterInstanceBase;

class DskAddCardsBehaviour : public DskArtifactOnPickupBehaviour, public DskCardFilteredBlock<DskAddCardsBehaviour> {
  VYR_DECLARE_CLASS(DskAddCardsBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;

  explicit DskAddCardsBehaviour(std::string name = "unnamed");
  ~DskAddCardsBehaviour() override;

  // Version 3 record without the child groups: "Count", then the filter; a later version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Draws by the rarity weights of the hero's floor; too few cards for "Count" is a warning.
  void OnPickup(DskCharacterInstanceBase* hero) override;

  int32_t count = 1;
};
