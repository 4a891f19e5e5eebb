/*
 * Runs a battle as a chain of states and routes its events. Update gives the current state scaled
 * time; ProcessEvent offers an event to the state first, then does the controller's own work, then
 * passes some kinds to the influences or the screen. Card moves and additions can set off card
 * triggers, and moves requested meanwhile wait in moveRequests_ until ApplyCardMoveRequests
 * carries them out for one hero's piles. The screen's requests come back through the relay.
 * FinishBattle empties the influence groups and switches to the transition state.
 */
#include "game/rules/battle/battle_controller_base.h"

#include <optional>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/singleton.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/battle/monster_prepare_battle_state_single.h"
#include "game/rules/battle/monster_turn_battle_state_single.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/edges/game_edges.h"

namespace {
using DskInfluenceSupport::PilesOf;

// Whether the event is one the influences see.
bool IsForwardedToInfluences(const void* kind) {
  static const void* const kinds[] = {
      &DskEventInfluenceAdded::kKind,    &DskEventCardPlayed::kKind,           &DskEventPlayCard::kKind,
      &DskEventObjControllerStarted::kKind, &DskEventObjControllerFinished::kKind,
      &DskEventCharacterParamChanged::kKind, &DskEventCardMoved::kKind,
      &DskEventCardAdded::kKind,         &DskEventCharacterDied::kKind,        &DskEventDeckShuffled::kKind,
      &DskEventCardDragBegin::kKind,     &DskEventCardDragEnd::kKind,
  };
  for (const void* k : kinds)
    if (k == kind) return true;
  return false;
}

// Hands the battle screen's requests on. A card's drag and its play (posted by the hand slots, some
// without a sender) go through the controller, which gives them to the state, the arena and the
// influences; the screen's own requests (the end-turn click, the hand toggle) go to the state.
// Whatever else the screen passes on has reached the state through the controller already.
class ScreenRelay : public Vyr::Object {
 public:
  explicit ScreenRelay(DskBattleControllerBase* controller) : Vyr::Object("Screen Relay"), controller_(controller) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* controller = controller_.GetAs<DskBattleControllerBase>();
    if (!controller || !controller->GetScreen()) return 1;
    // Keeps the controller alive through the call, since handling the request may drop the last
    // other reference to it.
    Vyr::StrongRef<DskBattleControllerBase> held(controller);
    if (IsCardRequest(event->kind)) return controller->ProcessEvent(event);
    if (static_cast<Vyr::Event*>(event)->sender != controller->GetScreen()) return 1;
    if (Vyr::StrongRef<DskBattleState> state = controller->GetState()) state->ProcessEvent(event, controller);
    return 1;
  }

 private:
  // None of these is routed to the screen by the controller, so relaying them cannot loop.
  static bool IsCardRequest(const void* kind) {
    return kind == &DskEventPlayCard::kKind || kind == &DskEventCardDragBegin::kKind ||
           kind == &DskEventCardDragEnd::kKind;
  }

  // Weak, because the controller holds this relay in screenRelay_; a strong reference back would
  // keep both alive for good.
  Vyr::WeakRef controller_;
};

// The influence events the battle screen shows.
bool IsForScreen(const void* kind) {
  return kind == &DskEventInfluenceDelayElapsed::kKind || kind == &DskEventInfluenceGroupCleared::kKind ||
         kind == &InfluenceInstanceChanged || kind == &InfluenceInstanceUsed || kind == &InfluenceGroupChanged ||
         kind == &DskEventCardPlayabilityChanged::kKind;
}
}  // namespace

VYR_CLASS(DskBattleControllerBase, Vyr::Object)

DskBattleControllerBase::DskBattleControllerBase(std::string name, int32_t creationValueA, int32_t creationValueB)
    : DynGroupHelper(std::move(name)), creationValueA_(creationValueA), creationValueB_(creationValueB) {
  SetGroupCount(4);
  influenceGroup_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(GROUP_INFLUENCES, &influenceGroup_);
}

DskBattleControllerBase::~DskBattleControllerBase() {
  // influenceGroup_ is a member registered with the base class by address, so it is taken out
  // before the members are destroyed and the base destructor runs.
  RemoveAllGroups(true);
  screen_.Reset();
  state_.Reset();
  arena_.Reset();
}

void DskBattleControllerBase::SetArena(DskDungeon* arena) {
  arena_ = arena;
  // The board hands its communication requests to its controller.
  if (arena) arena->GetCommunication().SetController(this);
}

IDskBattleScreen* DskBattleControllerBase::GetBattleScreen() const {
  return Vyr::Cast<IDskBattleScreen>(screen_.Get());
}

void DskBattleControllerBase::AttachScreen(Vyr::Object* screen) {
  screen_ = screen;
  if (auto* observable = dynamic_cast<Vyr::Observable*>(screen)) {
    screenRelay_ = new ScreenRelay(this);
    observable->AddObserver(screenRelay_.Get());
  }
}

DskInfluenceController* DskBattleControllerBase::GetInfluenceController() const { return influenceGroup_.Get(); }

// Makes the state current without running the exit of the one before; SetState adds that. state_
// is assigned before OnEnterState, so code run on entry already sees the new state, and the local
// reference keeps that state alive if its entry sets yet another one.
void DskBattleControllerBase::Enter(DskBattleState* state) {
  Vyr::StrongRef<DskBattleState> held(state);
  state_ = state;
  if (state) state->OnEnterState(this);
}

void DskBattleControllerBase::SetState(DskBattleState* state) {
  // Every call into a state holds it: a state that sets the next one may otherwise die mid-call.
  Vyr::StrongRef<DskBattleState> incoming(state);
  // The old state leaves while state_ still points to it, which also lets the log line below name
  // it.
  if (Vyr::StrongRef<DskBattleState> old = state_) old->OnExitState(this);
  Vyr::Log(Vyr::LOG_INFO, "DskBattleControllerBase::SetState -> Transitioning from %s to %s",
           state_ ? state_->GetClassName() : "nullptr", state ? state->GetClassName() : "nullptr");
  Enter(state);
}

int DskBattleControllerBase::Update(Vyr::VyrTime elapsed) {
  // A timeScale of 0 pauses the battle: the state gets steps of 0 and battleTime stands still,
  // while the influences and the groups still get the full elapsed time.
  const float step = elapsed * timeScale;
  if (Vyr::StrongRef<DskBattleState> state = state_) state->Update(step, this);
  // The influences' highlights count in frame time, not in battle time.
  if (DskInfluenceController* influences = GetInfluenceController()) influences->UpdateInfluences(elapsed, this);
  if (battleTimeMode == 1) battleTime += step;
  return DynGroupHelper::Update(elapsed);
}

// The test made before card triggers and the death marker: the hero's figure must be
// authoritative. Missing piles or a missing figure count as not owned.
bool DskBattleControllerBase::IsOwnedHere(DskCharacterDungeonComponent* piles) {
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  return figure && figure->authoritative;
}

// A null card leaves cardClass null, which RunCardTrigger takes as nothing to run. params points
// into the card itself, so the context must not outlive the card.
DskCardContext DskBattleControllerBase::BuildCardContext(DskCardInstance* card,
                                                         DskCharacterDungeonComponent* piles) const {
  DskCardContext context;
  context.dungeon = GetArena();
  context.params = card ? &card->Params() : nullptr;
  context.character = piles ? piles->GetCharacterObj() : nullptr;
  context.cardClass = card ? card->GetCardClass() : nullptr;
  return context;
}

// The state sees the event first and may be replaced while handling it. The first if chain reacts
// without returning; the routing after it stops at the first match, so a kind listed for the
// influences does not get as far as the screen.
int DskBattleControllerBase::ProcessEvent(Vyr::VyrEvent* event) {
  if (Vyr::StrongRef<DskBattleState> state = state_) state->ProcessEvent(event, this);
  const void* kind = event->kind;
  auto* record = static_cast<Vyr::Event*>(event);
  if (kind == &DskEventCardMoved::kKind) {
    OnCardMoved(event);
  } else if (kind == &DskEventCharacterDied::kKind) {
    OnCharacterDied(event);
    if (auto* local = Vyr::Cast<IDskBattleCharacter>(GetLocalCharacter())) local->CountHeroDeathSeen();
  } else if (kind == &DskEventCardAdded::kKind) {
    auto* added = static_cast<DskEventCardAdded*>(event);
    auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(record->sender);
    // A card added straight to the hand counts as drawn; one moved there from the draw pile comes
    // through OnCardMoved.
    if (IsOwnedHere(piles) && added->pile == PILE_HAND)
      ExecuteCardTrigger(TRIGGER_DRAWN, BuildCardContext(added->card, piles));
  } else if (kind == &DskEventCardPlayed::kKind) {
    DskEventGameNotify notify(event);
    DskGameEvents::Post(&notify);
    ++playedCards;
    DskAchievementEvents::SomeonePlayedCardEvent achievement(event,
                                                             static_cast<DskEventCardPlayed*>(event)->context.character);
    DskGameEvents::Post(&achievement);
  } else if (kind == &DskEventCharacterParamChanged::kKind) {
    DskEventGameNotify notify(event);
    DskGameEvents::Post(&notify);
  } else if (kind == &DskEventPlayCard::kKind) {
    if (DskDungeon* arena = GetArena()) arena->ProcessEvent(event);
  }

  if (IsForwardedToInfluences(kind)) {
    // An influence's own events are not fed back to the influences, so one cannot set itself off
    // this way. The reactions above have already run.
    if (Vyr::Cast<DskInfluenceInstanceBase>(record->sender)) return 1;
    DskInfluenceController* influences = GetInfluenceController();
    return influences ? influences->ProcessEvent(event) : 1;
  }
  if (IsForScreen(kind)) return screen_ ? screen_->ProcessEvent(event) : 1;
  if (kind == &DskEventTimeScale::kKind) {
    // Param 2 restores normal speed. Another value stops time in single player, while in
    // multiplayer the scale stays 1.
    timeScale = record->param == 2 ? 1.0f : (IsSinglePlayer() ? 0.0f : 1.0f);
    if (DskDungeon* arena = GetArena()) arena->SetSpeedFactor(timeScale);
    return 0;
  }
  if (kind == &DskEventPushInfluence::kKind) {
    auto* push = static_cast<DskEventPushInfluence*>(event);
    DskDungeon* arena = GetArena();
    auto* figure = arena ? Vyr::Cast<DskCharacterObj>(arena->GetObjectById(push->objectId)) : nullptr;
    DskInfluenceController* influences = GetInfluenceController();
    if (!figure || !push->influenceClass || !influences) {
      Vyr::Log(Vyr::LOG_ERROR, "DskBattleController -> cannot push influence %s: object %u is no hero figure",
               push->influenceClass ? push->influenceClass->GetName().c_str() : "(none)", push->objectId);
      return 1;
    }
    if (!DskInfluenceSupport::PushNewInfluence(push->influenceClass, figure, influences, std::nullopt))
      Vyr::Log(Vyr::LOG_ERROR, "DskBattleController -> influence class %s made no instance",
               push->influenceClass->GetName().c_str());
    return 1;
  }
  if (kind == &DskEventCardMoveRequest::kKind) {
    RequestCardMove(static_cast<DskEventCardMoveRequest*>(event));
    return 1;
  }
  if (kind == &DskEventApplyCardMoves::kKind) {
    ApplyCardMoveRequests(Vyr::Cast<DskCharacterDungeonComponent>(record->sender));
    return 1;
  }
  return 1;
}

// Queues the move instead of making it. One entry is kept per card id and piles: sending card 7 to
// the hand and then to the discard pile leaves a single entry, for the discard pile. A context
// without params yields no card id and is ignored.
void DskBattleControllerBase::RequestCardMove(DskEventCardMoveRequest* request) {
  if (!request->context.params) return;
  const auto id = static_cast<uint16_t>(request->context.params->values[8]);
  DskCharacterDungeonComponent* piles = PilesOf(request->context.character);
  for (CardMoveRequest& entry : moveRequests_) {
    if (entry.cardId != id || entry.piles.Get() != piles) continue;
    Vyr::Log(Vyr::LOG_WARNING, "RequestCardMove: overwriting move request for card id %d", static_cast<int16_t>(id));
    entry.pile = request->pile;
    entry.insertMode = request->insertMode;
    return;
  }
  moveRequests_.push_back({id, request->pile, request->insertMode, Vyr::WeakRef(piles)});
}

// Splits the queue before a card moves: requests made during the moves land in moveRequests_ for a
// later call and leave the loop's list alone. Null piles match the entries whose piles are gone,
// which are thus dropped without a move.
void DskBattleControllerBase::ApplyCardMoveRequests(DskCharacterDungeonComponent* piles) {
  std::vector<CardMoveRequest> mine;
  std::vector<CardMoveRequest> others;
  for (CardMoveRequest& entry : moveRequests_) (entry.piles.Get() == piles ? mine : others).push_back(entry);
  moveRequests_ = std::move(others);
  if (!piles) return;
  Vyr::StrongRef<DskCharacterDungeonComponent> held(piles);
  for (const CardMoveRequest& entry : mine) {
    DskCardInstance* card = piles->FindCardInstance(entry.cardId);
    if (!card) continue;
    uint8_t pile = entry.pile, mode = entry.insertMode;
    // Checked anew for each card, since earlier moves may fill the hand: with one place left, the
    // first of two cards from other piles gets it and the second goes to the bottom of the discard
    // pile.
    if (pile == PILE_HAND && piles->PileSize(PILE_HAND) >= DskCharacterDungeonComponent::kMaxHandSize) {
      pile = PILE_DISCARD;
      mode = INSERT_BOTTOM;
    }
    piles->MoveCardFromAnyPile(card, pile, mode, Vyr::SharedRandomEngine());
  }
}

// Runs one of the class's block lists. kind is the list's index, so its range is checked before
// Blocks(kind) is called. With runBlocks false the blocks are prepared and OnCardTriggerPrepared
// is called, but they are not executed here.
void DskBattleControllerBase::RunCardTrigger(uint8_t kind, const DskCardContext& context, bool runBlocks) {
  DskCardClass* cls = context.cardClass;
  if (!cls || kind > TRIGGER_EXHAUSTED || cls->Blocks(kind).Size() == 0) return;
  // The trigger is dropped, not postponed, while the arena has this context in use.
  if (IsCardPlayPending(context)) return;
  if (!cls->PrepareCardBlocks(kind, context, 0)) return;
  OnCardTriggerPrepared(kind, context);
  if (runBlocks) cls->ExecuteCardBlocks(kind, context, std::nullopt);
  // Comes after ExecuteCardBlocks, so moves queued during that call are carried out too.
  ApplyCardMoveRequests(PilesOf(context.character));
}

bool DskBattleControllerBase::IsCardPlayPending(const DskCardContext& context) {
  DskDungeon* arena = GetArena();
  return arena && arena->IsCardContextInUse(context);
}

// Chooses the trigger from both ends of the move. A card going from the played pile to the discard
// pile runs the discarded trigger just like one from the hand, whereas draw pile to discard pile,
// or discard pile to hand, runs none.
void DskBattleControllerBase::OnCardMoved(Vyr::VyrEvent* event) {
  auto* moved = static_cast<DskEventCardMoved*>(event);
  auto* piles = Vyr::Cast<DskCharacterDungeonComponent>(moved->sender);
  if (!IsOwnedHere(piles)) return;
  const DskCardContext context = BuildCardContext(moved->card, piles);
  const bool fromHandOrPlayed = moved->from == PILE_HAND || moved->from == PILE_PLAYED;
  if (fromHandOrPlayed && moved->to == PILE_EXHAUST)
    ExecuteCardTrigger(TRIGGER_EXHAUSTED, context);
  else if (fromHandOrPlayed && moved->to == PILE_DISCARD)
    ExecuteCardTrigger(TRIGGER_DISCARDED, context);
  else if (moved->from == PILE_DRAW && moved->to == PILE_HAND)
    ExecuteCardTrigger(TRIGGER_DRAWN, context);
}

// The achievement event goes out wherever the death is seen, the run marker only where the figure
// is owned, and the tutorial only in multiplayer while some character still lives.
void DskBattleControllerBase::OnCharacterDied(Vyr::VyrEvent* event) {
  Vyr::Object* instance = static_cast<Vyr::Event*>(event)->sender;
  auto* character = Vyr::Cast<IDskBattleCharacter>(instance);
  DskAchievementEvents::PlayerDied died(instance);
  DskGameEvents::Post(&died);
  DskCharacterDungeonComponent* piles = character ? character->GetDungeonComponent() : nullptr;
  if (character && IsOwnedHere(piles)) character->PushMarkerRunEvent("Character Death");
  DskDungeon* arena = GetArena();
  if (!IsSinglePlayer() && arena && arena->CountLivingCharacters() > 0)
    DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kDeathMultiTutorial);
}

// Asks the shell to re-enable the artifacts of one hero after another and stops at the first
// false, leaving the remaining heroes as they are.
void DskBattleControllerBase::MarkCharacterSectionsDirty() {
  IDskBattleShell* shell = GetDskBattleEdges().Shell.Get();
  if (!shell) return;
  std::vector<Vyr::Object*> heroes;
  GetCharacters(heroes);
  for (Vyr::Object* object : heroes)
    if (!shell->ReenableArtifacts(DskBattleHelpers::RunHeroOf(object))) return;
}

void DskBattleControllerBase::FinishBattle(bool defeat) {
  if (DskInfluenceController* influences = GetInfluenceController()) {
    // Groups and members are both copied first, so removing influences does not disturb the loops.
    std::vector<DskInfluenceGroup*> groups(influences->Groups().Members().begin(), influences->Groups().Members().end());
    for (DskInfluenceGroup* group : groups) {
      const std::vector<DskInfluenceInstanceBase*> members = group->Influences();
      // Read before SetFullSync(true) overwrites it: a group that is empty now but was already
      // marked still reports being cleared.
      const bool wasChanged = group->IsFullSync();
      for (DskInfluenceInstanceBase* influence : members) group->RemoveInfluence(influence);
      group->SetFullSync(true);
      if (!members.empty() || wasChanged) {
        DskEventInfluenceGroupCleared cleared(group);
        group->SendEventToParents(&cleared);
      }
    }
  }
  if (DskDungeon* arena = GetArena()) arena->StopAllActions();
  finished = true;
  // Asked before SetState replaces the state that knows the side.
  const bool playerSide = state_ && state_->IsPlayerSide();
  SetState(new DskTransitionRoundBattleState(playerSide ? SIDE_PLAYERS : SIDE_MONSTERS,
                                              defeat ? TRANSITION_DEFEAT : TRANSITION_VICTORY));
}

void DskBattleControllerBase::WinBattle() {
  // Keeps a second win from running the victory hooks and the transition again.
  if (finished) return;
  // Before the battle is finished: finishing empties the influence groups.
  DskInfluenceHooks::OnVictory(GetInfluenceController(), GetArena());
  FinishBattle(false);
}

// Like the other Make methods, returns a new state that nobody holds yet; SetState or Enter takes
// the reference.
DskBattleState* DskBattleControllerBase::MakeInfluenceState(int32_t phase) {
  return new DskInfluenceBattleStateSingle(phase);
}

DskBattleState* DskBattleControllerBase::MakePlayerTurnState() { return new DskPlayerTurnBattleStateSingle(); }

DskBattleState* DskBattleControllerBase::MakeMonsterPrepareState() { return new DskMonsterPrepareBattleStateSingle(); }

DskBattleState* DskBattleControllerBase::MakeMonsterTurnState() { return new DskMonsterTurnBattleStateSingle(); }

// Goes through Enter, not SetState, so the interrupted state's OnExitState is not run. Without a
// state, or with the end state already in place, nothing happens.
void DskBattleControllerBase::AbandonBattle() {
  if (!state_ || Vyr::Cast<DskEndBattleState>(state_.Get())) return;
  Enter(new DskEndBattleState(END_ABANDONED));
}
