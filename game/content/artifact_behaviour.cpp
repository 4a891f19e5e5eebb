/*
 * Registers the artifact behaviour base class and checks that a behaviour's name is made of ASCII
 * letters, digits and underscores.
 */
#include "game/content/artifact_behaviour.h"

#include "engine/storage/root.h"

VYR_IMPLEMENT_CLASS(DskArtifactBehaviour, "DskArtifactBehaviour", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskArtifactBehaviour, Vyr::Object))

VYR_IMPLEMENT_INTERFACE(IArtifactBehaviourOverrideDescription, "IArtifactBehaviourOverrideDescription", nullptr)

DskArtifactBehaviour::DskArtifactBehaviour(std::string name) : DynGroupHelper(std::move(name)) {}

DskArtifactBehaviour::~DskArtifactBehaviour() { RemoveAllGroups(true); }

bool DskArtifactBehaviour::Validate() {
  const std::string& name = GetName();
  bool valid = !name.empty();
  // The test goes byte by byte, so an accented letter in UTF-8 fails too. The loop runs on after a
  // bad character, and the error is logged once per call.
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) valid = false;
  if (!valid)
    Vyr::Root::Log(Vyr::LOG_ERROR, "Object '%s': Name can only consist of alphanumeric characters %sand cannot be empty!",
                   name.c_str(), "or '_' ");
  return valid;
}
