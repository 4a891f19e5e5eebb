#pragma once
// Raises the hero's cards of "Card type" while a "Stupor card id" card lies in its hand.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/modify_cards_cost_influence.h"

class DskCardInstance;

class DskArcaneStuporInfluence : public DskModifyCardsCostInfluence {
  VYR_DECLARE_CLASS(DskArcaneStuporInfluence)
 public:
  using DskModifyCardsCostInfluence::DskModifyCardsCostInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsAffectedCard(DskCardInstance* card) override;
  bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) override;

 private:
  // The event's piles are the linked hero's and its card is a stupor card.
  bool IsStuporCardOfHero(Vyr::Object* piles, DskCardInstance* card);
};
