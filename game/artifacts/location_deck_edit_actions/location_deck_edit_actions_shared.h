#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

// Removes every selected card of a cards-selected event: a remove event, the removed notice and
// the removed report each. Logs "<type>::Finalize -> ..." for another event and a card that is
// missing or no longer in the deck; true when a card was removed.
bool RemoveSelectedCards(DskCharacterInstanceBase* hero, const Vyr::Event& event, const char* type);

}  // namespace DskLocationActions
