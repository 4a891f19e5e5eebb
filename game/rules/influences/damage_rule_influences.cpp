#include "game/rules/influences/damage_rule_influences.h"

#include <cmath>

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kExtraDamage = "extra_damage";
constexpr const char* kBlockMultiplier = "block_multiplier";
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kAffectArrow = "Affect Arrow";
constexpr const char* kAffectQuarrel = "Affect Quarrel";
constexpr const char* kAttackOnly = "Buff attack cards only";
constexpr const char* kPersistent = "Persistent";
constexpr uint8_t kBlockValue = 0;
constexpr uint8_t kAttackType = 0;
// The middle range ring.
constexpr int kMiddleRing = 1;

bool IsLinked(const DskCardContext& context, uint32_t linked) {
  return context.character && context.character->id == linked;
}

// The block a hero's own card gives that hero.
bool IsOwnBlock(const DskCardContext& context, uint8_t kind, EmwDungObj* receiver, int32_t value, uint32_t linked) {
  return value > 0 && kind == kBlockValue && receiver &&
         receiver == static_cast<EmwDungObj*>(context.character) && IsLinked(context, linked);
}

}  // namespace

VYR_CLASS(DskRageCageInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence,
          ICardParamValueModifierInfluence)
VYR_CLASS(DskShakyHandsInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskOnTurnEndWithoutBlockInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskIncreaseDamageOnNoBlockOnTurnEndInfluence, DskOnTurnEndWithoutBlockInfluence, ICardDamageModifierInfluence)
VYR_CLASS(DskCantBlockInfluence, DskInfluenceInstanceBase, ICardParamValueModifierInfluence)

// ---- DskRageCageInfluence ----

int32_t DskRageCageInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                         int32_t damage) {
  if (Vyr::Cast<DskCharacterObj>(target) || !IsLinked(context, GetLinkedCharacterId())) return damage;
  auto* extra = GetInfluenceClass() ? GetInfluenceClass()->FindParam<ParamObjectInt>(kExtraDamage) : nullptr;
  if (!extra) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRageCageInfluence::GetModifiedDamage_Additive -> missing param '%s'", kExtraDamage);
    return damage;
  }
  return damage + extra->value;
}

int32_t DskRageCageInfluence::GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver,
                                                    int32_t value) {
  if (!IsOwnBlock(context, kind, receiver, value, GetLinkedCharacterId())) return value;
  // The class declares the multiplier as an integer; only data that stores it as a float sets it.
  auto* multiplier = GetInfluenceClass() ? GetInfluenceClass()->FindParam<ParamObjectFloat>(kBlockMultiplier) : nullptr;
  float m = 1.0f;
  if (multiplier)
    m = multiplier->value;
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskRageCageInfluence::GetModifiedParamValue -> missing param '%s'", kBlockMultiplier);
  return DskSaturate<int32_t>(std::floor(float(value) * m));
}

void DskRageCageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockMultiplier));
}

// ---- DskShakyHandsInfluence ----

void DskShakyHandsInfluence::SetCounter(int32_t value) {
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskShakyHandsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return (GetCounter() == 0 && presentationTimer_.IsDone()) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskShakyHandsInfluence::Tick(IDskRunningBattle* controller) {
  if (!ownerEffectsPlayed_) {
    TriggerOwnerEffects(controller ? controller->GetArena() : nullptr);
    ownerEffectsPlayed_ = true;
  }
  DskInfluenceInstanceBase::Tick(controller);
}

void DskShakyHandsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetCounter(0);
  presentationTimer_.Set(kPresentationTime);
}

bool DskShakyHandsInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (step.phase != PHASE_MONSTERS_TURN_END) return true;
  return presentationTimer_.CountDown(step.frameTime);
}

int32_t DskShakyHandsInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                           int32_t damage) {
  if (!IsLinked(context, GetLinkedCharacterId()) || !context.cardClass) return damage;
  const bool arrow = GetParamBool(kAffectArrow, false) && context.cardClass->HasTag("arrow");
  const bool quarrel = GetParamBool(kAffectQuarrel, false) && context.cardClass->HasTag("quarrel");
  if (!arrow && !quarrel) return damage;
  if (!target) {
    Vyr::Log(Vyr::LOG_ERROR, "DskShakyHandsInfluence -> cannot cast target to dung obj");
    return damage;
  }
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  const Vyr::Point2D<float> at = target->GetPos();
  if (!arena || arena->GetSpace().GetRangeRing(at.x, at.y) != kMiddleRing) return damage;
  return damage + DskContentBounds::Amount(int64_t(GetCounter()) * int16_t(GetParamInt(kDamageMultiplier, -1)),
                                           GetInfluenceClassName(), kDamageMultiplier);
}

void DskShakyHandsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kAffectArrow));
  DeclareParam(influenceClass, new ParamObjectBool(kAffectQuarrel));
}

// ---- DskIncreaseDamageOnNoBlockOnTurnEndInfluence ----

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END || execution.linkedCharacterId != GetLinkedCharacterId()) return;
  DskCharacterObj* hero =
      FindHero(execution.controller ? execution.controller->GetArena() : nullptr, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!hero || !hero->authoritative || !piles || piles->block != 0) return;
  presentationTimer_.Set(kPresentationTime);
  OnTurnEndWithoutBlock();
}

int32_t DskIncreaseDamageOnNoBlockOnTurnEndInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                                 EmwDungObj*, int32_t damage) {
  if (!IsLinked(context, GetLinkedCharacterId())) return damage;
  if (GetParamBool(kAttackOnly, true) && (!context.cardClass || context.cardClass->type != kAttackType)) return damage;
  return damage + GetCounter();
}

void DskIncreaseDamageOnNoBlockOnTurnEndInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAttackOnly));
}

// ---- DskCantBlockInfluence ----

void DskCantBlockInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskCantBlockInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskCantBlockInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetCounter(GetCounter() - 1);
    presentationTimer_.Set(kPresentationTime);
  }
}

void DskCantBlockInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START)
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
}

int32_t DskCantBlockInfluence::GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver,
                                                     int32_t value) {
  return IsOwnBlock(context, kind, receiver, value, GetLinkedCharacterId()) ? 0 : value;
}

void DskCantBlockInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}
