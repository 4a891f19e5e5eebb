/*
 * Lets the player pick cards from the hero's current deck and removes them. The window is built
 * from the deck when Execute runs, so no cards need to be stored in the items or refreshed.
 * Execute only shows it, and Finalize removes what the answer names.
 */
#include "game/rules/artifacts/undergo_exorcism.h"

#include "engine/core/class_registry.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_deck_edit_actions.h"
#include "game/rules/artifacts/pray_together.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(UndergoExorcism, DskLocationActionType)

DskCardWindowRequest UndergoExorcism::CardWindow(DskCharacterInstanceBase* hero) {
  const std::string pattern = Vyr::Root::Get()->GetStringTable().GetString("remove_n_cards");
  // kCards sets both the number to pick and the number in the title, so the two cannot drift
  // apart.
  return {PrayTogether::kSettingsFile, GetDeckCards(hero), kCards, Vyr::FormatString(pattern, 1, std::to_string(kCards)),
          false};
}

bool UndergoExorcism::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  return !GetDeckCards(hero).empty();
}

bool UndergoExorcism::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                              DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "UndergoExorcism::Execute");
  // False leaves the action pending until Finalize receives the answer.
  return false;
}

bool UndergoExorcism::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                               const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "UndergoExorcism");
}

}  // namespace DskLocationActions
