#pragma once
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/artifacts/reward_option.h"
#include "game/artifacts/run_hooks/run_hooks_shared.h"
#include "game/blocks/card_filter.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/torments/torments.h"

// Gives as many random cards as the torment's parameter, drawn from those that pass the filter;
// when fewer pass, the drawn ones repeat.
class DskGiveStatusTormentModifier : public DskTormentModifier,
                                     public IDskOnTormentPickup,
                                     public DskCardFilteredBlock<DskGiveStatusTormentModifier> {
  VYR_DECLARE_CLASS(DskGiveStatusTormentModifier)
 public:
  static constexpr uint8_t kVersion = 1;

  explicit DskGiveStatusTormentModifier(std::string name = "unnamed");
  ~DskGiveStatusTormentModifier() override;

  // The version byte (0 and 1 read alike; later fails), then the filter.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Every rarity 0 to 4 weighs the same here. A parameter of 0 or less gives no card.
  void OnTormentPickup(DskTormentInstance* torment, DskCharacterInstanceBase* hero) override;
};
