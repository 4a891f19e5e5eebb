/*
 * Registers the action under MultiplayerAction without a factory function; its constructor needs a
 * name.
 */
#include "game/rules/coop_net/artifact_for_everyone.h"

#include "engine/core/class_registry.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::ArtifactForEveryone, "ArtifactForEveryone", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::ArtifactForEveryone, DskLocationActions::MultiplayerAction))
