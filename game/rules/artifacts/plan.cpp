/*
 * Offers to bind a card to a newly given artifact. The option needs both the artifact class and a
 * card that no active artifact has bound yet; executing it opens a card window, and the answer
 * goes to Finalize, which gives one artifact per chosen card. The bond lives in the artifact's
 * parameter, which holds the card's instance id as decimal text, and the unbound cards are worked
 * out from it on each call.
 */
#include "game/rules/artifacts/plan.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Plan, DskLocationActionType)

DskArtifactClass* Plan::FindFannyPack() { return DskArtifactManager::FindArtifactClass(kArtifactName); }

std::vector<DskCardInstance*> Plan::GetUnboundCards(DskCharacterInstanceBase* hero) {
  std::vector<DskCardInstance*> cards = GetDeckCards(hero);
  const DskArtifactClass* pack = FindFannyPack();
  // Without the class there is no artifact to compare with, so the whole deck counts as unbound.
  if (!pack) return cards;
  for (DskArtifactInstance* artifact : GetActiveArtifacts(hero)) {
    if (artifact->GetArtifactClass() != pack) continue;
    // Each pack binds one card.
    auto bound = std::find_if(cards.begin(), cards.end(), [&](const DskCardInstance* card) {
      // The comparison is between texts, so the parameter must have the exact form Finalize
      // writes: "17" takes out card 17, while "017" would match nothing.
      return std::to_string(card->GetInstanceId()) == artifact->GetParameter();
    });
    // An artifact whose card has left the deck finds no match and takes nothing off the list.
    if (bound != cards.end()) cards.erase(bound);
  }
  return cards;
}

DskCardWindowRequest Plan::CardWindow(DskCharacterInstanceBase* hero) { return {kSettingsFile, GetUnboundCards(hero), 1}; }

bool Plan::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList&) {
  // Without the artifact no card can be bound: the option would take the price for nothing.
  return FindFannyPack() && !GetUnboundCards(hero).empty();
}

bool Plan::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                   DskLocationItemList& items, IDskLocationScreen* screen) {
  ShowCardWindow({hero, locationOwner, &items, screen}, CardWindow(hero), "Plan::Execute");
  // Nothing is bound yet at this point; that happens in Finalize once cards are chosen.
  return false;
}

bool Plan::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                    const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  if (answer.kind != DskLocationAnswer::CARDS_CHOSEN) return Vyr::Fail("Plan::Finalize -> unexpected answer");
  DskArtifactClass* pack = FindFannyPack();
  // Checked again here, as Finalize does not rely on an earlier IsAvailable call.
  if (!pack || !hero) return Vyr::Fail("Plan::Finalize -> no %s artifact", kArtifactName);
  int bound = 0;
  for (DskCardInstance* card : answer.cards) {
    if (!card) {
      Vyr::Log(Vyr::LOG_ERROR, "Plan::Finalize -> invalid card");
      continue;
    }
    GiveArtifact(hero, pack, std::to_string(card->GetInstanceId()));
    ++bound;
  }
  // One valid and one null card still give true; the result is false when no artifact was given,
  // as with an empty answer.
  return bound > 0;
}

}  // namespace DskLocationActions
