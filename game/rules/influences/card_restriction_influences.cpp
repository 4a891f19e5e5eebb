/*
 * Answers whether a hero may play a card, from a small state that events and ticks keep up to
 * date. The first influence keeps allowed_, worked out again whenever its owner's amnesia card
 * moves; once true, it both frees the rune cards and lets the influence be removed. The second
 * keeps the id of the hero who must wait, and changes to it go through SetTurnHolder, which sends
 * the notices. Card plays reach it from OnMultiplayerCardUse for co-op heroes and from the
 * card-played event for the others.
 */
#include "game/rules/influences/card_restriction_influences.h"

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {

constexpr const char* kAmnesiaName = "Amnesia name";
constexpr const char* kRuneTag = "Rune tag";

}  // namespace

VYR_CLASS(DskAmnesiaInfluence, DskInfluenceInstanceBase, ICantBePlayedInfluence)
VYR_CLASS(DskRoundRobinInfluence, DskInfluenceInstanceBase, IMultiplayerCardUseInfluence, ICantBePlayedInfluence)

// ---- DskAmnesiaInfluence ----

bool DskAmnesiaInfluence::CanBePlayed(DskCardContext context) {
  // Only the linked hero is restricted; other heroes and a context without a character are let
  // through.
  if (!context.character || context.character->id != GetLinkedCharacterId() || allowed_) return true;
  return !context.cardClass || !context.cardClass->HasTag(GetParamString(kRuneTag, "rune").c_str());
}

int DskAmnesiaInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardMoved::kKind) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
    DskCharacterObj* hero = piles ? piles->GetCharacterObj() : nullptr;
    DskCardClass* cls = moved->card ? moved->card->GetCardClass() : nullptr;
    const std::string amnesia = GetParamString(kAmnesiaName, "car_026_mag");
    // Only a move of the amnesia card in the owner's own piles can change the answer, so other
    // moves skip the scan.
    if (hero && hero->id == GetLinkedCharacterId() && cls && cls->GetName() == amnesia) {
      // The piles are searched by card name because the owner may hold several copies: with two,
      // moving one out still finds the other and the ban stays.
      bool found = false;
      for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount && !found; ++pile)
        for (DskCardInstance* card : piles->Pile(pile))
          if (DskCardClass* other = card->GetCardClass(); other && other->GetName() == amnesia) found = true;
      // allowed_ is the opposite of found, and the notice goes out only when it flips.
      if (allowed_ != !found) {
        allowed_ = !found;
        DskEventCardPlayabilityChanged changed(this);
        SendEventToParents(&changed);
      }
    }
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

bool DskAmnesiaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (!GetInfluenceClass() || !GetInfluenceClass()->removedAtDeath) return allowed_;
  auto* owner = arena ? arena->GetObjectById(GetLinkedCharacterId()) : nullptr;
  // With removedAtDeath set, a missing arena or owner counts like a dead one and ends the
  // influence.
  return !owner || owner->IsDead() || allowed_;
}

void DskAmnesiaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kAmnesiaName));
  DeclareParam(influenceClass, new ParamObjectString(kRuneTag));
}

// ---- DskRoundRobinInfluence ----

int32_t DskRoundRobinInfluence::CountLivingHeroes() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  return arena ? arena->CountLivingCharacters() : 0;
}

void DskRoundRobinInfluence::SetTurnHolder(uint32_t heroId) {
  // Setting the same hero again does nothing, so the effects and notices run once per change.
  // Going to 0 counts as a change too.
  if (heroId == waitingHeroId_) return;
  waitingHeroId_ = heroId;
  NotifyUsed();
  if (DskDungeon* arena = DskDungeon::GetCurrentArena()) TriggerOwnerEffects(arena);
  DskEventCardPlayabilityChanged changed(this);
  SendEventToParents(&changed);
  SetDirty(true);
}

bool DskRoundRobinInfluence::CanBePlayed(DskCardContext context) {
  return !context.character || context.character->id != waitingHeroId_;
}

bool DskRoundRobinInfluence::OnMultiplayerCardUse(DskCardContext context) {
  // The rule rests with fewer than two living heroes, since nobody else could free the waiting
  // one, and after a party change.
  if (CountLivingHeroes() > 1 && !partyChanged_ && context.character) {
    if (context.character->id == waitingHeroId_) return false;
    // If hero 5 plays, 5 waits; when hero 7 plays next, 7 waits and 5 is free again.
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
    // The death is only noted here. Tick does the check, because its controller tells whether this
    // is the server and gives the arena.
    recheckPending_ = true;
  } else if (event->kind == &InfluenceInstanceRemoved) {
    // Clearing the wait on removal tells the parents that the held hero's cards may be playable
    // again.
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
  recheckPending_ = false;
}

bool DskRoundRobinInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  uint32_t waiting = waitingHeroId_;
  return stream->WriteU32Array(&waiting, 1) == 1;
}

bool DskRoundRobinInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t waiting = 0;
  if (stream->ReadU32Array(&waiting, 1) != 1) return false;
  // Decoding takes the same route as a local play, so a new id sends the notices and an unchanged
  // one stays silent.
  SetTurnHolder(waiting);
  return true;
}

void DskRoundRobinInfluence::BeginExecute(const DskInfluenceExecution& execution) {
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
  // With hero 5 waiting, a change that concerns hero 7 ends the wait, while one that concerns hero
  // 5 leaves it.
  if (figure && figure->id != waitingHeroId_) SetTurnHolder(0);
}
