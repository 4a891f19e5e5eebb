/*
 * Builds the object for one visit to a location: the constructor keeps the location, its owner and
 * the single-player flag, then wraps each of the location's actions in a new action instance,
 * while the registered factory makes an empty object with no actions.
 */
#include "game/rules/run/location_class_instance.h"

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/run_hooks.h"

namespace {
Vyr::RefObj* CreateLocationClassInstance() { return new DskLocationClassInstance; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLocationClassInstance, "DskLocationClassInstance", nullptr,
                    &CreateLocationClassInstance, nullptr, nullptr,
                    VYR_BASE(DskLocationClassInstance, Vyr::RefObj))

DskLocationClassInstance::DskLocationClassInstance() = default;

DskLocationClassInstance::DskLocationClassInstance(DskLocationClass* location, DskCharacterInstanceBase* locationOwner,
                                                   bool singlePlayerHero)
    : locationClass(location), owner(locationOwner), singlePlayer(singlePlayerHero ? 1 : 0) {
  // Without a location the owner and flag are still stored, but the action list stays empty.
  if (!location) return;
  for (DskLocationAction* action : location->Actions().Members())
    actions.emplace_back(new DskLocationActionInstance(action, singlePlayerHero));
}

DskLocationClassInstance::~DskLocationClassInstance() = default;
