#pragma once
// Read by the location screen when it builds a location's column; it has no operation of its own.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskCharacterInstanceBase;
class DskLocationClassInstance;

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
