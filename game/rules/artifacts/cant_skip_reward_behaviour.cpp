/*
 * Holds one reward type as artifact data, editable through the "Type" property and stored in a
 * versioned record; the rule itself is applied by whoever reads the field.
 */
#include "game/rules/artifacts/cant_skip_reward_behaviour.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskCantSkipRewardBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskCantSkipRewardBehaviour)

void DskCantSkipRewardBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskCantSkipRewardBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint8_t>(
      "Type", 0, [](T& t) { return t.type; }, [](T& t, const uint8_t& v) { t.type = v; }));
}

DskCantSkipRewardBehaviour::DskCantSkipRewardBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}

DskCantSkipRewardBehaviour::~DskCantSkipRewardBehaviour() = default;

bool DskCantSkipRewardBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  // The base part comes first, then the version, then the type. This order is the record's layout,
  // and a failure at one step leaves the later fields untouched.
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  return DskRecord::SerializeByte(s, type);
}
