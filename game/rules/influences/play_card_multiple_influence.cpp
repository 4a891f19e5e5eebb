/*
 * Follows one dragged card at a time and turns its use into a queued replay. Drag begin sets the
 * tracked card, a play event for that card adds a record, and drag end clears it, so the play
 * event has to arrive before the drag end to be queued. Tick later works through the records, and
 * PlayReplay sends a new play event through the controller. Derived classes choose the cards and
 * react through the virtual hooks.
 */
#include "game/rules/influences/play_card_multiple_influence.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

VYR_CLASS(DskPlayCardMultipleInfluence, DskInfluenceInstanceBase)

// ---- DskPlayCardMultipleInfluence ----

DskCardInstance* DskPlayCardMultipleInfluence::GetTrackedCard() const { return trackedCard_.GetAs<DskCardInstance>(); }

bool DskPlayCardMultipleInfluence::IsLinkedHero(const DskCardContext& context) const {
  return context.character && context.character->id == GetLinkedCharacterId();
}

void DskPlayCardMultipleInfluence::QueueUse(Vyr::VyrEvent* event) {
  // The cast relies on ProcessEvent having checked the event kind first.
  auto* use = static_cast<DskEventPlayCard*>(event);
  DskCardInstance* tracked = GetTrackedCard();
  // The null test matters: with nothing tracked, an event without a card would otherwise compare
  // equal to the tracked card.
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
  // Called after the record is stored, so a hook that spends the last charge already finds the
  // queue non-empty.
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
  // The record is not marked done here, so the next Tick tries it again.
  if (controller->IsCardPlayPending(*context)) return;
  // The replay is free: the card plays at cost 0 and gets its cost back afterwards.
  DskCardParams* params = context->params;
  // The cost is zeroed before the playability check, so the check and the play event both see a
  // cost of 0.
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
  // A saved cost of 2 is written back as 2, while a negative one comes back as 0.
  params->WriteChannel(DskCardParams::kCostChannel, std::max<int16_t>(saved, 0));
  // Reached even if the card was not playable or the screen is gone: a use gets one attempt, not a
  // retry each tick.
  replay.done = true;
  OnCardReplayed(replay.card.Get());
}

void DskPlayCardMultipleInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(GetTrackedCard() != nullptr || !queue_.empty());
  if (!controller) return;
  // Hooks and events run below may release the last outside reference; this one keeps the object
  // and its queue alive until Tick returns.
  Vyr::StrongRef<DskPlayCardMultipleInfluence> self(this);
  for (size_t i = 0; i < queue_.size(); ++i) {
    if (queue_[i].done) continue;
    // A replay may queue another use; play a copy and mark the record by position.
    Replay replay = queue_[i];
    PlayReplay(controller, replay);
    // The size is tested again because a hook may have cleared the queue during the replay.
    if (i < queue_.size() && replay.done) queue_[i].done = true;
  }
  // Finished records are removed only after the loop. That keeps the positions valid, and a record
  // still in place is what stops its own replay from being queued again.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const Replay& r) { return r.done; }), queue_.end());
  if (Vyr::Object* screen = controller->GetScreen()) {
    DskEventCardPlayabilityChanged changed(this);
    screen->ProcessEvent(&changed);
  }
}
