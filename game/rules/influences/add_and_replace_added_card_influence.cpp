/*
 * Swaps cards inside a pending add request before they reach the hero, replacing one named card
 * class with another. The adding itself is inherited; this class only declares two more parameters
 * and edits the request's card list in place.
 */
#include "game/rules/influences/add_and_replace_added_card_influence.h"

#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"

namespace {
constexpr const char* kCardToReplace = "Card to replace";
constexpr const char* kReplacement = "Card to be replaced with";
}  // namespace

VYR_CLASS(DskAddAndReplaceAddedCardInfluence, DskCardAddInfluence, IFilterCardAddInfluence)

void DskAddAndReplaceAddedCardInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskCardAddInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectString(kCardToReplace));
  DeclareParam(influenceClass, new ParamObjectString(kReplacement));
}

void DskAddAndReplaceAddedCardInfluence::FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) {
  // Requests for other heroes pass through unchanged.
  if (!request || !request->receiver || request->receiver->id != GetLinkedCharacterId()) return;
  const std::string replaced = GetParamString(kCardToReplace, "");
  const std::string replacement = GetParamString(kReplacement, "");
  // Equal names would only rebuild the same cards, and an empty name gives nothing to match or
  // create.
  if (replaced.empty() || replacement.empty() || replaced == replacement) return;
  DskCardClass* cls = nullptr;
  for (Vyr::StrongRef<DskCardInstance>& card : request->cards) {
    DskCardClass* current = card ? card->GetCardClass() : nullptr;
    if (!current || current->GetName() != replaced) continue;
    // The replacement class is looked up at the first match and reused for later ones. An unknown
    // name therefore fails before any card is swapped, and goes unreported while nothing matches.
    if (!cls) {
      DskCardManager* cards = DskCardManager::Instance();
      cls = cards ? cards->FindCardClass(replacement.c_str()) : nullptr;
      if (!cls) {
        return Vyr::Fail<void>("DskAddAndReplaceAddedCardInfluence::FilterAddedCard -> card '%s' not found",
                               replacement.c_str());
      }
    }
    Vyr::StrongRef<DskCardInstance> swapped(new DskCardInstance(cls->GetName()));
    // The new card takes over the old card's instance id, so the id in that slot stays the same
    // across the swap.
    swapped->Init(cls, card->GetInstanceId(), false);
    card = swapped;
  }
}
