#pragma once
#include <string>
#include <vector>

#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

// A type-weighted pick: types 1, 2 and 3 weigh 0.6, 0.3 and 0.1; a type without candidates leaves
// the table and the draw is made again. Null when no type has candidates.
DskArtifactClass* PickArtifactByType(const std::vector<DskArtifactClass*>& candidates, Vyr::RandomEngine& engine);

// Builds the reward window of the artifact choice and puts it on the location screen; false after a
// log line when there is no screen (the window is built all the same).
bool ShowOnScreen(IDskLocationScreen* screen, const DskArtifactChoiceRequest& request, const char* caller);

// Adds the artifact to the hero and reports it chosen.
void GiveArtifact(DskCharacterInstanceBase* hero, DskArtifactClass* artifact, const std::string& parameter);

}  // namespace DskLocationActions
