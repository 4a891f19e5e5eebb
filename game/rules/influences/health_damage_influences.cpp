#include "game/rules/influences/health_damage_influences.h"

#include <algorithm>
#include <cmath>

#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/kill_rules.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamageMultiplier = "Damage multiplier";
constexpr const char* kBuffOthers = "Buff other characters";
constexpr const char* kHPThreshold = "HP threshold";
constexpr const char* kHPLossMultiplier = "HP loss damage multiplier";
constexpr const char* kTotalHPLossMultiplier = "Total HP loss damage multiplier";
constexpr const char* kLimitWithHPLoss = "Limit damage with HP loss";
constexpr const char* kHpFraction = "Hp fraction threshold";
constexpr const char* kAttackCardsOnly = "Attack cards only";
constexpr const char* kBuffOwnSection = "Buff own section";
constexpr const char* kBuffOtherSection = "Buff other section";
constexpr const char* kFarChange = "Far range change";
constexpr const char* kNearChange = "Near range change";
constexpr const char* kMinimalDamage = "Minimal damage";
constexpr const char* kHPPercentage = "HP percentage threshold";
constexpr const char* kIncludeOthers = "Include others";
constexpr const char* kChangeMultiplier = "Influence change multiplier";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kOnTurnBegin = "On turn begin";
constexpr const char* kOnPlayerTurnEnd = "On player turn end";
constexpr const char* kExtraDraw = "Additional card draw";
constexpr const char* kExtraMana = "Additional mana";
constexpr const char* kDefaultThresholdTarget = "sacrifice_wrath";

bool IsAttackCard(const DskCardContext& context) {
  return context.cardClass && context.cardClass->type == DskCardClass::TYPE_ATTACK;
}

DskDungeon* ArenaOfContext(const DskCardContext& context) {
  return context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
}

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
}  // namespace

VYR_CLASS(DskIncreaseDamageIfHurtThisTurnInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskModifyCardDamageByHpFractionInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskModifyCardsDamageBySectionInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskModifyCardsDamageByRangeInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskOnHPBelowThresholdInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskIncreaseDamageOnHpThresholdInfluence, DskOnHPBelowThresholdInfluence, ICardDamageModifierInfluence)
VYR_CLASS(DskChangeInfluenceCounterOnHpThresholdInfluence, DskOnHPBelowThresholdInfluence)
VYR_CLASS(DskBalancingOnEdgeInfluence, DskOnHPBelowThresholdInfluence, IModifyBeginTurnDrawInfluence,
          IModifyHPLossCostInfluence, IModifyManaInfluence)

// ---- hurt this turn ----

bool DskIncreaseDamageIfHurtThisTurnInfluence::ShowsCounter() { return GetParamInt(kDamageMultiplier, 1) > 0; }

void DskIncreaseDamageIfHurtThisTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOthers));
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
  DeclareParam(influenceClass, new ParamObjectFloat(kHPLossMultiplier));
  DeclareParam(influenceClass, new ParamObjectFloat(kTotalHPLossMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kLimitWithHPLoss));
}

void DskIncreaseDamageIfHurtThisTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  hurt_ = false;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(execution.controller), GetLinkedCharacterId()));
  recordedHP_ = piles ? piles->hitPoints : 0;
}

void DskIncreaseDamageIfHurtThisTurnInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (hurt_) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(controller), GetLinkedCharacterId()));
  if (piles && piles->hitPoints < int64_t(recordedHP_) - GetParamInt(kHPThreshold, 0)) hurt_ = true;
}

int32_t DskIncreaseDamageIfHurtThisTurnInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                            EmwDungObj* target, int32_t damage) {
  if (!hurt_ || !IsAttackCard(context) || !Vyr::Cast<DskMonsterObj>(target) || !context.character) return damage;
  if (context.character->id != GetLinkedCharacterId() && !GetParamBool(kBuffOthers, false)) return damage;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOfContext(context), GetLinkedCharacterId()));
  if (!piles) return damage;
  const int64_t lostThisTurn = int64_t(recordedHP_) - piles->hitPoints;
  const int64_t missing = int64_t(piles->maxHitPoints) - piles->hitPoints;
  int64_t extra = std::max<int64_t>(0, int64_t(GetParamInt(kDamageMultiplier, 1)) * GetCounter()) +
                  std::max<int64_t>(0, int64_t(std::floor(double(lostThisTurn) * GetParamFloat(kHPLossMultiplier, 0.0f)))) +
                  std::max<int64_t>(0, int64_t(std::floor(double(missing) * GetParamFloat(kTotalHPLossMultiplier, 0.0f))));
  if (GetParamBool(kLimitWithHPLoss, false)) extra = std::min(extra, missing);
  return Saturate(int64_t(damage) + extra);
}

// ---- hp fraction ----

void DskModifyCardDamageByHpFractionInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHpFraction));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
}

int32_t DskModifyCardDamageByHpFractionInfluence::GetModifiedDamage_Multiplicative(DskCardContext context,
                                                                                  EmwDungObj* target, int32_t damage) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  if (!piles) return damage;
  const double limit = std::floor(double(piles->maxHitPoints) * GetParamFloat(kHpFraction, 0.5f));
  if (double(piles->hitPoints) > limit) return damage;
  return Saturate(int64_t(damage) * GetParamInt(kDamageMultiplier, 2));
}

// ---- section ----

void DskModifyCardsDamageBySectionInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOwnSection));
  DeclareParam(influenceClass, new ParamObjectBool(kBuffOtherSection));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
}

int32_t DskModifyCardsDamageBySectionInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                          int32_t damage) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  DskDungeon* arena = ArenaOfContext(context);
  const bool own = DskKillRules::SectionOf(arena, context.character) == DskKillRules::SectionOf(arena, target);
  const bool buffed = own ? GetParamBool(kBuffOwnSection, false) : GetParamBool(kBuffOtherSection, true);
  return buffed ? Saturate(int64_t(damage) + GetCounter()) : damage;
}

// ---- range ----

void DskModifyCardsDamageByRangeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kFarChange));
  DeclareParam(influenceClass, new ParamObjectInt(kNearChange));
  DeclareParam(influenceClass, new ParamObjectBool(kAttackCardsOnly));
  DeclareParam(influenceClass, new ParamObjectInt(kMinimalDamage));
}

int32_t DskModifyCardsDamageByRangeInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                        int32_t damage) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !Vyr::Cast<DskMonsterObj>(target))
    return damage;
  if (GetParamBool(kAttackCardsOnly, true) && !IsAttackCard(context)) return damage;
  int32_t change = 0;
  switch (DskKillRules::RingOf(ArenaOfContext(context), target)) {
    case DskDungeonSpace::RING_NEAR: change = GetParamInt(kNearChange, 0); break;
    case DskDungeonSpace::RING_FAR: change = GetParamInt(kFarChange, 0); break;
    default: break;
  }
  return Saturate(std::max<int64_t>(GetParamInt(kMinimalDamage, 1), int64_t(damage) + change));
}

// ---- below a share of maximum HP ----

bool DskOnHPBelowThresholdInfluence::IsBelowThreshold(DskDungeon* arena) {
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!piles) return false;
  return double(piles->hitPoints) < std::floor(double(piles->maxHitPoints) * GetParamFloat(kHPPercentage, 0.5f));
}

void DskOnHPBelowThresholdInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(IsBelowThreshold(ArenaOf(controller)));
}

void DskIncreaseDamageOnHpThresholdInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kIncludeOthers));
}

int32_t DskIncreaseDamageOnHpThresholdInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                                           int32_t damage) {
  if (!context.character || !Vyr::Cast<DskMonsterObj>(target)) return damage;
  if (context.character->id != GetLinkedCharacterId() && !GetParamBool(kIncludeOthers, false)) return damage;
  if (!IsBelowThreshold(ArenaOfContext(context))) return damage;
  return Saturate(int64_t(damage) + int64_t(GetParamInt(kDamageMultiplier, 3)) * GetCounter());
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kChangeMultiplier));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kOnTurnBegin));
  DeclareParam(influenceClass, new ParamObjectBool(kOnPlayerTurnEnd));
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  fired_ = false;
  presentationTimer_.Set(0.0f);
  const bool now = (execution.phase == PHASE_TURN_START && GetParamBool(kOnTurnBegin, false)) ||
                   (execution.phase == PHASE_HEROES_TURN_END && GetParamBool(kOnPlayerTurnEnd, false));
  DskDungeon* arena = ArenaOf(execution.controller);
  if (!now || !IsBelowThreshold(arena)) return;
  fired_ = true;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  std::string name = GetParamString(kInfluenceName, kDefaultThresholdTarget);
  if (name.empty()) name = kDefaultThresholdTarget;
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (DskInfluenceInstanceBase* target = influences ? influences->FindCharacterInfluence(name, GetLinkedCharacterId()) : nullptr)
    target->SetCounter(Saturate(target->GetCounter() + int64_t(GetParamInt(kChangeMultiplier, 3)) * GetCounter()));
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::EncodeExecution(Vyr::File* stream,
                                                                      const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) WriteByte(stream, fired_ ? 1 : 0);
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::DecodeExecution(Vyr::File* stream,
                                                                      const DskInfluenceExecution& execution) {
  uint8_t fired = 0;
  if (execution.phase != PHASE_HEROES_TURN_END || !ReadByte(stream, fired) || !fired) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}

void DskBalancingOnEdgeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDraw));
  DeclareParam(influenceClass, new ParamObjectInt(kExtraMana));
}

bool DskBalancingOnEdgeInfluence::Applies(DskDungeon* arena, DskCharacterObj* hero) {
  return hero && hero->id == GetLinkedCharacterId() && IsBelowThreshold(arena ? arena : DskDungeon::GetCurrentArena());
}

void DskBalancingOnEdgeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase != PHASE_TURN_START || !IsBelowThreshold(arena)) return;
  if (GetParamInt(kExtraDraw, 1) == 0 && GetParamInt(kExtraMana, 1) == 0) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

int32_t DskBalancingOnEdgeInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  return Applies(nullptr, hero) ? Saturate(int64_t(count) + GetParamInt(kExtraDraw, 1)) : count;
}

int32_t DskBalancingOnEdgeInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  return Applies(arena, hero) ? Saturate(int64_t(mana) + GetParamInt(kExtraMana, 1)) : mana;
}

// A cost is never lowered below nothing: a negative HP cost would heal.
int16_t DskBalancingOnEdgeInfluence::ModifyHPLossCost(DskCardContext context, int16_t cost) {
  if (!Applies(context.dungeon, context.character)) return cost;
  return static_cast<int16_t>(std::clamp<int64_t>(int64_t(cost) - GetCounter(), 0, 32767));
}
