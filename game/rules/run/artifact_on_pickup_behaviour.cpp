/*
 * Registers the abstract pickup behaviour under its artifact behaviour base.
 */
#include "game/rules/run/artifact_on_pickup_behaviour.h"

VYR_CLASS(DskArtifactOnPickupBehaviour, DskArtifactBehaviour)
