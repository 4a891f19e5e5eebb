/*
 * Moves the prices of location actions into a set range, for the locations that pass the owner
 * filter. The range and the owner setting come from the registered properties or from the
 * serialized record, and the price pass writes straight into the action instances. The random
 * engine it is handed goes unused.
 */
#include "game/rules/artifacts/location_price_clamp_behaviour.h"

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

VYR_CLASS(DskLocationPriceClampBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskLocationPriceClampBehaviour)

void DskLocationPriceClampBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskLocationPriceClampBehaviour;
  // Both bounds form one property so that they are set together through SetRange, which puts them
  // in order: (50, 20) is stored as minimum 20 and maximum 50.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Point2D<int16_t>>(
      "Result price range", 0, [](T& t) { return Vyr::Point2D<int16_t>{t.minimum, t.maximum}; },
      [](T& t, const Vyr::Point2D<int16_t>& v) { t.SetRange(v.x, v.y); }));
  Vyr::AddMemberField(cls, "Owner", &T::owner);
}

DskLocationPriceClampBehaviour::DskLocationPriceClampBehaviour(std::string name)
    : DskAlterLocationsBehaviour(std::move(name)) {}

DskLocationPriceClampBehaviour::~DskLocationPriceClampBehaviour() = default;

bool DskLocationPriceClampBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The chain stops at the first failure, so the settings are reached only after the version
  // matched. The bounds do not pass through SetRange here, so a record must hold the smaller one
  // first.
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
      // With a range of 10 to 40, a price of 5 becomes 10, 60 becomes 40 and 25 stays. A free
      // action is raised too when the minimum is above 0.
      if (action->price < minimum)
        action->price = minimum;
      else if (action->price > maximum)
        action->price = maximum;
    }
  }
}
