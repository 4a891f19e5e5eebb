/*
 * Offers a small random set of artifacts and gives the hero the one the player picks. The work is
 * split over two calls: Execute opens the choice window and reports the action as unfinished, then
 * Finalize receives the answer and hands over the artifact. The items built by GenerateItems are
 * the source of what the window shows.
 */
#include "game/rules/artifacts/choose_rare_artifact.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(ChooseRareArtifact, DskLocationActionType)

using namespace LocationArtifactActionsShared;

DskLocationItemList ChooseRareArtifact::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  // Only types 2 and 3 stay in the draw.
  std::erase_if(candidates, [](const DskArtifactClass* cls) { return cls->type != 2 && cls->type != 3; });
  // Shuffling before the cut makes the three kept ones a random subset. With three or fewer
  // candidates all are kept in their order and no random number is used.
  if (candidates.size() > kChoices) {
    Vyr::Shuffle(context.random, candidates.begin(), candidates.end());
    candidates.resize(kChoices);
  }
  DskLocationItemList items;
  for (DskArtifactClass* cls : candidates) {
    items.push_back({Vyr::StrongRef<Vyr::Object>(cls), false, false});
    // Recorded in the shared context so that NotOffered can leave it out of later offers.
    context.offeredArtifacts.insert(cls);
  }
  return items;
}

bool ChooseRareArtifact::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  // The empty test is needed because all_of is true for an empty list. A single entry that is not
  // an artifact makes the whole offer unavailable.
  return !items.empty() && std::all_of(items.begin(), items.end(), [](const DskLocationOptionObject& item) {
    return Vyr::Cast<DskArtifactClass>(item.object.Get()) != nullptr;
  });
}

bool ChooseRareArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                 DskLocationItemList& items, IDskLocationScreen* screen) {
  const std::vector<DskArtifactClass*> artifacts = ArtifactItems(items);
  if (artifacts.empty()) return Vyr::Fail("ChooseRareArtifact::Execute -> no available artifacts");
  ShowArtifactChoice({hero, locationOwner, &items, screen}, artifacts, "ChooseRareArtifact::Execute");
  revealed_ = true;
  // False although nothing failed: the action is not complete until Finalize gets the player's
  // answer.
  return false;
}

bool ChooseRareArtifact::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                                  const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  // Leaving the window without a pick leaves the option open and unpaid.
  if (answer.kind != DskLocationAnswer::ARTIFACT_CHOSEN) return false;
  DskArtifactClass* artifact = answer.artifact;
  // An answer that claims a choice still needs both an artifact and a hero; otherwise nothing is
  // given.
  if (!artifact || !hero) return Vyr::Fail("ChooseRareArtifact::Finalize -> no artifact to add");
  GiveArtifact(hero, artifact, std::string());
  return true;
}

}  // namespace DskLocationActions
