#pragma once
// Artifact behaviour that clamps the price of every location action into its range.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskLocationClassInstance;

class DskLocationPriceClampBehaviour : public DskAlterLocationsBehaviour {
  VYR_DECLARE_CLASS(DskLocationPriceClampBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskLocationPriceClampBehaviour(std::string name = "unnamed");
  ~DskLocationPriceClampBehaviour() override;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;
  // Stores the smaller value as the minimum.
  void SetRange(int16_t a, int16_t b);

  int16_t minimum = 0;
  int16_t maximum = 1;
  uint8_t owner = 0;
};
