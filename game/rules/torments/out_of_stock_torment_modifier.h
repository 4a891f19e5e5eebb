#pragma once
// Makes as many random usable location actions as the torment's parameter unusable, across all
// locations or per location.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"

class DskOutOfStockTormentModifier : public DskTormentModifier, public IDskAlterLocations {
  VYR_DECLARE_CLASS(DskOutOfStockTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Mode : uint8_t { MODE_ALL_LOCATIONS = 0, MODE_PER_LOCATION = 1 };

  explicit DskOutOfStockTormentModifier(std::string name = "unnamed") : DskTormentModifier(std::move(name)) {}
  // The version byte (only 1 reads) and "Mode".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(DskTormentInstance* torment, DskCharacterInstanceBase* hero,
                      std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  uint8_t GetMode() const { return mode; }
  void SetMode(uint8_t value) { mode = value; }

  uint8_t mode = MODE_ALL_LOCATIONS;
};
