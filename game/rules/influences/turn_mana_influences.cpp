#include "game/rules/influences/turn_mana_influences.h"

#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/influences/monster_damage_prediction.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kPermanent = "Permanent";
constexpr const char* kMultiplier = "Multiplier";
constexpr const char* kApplyToSelf = "ApplyToSelf";
constexpr const char* kApplyToOthers = "ApplyToOthers";
constexpr const char* kBefore = "Mana change before end of N Turn";
constexpr const char* kAfter = "Mana change after N Turn(s)";
constexpr const char* kN = "N";
constexpr const char* kAttack = "Attack";
constexpr const char* kSkill = "Skill";
constexpr const char* kInfluence = "Influence";
constexpr const char* kStatus = "Status";
constexpr const char* kTreshold = "Treshold";
constexpr const char* kManaBonus = "Mana bonus";
constexpr const char* kManaEffect = "Mana effect";
constexpr const char* kSummonedCards = "No of summoned cards";
constexpr const char* kApplyIfMore = "Apply if more";
constexpr const char* kApplyIfEqual = "Apply if equal";
constexpr const char* kApplyIfLess = "Apply if less";
constexpr const char* kIncomingTreshold = "Incoming damage treshold";
constexpr const char* kContraptionTag = "Contraption tag";
constexpr const char* kInfinite = "Infinite";

int32_t FloorTimes(int32_t value, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(value) * static_cast<double>(factor)));
}

int32_t ArenaTurn(DskDungeon* arena) { return arena ? arena->GetRound() : 0; }
}  // namespace

VYR_CLASS(DskAddManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskGainManaAndDrawInfluence, DskAddManaInfluence, IModifyBeginTurnDrawInfluence)
VYR_CLASS(DskFlawedRubyInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskKeepManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskSpringInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)
VYR_CLASS(DskToyCompassInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskSaltInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskTransmisionBeltInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskKeepCardsInfluence, DskInfluenceInstanceBase, IKeepCardsInHand)

// ---- DskAddManaInfluence ----

void DskAddManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPermanent));
  DeclareParam(influenceClass, new ParamObjectFloat(kMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyToSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyToOthers));
}

bool DskAddManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskAddManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  if (!hero) return mana;
  const bool owner = hero->id == GetLinkedCharacterId();
  const bool applies = owner ? GetParamBool(kApplyToSelf, false) : GetParamBool(kApplyToOthers, false);
  return applies ? mana + FloorTimes(GetCounter(), GetParamFloat(kMultiplier, 0.0f)) : mana;
}

void DskAddManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

bool DskAddManaInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  if (step.phase == PHASE_TURN_START && !GetParamBool(kPermanent, true)) SetCounter(0);
  return true;
}

void DskAddManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

int32_t DskGainManaAndDrawInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  return hero && hero->id == GetLinkedCharacterId() ? count + GetCounter() : count;
}

// ---- DskFlawedRubyInfluence ----

void DskFlawedRubyInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBefore));
  DeclareParam(influenceClass, new ParamObjectInt(kAfter));
  DeclareParam(influenceClass, new ParamObjectInt(kN));
}

int32_t DskFlawedRubyInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!hero || hero->id != GetLinkedCharacterId()) return mana;
  if (GetParamInt(kN, 1) < ArenaTurn(arena)) return mana + GetParamInt(kAfter, 1);
  return mana + GetParamInt(kBefore, -3);
}

void DskFlawedRubyInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskFlawedRubyInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

// ---- DskKeepManaInfluence ----

void DskKeepManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kMultiplier));
}

bool DskKeepManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskKeepManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  if (!IsLiving(owner)) return;
  if (execution.phase == PHASE_MONSTERS_TURN_END) {
    if (DskCharacterDungeonComponent* piles = PilesOf(owner)) savedMana_ = piles->mana;
  } else if (execution.phase == PHASE_TURN_START && ModifyTurnMana(arena, owner, 0) > 0) {
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}

int32_t DskKeepManaInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!IsLiving(hero) || hero->id != GetLinkedCharacterId()) return mana;
  if (arena == nullptr) arena = DskDungeon::GetCurrentArena();
  if (ArenaTurn(arena) <= 1) return mana;
  return mana + FloorTimes(savedMana_, GetParamFloat(kMultiplier, 1.0f));
}

// ---- DskSpringInfluence ----

void DskSpringInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfMore));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfEqual));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyIfLess));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kIncomingTreshold));
}

bool DskSpringInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskSpringInfluence::ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) {
  if (!IsLiving(hero) || hero->id != GetLinkedCharacterId()) return mana;
  if (!arena) arena = DskDungeon::GetCurrentArena();
  if (!arena) return mana;
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena, hero);
  int64_t incoming = 0;
  for (int32_t amount : predicted.amounts) incoming += amount;
  const int64_t treshold = GetParamInt(kIncomingTreshold, 0);
  const bool applies = (GetParamBool(kApplyIfLess, false) && incoming < treshold) ||
                       (GetParamBool(kApplyIfEqual, false) && incoming == treshold) ||
                       (GetParamBool(kApplyIfMore, false) && incoming > treshold);
  return applies ? mana + GetParamInt(kManaBonus, 0) : mana;
}

void DskSpringInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  if (owner && ModifyTurnMana(arena, owner, 0) > 0) {
    NotifyUsed();
    TriggerOwnerEffects(arena);
  }
}

// ---- DskToyCompassInfluence ----

void DskToyCompassInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kAttack));
  DeclareParam(influenceClass, new ParamObjectBool(kSkill));
  DeclareParam(influenceClass, new ParamObjectBool(kInfluence));
  DeclareParam(influenceClass, new ParamObjectBool(kStatus));
  DeclareParam(influenceClass, new ParamObjectInt(kTreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
}

int DskToyCompassInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
    CardTypeFlags flags;
    flags.attack = GetParamBool(kAttack, false);
    flags.skill = GetParamBool(kSkill, false);
    flags.influence = GetParamBool(kInfluence, false);
    flags.status = GetParamBool(kStatus, false);
    if (IsLiving(context.character) && context.character->id == GetLinkedCharacterId() &&
        flags.Matches(context.cardClass)) {
      ++qualifyingUses_;
      SetCounter(GetCounter() + 1);
      CheckBonus(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskToyCompassInfluence::CheckBonus(DskDungeon* arena) {
  NotifyUsed();
  if (GetCounter() < GetParamInt(kTreshold, 1)) return;
  TriggerOwnerEffects(arena);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (IsLiving(owner)) QueueMana(owner, GetParamInt(kManaBonus, 1), true);
  SetCounter(0);
}

void DskToyCompassInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  SetCounter(0);
  NotifyUsed();
}

bool DskToyCompassInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && stream->WriteU32Array(&qualifyingUses_, 1) == 1;
}

bool DskToyCompassInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t total = 0;
  if (stream->ReadU32Array(&total, 1) != 1) return false;
  // The peer's total only moves the count forward; outside a battle it is taken without replay.
  if (total <= qualifyingUses_) return true;
  if (DskDungeon* arena = ReplayArena())
    for (int64_t i = ReplaySteps(qualifyingUses_, total, "DskToyCompassInfluence", "uses"); i > 0; --i)
      CheckBonus(arena);
  qualifyingUses_ = total;
  return true;
}

// ---- DskSaltInfluence ----

void DskSaltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kManaEffect));
  DeclareParam(influenceClass, new ParamObjectInt(kManaBonus));
  DeclareParam(influenceClass, new ParamObjectInt(kSummonedCards));
}

void DskSaltInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  SetCounter(0);
}

int DskSaltInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind && IsExecutedLocally()) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    DskCharacterObj* hero = context.character;
    if (context.cardClass && context.cardClass->rarity == kSummonedRarity && hero &&
        hero->id == GetLinkedCharacterId()) {
      SetCounter(GetCounter() + 1);
      const int32_t needed = GetParamInt(kSummonedCards, 0);
      if (needed > 0 && GetCounter() >= needed) {
        NotifyUsed();
        TriggerOwnerEffects(context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena());
        if (IsLiving(hero)) QueueMana(hero, GetParamInt(kManaBonus, 0), GetParamBool(kManaEffect, false));
        SetCounter(0);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// ---- DskTransmisionBeltInfluence ----

void DskTransmisionBeltInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kContraptionTag));
}

int32_t DskTransmisionBeltInfluence::CountRaisedContraptions(DskInfluenceGroup* group) {
  if (!group) return 0;
  const std::string tag = GetParamString(kContraptionTag, "contraption");
  std::erase_if(lastCounters_, [group](const auto& entry) {
    for (DskInfluenceInstanceBase* influence : group->Influences())
      if (static_cast<int32_t>(influence->GetInstanceId()) == entry.first) return false;
    return true;
  });
  int32_t raised = 0;
  for (DskInfluenceInstanceBase* influence : group->Influences()) {
    DskInfluenceClass* cls = influence->GetInfluenceClass();
    if (!cls || !cls->HasTag(tag.c_str())) continue;
    const auto id = static_cast<int32_t>(influence->GetInstanceId());
    auto seen = lastCounters_.find(id);
    if (seen != lastCounters_.end() && seen->second < influence->GetCounter()) ++raised;
    lastCounters_[id] = influence->GetCounter();
  }
  return raised;
}

void DskTransmisionBeltInfluence::Tick(IDskRunningBattle* controller) {
  DskDungeon* arena = ArenaOf(controller);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  if (!owner || !influences) return;
  DskInfluenceGroup* group = nullptr;
  for (DskInfluenceGroup* candidate : influences->Groups().Members())
    if (candidate->GetOwner() && candidate->GetOwner() == owner->GetCharacterInstance()) group = candidate;
  const int32_t raised = CountRaisedContraptions(group);
  if (raised < 1) return;
  NotifyUsed();
  TriggerOwnerEffects(arena);
  if (IsExecutedLocally())
    if (DskCharacterDungeonComponent* piles = PilesOf(owner)) piles->DrawCards(raised);
}

// ---- DskKeepCardsInfluence ----

void DskKeepCardsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kInfinite));
}

bool DskKeepCardsInfluence::ShowsCounter() { return !GetParamBool(kInfinite, false); }

bool DskKeepCardsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (!GetParamBool(kInfinite, false) && GetCounter() < 1) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

bool DskKeepCardsInfluence::KeepsCardsInHand(DskCharacterObj* hero) {
  return IsLiving(hero) && hero->id == GetLinkedCharacterId();
}

void DskKeepCardsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  if (!GetParamBool(kInfinite, false)) SetCounter(GetCounter() - 1);
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskKeepCardsInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
