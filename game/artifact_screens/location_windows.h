#pragma once
// The windows the location actions and the pick-up behaviours open, built from what the rules ask
// for (game/artifacts/artifact_screen_edges.h).
#include "engine/core/ref_obj.h"
#include "game/artifacts/artifact_screen_edges.h"

class DskCardsFrame;
class DskRewardLayout;

namespace DskLocationWindows {

Vyr::StrongRef<DskCardsFrame> MakeCardWindow(const DskCardWindowRequest& request);
Vyr::StrongRef<DskRewardLayout> MakeArtifactChoiceLayout(const DskArtifactChoiceRequest& request);
void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, IDskLocationScreen* screen);
void ShowGainedCards(const char* settingsFile, const std::vector<DskCardClass*>& cards);

}  // namespace DskLocationWindows
