#pragma once
// Artifact behaviour that adds "Price change" to a limited number of randomly chosen location actions,
// never below free.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskLocationClassInstance;

class DskLocationPriceFixedChangeBehaviour : public DskAlterLocationsBehaviour {
  VYR_DECLARE_CLASS(DskLocationPriceFixedChangeBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  // The most actions one call changes: the hero's own locations, or every location.
  static constexpr uint8_t kOwnLimit = 3;
  static constexpr uint8_t kAllLimit = 9;

  explicit DskLocationPriceFixedChangeBehaviour(std::string name = "unnamed");
  ~DskLocationPriceFixedChangeBehaviour() override;

  // Version 2 record; a version-1 record keeps "Actions number" 9 and "Include free"; a later one
  // fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;

  int16_t priceChange = 0;
  uint8_t owner = 0;
  uint8_t actionsNumber = 9;
  bool includeFree = true;
};
