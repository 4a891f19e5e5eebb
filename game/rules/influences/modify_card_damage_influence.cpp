#include "game/rules/influences/modify_card_damage_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr const char* kPersistent = "Persistent";
constexpr const char* kAdditional = "Additional damage";
constexpr const char* kMultiplier = "Additional damage multiplier";
constexpr const char* kAdditionalFrozen = "Additional damage to frozen";
constexpr const char* kMultiplierFrozen = "Damage multiplier to frozen";
constexpr const char* kTagFilter = "Tag filter";
constexpr const char* kCardType = "Card Type";
constexpr const char* kOwnerOnly = "Owner only";
constexpr const char* kDamageLimit = "Damage Limit";
constexpr const char* kStartingTurn = "Starting Turn";

// A monster held by a running freeze controller; a hero is never frozen.
bool IsFrozen(EmwDungObj* target) {
  auto* monster = Vyr::Cast<DskMonsterObj>(target);
  return monster && monster->IsFrozen();
}

}  // namespace

// The modifier interface is the first class's own; the others have it through their bases.
VYR_CLASS(DskModifyCardDamageInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskModifyAndTrackCardDamageInfluence, DskModifyCardDamageInfluence)
VYR_CLASS(DskModifyCardDamageByTypeInfluence, DskModifyCardDamageInfluence)
VYR_CLASS(DskModifyCardDamageByTagAndLoopDamageInfluence, DskModifyCardDamageInfluence)
VYR_CLASS(DskModifyCardDamageByTagAndRemoveAfterPlayInfluence, DskModifyCardDamageInfluence)
VYR_CLASS(DskModifyCardDamageByTypeAfterTurnInfluence, DskModifyCardDamageByTypeInfluence)

// ---- DskModifyCardDamageInfluence ----

void DskModifyCardDamageInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyCardDamageInfluence::ShowsCounter() {
  DskInfluenceClass* cls = GetInfluenceClass();
  return cls && cls->GetMultiplicity() == 1;
}

bool DskModifyCardDamageInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyCardDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  presentationTimer_.Set(DskInfluenceSupport::kPresentationTime);
  if (!GetParamBool(kPersistent, true)) SetCounter(0);
}

void DskModifyCardDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
  DeclareParam(influenceClass, new ParamObjectInt(kAdditional));
  DeclareParam(influenceClass, new ParamObjectInt(kMultiplier));
  DeclareParam(influenceClass, new ParamObjectInt(kAdditionalFrozen));
  DeclareParam(influenceClass, new ParamObjectInt(kMultiplierFrozen));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
}

bool DskModifyCardDamageInfluence::IsLinkedHero(const DskCardContext& context) const {
  return context.character && context.character->id == GetLinkedCharacterId();
}

bool DskModifyCardDamageInfluence::PassesTagFilter(const DskCardContext& context) const {
  const std::string filter = GetParamString(kTagFilter, "");
  if (filter.empty()) return true;
  if (!context.cardClass) return false;
  size_t start = 0;
  while (true) {
    const size_t comma = filter.find(',', start);
    const std::string tag = filter.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (context.cardClass->HasTag(tag.c_str())) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

const DskCardContext* DskModifyCardDamageInfluence::LinkedHeroUseRequest(Vyr::VyrEvent* event) const {
  if (!event || event->kind != &DskEventPlayCard::kKind) return nullptr;
  const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
  return IsLinkedHero(context) ? &context : nullptr;
}

bool DskModifyCardDamageInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  return IsLinkedHero(context) && PassesTagFilter(context) && target;
}

int32_t DskModifyCardDamageInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                 int32_t damage) {
  if (!AppliesTo(context, target)) return damage;
  damage += ParamTimesCounter(kAdditional, 1);
  if (IsFrozen(target)) damage += ParamTimesCounter(kAdditionalFrozen, 1);
  return damage;
}

int32_t DskModifyCardDamageInfluence::GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target,
                                                                       int32_t damage) {
  if (!AppliesTo(context, target)) return damage;
  if (const int32_t m = GetParamInt(kMultiplier, 1); m > 0) damage *= m;
  if (IsFrozen(target))
    if (const int32_t m = GetParamInt(kMultiplierFrozen, 1); m > 0) damage *= m;
  return damage;
}

// ---- the kinds ----

int DskModifyAndTrackCardDamageInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (const DskCardContext* context = LinkedHeroUseRequest(event)) {
    if (PassesTagFilter(*context))
      SetCounter(GetCounter() + 1);
    else
      SetCounter(1);
  }
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}

void DskModifyCardDamageByTypeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kOwnerOnly));
}

bool DskModifyCardDamageByTypeInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  if (GetParamBool(kOwnerOnly, true) && !IsLinkedHero(context)) return false;
  if (!PassesTagFilter(context) || !context.cardClass) return false;
  const uint8_t type = GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0) : 0;
  return context.cardClass->type == type && target;
}

int DskModifyCardDamageByTagAndLoopDamageInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (const DskCardContext* context = LinkedHeroUseRequest(event); context && PassesTagFilter(*context)) {
    const int32_t next = GetCounter() + 1;
    SetCounter(next <= GetParamInt(kDamageLimit, 6) ? next : 0);
  }
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}

void DskModifyCardDamageByTagAndLoopDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDamageLimit));
}

int DskModifyCardDamageByTagAndRemoveAfterPlayInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (const DskCardContext* context = LinkedHeroUseRequest(event); context && PassesTagFilter(*context)) SetCounter(0);
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}

void DskModifyCardDamageByTypeAfterTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.controller) SetCounter(int32_t(execution.controller->GetRound()));
  DskModifyCardDamageByTypeInfluence::BeginExecute(execution);
}

void DskModifyCardDamageByTypeAfterTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageByTypeInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kStartingTurn));
}

bool DskModifyCardDamageByTypeAfterTurnInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  if (!context.dungeon || context.dungeon->GetRound() < GetParamInt(kStartingTurn, 1)) return false;
  return DskModifyCardDamageByTypeInfluence::AppliesTo(context, target);
}

int32_t DskModifyCardDamageByTypeAfterTurnInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                               EmwDungObj* target, int32_t damage) {
  return AppliesTo(context, target) ? damage + GetParamInt(kAdditional, 1) : damage;
}
