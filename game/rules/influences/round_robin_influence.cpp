/*
 * Keeps one hero id, the hero who has to wait, and refuses that hero's cards until the id changes.
 * Card plays move the id through OnMultiplayerCardUse or ProcessEvent, and the end of the
 * monsters' turn clears it. Each change goes through SetTurnHolder, which presents it, tells the
 * parents and marks the state dirty. A death is only noted in ProcessEvent; Tick acts on it later.
 */
#include "game/rules/influences/round_robin_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskRoundRobinInfluence, DskInfluenceInstanceBase, IMultiplayerCardUseInfluence, ICantBePlayedInfluence)

int32_t DskRoundRobinInfluence::CountLivingHeroes() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  // Without an arena the count is 0, so neither card path makes anyone wait.
  return arena ? arena->CountLivingCharacters() : 0;
}

void DskRoundRobinInfluence::SetTurnHolder(uint32_t heroId) {
  // A repeated id ends here, without effects or another event.
  if (heroId == waitingHeroId_) return;
  // Stored before the event is sent, so a listener that calls CanBePlayed in response gets the new
  // answer.
  waitingHeroId_ = heroId;
  NotifyUsed();
  if (DskDungeon* arena = DskDungeon::GetCurrentArena()) TriggerOwnerEffects(arena);
  DskEventCardPlayabilityChanged changed(this);
  SendEventToParents(&changed);
  SetDirty(true);
}

bool DskRoundRobinInfluence::CanBePlayed(DskCardContext context) {
  // A context without a character is never blocked.
  return !context.character || context.character->id != waitingHeroId_;
}

bool DskRoundRobinInfluence::OnMultiplayerCardUse(DskCardContext context) {
  // With heroes 1 and 2, a card of hero 1 sets the id to 1, a second one is refused, and a card of
  // hero 2 moves the id to 2. A lone survivor is never refused here, and neither is anyone once
  // partyChanged_ is set, as nothing resets it.
  if (CountLivingHeroes() > 1 && !partyChanged_ && context.character) {
    if (context.character->id == waitingHeroId_) return false;
    SetTurnHolder(context.character->id);
  }
  return true;
}

int DskRoundRobinInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) {
    DskCharacterObj* hero = static_cast<DskEventCardPlayed*>(event)->context.character;
    Vyr::Object* character = hero ? hero->GetCharacterInstance() : nullptr;
    // Co-op uses reach the rule through the card-use hook; only a co-op hero has a player id.
    auto* runState = Vyr::Cast<IDskInfluenceCharacter>(character);
    if (CountLivingHeroes() >= 2 && character && !(runState && runState->GetPlayerId()))
      SetTurnHolder(hero->id);
  } else if (event->kind == &DskEventCharacterDied::kKind) {
    recheckPending_ = true;
  } else if (event->kind == &InfluenceInstanceRemoved) {
    SetTurnHolder(0);
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskRoundRobinInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (!controller || !controller->IsServer() || !recheckPending_) return;
  if (DskDungeon* arena = controller->GetArena()) {
    DskCharacterObj* waiting = FindHero(arena, waitingHeroId_);
    if (waiting && waiting->IsDead()) SetTurnHolder(0);
  }
  // Cleared only after the server's check, so a death noted while there was no controller is still
  // handled by a later Tick.
  recheckPending_ = false;
}

bool DskRoundRobinInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  // DecodeState reads in this same order, so both must change together.
  uint32_t waiting = waitingHeroId_;
  return stream->WriteU32Array(&waiting, 1) == 1;
}

bool DskRoundRobinInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t waiting = 0;
  if (stream->ReadU32Array(&waiting, 1) != 1) return false;
  // Going through the setter refreshes the hand for a received id, while an unchanged id stays
  // silent. A failed read above leaves the current id in place.
  SetTurnHolder(waiting);
  return true;
}

void DskRoundRobinInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Clears any time left over, so that other phases have no presentation to wait for.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetTurnHolder(0);
  presentationTimer_.Set(kPresentationTime);
}

void DskRoundRobinInfluence::OnPartyChanged(IDskRunningBattle* controller, DskCharacterDungeonComponent* hero) {
  // Only a battle with at most one connected player takes a change of the party; the single-player
  // controller always has one.
  if (!IsExecutedLocally() || !controller) return;
  if (controller->GetConnectedPlayerCount() > 1) return;
  partyChanged_ = true;
  DskCharacterObj* figure = hero ? hero->GetCharacterObj() : nullptr;
  if (figure && figure->id != waitingHeroId_) SetTurnHolder(0);
}
