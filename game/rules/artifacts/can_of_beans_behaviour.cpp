/*
 * Rerolls the prices of location actions in place, for the locations that pass the owner filter.
 * Prices are drawn from the engine passed in, one draw per priced action in list order, so the
 * same engine state and the same lists give the same prices.
 */
#include "game/rules/artifacts/can_of_beans_behaviour.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"

using namespace DskLocationBehavioursShared;

VYR_CLASS(DskCanOfBeansBehaviour, DskAlterLocationsBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskCanOfBeansBehaviour)

void DskCanOfBeansBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Owner", &DskCanOfBeansBehaviour::owner);
}

DskCanOfBeansBehaviour::DskCanOfBeansBehaviour(std::string name) : DskAlterLocationsBehaviour(std::move(name)) {}

DskCanOfBeansBehaviour::~DskCanOfBeansBehaviour() = default;

bool DskCanOfBeansBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The checks run left to right, so the owner is not touched unless the head succeeded and the
  // version matches.
  return SerializeHead(*this, s, kVersion, version) && version == kVersion && DskRecord::SerializeByte(s, owner);
}

void DskCanOfBeansBehaviour::AlterLocations(std::vector<DskLocationClassInstance*>& locations,
                                            Vyr::RandomEngine& engine) {
  for (DskLocationClassInstance* location : locations) {
    if (!location || !DskLocationOwner::Passes(owner, location)) continue;
    for (const auto& action : location->actions) {
      // Free actions stay free and use up no random number.
      if (!action || action->price <= 0) continue;
      // The modulus excludes the bound itself, hence the 2: a price of 5 gives bound 7 and a new
      // price from 0 to 6.
      const uint32_t bound = static_cast<uint32_t>(action->price) + 2;
      action->price = static_cast<int32_t>(engine.Next() % bound);
    }
  }
}
