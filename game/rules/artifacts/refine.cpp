/*
 * Registers Refine with UpgradeRandomCard as the base that supplies its behaviour.
 */
#include "game/rules/artifacts/refine.h"

#include "engine/core/class_registry.h"

namespace DskLocationActions {

VYR_CLASS(Refine, UpgradeRandomCard)

}  // namespace DskLocationActions
