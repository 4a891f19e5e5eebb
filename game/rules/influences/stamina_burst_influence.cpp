/*
 * Makes the owner's targeted card free while charges remain and spends one charge when its use is
 * requested. Selecting a card stores its cost and sets it to 0, and deselecting puts the cost
 * back, so the two calls have to come in pairs. The charge is gone before the card is finished,
 * which is why removal also looks at the replay queue and the tracked card.
 */
#include "game/rules/influences/stamina_burst_influence.h"

#include <algorithm>

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskStaminaBurstInfluence, DskPlayCardMultipleInfluence, IModifyCostCheckInfluence)

void DskStaminaBurstInfluence::SetCounter(int32_t value) {
  const int32_t counter = GetCounter();
  // Only a fall is reported here, as a negative difference: going from 3 to 2 sends -1. The event
  // goes out before the new value is stored, so a listener that reads the counter still gets the
  // old one.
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
  // With no charges left the influence stays while a replay is queued or a card is tracked;
  // removing it earlier would lose the replay or the cost still to be restored.
  return GetCounter() < 1 && Queue().empty() && !GetTrackedCard();
}

int DskStaminaBurstInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    auto* use = static_cast<DskEventPlayCard*>(event);
    // A card that already waits in the replay queue is a repeat, so the achievement event is
    // posted only for the first play of the tracked card.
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
  // The cost has to be read before it is set to 0, and there is room for one card's cost only.
  savedCost_ = GetCost(card);
  SetCost(card, 0);
}

void DskStaminaBurstInfluence::OnCardDeselected(DskCardInstance* card) {
  Vyr::Log(Vyr::LOG_TRACE, "Stamina Burst -> Reverting cost change for card %s", card->GetName().c_str());
  // Adding the present cost keeps a change made while the card was selected: a saved 2 and a
  // present 0 give 2, a present 1 gives 3. A second call without a new selection would add the
  // saved cost again.
  SetCost(card, savedCost_ + GetCost(card));
}

bool DskStaminaBurstInfluence::IgnoresCostCheck(DskCardContext context) {
  return IsLinkedHero(context) && GetCounter() > 0;
}
