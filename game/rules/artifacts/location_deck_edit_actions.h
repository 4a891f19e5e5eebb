#pragma once
// What the deck-editing location actions share: removing the cards of a cards-chosen answer, and the
// helpers of their offers.
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

// Removes every card of a cards-chosen answer: a remove event, the removed notice and the removed
// report each. Logs "<type>::Finalize -> ..." for another answer and a card that is missing or no
// longer in the deck; true when a card was removed.
bool RemoveChosenCards(DskCharacterInstanceBase* hero, const DskLocationAnswer& answer, const char* type);

namespace LocationDeckEditActionsShared {

// The cards less those already offered on this screen.
std::vector<DskCardInstance*> NotOffered(std::vector<DskCardInstance*> cards,
                                         const DskLocationGenerationContext& context);

// An option entry holding `object`, both of its flags clear.
DskLocationOptionObject Unshown(Vyr::Object* object);

}  // namespace LocationDeckEditActionsShared

}  // namespace DskLocationActions
