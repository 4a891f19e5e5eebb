/*
 * Registers AbsorbEnergy as a class derived from AddArtifactBase.
 */
#include "game/rules/artifacts/absorb_energy.h"

#include "engine/core/class_registry.h"

namespace DskLocationActions {

VYR_CLASS(AbsorbEnergy, AddArtifactBase)

}  // namespace DskLocationActions
