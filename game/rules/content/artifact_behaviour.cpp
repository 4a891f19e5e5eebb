/*
 * Registers the behaviour base class and the description interface with the class system, and
 * gives behaviours a shared name check that a derived class may replace.
 */
#include "game/rules/content/artifact_behaviour.h"

#include "game/rules/content/content_record.h"

VYR_IMPLEMENT_CLASS(DskArtifactBehaviour, "DskArtifactBehaviour", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskArtifactBehaviour, Vyr::Object))

VYR_IMPLEMENT_INTERFACE(IArtifactBehaviourOverrideDescription, "IArtifactBehaviourOverrideDescription", nullptr)

DskArtifactBehaviour::DskArtifactBehaviour(std::string name) : DynGroupHelper(std::move(name)) {}

DskArtifactBehaviour::~DskArtifactBehaviour() { RemoveAllGroups(true); }

bool DskArtifactBehaviour::Validate() { return DskValidateObjectName(*this); }
