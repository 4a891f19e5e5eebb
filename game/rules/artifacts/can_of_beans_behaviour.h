#pragma once
// Artifact behaviour that gives every priced location action a random price from 0 to one more than
// it was.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/alter_locations_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskLocationClassInstance;

class DskCanOfBeansBehaviour : public DskAlterLocationsBehaviour {
  VYR_DECLARE_CLASS(DskCanOfBeansBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskCanOfBeansBehaviour(std::string name = "unnamed");
  ~DskCanOfBeansBehaviour() override;

  // Version 1 record; any other version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) override;

  uint8_t owner = 0;
};
