/*
 * Runs the shared part of the artifact-giving actions: the derived type names the artifact, the
 * manager finds its class and the hero receives it.
 */
#include "game/rules/artifacts/add_artifact_base.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(AddArtifactBase, DskLocationActionType)

bool AddArtifactBase::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                              IDskLocationScreen*) {
  const std::string name = GetArtifactName();
  DskArtifactClass* artifact = DskArtifactManager::FindArtifactClass(name);
  // A missing hero fails with the same message as an unknown artifact. The parameter is requested
  // only after both checks pass.
  if (!artifact || !hero) {
    return Vyr::Fail("AddArtifactBase::Execute -> no artifact '%s'", name.c_str());
  }
  GiveArtifact(hero, artifact, GetArtifactParameter(items));
  return true;
}

}  // namespace DskLocationActions
