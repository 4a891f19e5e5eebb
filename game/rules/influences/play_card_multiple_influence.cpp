#include "game/rules/influences/play_card_multiple_influence.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kCardType = "Card type";
constexpr const char* kUseType = "Use type";
constexpr const char* kCardTags = "Card tags (comma separated)";
constexpr const char* kBlockedType = "Blocked card type";
constexpr const char* kRepeatCount = "Repeat count";
constexpr const char* kCardTag = "Card tag";
constexpr const char* kPlayCount = "Play count";

uint16_t CardIdOf(const DskCardContext& context) {
  return context.params ? uint16_t(context.params->values[8]) : 0;
}

}  // namespace

VYR_CLASS(DskPlayCardMultipleInfluence, DskInfluenceInstanceBase)
VYR_CLASS(DskPlaySpecificCardMultipleInfluence, DskPlayCardMultipleInfluence)
VYR_CLASS(DskSurpressCardAddInfluence, DskPlaySpecificCardMultipleInfluence, IFilterCardAddInfluence)
VYR_CLASS(DskPlaySpecificCardMultipleAndSurpressCardAddInfluence, DskPlaySpecificCardMultipleInfluence,
          IFilterCardAddInfluence)
VYR_CLASS(DskStaminaBurstInfluence, DskPlayCardMultipleInfluence, IModifyCostCheckInfluence)
VYR_CLASS(DskNekomataInfluence, DskPlaySpecificCardMultipleInfluence)
VYR_CLASS(DskSpectaclesInfluence, DskPlayCardMultipleInfluence)

// ---- DskPlayCardMultipleInfluence ----

DskCardInstance* DskPlayCardMultipleInfluence::GetTrackedCard() const { return trackedCard_.GetAs<DskCardInstance>(); }

bool DskPlayCardMultipleInfluence::IsLinkedHero(const DskCardContext& context) const {
  return context.character && context.character->id == GetLinkedCharacterId();
}

void DskPlayCardMultipleInfluence::QueueUse(Vyr::VyrEvent* event) {
  auto* use = static_cast<DskEventPlayCard*>(event);
  DskCardInstance* tracked = GetTrackedCard();
  if (!use->card || use->card != tracked) return;
  // The replay's own request arrives while its record is queued and is not queued again.
  for (const Replay& queued : queue_)
    if (queued.card.Get() == use->card) return;
  Replay replay;
  replay.cache.Assign(use->context);
  replay.card = use->card;
  replay.screen = Vyr::WeakRef(use->sender);
  replay.dropPosition = use->dropPosition;
  replay.animation = use->animation;
  if (const DskDungeon* arena = use->context.dungeon)
    replay.rangeCentre = {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
  queue_.push_back(std::move(replay));
  OnCardUseRequested(use->card);
}

int DskPlayCardMultipleInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardDragBegin::kKind) {
    auto* drag = static_cast<DskEventCardDragBegin*>(event);
    if (IsLinkedHero(drag->context) && drag->card && IsTrackedCard(drag->card)) {
      trackedCard_ = Vyr::WeakRef(drag->card);
      OnCardSelected(drag->card);
    }
  } else if (event->kind == &DskEventCardDragEnd::kKind) {
    if (Vyr::StrongRef<DskCardInstance> tracked = GetTrackedCard()) {
      OnCardDeselected(tracked.Get());
      trackedCard_ = Vyr::WeakRef();
    }
  } else if (event->kind == &DskEventPlayCard::kKind) {
    QueueUse(event);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskPlayCardMultipleInfluence::PlayReplay(IDskRunningBattle* controller, Replay& replay) {
  std::optional<DskCardContext> context = replay.cache.CreateContext(false);
  if (!context) {
    Vyr::Log(Vyr::LOG_WARNING, "DskPlayCardMultipleInfluence::PlayReplay -> Cannot create context for %s",
             replay.cache.cardClassName.c_str());
    replay.done = true;
    return;
  }
  if (controller->IsCardPlayPending(*context)) return;
  // The replay is free: the card plays at cost 0 and gets its cost back afterwards.
  DskCardParams* params = context->params;
  const int16_t saved = params->values[DskCardParams::kCostChannel];
  params->values[DskCardParams::kCostChannel] = 0;
  Vyr::StrongRef<Vyr::Object> screen(replay.screen.GetAs<Vyr::Object>());
  if (context->CheckPlayable() == 0 && screen) {
    if (auto* calls = Vyr::Cast<IDskBattleScreenCardCalls>(screen.Get()))
      calls->ShowReplayCard(replay.card.Get(), replay.dropPosition, replay.animation);
    DskEventPlayCard use(screen.Get(), replay.card.Get(), *context, false);
    use.dropPosition = replay.dropPosition;
    use.animation = replay.animation;
    controller->ProcessEvent(&use);
  }
  params->WriteChannel(DskCardParams::kCostChannel, std::max<int16_t>(saved, 0));
  replay.done = true;
  OnCardReplayed(replay.card.Get());
}

void DskPlayCardMultipleInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(GetTrackedCard() != nullptr || !queue_.empty());
  if (!controller) return;
  Vyr::StrongRef<DskPlayCardMultipleInfluence> self(this);
  for (size_t i = 0; i < queue_.size(); ++i) {
    if (queue_[i].done) continue;
    // A replay may queue another use; play a copy and mark the record by position.
    Replay replay = queue_[i];
    PlayReplay(controller, replay);
    if (i < queue_.size() && replay.done) queue_[i].done = true;
  }
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const Replay& r) { return r.done; }), queue_.end());
  if (Vyr::Object* screen = controller->GetScreen()) {
    DskEventCardPlayabilityChanged changed(this);
    screen->ProcessEvent(&changed);
  }
}

// ---- DskPlaySpecificCardMultipleInfluence ----

void DskPlaySpecificCardMultipleInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskPlaySpecificCardMultipleInfluence::IsOwnerGone(DskDungeon* arena) {
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return false;
  DskMultiplayerObj* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  return !owner || owner->IsDead();
}

bool DskPlaySpecificCardMultipleInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return IsOwnerGone(arena) || (GetCounter() < 1 && Queue().empty());
}

bool DskPlaySpecificCardMultipleInfluence::MatchesRule(DskCardInstance* card) const {
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  if (!cls) return false;
  const std::vector<std::string> tags = Vyr::SplitWords(GetParamString(kCardTags, "rune"), ",");
  bool tagged = tags.empty();
  for (const std::string& tag : tags) tagged = tagged || cls->HasTag(tag.c_str());
  if (!tagged) return false;
  if (!GetParamBool(kUseType, true)) return true;
  return GetInfluenceClass() && cls->type == GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0);
}

void DskPlaySpecificCardMultipleInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kUseType));
  DeclareParam(influenceClass, new ParamObjectString(kCardTags));
}

void DskPlaySpecificCardMultipleInfluence::DropBlockedCards(DskCardAddRequest* request,
                                                           const std::vector<DskCardInstance*>& sources) {
  if (!request || !IsLinkedHero(request->context) || !IsExecutedLocally()) return;
  const uint16_t id = CardIdOf(request->context);
  const bool fromSource = std::any_of(sources.begin(), sources.end(),
                                      [id](DskCardInstance* card) { return card && card->GetInstanceId() == id; });
  if (!fromSource) return;
  const uint8_t blocked =
      GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kBlockedType, 3) : uint8_t{3};
  auto& cards = request->cards;
  cards.erase(std::remove_if(cards.begin(), cards.end(),
                             [blocked](const Vyr::StrongRef<DskCardInstance>& card) {
                               DskCardClass* cls = card ? card->GetCardClass() : nullptr;
                               return cls && cls->type == blocked;
                             }),
              cards.end());
}

// ---- the card-add filters ----

void DskSurpressCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kBlockedType));
}

void DskSurpressCardAddInfluence::OnCardUseRequested(DskCardInstance*) {
  SetCounter(GetCounter() - 1);
  ClearQueue();
}

void DskSurpressCardAddInfluence::FilterAddedCard(DskCardAddRequest* request, DskCardInstance*) {
  DropBlockedCards(request, {GetTrackedCard()});
}

void DskPlaySpecificCardMultipleAndSurpressCardAddInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kBlockedType));
}

void DskPlaySpecificCardMultipleAndSurpressCardAddInfluence::OnCardUseRequested(DskCardInstance* card) {
  SetCounter(GetCounter() - 1);
  lastUsedCard_ = Vyr::WeakRef(card);
}

void DskPlaySpecificCardMultipleAndSurpressCardAddInfluence::FilterAddedCard(DskCardAddRequest* request,
                                                                             DskCardInstance*) {
  DropBlockedCards(request, {GetTrackedCard(), lastUsedCard_.GetAs<DskCardInstance>()});
}

// ---- DskStaminaBurstInfluence ----

void DskStaminaBurstInfluence::SetCounter(int32_t value) {
  const int32_t counter = GetCounter();
  if (value < counter) {
    if (DskDungeon* arena = DskDungeon::GetCurrentArena()) {
      DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
      DskEventStaminaChanged changed(value - counter, hero ? hero->GetCharacterInstance() : nullptr);
      if (DskInfluenceController* influences = arena->GetInfluenceController()) influences->ProcessEvent(&changed);
    }
  }
  Vyr::Log(Vyr::LOG_TRACE, "Stamina Burst -> Change counter (%d)", value);
  if (value != counter) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskStaminaBurstInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (GetInfluenceClass() && GetInfluenceClass()->removedAtDeath && GetLinkedCharacterId() != 0 && arena) {
    DskMultiplayerObj* owner = arena->GetObjectById(GetLinkedCharacterId());
    if (!owner || owner->IsDead()) return true;
  }
  return GetCounter() < 1 && Queue().empty() && !GetTrackedCard();
}

int DskStaminaBurstInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    const bool queued = std::any_of(Queue().begin(), Queue().end(),
                                    [use](const Replay& replay) { return replay.card.Get() == use->card; });
    if (use->card && use->card == GetTrackedCard() && !queued) {
      DskCharacterObj* hero = use->context.character;
      DskAchievementEvents::StaminaBurst burst(hero ? hero->GetCharacterInstance() : nullptr, use->context.cardClass);
      DskGameEvents::Post(&burst);
    }
  }
  return DskPlayCardMultipleInfluence::ProcessEvent(event);
}

void DskStaminaBurstInfluence::OnCardSelected(DskCardInstance* card) {
  Vyr::Log(Vyr::LOG_TRACE, "Stamina Burst -> Reducing card %s cost to 0", card->GetName().c_str());
  savedCost_ = GetCost(card);
  SetCost(card, 0);
}

void DskStaminaBurstInfluence::OnCardDeselected(DskCardInstance* card) {
  Vyr::Log(Vyr::LOG_TRACE, "Stamina Burst -> Reverting cost change for card %s", card->GetName().c_str());
  SetCost(card, savedCost_ + GetCost(card));
}

bool DskStaminaBurstInfluence::IgnoresCostCheck(DskCardContext context) {
  return IsLinkedHero(context) && GetCounter() > 0;
}

// ---- DskNekomataInfluence ----

int DskNekomataInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // Uses short of the repeat count only count up; the one that reaches it queues the replay.
    if (GetCounter() + 1 < GetParamInt(kRepeatCount, 10) && IsLinkedHero(use->context) && Queue().empty() &&
        use->card && use->card == GetTrackedCard()) {
      SetCounter(GetCounter() + 1);
      return 1;
    }
  }
  return DskPlaySpecificCardMultipleInfluence::ProcessEvent(event);
}

void DskNekomataInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskPlaySpecificCardMultipleInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kRepeatCount));
}

// ---- DskSpectaclesInfluence ----

void DskSpectaclesInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskPlayCardMultipleInfluence::Init(influenceClass, linkedCharacterId);
  SetCounter(GetParamInt(kPlayCount, 1));
}

void DskSpectaclesInfluence::SetCounter(int32_t value) {
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskSpectaclesInfluence::IsTrackedCard(DskCardInstance* card) {
  const std::string tag = GetParamString(kCardTag, "");
  DskCardClass* cls = card ? card->GetCardClass() : nullptr;
  return !tag.empty() && cls && cls->HasTag(tag.c_str());
}

int DskSpectaclesInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // Every matching use counts, the replay's own included.
    if (IsLinkedHero(use->context) && use->card && IsTrackedCard(use->card)) {
      const int32_t count = GetCounter();
      SetCounter(count - 1);
      if (count - 1 >= 1) return 1;
      TriggerOwnerEffects(use->context.dungeon);
      NotifyUsed();
      SetCounter(GetParamInt(kPlayCount, 1) + 1);
    }
  }
  return DskPlayCardMultipleInfluence::ProcessEvent(event);
}

void DskSpectaclesInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectInt(kPlayCount));
}
