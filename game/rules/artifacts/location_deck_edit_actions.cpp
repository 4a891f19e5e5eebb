/*
 * Removes chosen cards from the deck through run events, and filters and wraps objects for the
 * offers. Removal treats each card on its own: a bad one is logged and skipped while the others
 * still go.
 */
#include "game/rules/artifacts/location_deck_edit_actions.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

namespace LocationDeckEditActionsShared {

std::vector<DskCardInstance*> NotOffered(std::vector<DskCardInstance*> cards,
                                         const DskLocationGenerationContext& context) {
  // Matched by instance id, so offering one copy of a card does not hide another copy that has its
  // own id.
  std::erase_if(cards, [&](const DskCardInstance* card) {
    return context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  return cards;
}

DskLocationOptionObject Unshown(Vyr::Object* object) { return {Vyr::StrongRef<Vyr::Object>(object), false, false}; }

}  // namespace LocationDeckEditActionsShared

bool RemoveChosenCards(DskCharacterInstanceBase* hero, const DskLocationAnswer& answer, const char* type) {
  if (answer.kind != DskLocationAnswer::CARDS_CHOSEN) return Vyr::Fail("%s::Finalize -> unexpected answer", type);
  int removed = 0;
  for (DskCardInstance* card : answer.cards) {
    // A card that is no longer in the deck has nothing left to remove.
    if (!card || !hero || !HasCard(hero, card)) {
      Vyr::Log(Vyr::LOG_ERROR, "%s::Finalize -> invalid card", type);
      continue;
    }
    // Keeps the class alive past the remove event, because the notice and the report after it
    // still use it.
    Vyr::StrongRef<DskCardClass> cls(card->GetCardClass());
    hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
    NoticeRemoved(cls.Get());
    ReportCard(cls.Get(), IDskLocationAnalytics::CARD_REMOVED);
    ++removed;
  }
  // Three chosen cards of which one has left the deck still give true; an empty answer gives
  // false.
  return removed > 0;
}

}  // namespace DskLocationActions
