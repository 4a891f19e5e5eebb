/*
 * Registers a kind of Heal that overrides just the id and the healed fraction.
 */
#include "game/rules/artifacts/patch_up_wounds.h"

#include <utility>

#include "engine/core/class_registry.h"

namespace DskLocationActions {

VYR_CLASS(PatchUpWounds, Heal)

PatchUpWounds::PatchUpWounds(std::string name) : Heal(std::move(name)) {}

PatchUpWounds::~PatchUpWounds() = default;

}  // namespace DskLocationActions
