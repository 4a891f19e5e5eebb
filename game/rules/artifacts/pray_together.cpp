/*
 * Lets the player pick a deck card and has it removed, in two steps. Execute opens the window
 * described by CardWindow, and Finalize hands the player's answer to RemoveChosenCards. No state
 * is kept between the two.
 */
#include "game/rules/artifacts/pray_together.h"

#include "engine/core/class_registry.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_deck_edit_actions.h"

namespace DskLocationActions {

VYR_CLASS(PrayTogether, DskLocationActionType)

DskCardWindowRequest PrayTogether::CardWindow(DskCharacterInstanceBase* hero) {
  return {kSettingsFile, GetDeckCards(hero), 1};
}

// Asks the same GetDeckCards that fills the window, so an empty result makes the action
// unavailable and the window is not offered with nothing to list.
bool PrayTogether::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  return !GetDeckCards(hero).empty();
}

bool PrayTogether::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                           DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "PrayTogether::Execute");
  // False because the removal still waits for the answer that Finalize receives.
  return false;
}

bool PrayTogether::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                            const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "PrayTogether");
}

}  // namespace DskLocationActions
