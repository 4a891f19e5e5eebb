/*
 * Removes cards of the blocked type from the additions made by the tracked card. The base does the
 * tracking; this class replaces its reaction to a card use and filters add requests through
 * DropBlockedCards.
 */
#include "game/rules/influences/suppress_card_add_influence.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/play_card_multiple_influence.h"

using namespace DskPlayCardMultipleInfluenceShared;

VYR_CLASS(DskSuppressCardAddInfluence, DskPlaySpecificCardMultipleInfluence, IFilterCardAddInfluence)
VYR_FORMER_NAME(DskSuppressCardAddInfluence, "DskSurpressCardAddInfluence")

void DskSuppressCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kBlockedType));
}

// Each requested use costs one counter step, and emptying the queue keeps the base from replaying
// the card.
void DskSuppressCardAddInfluence::OnCardUseRequested(DskCardInstance*) {
  SetCounter(GetCounter() - 1);
  ClearQueue();
}

// The tracked card is read at the time of the request, so the filter follows whatever card is
// tracked then.
void DskSuppressCardAddInfluence::FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) {
  DropBlockedCards(request, {GetTrackedCard()});
}
