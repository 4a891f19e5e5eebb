/*
 * Changes the damage of the owner's arrow or quarrel cards by an amount that grows with the
 * counter, depending on where the target stands. The first Tick plays the owner effects, and the
 * damage hook then computes the change afresh for each request. At the end of the monsters' turn
 * the counter drops to 0, a presentation timer runs, and the influence becomes removable when it
 * is done.
 */
#include "game/rules/influences/shaky_hands_influence.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_rule_influences.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskDamageRuleInfluencesShared;

namespace {
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kAffectArrow = "Affect Arrow";
constexpr const char* kAffectQuarrel = "Affect Quarrel";
// The middle range ring.
constexpr int kMiddleRing = 1;
}  // namespace

VYR_CLASS(DskShakyHandsInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskShakyHandsInfluence::SetCounter(int32_t value) {
  // This reports a use on every call, even when the value stays the same.
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskShakyHandsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // BeginExecute clears the counter before the presentation has run, so the timer must be done
  // too; otherwise the influence could go in the middle of it.
  return (GetCounter() == 0 && presentationTimer_.IsDone()) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskShakyHandsInfluence::Tick(IDskRunningBattle* controller) {
  // The flag limits the effects to the first Tick of this instance, and it is set even when no
  // controller was given.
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
  // Other phases finish at once; this one lasts until the countdown ends.
  if (step.phase != PHASE_MONSTERS_TURN_END) return true;
  return presentationTimer_.CountDown(step.frameTime);
}

int32_t DskShakyHandsInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                           int32_t damage) {
  if (!IsLinked(context, GetLinkedCharacterId()) || !context.cardClass) return damage;
  const bool arrow = GetParamBool(kAffectArrow, false) && context.cardClass->HasTag("arrow");
  const bool quarrel = GetParamBool(kAffectQuarrel, false) && context.cardClass->HasTag("quarrel");
  // Both parameters default to false, so a card needs a matching tag and that tag's parameter
  // switched on.
  if (!arrow && !quarrel) return damage;
  // The ring comes from the target's position, so without a target the damage stays as it was.
  if (!target) {
    Vyr::Log(Vyr::LOG_ERROR, "DskShakyHandsInfluence -> cannot cast target to dung obj");
    return damage;
  }
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  const Vyr::Point2D<float> at = target->GetPos();
  if (!arena || arena->GetSpace().GetRangeRing(at.x, at.y) != kMiddleRing) return damage;
  // With a counter of 2 and the default multiplier of -1, 6 damage becomes 4. The product is
  // formed in 64 bits, so a large counter cannot overflow it before DskContentBounds::Amount takes
  // it.
  return damage + DskContentBounds::Amount(int64_t(GetCounter()) * int16_t(GetParamInt(kDamageMultiplier, -1)),
                                           GetInfluenceClassName(), kDamageMultiplier);
}

void DskShakyHandsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kAffectArrow));
  DeclareParam(influenceClass, new ParamObjectBool(kAffectQuarrel));
}
