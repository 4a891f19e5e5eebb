#include "game/rules/influences/card_bonus_influence_base.h"

#include <set>

#include "engine/core/log_sink.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kBonusPerStack = "Damage bonus per stack";
constexpr const char* kNearOnly = "Near range only";
constexpr const char* kDamageBonus = "Damage bonus";
constexpr const char* kTagFilter = "Tag filter";
constexpr const char* kNearRange = "Near range";
constexpr const char* kFarRange = "Far range";
constexpr const char* kExtraDamage = "Extra damage";
constexpr const char* kSkillCount = "Skill count";
constexpr const char* kApplyLess = "Apply if less";
constexpr const char* kApplyEqual = "Apply if equal";
constexpr const char* kApplyMore = "Apply if more";
constexpr const char* kBonusDamage = "Bonus damage";
constexpr uint8_t kSkillType = 1;

}  // namespace

VYR_CLASS(DskBaitInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskEagleEyeInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskHomicidalOrganInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskObsidianDustInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)
VYR_CLASS(DskSaltLampBonusInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence, IOnMonsterDamageInfluence)
VYR_CLASS(DskSaltLampInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

// ---- shared ----

bool DskCardBonusInfluenceBase::IsOwnersCardOnMonster(const DskCardContext& context, EmwDungObj* target) const {
  return context.character && context.character->id == GetLinkedCharacterId() && Vyr::Cast<DskMonsterObj>(target);
}

int DskCardBonusInfluenceBase::DistanceBand(const DskCardContext& context, EmwDungObj* target) {
  DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
  if (!arena || !target) return 2;
  const Vyr::Point2D<float> at = target->GetPos();
  return arena->GetSpace().GetRangeRing(at.x, at.y);
}

bool DskCardBonusInfluenceBase::MatchesTagFilter(const DskCardContext& context) const {
  if (!context.cardClass) return false;
  const std::vector<std::string> words = Vyr::SplitWords(GetParamString(kTagFilter, ""), " ,\t\n\r");
  const std::set<std::string> filter(words.begin(), words.end());
  for (const std::string& tag : context.cardClass->tags)
    if (!tag.empty() && filter.count(tag)) return true;
  return false;
}

// ---- DskBaitInfluence ----

int32_t DskBaitInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target)) return damage;
  if (GetParamBool(kNearOnly, false) && DistanceBand(context, target) != 0) return damage;
  return damage + ParamTimesCounter(kBonusPerStack, 1);
}

void DskBaitInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBonusPerStack));
  DeclareParam(influenceClass, new ParamObjectBool(kNearOnly));
}

// ---- DskEagleEyeInfluence ----

void DskEagleEyeInfluence::SetCounter(int32_t value) {
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskEagleEyeInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskEagleEyeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_MONSTERS_TURN_END) SetCounter(GetCounter() - 1);
}

int32_t DskEagleEyeInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                         int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target) || !MatchesTagFilter(context)) return damage;
  const int band = DistanceBand(context, target);
  const bool inRange =
      (band == 0 && GetParamBool(kNearRange, false)) || (band == 1 && GetParamBool(kFarRange, false));
  return inRange ? damage + GetParamInt(kDamageBonus, 0) : damage;
}

void DskEagleEyeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageBonus));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
  DeclareParam(influenceClass, new ParamObjectBool(kNearRange));
  DeclareParam(influenceClass, new ParamObjectBool(kFarRange));
}

// ---- DskHomicidalOrganInfluence ----

void DskHomicidalOrganInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskHomicidalOrganInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskHomicidalOrganInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                               int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target)) return damage;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  if (!piles) return damage;
  int32_t skills = 0;
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (DskCardClass* cls = card->GetCardClass(); cls && cls->type == kSkillType) ++skills;
  const int32_t wanted = GetParamInt(kSkillCount, 0);
  const bool applies = (GetParamBool(kApplyLess, false) && skills < wanted) ||
                       (GetParamBool(kApplyEqual, false) && skills == wanted) ||
                       (GetParamBool(kApplyMore, false) && skills > wanted);
  return applies ? damage + GetParamInt(kExtraDamage, 1) : damage;
}

void DskHomicidalOrganInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kSkillCount));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyLess));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyEqual));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyMore));
}

// ---- DskObsidianDustInfluence ----

void DskObsidianDustInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskObsidianDustInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskObsidianDustInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  presentationTimer_.Set(kPresentationTime);
  SetCounter(GetCounter() - 1);
}

int32_t DskObsidianDustInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                             int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target) || !MatchesTagFilter(context)) return damage;
  return damage + GetParamInt(kExtraDamage, 1);
}

void DskObsidianDustInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
}

// ---- DskSaltLampBonusInfluence ----

void DskSaltLampBonusInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kBonusDamage, 1));
}

bool DskSaltLampBonusInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskSaltLampBonusInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) SetCounter(0);
}

int32_t DskSaltLampBonusInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                              int32_t damage) {
  return IsOwnersCardOnMonster(context, target) ? damage + GetCounter() : damage;
}

void DskSaltLampBonusInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext,
                                                     int32_t damage) {
  if (damage > 0 && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}

void DskSaltLampBonusInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBonusDamage));
}

// ---- DskSaltLampInfluence ----

void DskSaltLampInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    NotifyUsed();
    killsThisTurn_ = 0;
  } else if (execution.phase == PHASE_MONSTERS_TURN_END && killsThisTurn_ == 0) {
    NotifyUsed();
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
    presentationTimer_.Set(kPresentationTime);
  }
}

bool DskSaltLampInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (presentationTimer_.IsDone()) return true;
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* bonus = manager ? manager->FindByName(kBonusClassName) : nullptr;
  if (!bonus) {
    Vyr::Log(Vyr::LOG_ERROR, "DskSaltLampInfluence::ExecuteStep -> Cannot find %s influence", kBonusClassName);
    return true;
  }
  DskEventPushInfluence push(this, GetLinkedCharacterId(), bonus);
  SendEventToParents(&push);
  return true;
}

void DskSaltLampInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                           DskCardContextCache*) {
  auto* figure = Vyr::Cast<DskCharacterObj>(killer);
  if (!figure || figure->id != GetLinkedCharacterId() || !arena || arena->CountLivingMonsters() < 1) return;
  NotifyUsed();
  ++killsThisTurn_;
}

void DskSaltLampInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  if (killsThisTurn_ < 1 && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}
