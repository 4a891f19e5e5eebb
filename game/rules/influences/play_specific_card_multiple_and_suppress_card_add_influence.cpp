/*
 * Adds a card filter to the replaying base class. The filter needs to know which card a request
 * comes from, so the last used card is remembered from its use until its replay.
 */
#include "game/rules/influences/play_specific_card_multiple_and_suppress_card_add_influence.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/play_card_multiple_influence.h"

using namespace DskPlayCardMultipleInfluenceShared;

VYR_CLASS(DskPlaySpecificCardMultipleAndSuppressCardAddInfluence, DskPlaySpecificCardMultipleInfluence,
          IFilterCardAddInfluence)
VYR_FORMER_NAME(DskPlaySpecificCardMultipleAndSuppressCardAddInfluence,
                "DskPlaySpecificCardMultipleAndSurpressCardAddInfluence")

void DskPlaySpecificCardMultipleAndSuppressCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kBlockedType));
}

void DskPlaySpecificCardMultipleAndSuppressCardAddInfluence::OnCardUseRequested(DskCardInstance* card) {
  // This override replaces the base version, so it has to spend the charge itself.
  SetCounter(GetCounter() - 1);
  lastUsedCard_ = Vyr::WeakRef(card);
}

void DskPlaySpecificCardMultipleAndSuppressCardAddInfluence::FilterAddedCard(DskCardAddRequest* request,
                                                                             DskCardInstance*) {
  // The tracked card covers the time of the drag, the remembered one the time after it. Either may
  // be null, which DropBlockedCards skips.
  DropBlockedCards(request, {GetTrackedCard(), lastUsedCard_.GetAs<DskCardInstance>()});
}
