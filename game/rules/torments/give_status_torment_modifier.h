#pragma once
// Gives as many random cards as the torment's parameter, drawn from those that pass the filter;
// when fewer pass, the drawn ones repeat.
#include <cstdint>
#include <string>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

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
