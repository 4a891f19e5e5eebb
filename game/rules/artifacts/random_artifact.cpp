/*
 * Draws one artifact when the location is generated and gives it only if the player accepts it
 * later. GenerateItems stores the pick in entry 0, IsAvailable checks that entry, Execute shows
 * it, and Finalize gives it or lets it go.
 */
#include "game/rules/artifacts/random_artifact.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(RandomArtifact, DskLocationActionType)

using namespace LocationArtifactActionsShared;

DskLocationItemList RandomArtifact::GenerateItems(DskLocationGenerationContext& context) {
  // The list has its single entry from the start, so both failure paths return an entry without an
  // object, which IsAvailable turns down.
  DskLocationItemList items(1);
  const std::vector<DskArtifactClass*> candidates =
      NotOffered(GetArtifactCandidates(context.hero), context);
  if (candidates.empty()) return items;
  if (DskArtifactClass* pick = PickArtifactByType(candidates, context.random)) {
    items[0].object = pick;
    // Recorded in the context that NotOffered also receives, so that a later draw sharing this
    // context can leave the pick out. A failed draw records nothing.
    context.offeredArtifacts.insert(pick);
  }
  return items;
}

bool RandomArtifact::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return ItemAs<DskArtifactClass>(items, 0) != nullptr;
}

bool RandomArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                             DskLocationItemList& items, IDskLocationScreen* screen) {
  const std::vector<DskArtifactClass*> artifacts = ArtifactItems(items);
  if (artifacts.empty()) return Vyr::Fail("RandomArtifact::Execute -> no available artifacts");
  // A back button with a text is shown: the offer may be declined.
  ShowArtifactChoice({hero, locationOwner, &items, screen},
                     {artifacts, "adventure_location_snatch_confirm_msg", "adventure_location_dont_take"},
                     "RandomArtifact::Execute");
  return false;
}

bool RandomArtifact::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                              const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  // LEFT is a completed outcome, not an error: it returns true and gives nothing. It must be
  // tested first, since the next check rejects whatever is not ARTIFACT_CHOSEN.
  if (answer.kind == DskLocationAnswer::LEFT) {
    Vyr::Log(Vyr::LOG_INFO, "RandomArtifact::Finalize -> resigned");
    return true;
  }
  if (answer.kind != DskLocationAnswer::ARTIFACT_CHOSEN) {
    return Vyr::Fail("RandomArtifact::Finalize -> unexpected answer");
  }
  DskArtifactClass* artifact = answer.artifact;
  if (!artifact || !hero) return Vyr::Fail("RandomArtifact::Finalize -> no artifact to add");
  GiveArtifact(hero, artifact, std::string());
  return true;
}

}  // namespace DskLocationActions
