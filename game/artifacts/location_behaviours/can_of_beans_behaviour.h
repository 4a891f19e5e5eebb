#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/artifacts/reward_option.h"
#include "game/artifacts/run_hooks/alter_locations_behaviour.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/torments/torments.h"

class DskLocationClassInstance;

// Gives every priced action a random price from 0 to one more than it was.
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
