#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/card_add/card_add_influence.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Adds cards as its base does, and turns every added card of class "Card to replace" for the
// linked hero into a card of class "Card to be replaced with".
class DskAddAndReplaceAddedCardInfluence : public DskCardAddInfluence, public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskAddAndReplaceAddedCardInfluence)
 public:
  using DskCardAddInfluence::DskCardAddInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) override {}
};
