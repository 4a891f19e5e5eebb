#pragma once
// The windows the location actions and the pick-up behaviours ask for in their notices
// (game/rules/run/location_actions.h, pickup_behaviours.h), and what a window's result event answers.
#include <optional>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/location_action_type.h"

class DskCardsFrame;
class DskLocationGUI;
class DskRewardLayout;

namespace Vyr {
struct Event;
}

namespace DskLocationWindows {

Vyr::StrongRef<DskCardsFrame> MakeCardWindow(const DskCardWindowRequest& request);
Vyr::StrongRef<DskRewardLayout> MakeArtifactChoiceLayout(const DskArtifactChoiceRequest& request);
// The upgrade window on the card in the game-wide overlay, centred; the screen, when there is one,
// hears its result and answers under the ticket.
void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, DskLocationGUI* screen, DskNoticeTicket ticket);
// Nothing without the game-wide overlay.
void ShowGainedCards(const char* settingsFile, const std::vector<DskCardClass*>& cards);
// The answer a location window's result event gives: the chosen cards, the chosen artifact, the
// chosen upgrade, or leaving the reward or the upgrade window. None for any other event.
std::optional<DskLocationAnswer> AnswerOf(const Vyr::Event& event);

}  // namespace DskLocationWindows
