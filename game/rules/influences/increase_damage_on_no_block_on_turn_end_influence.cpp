/*
 * Checks the linked hero's block at the heroes' turn end and, if there is none, raises the counter
 * through OnTurnEndWithoutBlock. GetModifiedDamage_Additive later adds the whole counter to that
 * hero's cards. The counter thus carries the bonus from turn to turn, and block gained in a later
 * turn stops the growth but does not lower it.
 */
#include "game/rules/influences/increase_damage_on_no_block_on_turn_end_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_rule_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskDamageRuleInfluencesShared;

namespace {
constexpr const char* kAttackOnly = "Buff attack cards only";
constexpr uint8_t kAttackType = 0;
}  // namespace

VYR_CLASS(DskIncreaseDamageOnNoBlockOnTurnEndInfluence, DskOnTurnEndWithoutBlockInfluence, ICardDamageModifierInfluence)

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared on each call, so presentation time remains only when this very call finds a turn
  // without block.
  presentationTimer_.Set(0.0f);
  // The phase alone is not enough: an execution for another hero must not raise this counter.
  if (execution.phase != PHASE_HEROES_TURN_END || execution.linkedCharacterId != GetLinkedCharacterId()) return;
  DskCharacterObj* hero =
      FindHero(execution.controller ? execution.controller->GetArena() : nullptr, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  // A single point of block is enough to stop the growth, and a hero that is not authoritative
  // leaves the counter alone.
  if (!hero || !hero->authoritative || !piles || piles->block != 0) return;
  presentationTimer_.Set(kPresentationTime);
  OnTurnEndWithoutBlock();
}

int32_t DskIncreaseDamageOnNoBlockOnTurnEndInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                                 EmwDungObj*, int32_t damage) {
  // The target is not looked at, so the bonus is not limited to monsters.
  if (!IsLinked(context, GetLinkedCharacterId())) return damage;
  // With the parameter on, which is the fallback, a card without a class gets no bonus; with it
  // off, no class is needed.
  if (GetParamBool(kAttackOnly, true) && (!context.cardClass || context.cardClass->type != kAttackType)) return damage;
  return damage + GetCounter();
}

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAttackOnly));
}
