/*
 * Creates the windows a location's action opens and translates the events they send back into
 * answers. The two Make functions hand a prepared window to the caller without showing it, while
 * OpenUpgradeWindow and ShowGainedCards put theirs on the game's overlay themselves. AnswerOf is
 * the way back: it reduces the different window events to one answer type.
 */
#include "game/screens/artifact_screens/location_windows.h"

#include "engine/gui/gui_button.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/rules/content/artifact_class.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/run_screens/reward_layout.h"

namespace DskLocationWindows {

Vyr::StrongRef<DskCardsFrame> MakeCardWindow(const DskCardWindowRequest& request) {
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(request.settingsFile);
  window->CenterOnScreen();
  // The cards go in after the settings are loaded, and the limit is set after both so that the
  // request's count is the value that stays.
  window->AddCard(request.cards);
  // The action, not the settings file, decides how many cards are picked.
  window->GetGrid()->selectionLimit = request.count;
  window->UpdateWidget(0, {0, 0, 0});
  // An empty title leaves the window with whatever the settings gave it.
  if (!request.title.empty()) window->SetTitle(request.title, request.translateTitle);
  return window;
}

Vyr::StrongRef<DskRewardLayout> MakeArtifactChoiceLayout(const DskArtifactChoiceRequest& request) {
  Vyr::StrongRef<DskRewardLayout> layout(new DskRewardLayout("Card Reward"));
  layout->ShowArtifactChoices(request.artifacts);
  // Without a message the layout keeps its own back button, and declineLabel is ignored.
  if (request.message.empty()) return layout;
  layout->SetMessage(request.message);
  Vyr::GUIButton* back = layout->GetBackButton();
  back->SetLabel(request.declineLabel);
  back->SetUseTable(true);
  DskGamepadHelpers::UpdatePadLabel(back);
  return layout;
}

// A null confirmText lets the player leave freely. With a text, cancelling asks for confirmation
// and Escape no longer closes the window. A null screen opens the window without an observer.
void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, DskLocationGUI* screen, DskNoticeTicket ticket) {
  Vyr::StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  window->SetCardInstance(card);
  if (confirmText) {
    window->SetCancelConfirmation(confirmText);
    window->SetCloseOnEscape(false);
  }
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->AddOverlay(window.Get());
  if (screen) screen->ObserveUpgradeWindow(window.Get(), ticket);
  window->CenterOnScreen();
}

void ShowGainedCards(const char* settingsFile, const std::vector<DskCardClass*>& cards) {
  // Without the game's overlay there is no screen to show the cards on.
  DskGameCommonGUI* gui = DskGameCommonGUI::Instance();
  if (!gui) return;
  Vyr::StrongRef<DskCardsFrame> window(new DskCardsFrame("Cards"));
  window->LoadSettings(settingsFile);
  window->AddCard(cards);
  gui->AddOverlay(window.Get());
}

// Two empty-looking results differ: nullopt means the event is no answer at all, while an answer
// whose kind is still the default means the window was left without a choice.
std::optional<DskLocationAnswer> AnswerOf(const Vyr::Event& event) {
  DskLocationAnswer answer;
  if (event.kind == &DskCardsSelectedEventKind) {
    answer.kind = DskLocationAnswer::CARDS_CHOSEN;
    // The kind tag checked above is what justifies the static_cast. An empty widget reference adds
    // a null card, so the answer has as many entries as the selection.
    for (const auto& widget : static_cast<const DskCardsSelectedEvent&>(event).cards)
      answer.cards.push_back(widget ? CardWidgetCardProp::GetCardInstance(widget.Get()) : nullptr);
    return answer;
  }
  if (event.kind == &DskCardUpgradeChosenEventKind) {
    const auto& chosen = static_cast<const DskCardUpgradeChosenEvent&>(event);
    // Without a chosen class the window was left.
    if (!chosen.chosenClass) return answer;
    answer.kind = DskLocationAnswer::UPGRADE_CHOSEN;
    answer.card = chosen.cardInstance.Get();
    answer.upgrade = chosen.chosenClass.Get();
    return answer;
  }
  if (event.kind == &DskGUIEventArtifactChosen) {
    answer.kind = DskLocationAnswer::ARTIFACT_CHOSEN;
    // The event carries the chosen artifact as its sender, so the cast yields null for a sender of
    // another class while the kind still says an artifact was chosen.
    answer.artifact = Vyr::Cast<DskArtifactClass>(event.sender);
    return answer;
  }
  // A choice naming nothing: the reward window was left without taking anything. A card it names
  // belongs to a card reward, never to a location's window.
  if (event.kind == &DskGUIEventCardChosen && !event.sender) return answer;
  return std::nullopt;
}

}  // namespace DskLocationWindows
