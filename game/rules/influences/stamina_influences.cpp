#include "game/rules/influences/stamina_influences.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kThreshold = "Treshold";
constexpr const char* kCardDrawn = "Card drawn";
constexpr const char* kHPThreshold = "HP threshold";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kPersistent = "Persistent";
constexpr const char* kDefaultTracked = "stamina_burst";

DskInfluenceClass* FindInfluenceClass(const char* name) {
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name) : nullptr;
}

}  // namespace

VYR_CLASS(DskStaminaInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskOnHPLoseInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskStaminaOnHPLoseInfluence, DskOnHPLoseInfluence)
VYR_CLASS(DskInspireInfluence, DskInfluenceInstanceBase)

// ---- DskStaminaInfluence ----

void DskStaminaInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  if (!influenceClass) return;
  if (auto* threshold = influenceClass->FindParam<ParamObjectInt>(kThreshold)) threshold_ = threshold->value;
  if (auto* drawn = influenceClass->FindParam<ParamObjectInt>(kCardDrawn)) cardsDrawn_ = drawn->value;
}

void DskStaminaInfluence::SetCounter(int32_t value) {
  if (value != GetCounter() && (threshold_ < 1 || value % threshold_ != 0)) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskStaminaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return (GetCounter() == 0 && !GetActive()) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskStaminaInfluence::PushStaminaBurst() {
  DskInfluenceClass* burst = FindInfluenceClass(kBurstClassName);
  if (!burst) {
    return Vyr::Fail<void>("DskStaminaInfluence::PushStaminaBurst -> Cannot find stamina_burst influence");
  }
  DskEventPushInfluence push(this, GetLinkedCharacterId(), burst);
  SendEventToParents(&push);
}

void DskStaminaInfluence::DrawCards(IDskRunningBattle* controller) {
  if (!IsExecutedLocally()) return;
  // A threshold below 1 would burst without end: such data gets no burst and one report.
  if (threshold_ < 1) {
    if (!badThresholdReported_)
      Vyr::Log(Vyr::LOG_ERROR, "DskStaminaInfluence::DrawCards -> %s has a \"Treshold\" of %d, no burst",
               GetInfluenceClassName().c_str(), threshold_);
    badThresholdReported_ = true;
    return;
  }
  while (GetCounter() >= threshold_) {
    SetCounter(GetCounter() - threshold_);
    if (cardsDrawn_ > 0) {
      if (IsImmediateDraw(controller)) {
        DskEventDrawCards draw(this, GetLinkedCharacterId(), cardsDrawn_);
        SendEventToParents(&draw);
      } else if (DskInfluenceClass* cardBurst = FindInfluenceClass(kCardBurstClassName)) {
        DskEventPushInfluence push(this, GetLinkedCharacterId(), cardBurst);
        SendEventToParents(&push);
      } else {
        Vyr::Log(Vyr::LOG_ERROR, "DskStaminaInfluence::DrawCards -> Cannot find card_burst influence");
      }
    }
    PushStaminaBurst();
    DskDungeon* arena = controller ? controller->GetArena() : nullptr;
    DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
    DskEventStaminaChanged gained(1, hero ? hero->GetCharacterInstance() : nullptr);
    if (DskInfluenceController* influences = controller ? controller->GetInfluenceController() : nullptr)
      influences->ProcessEvent(&gained);
  }
}

void DskStaminaInfluence::Tick(IDskRunningBattle* controller) {
  Vyr::StrongRef<DskStaminaInfluence> self(this);
  DrawCards(controller);
  DskInfluenceInstanceBase::Tick(controller);
}

void DskStaminaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kCardDrawn));
}

// ---- DskStaminaOnHPLoseInfluence ----

int DskStaminaOnHPLoseInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCharacterParamChanged::kKind) {
    auto* changed = static_cast<DskEventCharacterParamChanged*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(changed->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    if (changed->index == DskCharacterDungeonComponent::PARAM_HP && GetParamInt(kHPThreshold, 1) < -changed->difference &&
        hero && hero->id == GetLinkedCharacterId())
      OnHPLost(DskDungeon::GetCurrentArena(), hero);
  }
  return DskOnHPLoseInfluence::ProcessEvent(event);
}

void DskStaminaOnHPLoseInfluence::OnHPLost(DskDungeon* arena, DskCharacterObj* hero) {
  if (!arena || !hero) return;
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (!hero->authoritative) return;
  DskCardContext context;
  context.dungeon = arena;
  context.character = hero;
  DskInfluenceSupport::AddInfluence(kStaminaClassName, hero, context, GetCounter());
}

void DskStaminaOnHPLoseInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kHPThreshold));
}

// ---- DskInspireInfluence ----

bool DskInspireInfluence::IsPersistent() const { return GetParamBool(kPersistent, false); }

bool DskInspireInfluence::ShowsCounter() { return !IsPersistent(); }

DskInfluenceController* DskInspireInfluence::Influences(DskDungeon* arena) const {
  return arena ? arena->GetInfluenceController() : CurrentInfluences();
}

bool DskInspireInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (GetCounter() <= 0 && framesDepleted_ >= 2) return true;
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return false;
  DskMultiplayerObj* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  return !owner || owner->IsDead();
}

void DskInspireInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (IsExecutedLocally() && GetCounter() > 0) TrackStamina(arena);
  ShareGains(arena);
  if (IsExecutedLocally() && !IsPersistent() && GetCounter() <= 0) ++framesDepleted_;
}

void DskInspireInfluence::TrackStamina(DskDungeon* arena) {
  DskInfluenceController* influences = Influences(arena);
  if (!influences) return;
  const int32_t current = influences->CountInfluence(GetParamString(kInfluenceName, kDefaultTracked),
                                                     GetLinkedCharacterId(), DskInfluenceController::COUNT_SUM_COUNTERS);
  if (hasLastTrackedTotal_ && lastTrackedTotal_ < current && gainedWhenLastShared_ >= gained_) {
    const int32_t diff = current - lastTrackedTotal_;
    if (IsPersistent()) {
      gained_ += diff;
    } else {
      const int32_t shared = std::min(diff, GetCounter());
      gained_ += shared;
      SetCounter(GetCounter() - shared);
    }
    SetDirty(true);
  }
  lastTrackedTotal_ = current;
  hasLastTrackedTotal_ = true;
}

void DskInspireInfluence::ShareGains(DskDungeon* arena) {
  if (!arena) return;
  const std::string name = GetParamString(kInfluenceName, kDefaultTracked);
  for (int32_t unit = given_; unit < gained_; ++unit) {
    if (arena->CountLivingCharacters() < 2) continue;
    TriggerOwnerEffects(arena);
    NotifyUsed();
    GiveToOtherHeroes(arena, name);
  }
  given_ = gained_;
  gainedWhenLastShared_ = gained_;
}

void DskInspireInfluence::GiveToOtherHeroes(DskDungeon* arena, const std::string& className) {
  DskInfluenceController* influences = Influences(arena);
  std::vector<Vyr::StrongRef<DskCharacterObj>> heroes;
  for (const auto& [id, ref] : arena->CharacterMap())
    if (auto* hero = ref.GetAs<DskCharacterObj>(); hero && id != GetLinkedCharacterId()) heroes.emplace_back(hero);
  for (auto& hero : heroes) {
    TriggerTargetEffects(arena, {hero.Get()});
    if (hero->IsDead()) continue;
    DskInfluenceClass* cls = FindInfluenceClass(className.c_str());
    if (!cls) {
      Vyr::Log(Vyr::LOG_ERROR, "DskInspireInfluence -> Cannot find %s influence in manager", className.c_str());
      continue;
    }
    DskInfluenceSupport::PushNewInfluence(cls, hero.Get(), influences, std::nullopt);
  }
}

int DskInspireInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventStaminaChanged::kKind) {
    auto* changed = static_cast<DskEventStaminaChanged*>(event);
    DskDungeon* arena = DskDungeon::GetCurrentArena();
    DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
    const int32_t change = changed->param;
    if (GetCounter() >= 1 && owner && changed->character && changed->character == owner->GetCharacterInstance()) {
      if (change > 0) {
        const int32_t shared = std::min(change, GetCounter());
        gained_ += shared;
        SetDirty(true);
        if (!IsPersistent()) SetCounter(GetCounter() - shared);
      } else if (change < 0) {
        // Spent stacks lower the known total, so gaining them back is not shared again.
        if (!hasLastTrackedTotal_) {
          DskInfluenceController* influences = Influences(arena);
          lastTrackedTotal_ = influences ? influences->CountInfluence(GetParamString(kInfluenceName, kDefaultTracked),
                                                                      GetLinkedCharacterId(),
                                                                      DskInfluenceController::COUNT_SUM_COUNTERS)
                                         : 0;
        }
        lastTrackedTotal_ += change;
        hasLastTrackedTotal_ = true;
      }
    }
  } else if (event->kind == &InfluenceInstanceRemoved) {
    ShareGains(DskDungeon::GetCurrentArena());
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

bool DskInspireInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  uint32_t gained = uint32_t(gained_);
  return stream->WriteU32Array(&gained, 1) == 1;
}

bool DskInspireInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t gained = 0;
  if (stream->ReadU32Array(&gained, 1) != 1) return false;
  // Every unit is a stack given to each other hero: the peer's total moves the local one forward by
  // at most one record's share, and never back.
  gained_ += int32_t(DskInfluenceSupport::ReplaySteps(gained_, int32_t(gained), "DskInspireInfluence", "stacks"));
  return true;
}

void DskInspireInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}
