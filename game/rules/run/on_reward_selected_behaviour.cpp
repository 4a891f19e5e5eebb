/*
 * Registers the abstract single-reward hook as a kind of artifact behaviour.
 */
#include "game/rules/run/on_reward_selected_behaviour.h"

#include "engine/core/class_registry.h"

VYR_CLASS(DskOnRewardSelectedBehaviour, DskArtifactBehaviour)
