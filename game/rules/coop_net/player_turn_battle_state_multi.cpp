/*
 * Runs the local player's turn in a co-op battle and holds the peers together at its end. Local
 * events and card plays become state messages that loop back to this peer too, so forced turn ends
 * and card shows take the same path for local and remote senders; only a peer's own card play is
 * skipped there, as OnPlayCard handles it directly. Update drives the end: once the connected
 * heroes have ended their turns and the board is idle it raises a barrier, then enters the
 * influence phase when that passes, or forces turn ends and retries when it times out.
 */
#include "game/rules/coop_net/player_turn_battle_state_multi.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_params.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "game/rules/coop_net/multiplayer_card_use_controller.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"

namespace {

DskBattleControllerMulti* Multi(DskBattleControllerBase* controller) {
  return Vyr::Cast<DskBattleControllerMulti>(controller);
}

using DskBattlePiles::PilesOf;

// Whether the game object has shown the tutorial of that name.
bool WasTutorialShown(const char* name) {
  IDskGame* game = DskGameEdges::Game();
  return game && game->GetDuskvaneData().tutorialsSeen.count(name) != 0;
}

// The hero of the message's sender on this peer, or null.
Vyr::Object* SenderHero(DskBattleControllerMulti* controller, const Vyr::VariantId& sender) {
  // This peer's own looped-back messages resolve to the local hero; other senders are looked up
  // among the remote ones.
  if (sender == controller->GetLocalPeerId()) return controller->GetLocalCharacter();
  return controller->FindRemoteByPeer(sender);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskPlayerTurnBattleStateMulti, "DskPlayerTurnBattleStateMulti", nullptr,
                    &Vyr::UnnamedFactoryOf<DskPlayerTurnBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskPlayerTurnBattleStateMulti, DskPlayerTurnBattleStateBase))

void DskPlayerTurnBattleStateMulti::Stopwatch::Pause() {
  if (state != RUNNING && state != PAUSED) {
    return Vyr::Fail<void>("Stopwatch: cannot pause in current state (%d)", state);
  }
  state = PAUSED;
}

void DskPlayerTurnBattleStateMulti::Stopwatch::Resume() {
  if (state != RUNNING && state != PAUSED) {
    return Vyr::Fail<void>("Stopwatch: cannot resume in current state (%d)", state);
  }
  state = RUNNING;
}

DskPlayerTurnBattleStateMulti::DskPlayerTurnBattleStateMulti() = default;
DskPlayerTurnBattleStateMulti::~DskPlayerTurnBattleStateMulti() = default;

void DskPlayerTurnBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  // A party that has learnt the battle hears how to talk in its first round.
  if (controller->GetRound() == 1 && WasTutorialShown(DskBattleHelpers::kBattleTutorial))
    DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kCommunicationTutorial);
  DskPlayerTurnBattleStateBase::OnEnterState(controller);
  // Start must come first, since Pause refuses a stopwatch that was never started. The pair leaves
  // it paused, so time counts only from the moment the turn is ended.
  stopwatch.Start();
  stopwatch.Pause();
  DskCharacterDungeonComponent* piles = PilesOf(controller->GetLocalCharacter());
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  if (figure && !figure->IsDead()) return;
  // A fallen hero has nothing to play: its turn is over from the start.
  if (piles) piles->SetTurnEnded(true, "");
  stopwatch.Resume();
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    screen->SetTurnActive(false);
    screen->UpdateEndTurnButton(false);
  }
}

void DskPlayerTurnBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // SetState below may drop the last other reference to this state, so it keeps itself alive until
  // the function returns.
  Vyr::StrongRef<DskPlayerTurnBattleStateMulti> held(this);
  elapsed += step;
  if (stopwatch.state == Stopwatch::RUNNING) stopwatch.time += step;
  DskBattleControllerMulti* controller = Multi(base);
  // Once ended_ is set the transition has been made; a further Update must not advance the round
  // or change the state again.
  if (!controller || ended_) return;
  UpdateEndTurnBarrier(step, controller);
  if (!barrier_) return;
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED: {
      ended_ = true;
      // The round is raised before SetState, so that the next state is entered with the new
      // number.
      controller->round += 1;
      if (DskDungeon* arena = controller->GetArena()) arena->SetRound(static_cast<int32_t>(controller->round));
      controller->SetState(new DskInfluenceBattleStateMulti(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS));
      break;
    }
    case DskBattleBarrier::TIMED_OUT:
      Vyr::Log(Vyr::LOG_WARNING, "DskPlayerTurnBattleStateMulti::Update -> end-turn barrier timed out (%d before)",
               timeouts);
      // The count is tested before it is raised: time-outs one to four find 0 to 3 and retry, the
      // fifth finds 4, which is above kMaxTimeouts, and ends the battle with an error.
      if (timeouts > kMaxTimeouts) {
        ended_ = true;
        controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_END_TURN_BARRIER));
        break;
      }
      // Dropping the barrier lets a later Update send a fresh one with the full kBarrierTimeout.
      // The forced end is raised as an event, which ProcessEvent turns into a broadcast.
      barrier_.reset();
      ++timeouts;
      {
        DskEventForceEndTurn force(nullptr, 0);
        controller->ProcessEvent(&force);
      }
      break;
    default:
      break;
  }
}

// One hero still playing, or one without piles, drops a barrier already raised, so a turn end that
// is taken back reopens the wait. With no connected heroes the loop finds nobody to wait for.
void DskPlayerTurnBattleStateMulti::UpdateEndTurnBarrier(float step, DskBattleControllerMulti* controller) {
  for (DskCharacterInstanceMulti* hero : controller->GetConnectedInstances()) {
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    if (piles && piles->turnEnded) continue;
    barrier_.reset();
    return;
  }
  DskDungeon* arena = controller->GetArena();
  IDskBattleScreen* screen = controller->GetBattleScreen();
  // A busy board only delays raising a barrier; one already raised stays, and Update keeps
  // stepping it.
  if ((arena && arena->IsBusy()) || (screen && !screen->IsCardFlowIdle())) {
    // The board still moves here: the teammates' barriers wait for it.
    keepAliveTimer += step;
    if (keepAliveTimer >= kKeepAliveInterval) {
      keepAliveTimer = 0;
      Broadcast(controller, MESSAGE_KEEP_ALIVE);
    }
    return;
  }
  if (barrier_) return;
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
  barrier_->Send(controller);
}

// Marks the turn ended, starts the wait time and locks the screen. It is reached through
// MESSAGE_FORCE_END_TURN, which loops back, so a forced end runs the same way on the peer that
// sent it.
void DskPlayerTurnBattleStateMulti::ForceEndLocalTurn(DskBattleControllerBase* controller) {
  if (DskCharacterDungeonComponent* piles = PilesOf(controller->GetLocalCharacter())) piles->SetTurnEnded(true, "");
  stopwatch.Resume();
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    screen->SetTurnActive(false);
    screen->UpdateEndTurnButton(false);
    screen->SetCardsInteractive(false);
  }
}

void DskPlayerTurnBattleStateMulti::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  const void* kind = event->kind;
  if (kind == &DskEventEndTurnToggled::kKind) {
    // Param 0 means that the player ends the turn, another value that the end is taken back, which
    // makes UpdateEndTurnBarrier drop its barrier.
    const bool ending = static_cast<Vyr::Event*>(event)->param == 0;
    if (DskCharacterDungeonComponent* piles = PilesOf(base->GetLocalCharacter())) piles->SetTurnEnded(ending, "");
    if (ending) stopwatch.Resume();
  } else if (kind == &DskEventForceEndTurn::kKind) {
    if (controller) Broadcast(controller, MESSAGE_FORCE_END_TURN);
  } else if (kind == &DskEventCardMoved::kKind && controller) {
    auto* moved = static_cast<DskEventCardMoved*>(event);
    // Only a card leaving the played pile ends its show this way: going to PILE_EXHAUST it sends
    // 2, to PILE_DISCARD 1, and other moves send nothing.
    if (moved->from == PILE_PLAYED && (moved->to == PILE_EXHAUST || moved->to == PILE_DISCARD)) {
      const uint32_t outcome = moved->to == PILE_EXHAUST ? SHOW_EXHAUSTED : SHOW_DISCARDED;
      Broadcast(controller, MESSAGE_CARD_SHOW_END, &outcome);
    }
  }
  DskPlayerTurnBattleStateBase::ProcessEvent(event, base);
}

int32_t DskPlayerTurnBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || message->GetBytes().empty()) return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskPlayerTurnBattleStateMulti> held(this);
  switch (message->GetBytes()[0]) {
    case STATE_MESSAGE_BARRIER:
      // A teammate may reach the barrier before this peer has raised its own; its message is then
      // answered with keep instead of handled.
      if (!barrier_) return MESSAGE_KEEP;
      barrier_->ProcessMessage(*message, controller);
      // A zero step lets a barrier completed by this message act at once without advancing any
      // timer. It can replace the state, which is why the reference is held above.
      Update(0, controller);
      return MESSAGE_HANDLED;
    case MESSAGE_CARD_PLAY:
      RemoteCardPlay(*message, controller);
      return MESSAGE_HANDLED;
    case MESSAGE_CARD_SHOW:
      ProcessCardShow(*message, controller);
      return MESSAGE_HANDLED;
    case MESSAGE_CARD_SHOW_END:
      ProcessCardShowEnd(*message, controller);
      return MESSAGE_HANDLED;
    case MESSAGE_FORCE_END_TURN:
      ForceEndLocalTurn(controller);
      return MESSAGE_HANDLED;
    case MESSAGE_KEEP_ALIVE:
      ProcessKeepAlive(*message);
      return MESSAGE_HANDLED;
    default:
      return MESSAGE_NOT_MINE;
  }
}

// Spacing is measured from the last counted keep-alive, and an ignored one does not move it. With
// arrivals from one sender at 10.0, 10.5 and 11.0 the second is ignored (0.5 is under 0.9) and the
// third counts, so a standing barrier's timeout goes from 5 to 7. The arrival is recorded even
// when no barrier stands and there is nothing to extend.
void DskPlayerTurnBattleStateMulti::ProcessKeepAlive(const Vyr::MultiplayerMessage& message) {
  auto last = keepAlives_.find(message.GetSender());
  if (last != keepAlives_.end() && elapsed - last->second < kKeepAliveMinSpacing) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskPlayerTurnBattleStateMulti::ProcessKeepAlive -> keep-alive from %s too soon, ignored",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  keepAlives_[message.GetSender()] = elapsed;
  if (barrier_) barrier_->timeout += 1.0f;
}

void DskPlayerTurnBattleStateMulti::OnExitState(DskBattleControllerBase* controller) {
  DskPlayerTurnBattleStateBase::OnExitState(controller);
  if (controller->IsFinished()) {
    if (IDskBattleScreen* screen = controller->GetBattleScreen()) screen->CloseBattleUI();
  } else {
    DiscardHand(controller->GetLocalCharacter(), controller);
  }
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(controller->GetLocalCharacter());
  // The stopwatch has run since the turn was first ended, so its time is the wait for the others;
  // without a hero the floor is reported as 0.
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get())
    analytics->EndTurnWaitTime(hero ? hero->GetCharParam(CP_FLOOR) : 0, stopwatch.time);
}

void DskPlayerTurnBattleStateMulti::OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  if (DskInfluenceHooks::LimitsMultiplayerCardUse(controller->GetInfluenceController())) {
    auto* uses = Vyr::Cast<DskMultiplayerCardUseController>(
        controller->FindChannelController(DskMultiplayerCardUseController::kChannel));
    // False means that the play has to wait; on true, or without such a controller, the card is
    // played straight away below.
    if (uses && !uses->QueueCardUse(*play)) {
      // The server's answer plays the card or puts it away.
      PayCost(play);
      return;
    }
  }
  // The context goes out before the cost is paid and the card played, so the peers get it as it
  // stood at that moment.
  BroadcastCardPlay(controller, play->context);
  PayCost(play);
  PlayCard(play, controller);
}

// The message loops back, so ProcessCardShow runs on this peer as well, where the screen's
// ShowsTeammateCards decides whether anything appears.
void DskPlayerTurnBattleStateMulti::ShowCard(const DskCardContext& context, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  Vyr::MultiplayerMessage message(MESSAGE_CARD_SHOW, controller->GetLocalPeerId());
  DskCardContextSerialiator::EncodeContext(message.GetStream(), context);
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

// The message names no card: the receiver finds the show by its sender, so the context goes
// unused.
void DskPlayerTurnBattleStateMulti::EndCardShow(const DskCardContext&, DskBattleControllerBase* base) {
  const uint32_t outcome = SHOW_CANCELLED;
  if (DskBattleControllerMulti* controller = Multi(base)) Broadcast(controller, MESSAGE_CARD_SHOW_END, &outcome);
}

void DskPlayerTurnBattleStateMulti::Broadcast(DskBattleControllerMulti* controller, uint8_t type,
                                              const uint32_t* value) {
  Vyr::MultiplayerMessage message(type, controller->GetLocalPeerId());
  if (value) message.GetStream()->WriteU32Array(value, 1);
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
}

void DskPlayerTurnBattleStateMulti::BroadcastCardPlay(DskBattleControllerMulti* controller,
                                                      const DskCardContext& context) {
  controller->BroadcastCardContext(TRIGGER_PLAYED, context, MESSAGE_CARD_PLAY, Vyr::P2P_SEND_LOOP_BACK);
}

void DskPlayerTurnBattleStateMulti::RemoteCardPlay(Vyr::MultiplayerMessage& message,
                                                   DskBattleControllerMulti* controller) {
  // The looped-back copy of this peer's own play is dropped, or the card would take effect twice
  // here.
  if (message.GetSender() == controller->GetLocalPeerId()) return;
  uint32_t kind = 0;
  if (message.GetStream()->ReadU32Array(&kind, 1) != 1) return;
  if (kind > TRIGGER_EXHAUSTED) {
    Vyr::Log(Vyr::LOG_WARNING, "DskPlayerTurnBattleStateMulti::RemoteCardPlay -> trigger kind %u from %s refused", kind,
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  // The sender plays with its own hero, whatever the bytes name.
  DskCharacterObj* figure = controller->GetCharacterObjByClientId(message.GetSender());
  if (!figure) return;
  // The card's blocks and the event below may remove the figure from the board; this reference
  // keeps it valid to the end.
  Vyr::StrongRef<DskCharacterObj> heldFigure(figure);
  DskCardParams params;
  DskCardContext context;
  context.dungeon = controller->GetArena();
  context.params = &params;
  if (!DskCardContextSerialiator::DecodeContext(controller->GetArena(), message.GetStream(), context)) return;
  // Set only after decoding, so that it overrides a character the decoder may have filled in.
  context.character = figure;
  if (!context.cardClass) return;
  // A webbed card that is played runs no blocks, yet its played event is still raised below;
  // webbing does not stop the other triggers.
  if (kind != TRIGGER_PLAYED || !params.webbed) context.cardClass->ExecuteCardBlocks(kind, context, std::nullopt);
  if (kind != TRIGGER_PLAYED) return;
  DskEventCardPlayed played(figure->GetBattleComponent(), context);
  controller->ProcessEvent(&played);
}

void DskPlayerTurnBattleStateMulti::ProcessCardShow(Vyr::MultiplayerMessage& message,
                                                    DskBattleControllerMulti* controller) {
  DskCharacterDungeonComponent* piles = PilesOf(SenderHero(controller, message.GetSender()));
  if (!piles) {
    Vyr::Log(Vyr::LOG_WARNING, "ProcessCardShow -> no dungeon component linked to sender %s",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  DskCardParams params;
  DskCardContext context;
  context.dungeon = controller->GetArena();
  context.params = &params;
  context.character = piles->GetCharacterObj();
  if (!DskCardContextSerialiator::DecodeContext(controller->GetArena(), message.GetStream(), context)) return;
  if (!context.cardClass) return;
  IDskBattleScreen* screen = controller->GetBattleScreen();
  if (!screen || !screen->ShowsTeammateCards(piles)) return;
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance("Card Instance"));
  // The sender's values and webbed flag are copied over after Init, so that the card shows the
  // figures it had there and not those of a fresh instance.
  card->Init(context.cardClass, static_cast<uint16_t>(params.values[8]), false);
  for (int i = 0; i < DskCardParams::kValueCount; ++i) card->Params().values[i] = params.values[i];
  card->Params().webbed = params.webbed;
  screen->ShowTeammateCard(piles, card.Get());
}

void DskPlayerTurnBattleStateMulti::ProcessCardShowEnd(Vyr::MultiplayerMessage& message,
                                                       DskBattleControllerMulti* controller) {
  uint32_t outcome = 0;
  if (message.GetStream()->ReadU32Array(&outcome, 1) != 1) return;
  // Outcomes run from 0 to 2; a larger one is refused before it reaches the screen.
  if (outcome > SHOW_EXHAUSTED) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskPlayerTurnBattleStateMulti::ProcessCardShowEnd -> card show outcome %u from %s refused",
             outcome, Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  DskCharacterDungeonComponent* piles = PilesOf(SenderHero(controller, message.GetSender()));
  IDskBattleScreen* screen = controller->GetBattleScreen();
  if (screen && piles) screen->EndTeammateCardShow(piles, outcome);
}
