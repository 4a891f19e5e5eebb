/*
 * Registers the abstract location-changing behaviour under its artifact behaviour base.
 */
#include "game/rules/run/alter_locations_behaviour.h"

#include "engine/core/class_registry.h"

VYR_CLASS(DskAlterLocationsBehaviour, DskArtifactBehaviour)
