/*
 * Registers the abstract reward-changing behaviour under its artifact behaviour base.
 */
#include "game/rules/run/alter_rewards_behaviour.h"

#include "engine/core/class_registry.h"

VYR_CLASS(DskAlterRewardsBehaviour, DskArtifactBehaviour)
