/*
 * Adds a signed amount to the prices of randomly picked actions, up to a limit counted over all
 * the locations of one call. Locations are taken in list order and only the actions within each
 * are shuffled, so early locations can use up the limit before later ones are reached.
 */
#include "game/rules/artifacts/location_price_fixed_change_behaviour.h"

#include <algorithm>
#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"

using namespace DskLocationBehavioursShared;

VYR_CLASS(DskLocationPriceFixedChangeBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskLocationPriceFixedChangeBehaviour)

void DskLocationPriceFixedChangeBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskLocationPriceFixedChangeBehaviour;
  Vyr::AddMemberField(cls, "Price change", &T::priceChange);
  Vyr::AddMemberField(cls, "Owner", &T::owner);
  Vyr::AddMemberField(cls, "Actions number", &T::actionsNumber);
  Vyr::AddMemberField(cls, "Include free", &T::includeFree);
}

DskLocationPriceFixedChangeBehaviour::DskLocationPriceFixedChangeBehaviour(std::string name)
    : DskAlterLocationsBehaviour(std::move(name)) {}

DskLocationPriceFixedChangeBehaviour::~DskLocationPriceFixedChangeBehaviour() = default;

bool DskLocationPriceFixedChangeBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!SerializeHead(*this, s, kVersion, version) || version > kVersion) return false;
  if (!DskRecord::SerializeI16(s, priceChange) || !DskRecord::SerializeByte(s, owner)) return false;
  // A version-1 record ends after the owner byte. Reading on would take bytes that are not part of
  // it, so the two later settings get fixed values instead.
  if (version < 2) {
    actionsNumber = 9;
    includeFree = true;
    return true;
  }
  return DskRecord::SerializeByte(s, actionsNumber) && DskRecord::SerializeBool(s, includeFree);
}

void DskLocationPriceFixedChangeBehaviour::AlterLocations(std::vector<DskLocationClassInstance*>& locations,
                                                          Vyr::RandomEngine& engine) {
  // The setting can only lower the cap: 20 gives 9 for every location and 3 with owner 1, while 2
  // gives 2 in both cases.
  const int limit = std::min<int>(actionsNumber, owner == DskLocationOwner::kLocal ? kOwnLimit : kAllLimit);
  int changed = 0;
  for (DskLocationClassInstance* location : locations) {
    if (!location || !DskLocationOwner::Passes(owner, location)) continue;
    // Shuffles a copy, so the location keeps the order of its actions. The references still point
    // to the same actions, and the prices set below reach them.
    std::vector<Vyr::StrongRef<DskLocationActionInstance>> shuffled = location->actions;
    Vyr::Shuffle(engine, shuffled.begin(), shuffled.end());
    for (const auto& action : shuffled) {
      if (changed >= limit) return;
      // A skipped action does not count towards the limit.
      if (!action || (!includeFree && action->price == 0)) continue;
      // A rise from a large price stays a large price rather than wrapping.
      const int64_t price = int64_t(action->price) + priceChange;
      // A price of 30 with a change of -50 comes to -20 and is stored as 0.
      action->price = price > 0 ? static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX)) : 0;
      // Counts even when the price came out the same, as for a free action with a negative change.
      ++changed;
    }
  }
}
