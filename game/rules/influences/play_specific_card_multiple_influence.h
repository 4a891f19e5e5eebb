#pragma once
// Replays cards of "Card tags (comma separated)" (and of "Card type" with "Use type"), one charge per
// use.
#include <cstdint>
#include <vector>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/play_card_multiple_influence.h"

class DskPlaySpecificCardMultipleInfluence : public DskPlayCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskPlaySpecificCardMultipleInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return false; }
  // Gone with its owner, or once the charges are spent and nothing waits.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override { return GetCounter() >= 1 && MatchesRule(card); }
  void OnCardUseRequested(DskCardInstance*) override { SetCounter(GetCounter() - 1); }

 protected:
  // The tag and type rule, without the charges.
  bool MatchesRule(DskCardInstance* card) const;
  // The owner's death test of "Removed at death".
  bool IsOwnerGone(DskDungeon* arena);
  // Drops from the request the cards of "Blocked card type" when the request comes from one of the
  // cards, the linked hero's and run here.
  void DropBlockedCards(DskCardAddRequest* request, const std::vector<DskCardInstance*>& sources);
};
