/*
 * Registers the class; its behaviour comes from UpgradeRandomCard and header overrides.
 */
#include "game/rules/artifacts/clean_your_weapon.h"

#include "engine/core/class_registry.h"

namespace DskLocationActions {

VYR_CLASS(CleanYourWeapon, UpgradeRandomCard)

}  // namespace DskLocationActions
