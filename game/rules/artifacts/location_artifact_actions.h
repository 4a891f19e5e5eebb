#pragma once
// What the artifact-giving location actions share: the type-weighted artifact draw, giving an
// artifact, and the helpers of their offers.
#include <string>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// A type-weighted pick: types 1, 2 and 3 weigh 0.6, 0.3 and 0.1; a type without candidates leaves
// the table and the draw is made again. Null when no type has candidates.
DskArtifactClass* PickArtifactByType(const std::vector<DskArtifactClass*>& candidates, Vyr::RandomEngine& engine);

// Adds the artifact to the hero and reports it chosen.
void GiveArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifact, const std::string& parameter);

namespace LocationArtifactActionsShared {

// The artifact classes among the items' objects, in item order.
std::vector<DskArtifactClass*> ArtifactItems(const DskLocationItemList& items);

// The candidates less those already offered on this screen.
std::vector<DskArtifactClass*> NotOffered(std::vector<DskArtifactClass*> candidates,
                                          const DskLocationGenerationContext& context);

}  // namespace LocationArtifactActionsShared

}  // namespace DskLocationActions
