/*
 * Registers the abstract hook for leaving the reward screen as an artifact behaviour.
 */
#include "game/rules/run/on_rewards_selected_behaviour.h"

#include "engine/core/class_registry.h"

VYR_CLASS(DskOnRewardsSelectedBehaviour, DskArtifactBehaviour)
