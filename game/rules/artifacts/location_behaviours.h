#pragma once
// Artifact behaviours that change the adventure locations offered between floors: how many options
// of a location the hero may use, and the prices of the location actions.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/torments.h"

class DskCharacterInstanceBase;
class DskLocationClassInstance;

// The "Owner" setting of the price behaviours: 1 takes only the local player's own locations, any
// other value every location.
namespace DskLocationOwner {
constexpr uint8_t kLocal = 1;
bool Passes(uint8_t owner, const DskLocationClassInstance* location);
}  // namespace DskLocationOwner

class DskCharacterInstanceBase;
class DskLocationClassInstance;

// Read by the location screen when it builds a location's column; it has no operation of its own.
class DskAlterUsableLocationOptionCountBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskAlterUsableLocationOptionCountBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskAlterUsableLocationOptionCountBehaviour(std::string name = "unnamed");
  ~DskAlterUsableLocationOptionCountBehaviour() override;

  // Version 1 record with "Change"; any other version fails. "Locations" is not stored.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // The names joined by "," and the text split at every "," into distinct names (no trimming).
  std::string GetLocationsText() const;
  void SetLocationsText(const std::string& text);
  // An empty set matches every location class.
  bool AppliesTo(const std::string& locationClassName) const;

  // 1 plus the "Change" of every such behaviour of the hero's active artifacts that applies to the
  // location's class; not clamped.
  static int32_t GetUsableOptionCount(DskCharacterInstanceBase* hero, const DskLocationClassInstance& location);

  int16_t change = 0;
  std::set<std::string> locations;
};

class DskLocationClassInstance;

// Adds "Price change" to a limited number of randomly chosen actions, never below free.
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

class DskLocationClassInstance;

// Clamps every price into the range.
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
