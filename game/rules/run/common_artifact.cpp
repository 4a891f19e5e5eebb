/*
 * Draws one artifact when the offer is made and hands over that same one when the option is taken.
 * The item list carries the draw between the two steps: GenerateItems fills it, IsAvailable looks
 * whether it holds an artifact, and Execute grants it. The set of offered artifacts in the
 * generation context keeps later draws from repeating it.
 */
#include "game/rules/run/common_artifact.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/character_instance_base.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::CommonArtifact, "CommonArtifact",
                    &Vyr::NamedFactoryOf<DskLocationActions::CommonArtifact>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::CommonArtifact>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::CommonArtifact, DskLocationActionType))

namespace DskLocationActions {

DskLocationItemList CommonArtifact::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskArtifactClass*> candidates = GetArtifactCandidates(context.hero);
  std::erase_if(candidates, [&](const DskArtifactClass* cls) {
    return cls->type != 1 || context.offeredArtifacts.count(cls) != 0;
  });
  DskLocationItemList items(1, DskLocationOptionObject{nullptr, true, true});
  // Returns the entry with a null object, which IsAvailable turns down. This also keeps the modulo
  // below from dividing by zero.
  if (candidates.empty()) return items;
  // With 5 candidates a random value of 13 picks index 3.
  DskArtifactClass* drawn = candidates[context.random.Next() % candidates.size()];
  items[0].object = drawn;
  context.offeredArtifacts.insert(drawn);
  return items;
}

bool CommonArtifact::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  return !items.empty() && Vyr::Cast<DskArtifactClass>(items[0].object.Get()) != nullptr;
}

bool CommonArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                             DskLocationItemList& items, IDskLocationScreen* screen) {
  DskArtifactClass* artifact = items.empty() ? nullptr : Vyr::Cast<DskArtifactClass>(items[0].object.Get());
  if (!artifact || !hero) return Vyr::Fail("CommonArtifact::Execute -> no artifact");
  // The artifact is granted through a run event with a newly generated instance id, not by
  // changing the hero here.
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, "", hero->GenerateArtifactInstanceId()));
  ReportArtifactChosen(artifact);
  return true;
}

}  // namespace DskLocationActions
