/*
 * Works out how many options of a location can be used, from the artifact behaviours of the hero.
 * The static count starts at 1, visits the behaviours and adds the change of those whose location
 * set matches. The set is edited as comma-separated text through the "Locations" property, while
 * the record holds only the change.
 */
#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"

using namespace DskLocationBehavioursShared;

VYR_CLASS(DskAlterUsableLocationOptionCountBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskAlterUsableLocationOptionCountBehaviour)

void DskAlterUsableLocationOptionCountBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskAlterUsableLocationOptionCountBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Locations", 0, [](T& t) { return t.GetLocationsText(); },
      [](T& t, const std::string& v) { t.SetLocationsText(v); }));
}

DskAlterUsableLocationOptionCountBehaviour::DskAlterUsableLocationOptionCountBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskAlterUsableLocationOptionCountBehaviour::~DskAlterUsableLocationOptionCountBehaviour() = default;

bool DskAlterUsableLocationOptionCountBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The checks run left to right, so the change is read only after the version has matched.
  return SerializeHead(*this, s, kVersion, version) && version == kVersion && DskRecord::SerializeI16(s, change);
}

std::string DskAlterUsableLocationOptionCountBehaviour::GetLocationsText() const {
  std::string text;
  for (const std::string& name : locations) {
    // Compares addresses to recognise the first element, which gets no comma. Names come out in
    // set order: "b,a" reads back as "a,b".
    if (&name != &*locations.begin()) text += ',';
    text += name;
  }
  return text;
}

void DskAlterUsableLocationOptionCountBehaviour::SetLocationsText(const std::string& text) {
  locations.clear();
  // Without this return the loop would insert one empty name, and the set would no longer match
  // every location.
  if (text.empty()) return;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // Empty pieces are kept as names: "a,,b" gives "a", "b" and an empty name.
    locations.insert(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

bool DskAlterUsableLocationOptionCountBehaviour::AppliesTo(const std::string& locationClassName) const {
  return locations.empty() || locations.count(locationClassName) != 0;
}

int32_t DskAlterUsableLocationOptionCountBehaviour::GetUsableOptionCount(DskCharacterInstanceBase* hero,
                                                                         const DskLocationClassInstance& location) {
  // Without a class the name is empty, which behaviours with an empty set still match.
  const std::string name = location.locationClass ? location.locationClass->GetName() : std::string();
  int32_t count = 1;
  DskRunHooks::ForEachArtifactBehaviour<DskAlterUsableLocationOptionCountBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskAlterUsableLocationOptionCountBehaviour* b) {
        // Changes of 2 and -1 give 1 + 2 - 1 = 2; a single -3 gives -2, so callers must cope with
        // zero and negative counts.
        if (b->AppliesTo(name)) count += b->change;
      });
  return count;
}
