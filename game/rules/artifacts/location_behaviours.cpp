#include "game/rules/artifacts/location_behaviours.h"

#include <algorithm>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/run/locations.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_variants.h"

void DskAlterUsableLocationOptionCountBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskAlterUsableLocationOptionCountBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, int32_t>(
      "Change", 0, [](T& t) { return int32_t(t.change); },
      [](T& t, const int32_t& v) { t.change = static_cast<int16_t>(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, std::string>(
      "Locations", 0, [](T& t) { return t.GetLocationsText(); },
      [](T& t, const std::string& v) { t.SetLocationsText(v); }));
}

void DskLocationPriceFixedChangeBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskLocationPriceFixedChangeBehaviour;
  Vyr::AddMemberField(cls, "Price change", &T::priceChange);
  Vyr::AddMemberField(cls, "Owner", &T::owner);
  Vyr::AddMemberField(cls, "Actions number", &T::actionsNumber);
  Vyr::AddMemberField(cls, "Include free", &T::includeFree);
}

void DskLocationPriceClampBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskLocationPriceClampBehaviour;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Point2D<int16_t>>(
      "Result price range", 0, [](T& t) { return Vyr::Point2D<int16_t>{t.minimum, t.maximum}; },
      [](T& t, const Vyr::Point2D<int16_t>& v) { t.SetRange(v.x, v.y); }));
  Vyr::AddMemberField(cls, "Owner", &T::owner);
}

void DskCanOfBeansBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Owner", &DskCanOfBeansBehaviour::owner);
}

namespace {

// The child groups, then the version byte; the caller decides which stored versions it reads.
bool SerializeHead(DskArtifactBehaviour& behaviour, Vyr::ObjectSerializator* s, uint8_t current, uint8_t& stored) {
  stored = current;
  return behaviour.DskArtifactBehaviour::Serialize(s) && DskRecord::SerializeVersion(s, current, stored);
}

}  // namespace

VYR_CLASS(DskAlterUsableLocationOptionCountBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskAlterUsableLocationOptionCountBehaviour)

VYR_CLASS(DskLocationPriceFixedChangeBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskLocationPriceFixedChangeBehaviour)

VYR_CLASS(DskLocationPriceClampBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskLocationPriceClampBehaviour)

VYR_CLASS(DskCanOfBeansBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskCanOfBeansBehaviour)

// ---- owner filter ----

namespace DskLocationOwner {

bool Passes(uint8_t owner, const DskLocationClassInstance* location) {
  return owner != kLocal || (location && DskIsLocalHero(location->owner.Get()));
}

}  // namespace DskLocationOwner

// ---- usable options ----

DskAlterUsableLocationOptionCountBehaviour::DskAlterUsableLocationOptionCountBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskAlterUsableLocationOptionCountBehaviour::~DskAlterUsableLocationOptionCountBehaviour() = default;

bool DskAlterUsableLocationOptionCountBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeHead(*this, s, kVersion, version) && version == kVersion && DskRecord::SerializeI16(s, change);
}

std::string DskAlterUsableLocationOptionCountBehaviour::GetLocationsText() const {
  std::string text;
  for (const std::string& name : locations) {
    if (&name != &*locations.begin()) text += ',';
    text += name;
  }
  return text;
}

void DskAlterUsableLocationOptionCountBehaviour::SetLocationsText(const std::string& text) {
  locations.clear();
  if (text.empty()) return;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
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
  const std::string name = location.locationClass ? location.locationClass->GetName() : std::string();
  int32_t count = 1;
  DskRunHooks::ForEachArtifactBehaviour<DskAlterUsableLocationOptionCountBehaviour>(
      hero, DskRunHooks::LOG_SKIPPED, [&](DskArtifactInstance*, DskAlterUsableLocationOptionCountBehaviour* b) {
        if (b->AppliesTo(name)) count += b->change;
      });
  return count;
}

// ---- fixed price change ----

DskLocationPriceFixedChangeBehaviour::DskLocationPriceFixedChangeBehaviour(std::string name)
    : DskAlterLocationsBehaviour(std::move(name)) {}

DskLocationPriceFixedChangeBehaviour::~DskLocationPriceFixedChangeBehaviour() = default;

bool DskLocationPriceFixedChangeBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!SerializeHead(*this, s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeI16(s, priceChange) || !DskRecord::SerializeByte(s, owner)) return false;
  if (version < 2) {
    actionsNumber = 9;
    includeFree = true;
    return true;
  }
  return DskRecord::SerializeByte(s, actionsNumber) && DskRecord::SerializeBool(s, includeFree);
}

void DskLocationPriceFixedChangeBehaviour::AlterLocations(std::vector<DskLocationClassInstance*>& locations,
                                                          Vyr::RandomEngine& engine) {
  const int limit = std::min<int>(actionsNumber, owner == DskLocationOwner::kLocal ? kOwnLimit : kAllLimit);
  int changed = 0;
  for (DskLocationClassInstance* location : locations) {
    if (!location || !DskLocationOwner::Passes(owner, location)) continue;
    std::vector<Vyr::StrongRef<DskLocationActionInstance>> shuffled = location->actions;
    Vyr::Shuffle(engine, shuffled.begin(), shuffled.end());
    for (const auto& action : shuffled) {
      if (changed >= limit) return;
      if (!action || (!includeFree && action->price == 0)) continue;
      // A rise from a large price stays a large price rather than wrapping.
      const int64_t price = int64_t(action->price) + priceChange;
      action->price = price > 0 ? static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX)) : 0;
      ++changed;
    }
  }
}

// ---- price clamp ----

DskLocationPriceClampBehaviour::DskLocationPriceClampBehaviour(std::string name)
    : DskAlterLocationsBehaviour(std::move(name)) {}

DskLocationPriceClampBehaviour::~DskLocationPriceClampBehaviour() = default;

bool DskLocationPriceClampBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeHead(*this, s, kVersion, version) && version == kVersion && DskRecord::SerializeI16(s, minimum) &&
         DskRecord::SerializeI16(s, maximum) && DskRecord::SerializeByte(s, owner);
}

void DskLocationPriceClampBehaviour::SetRange(int16_t a, int16_t b) {
  minimum = std::min(a, b);
  maximum = std::max(a, b);
}

void DskLocationPriceClampBehaviour::AlterLocations(std::vector<DskLocationClassInstance*>& locations,
                                                    Vyr::RandomEngine&) {
  for (DskLocationClassInstance* location : locations) {
    if (!location || !DskLocationOwner::Passes(owner, location)) continue;
    for (const auto& action : location->actions) {
      if (!action) continue;
      if (action->price < minimum)
        action->price = minimum;
      else if (action->price > maximum)
        action->price = maximum;
    }
  }
}

// ---- random prices ----

DskCanOfBeansBehaviour::DskCanOfBeansBehaviour(std::string name) : DskAlterLocationsBehaviour(std::move(name)) {}

DskCanOfBeansBehaviour::~DskCanOfBeansBehaviour() = default;

bool DskCanOfBeansBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  return SerializeHead(*this, s, kVersion, version) && version == kVersion && DskRecord::SerializeByte(s, owner);
}

void DskCanOfBeansBehaviour::AlterLocations(std::vector<DskLocationClassInstance*>& locations,
                                            Vyr::RandomEngine& engine) {
  for (DskLocationClassInstance* location : locations) {
    if (!location || !DskLocationOwner::Passes(owner, location)) continue;
    for (const auto& action : location->actions) {
      if (!action || action->price <= 0) continue;
      const uint32_t bound = static_cast<uint32_t>(action->price) + 2;
      action->price = static_cast<int32_t>(engine.Next() % bound);
    }
  }
}
