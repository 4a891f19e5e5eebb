/*
 * Filters blocked cards out of add requests that come from the tracked card. Card tracking stays
 * with the base, while OnCardUseRequested spends the counter and FilterAddedCard handles the
 * request itself.
 */
#include "game/rules/influences/surpress_card_add_influence.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/play_card_multiple_influence.h"

using namespace DskPlayCardMultipleInfluenceShared;

VYR_CLASS(DskSurpressCardAddInfluence, DskPlaySpecificCardMultipleInfluence, IFilterCardAddInfluence)

void DskSurpressCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kBlockedType));
}

// One counter step is spent per requested use, whichever card it is, and the queue is left empty.
void DskSurpressCardAddInfluence::OnCardUseRequested(DskCardInstance*) {
  SetCounter(GetCounter() - 1);
  ClearQueue();
}

// The card passed in is ignored; only the currently tracked card decides what is dropped.
void DskSurpressCardAddInfluence::FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) {
  DropBlockedCards(request, {GetTrackedCard()});
}
