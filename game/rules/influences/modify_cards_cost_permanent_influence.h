/*
 * Narrows the cost-raising base to one card type and one monster condition. Card arrivals and
 * monster kills both just set the inherited refresh flag, so costs move in the base's Tick and not
 * inside these callbacks.
 */
#pragma once
// Raises the hero's cards of "Card type" while a monster of class "Linked monster name" lives.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/modify_cards_cost_influence.h"

class DskCardInstance;

class DskModifyCardsCostPermanentInfluence : public DskModifyCardsCostInfluence, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskModifyCardsCostPermanentInfluence)
 public:
  using DskModifyCardsCostInfluence::DskModifyCardsCostInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsAffectedCard(DskCardInstance* card) override;
  bool IsActiveFor(DskDungeon* arena, DskCharacterDungeonComponent* piles) override;
  // Lowering does not depend on this flag: Tick lowers cards whenever IsActiveFor is false.
  void OnMonsterKilled(DskDungeon*, DskMonsterObj*, EmwDungObj*, DskCardContextCache*) override { refresh_ = true; }
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}
};
