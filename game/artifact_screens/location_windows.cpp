/*
 * Builds the windows that location actions and pick-ups ask for. The card and artifact choice
 * builders return a window for the caller to show, while the upgrade and gained-cards functions
 * put theirs on the game's overlay. A local strong reference holds each window during its set-up.
 */
#include "game/artifact_screens/location_windows.h"

#include "engine/gui/button.h"
#include "game/battle_gui/cards/card_grid.h"
#include "game/battle_gui/rewards/reward_layout.h"
#include "game/gamepad/gamepad_helpers.h"
#include "game/artifacts/location_screen.h"
#include "game/run_screens/card_upgrade_frame.h"
#include "game/run_screens/cards_frame.h"
#include "game/screens/game_common_gui.h"

namespace DskLocationWindows {

Vyr::StrongRef<DskCardsFrame> MakeCardWindow(const DskCardWindowRequest& request) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(request.settingsFile);
  window->CenterOnScreen();
  window->AddCard(request.cards);
  // The action, not the settings file, decides how many cards are picked.
  window->GetGrid()->selectionLimit = request.count;
  // An update of zero time lays the window out without advancing animations; the title is set on
  // the finished layout.
  window->UpdateWidget(0, {0, 0, 0});
  if (!request.title.empty()) window->SetTitle(request.title, request.translateTitle);
  return window;
}

Vyr::StrongRef<DskRewardLayout> MakeArtifactChoiceLayout(const DskArtifactChoiceRequest& request) {
  Vyr::StrongRef<DskRewardLayout> layout(new DskRewardLayout("Card Reward"));
  layout->ShowArtifactChoices(request.artifacts);
  // Without a message the offer cannot be declined, so the back button stays as the layout made
  // it.
  if (request.message.empty()) return layout;
  layout->SetMessage(request.message);
  Vyr::GUIButton* back = layout->GetBackButton();
  back->SetLabel(request.declineLabel);
  back->SetUseTable(true);
  DskGamepadHelpers::UpdatePadLabel(back);
  return layout;
}

void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, IDskLocationScreen* screen) {
  Vyr::StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  window->SetCardInstance(card);
  // Null means leaving without a question; an empty text would still count as one. Escape is
  // switched off so that it cannot bypass the question.
  if (confirmText) {
    window->SetCancelConfirmation(confirmText);
    window->SetCloseOnEscape(false);
  }
  // Overlay and screen are independent, and either may be missing.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(window.Get());
  if (screen) screen->ObserveUpgradeWindow(window.Get());
  window->CenterOnScreen();
}

void ShowGainedCards(const char* settingsFile, const std::vector<DskCardClass*>& cards) {
  // Without the game's overlay there is no screen to show the cards on.
  DskGameCommonGUI* gui = DskGameCommonGUI::Instance();
  if (!gui) return;
  // No selection limit is set here, unlike in MakeCardWindow, because these cards are only shown.
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(settingsFile);
  window->AddCard(cards);
  gui->AddOverlay(window.Get());
}

}  // namespace DskLocationWindows
