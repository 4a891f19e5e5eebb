#include "game/rules/influences/mana_exchange_influences.h"

#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kExceptions = "Exceptions";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kRatio = "Exhchange ratio";
constexpr const char* kDefaultExceptions = "stamina_burst";
constexpr const char* kDefaultInfluence = "stamina ";

DskInfluenceController* InfluencesOf(DskDungeon* arena) {
  return arena ? arena->GetInfluenceController() : CurrentInfluences();
}

}  // namespace

VYR_CLASS(DskExchangeManaInfluence, DskInfluenceInstanceBase, IModifyCostCheckInfluence)
VYR_CLASS(DskBurritoInfluence, DskExchangeManaInfluence)
VYR_CLASS(DskVigorInfluence, DskExchangeManaInfluence)

// ---- DskExchangeManaInfluence ----

DskCardInstance* DskExchangeManaInfluence::GetTrackedCard() const { return trackedCard_.GetAs<DskCardInstance>(); }

bool DskExchangeManaInfluence::HasException(DskDungeon* arena) const {
  DskInfluenceController* influences = InfluencesOf(arena);
  if (!influences) return false;
  for (const std::string& name : Vyr::SplitWords(GetParamString(kExceptions, kDefaultExceptions), ","))
    if (influences->FindCharacterInfluence(name, GetLinkedCharacterId())) return true;
  return false;
}

bool DskExchangeManaInfluence::IgnoresCostCheck(DskCardContext context) {
  if (!context.character || context.character->id != GetLinkedCharacterId() || !context.params) return false;
  DskCharacterDungeonComponent* piles = PilesOf(context.character);
  const int32_t mana = piles ? piles->mana : 0;
  return CanExchange(context.dungeon, int16_t(context.params->values[DskCardParams::kCostChannel] - mana));
}

int DskExchangeManaInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardDragBegin::kKind) {
    auto* drag = static_cast<DskEventCardDragBegin*>(event);
    DskCharacterObj* hero = drag->context.character;
    DskCharacterDungeonComponent* piles = PilesOf(hero);
    if (hero && hero->id == GetLinkedCharacterId() && piles && drag->card) {
      const int32_t cost = GetCost(drag->card);
      const int32_t mana = piles->mana;
      if (mana < cost && CanExchange(drag->context.dungeon, int16_t(cost - mana))) {
        SetCost(drag->card, mana);
        missingMana_ = int16_t(cost - mana);
        trackedCard_ = Vyr::WeakRef(drag->card);
        committed_ = false;
        OnStartTracking(drag->context.dungeon);
      }
    }
  } else if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    if (use->card && use->card == GetTrackedCard() && !committed_) {
      NotifyUsed();
      OnExchangeCommitted(use->context.dungeon, use->context.character);
      committed_ = true;
      playabilityChanged_ = true;
    }
  } else if (event->kind == &DskEventCardDragEnd::kKind) {
    OnEndTracking(DskDungeon::GetCurrentArena());
    if (DskCardInstance* card = GetTrackedCard()) {
      SetCost(card, GetCost(card) + missingMana_);
      trackedCard_ = Vyr::WeakRef();
    }
    committed_ = false;
    playabilityChanged_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskExchangeManaInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(GetTrackedCard() != nullptr);
  if (playabilityChanged_ && controller) {
    DskEventCardPlayabilityChanged changed(this);
    controller->ProcessEvent(&changed);
  }
  playabilityChanged_ = false;
}

void DskExchangeManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kExceptions));
}

// ---- DskBurritoInfluence ----

void DskBurritoInfluence::OnExchangeCommitted(DskDungeon* arena, DskCharacterObj* hero) {
  DskBattleHits::Queue(hero, {.amount = GetMissingMana(),
                              .flags = DskCharacterObj::kHitIgnoresBlock,
                              .swoosh = kHitKind,
                              .durationMs = DskBattleTiming::Scaled(kHitMs, arena ? arena->GetSpeedFactor() : 1.0f)});
}

// ---- DskVigorInfluence ----

int32_t DskVigorInfluence::Ratio() const { return GetParamInt(kRatio, 2); }

DskInfluenceInstanceBase* DskVigorInfluence::GetTrackedInfluence(DskDungeon* arena) const {
  DskInfluenceController* influences = InfluencesOf(arena);
  return influences ? influences->FindCharacterInfluence(GetParamString(kInfluenceName, kDefaultInfluence),
                                                         GetLinkedCharacterId())
                    : nullptr;
}

bool DskVigorInfluence::CanExchange(DskDungeon* arena, int16_t missingMana) {
  if (HasException(arena)) return false;
  DskInfluenceInstanceBase* stacks = GetTrackedInfluence(arena);
  return stacks && stacks->GetCounter() >= int32_t(missingMana) * Ratio();
}

void DskVigorInfluence::OnStartTracking(DskDungeon* arena) {
  DskInfluenceInstanceBase* stacks = GetTrackedInfluence(arena);
  if (!stacks) {
    return Vyr::Fail<void>("DskVigorInfluence::OnStartTracking -> No tracked influence, investigate");
  }
  stacks->SetCounter(stacks->GetCounter() - Ratio() * GetMissingMana());
}

void DskVigorInfluence::OnEndTracking(DskDungeon* arena) {
  if (!GetTrackedCard() || GetMissingMana() <= 0 || IsCommitted()) return;
  const std::string name = GetParamString(kInfluenceName, kDefaultInfluence);
  DskInfluenceController* influences = InfluencesOf(arena);
  DskInfluenceClass* cls = DskInfluenceManager::Instance() ? DskInfluenceManager::Instance()->FindByName(name.c_str())
                                                           : nullptr;
  DskCharacterObj* hero = FindHero(arena ? arena : DskDungeon::GetCurrentArena(), GetLinkedCharacterId());
  if (!cls) {
    return Vyr::Fail<void>("DskVigorInfluence::OnEndTracking -> Cannot find %s", name.c_str());
  }
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences, Ratio() * GetMissingMana());
}

void DskVigorInfluence::Tick(IDskRunningBattle* controller) {
  DskExchangeManaInfluence::Tick(controller);
  if (!GetTrackedCard()) return;
  if (DskInfluenceInstanceBase* stacks = GetTrackedInfluence(controller ? controller->GetArena() : nullptr))
    stacks->SetActive(true);
}

void DskVigorInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskExchangeManaInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectInt(kRatio));
}
