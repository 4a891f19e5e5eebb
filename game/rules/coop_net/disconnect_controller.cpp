/*
 * Holds a co-op battle still while its players decide what to do about a lost connection, and ends
 * that phase by resuming or leaving the battle. StartDecision freezes time and opens the widget;
 * the player's answers come back through OnRequest and a confirming box to ConfirmBattle or
 * ConfirmRetreat, which tell the other peers. ProcessMessage writes the peers' decisions and
 * connection counts into the shared players list, which RefreshPeers also matches to the live
 * connections. Update looks at that list through FinishCheck and closes the phase once the
 * statuses are settled and the counts agree. InitPlayers has to fill the list first, since
 * messages are matched to its entries.
 */
#include "game/rules/coop_net/disconnect_controller.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/retire_helpers.h"
#include "platform/win32/internet_state.h"

namespace {

// Neither factory passes a battle, so the methods have to cope with a null GetOwner(). The
// fallback name is needed because a std::string cannot be built from a null pointer.
Vyr::Object* MakeNamed(const char* name) {
  return new DskDisconnectController(nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskDisconnectController(); }

// Kept as bytes because the reason of a phase travels as a single byte in the start message and is
// compared in that form by Origin.
constexpr uint8_t kReasonClosedByPeer = static_cast<uint8_t>(Vyr::P2PEventType::ClosedByPeer);
constexpr uint8_t kReasonProblemDetectedLocally = static_cast<uint8_t>(Vyr::P2PEventType::ProblemDetectedLocally);
constexpr float kNoSteamLostSeconds = 5.0f;

}  // namespace

VYR_IMPLEMENT_CLASS(DskDisconnectController, "DskDisconnectController", &MakeNamed, &MakeDefault, nullptr, nullptr,
                    VYR_BASE(DskDisconnectController, DskMultiplayerController))

DskDisconnectController::DskDisconnectController(DskBattleControllerMulti* owner, std::string name)
    : DskMultiplayerController(owner, std::move(name)) {}

// A box still up answers no one once its questions close with the controller.
DskDisconnectController::~DskDisconnectController() { DropWidget(); }

// ---- players ----

void DskDisconnectController::InitPlayers() {
  // Starts every hero afresh: deciding, with a count of 0. The entries hold weak references, so a
  // hero may go away while its entry stays; the other methods therefore test the instance before
  // using it. Without an owner the list stays empty.
  players.clear();
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  std::vector<Vyr::Object*> heroes;
  owner->GetCharacters(heroes);
  for (Vyr::Object* hero : heroes) players.push_back({Vyr::WeakRef(hero), DskDisconnectPlayer::DECIDING, 0});
}

// The test for a null instance matters: without it an entry whose hero is gone would match a
// battle that has no local character.
bool DskDisconnectController::IsLocal(const DskDisconnectPlayer& player) const {
  DskBattleControllerMulti* owner = GetOwner();
  Vyr::Object* instance = player.instance.GetAs<Vyr::Object>();
  return owner && instance && instance == owner->GetLocalCharacter();
}

// The result points into the players vector, so it must not be kept across a call that could
// rebuild the list. Null means that the peer plays none of the heroes.
DskDisconnectPlayer* DskDisconnectController::EntryOf(const Vyr::VariantId& peer) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return nullptr;
  for (DskDisconnectPlayer& player : players)
    if (Vyr::Object* instance = player.instance.GetAs<Vyr::Object>(); instance && owner->PeerOf(instance) == peer)
      return &player;
  return nullptr;
}

// Writes the subtype first, as ProcessMessage reads it to choose the handler. The message is sent
// with loop-back, which is why the start and decision handlers turn away messages from the local
// peer.
void DskDisconnectController::BroadcastByte(uint8_t subtype, uint8_t value) {
  Vyr::MultiplayerMessage message = CreateMessage();
  message.GetStream()->Write(&subtype, 1);
  message.GetStream()->Write(&value, 1);
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
}

// Takes the number of connected heroes, stores it as the local player's count and sends it to the
// peers, then corrects each status by the live connections. FinishCheck later compares these
// counts, so each change of phase and each decision passes through here first.
void DskDisconnectController::RefreshPeers() {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  const std::vector<DskCharacterInstanceMulti*> connected = owner->GetConnectedInstances();
  const uint32_t count = static_cast<uint32_t>(connected.size());
  // The own count is written straight away, so FinishCheck need not wait for the looped-back
  // message.
  for (DskDisconnectPlayer& player : players)
    if (IsLocal(player)) player.count = count;
  Vyr::MultiplayerMessage message = CreateMessage();
  const uint8_t subtype = MESSAGE_COUNT;
  message.GetStream()->Write(&subtype, 1);
  message.GetStream()->WriteU32Array(&count, 1);
  Broadcast(message, Vyr::P2P_SEND_LOOP_BACK);
  for (DskDisconnectPlayer& player : players) {
    Vyr::Object* instance = player.instance.GetAs<Vyr::Object>();
    const bool isConnected =
        instance && std::find(connected.begin(), connected.end(), instance) != connected.end();
    // A player who retreated keeps that status when the connection goes, as leaving is expected of
    // them. For the others one attempt to reconnect is made at the moment of the change; later
    // attempts come from the timer in Update.
    if (!isConnected && player.status != DskDisconnectPlayer::RETREATED) {
      const bool changed = player.status != DskDisconnectPlayer::DISCONNECTED;
      player.status = DskDisconnectPlayer::DISCONNECTED;
      if (changed) TryReconnect(player);
    } else if (isConnected && player.status == DskDisconnectPlayer::DISCONNECTED) {
      // Reconnected is neither gone nor ready. If it was the last one missing, FinishCheck may end
      // the phase without further answers; if someone else is still gone, this player has to
      // decide.
      player.status = DskDisconnectPlayer::RECONNECTED;
    }
  }
  // Every teammate gone: the local player has to decide, whatever it chose before.
  const bool alone = std::all_of(players.begin(), players.end(), [this](const DskDisconnectPlayer& player) {
    return player.status == DskDisconnectPlayer::DISCONNECTED || IsLocal(player);
  });
  // Example: the local player chose battle and is READY in state WAITING when the last teammate
  // drops. The state goes back to DECIDING and the status with it, so FinishCheck finds a player
  // who is neither gone nor ready and the phase waits for a new answer.
  if (alone && state != DECIDING) {
    for (DskDisconnectPlayer& player : players)
      if (IsLocal(player)) player.status = DskDisconnectPlayer::DECIDING;
    state = DECIDING;
    RefreshWidget();
  }
}

// Can be called for any entry, as it does nothing unless the player is marked disconnected. With
// ids 5 and 9, the peer with 9 finds 5 below its own id and connects, while the peer with 5 waits
// to be called.
void DskDisconnectController::TryReconnect(DskDisconnectPlayer& player) {
  DskBattleControllerMulti* owner = GetOwner();
  Vyr::Object* instance = player.instance.GetAs<Vyr::Object>();
  if (!owner || !instance || player.status != DskDisconnectPlayer::DISCONNECTED) return;
  // Nothing is tried while the local side is offline. Once Update has moved connectivity on to
  // INTERNET_REGAINED, the retry timer gets past this line again.
  if (connectivity == DskDisconnectView::NO_INTERNET) return;
  Vyr::P2PConnectionPool* pool = owner->GetPool();
  const Vyr::VariantId peer = owner->PeerOf(instance);
  // Between two peers that lost each other only the larger id asks, so they never cross.
  if (pool && !pool->HasConnection(peer) && peer < owner->GetLocalPeerId()) pool->Connect(peer);
}

// ---- the decision phase ----

DskDisconnectView DskDisconnectController::BuildView() const {
  DskDisconnectView view;
  view.players = players;
  view.connectivity = connectivity;
  // Retreat stays open after choosing battle, so a player is not stuck waiting for teammates who
  // never answer; battle can be chosen once per DECIDING state.
  view.retreatEnabled = state == DECIDING || state == WAITING;
  view.battleEnabled = state == DECIDING;
  return view;
}

// The ticket tells the screens which widget the view is for. With no open widget nothing is sent,
// so callers need not check first; Place works in the same way.
void DskDisconnectController::RefreshWidget() {
  if (widget_.IsOpen()) GetDskRulesNotices().DisconnectView(DskDisconnectViewNotice{widget_.Ticket(), BuildView()});
}

void DskDisconnectController::Place(DskDisconnectPlacedNotice::Place place) {
  if (widget_.IsOpen()) GetDskRulesNotices().DisconnectPlaced(DskDisconnectPlacedNotice{widget_.Ticket(), place});
}

// Stops both clocks, the battle's and the arena's, and marks the decision as pending. Each freeze
// by StartDecision has to be matched by a release, which Close does; an arena that does not exist
// is passed over.
void DskDisconnectController::SetFrozen(bool frozen) {
  DskBattleControllerMulti* owner = GetOwner();
  if (!owner) return;
  const float scale = frozen ? 0.0f : 1.0f;
  owner->timeScale = scale;
  if (DskDungeon* arena = owner->GetArena()) arena->SetSpeedFactor(scale);
  owner->disconnectDecisionPending = frozen;
}

// The order matters. State and reason are set before RefreshPeers, whose branch for a lone player
// is then skipped, and the widget is opened before RefreshWidget and Place, which do nothing
// without one. The held reference keeps the controller alive to the end, even if a notice's
// receiver lets go of it.
void DskDisconnectController::StartDecision(uint8_t why) {
  Vyr::StrongRef<DskDisconnectController> held(this);
  state = DECIDING;
  reason = why;
  RefreshPeers();
  // A phase after a plain close shows the widget it kept.
  if (!widget_.IsOpen()) widget_.Open([this](const DskDisconnectRequest& request) { OnRequest(request); });
  RefreshWidget();
  GetDskCoopEdges().ClosePauseWindow();
  Place(DskDisconnectPlacedNotice::OVER_SCREENS);
  SetFrozen(true);
}

void DskDisconnectController::DropWidget() {
  if (!widget_.IsOpen()) return;
  // Taken before closing, since the notice that removes the widget from the screen has to carry
  // it.
  const DskNoticeTicket ticket = widget_.Ticket();
  widget_.Close();
  GetDskRulesNotices().DisconnectPlaced(DskDisconnectPlacedNotice{ticket, DskDisconnectPlacedNotice::DROPPED});
}

// Ends a phase, or tidies up when none is running. The widget is taken off the screen but its
// question stays open for the next phase, unless DropWidget came first. RefreshPeers may set
// DECIDING for a lone player; the lines at the end put the state back to IDLE.
void DskDisconnectController::Close() {
  Vyr::StrongRef<DskDisconnectController> held(this);
  RefreshPeers();
  DskBattleControllerMulti* owner = GetOwner();
  const std::vector<DskCharacterInstanceMulti*> connected =
      owner ? owner->GetConnectedInstances() : std::vector<DskCharacterInstanceMulti*>{};
  for (DskDisconnectPlayer& player : players) {
    Vyr::Object* instance = player.instance.GetAs<Vyr::Object>();
    const bool isConnected =
        instance && std::find(connected.begin(), connected.end(), instance) != connected.end();
    // Overwrites READY, RETREATED and RECONNECTED alike, so no answer from this phase counts in
    // the next one.
    player.status = isConnected ? DskDisconnectPlayer::DECIDING : DskDisconnectPlayer::DISCONNECTED;
    // Old counts must not bring about agreement in the next phase: if the local count is then 3, a
    // teammate's 0 blocks FinishCheck until a new count arrives from that peer.
    player.count = 0;
  }
  Place(DskDisconnectPlacedNotice::TAKEN_OFF);
  connectivity = DskDisconnectView::STANDARD;
  // Only a running phase froze the battle; an idle close leaves its time as it is.
  if (state != IDLE) SetFrozen(false);
  state = IDLE;
}

// One sign out of three is enough: no internet by Windows, Steam away for 5 seconds, or a relay
// network that is not ready. Without a multiplayer check there is nothing to judge by and the
// connection counts as present.
bool DskDisconnectController::IsConnectionLost() const {
  IDskCoopShell* shell = GetDskCoopEdges().Shell.Get();
  DskMultiplayerCheck* check = shell ? shell->GetMultiplayerCheck() : nullptr;
  if (!check) return false;
  // The Windows answer counts only if internet was seen before, so a machine on which it was never
  // reported is not taken as having lost it. For Steam, 4.9 seconds is still a short gap and 5.0
  // is a loss. A relay still being set up counts as lost too, as its state is not yet Current.
  return (InternetGetConnectedState(nullptr, 0) != 1 && check->internetSeen) ||
         check->noSteamSeconds >= kNoSteamLostSeconds ||
         check->relayStatus.m_eAvail != Steam::k_ESteamNetworkingAvailability_Current;
}

int32_t DskDisconnectController::Origin() const {
  if (reason == kReasonClosedByPeer) return ORIGIN_REMOTE;
  return reason == kReasonProblemDetectedLocally ? ORIGIN_LOCAL : ORIGIN_OTHER;
}

// Two outcomes settle a phase: everyone is gone or ready, or nobody is gone. With three players,
// one gone and two READY passes the first test, and all three connected passes the second even
// with no answer given. One gone and one still deciding passes neither.
void DskDisconnectController::FinishCheck() {
  const bool allGoneOrReady = std::all_of(players.begin(), players.end(), [](const DskDisconnectPlayer& player) {
    return player.status == DskDisconnectPlayer::DISCONNECTED || player.status == DskDisconnectPlayer::READY;
  });
  const bool noneGone = std::none_of(players.begin(), players.end(), [](const DskDisconnectPlayer& player) {
    return player.status == DskDisconnectPlayer::DISCONNECTED;
  });
  if ((allGoneOrReady || noneGone) && connectivity != DskDisconnectView::WAITING_FOR_OTHERS) {
    connectivity = DskDisconnectView::WAITING_FOR_OTHERS;
    RefreshWidget();
  }
  uint32_t localCount = 0;
  for (const DskDisconnectPlayer& player : players)
    if (IsLocal(player)) localCount = player.count;
  // Peers may see different connections for a moment, so resuming waits until all report the same
  // number. A disconnected player cannot report, so an old count of 3 from them does not hold up
  // two others who both have 2.
  const bool agree = std::all_of(players.begin(), players.end(), [localCount](const DskDisconnectPlayer& player) {
    return player.status == DskDisconnectPlayer::DISCONNECTED || player.count == localCount;
  });
  if (!(allGoneOrReady || noneGone) || !agree) return;
  // The widget and the boxes go before the state is reset, so that no late answer reaches a phase
  // that is over. Close leaves the reason alone, so Origin below still describes the phase just
  // ended.
  DropWidget();
  WithdrawPrompts();
  Close();
  if (IDskCoopAnalytics* analytics = GetDskCoopEdges().Analytics.Get()) analytics->StandardDisconnect(Origin(), 1);
}

// The connection and the end of the phase are looked at while a phase runs, but the retry timer
// also runs when idle, so a teammate who was gone when the battle resumed is still called.
int DskDisconnectController::Update(Vyr::VyrTime elapsed) {
  Vyr::StrongRef<DskDisconnectController> held(this);
  if (state != IDLE) {
    const bool lost = IsConnectionLost();
    if (lost && connectivity != DskDisconnectView::NO_INTERNET) {
      connectivity = DskDisconnectView::NO_INTERNET;
      RefreshWidget();
    } else if (!lost && connectivity == DskDisconnectView::NO_INTERNET) {
      // A state of its own rather than STANDARD, so the widget can tell the player that the
      // connection came back.
      connectivity = DskDisconnectView::INTERNET_REGAINED;
      RefreshWidget();
    }
    FinishCheck();
  }
  retryTimer -= static_cast<float>(elapsed);
  if (retryTimer <= 0) {
    retryTimer = kRetryInterval;
    for (DskDisconnectPlayer& player : players) TryReconnect(player);
  }
  return 1;
}

// ---- messages ----

void DskDisconnectController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  Vyr::StrongRef<DskDisconnectController> held(this);
  const std::string sender = Vyr::PeerIdToString(message.GetSender());
  uint8_t subtype = 0;
  if (message.GetStream()->Read(&subtype, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage -> Empty message from %s",
             sender.c_str());
    return;
  }
  switch (subtype) {
    case MESSAGE_START: {
      // The sender's own start, looped back, is dropped, and so is a start during a running phase,
      // which would otherwise replace its reason.
      if (IsFromLocalPeer(message) || state != IDLE) return;
      uint8_t why = 0;
      if (message.GetStream()->Read(&why, 1) != 1) {
        Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage -> Start cut short from %s",
                 sender.c_str());
        return;
      }
      // Any member could otherwise freeze everyone's battle and, with its retreat, end it.
      if (!IsFromServer(message, "DskDisconnectController::ProcessMessage -> Start")) return;
      StartDecision(why);
      return;
    }
    case MESSAGE_DECISION:
      ProcessMessage_Decision(message);
      return;
    case MESSAGE_COUNT: {
      uint32_t count = 0;
      if (message.GetStream()->ReadU32Array(&count, 1) != 1) {
        Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage -> Count cut short from %s",
                 sender.c_str());
        return;
      }
      // Accepted in any state, since a peer may send its count before this one has entered the
      // phase. A count from a sender who plays no hero here is dropped.
      if (DskDisconnectPlayer* player = EntryOf(message.GetSender())) player->count = count;
      return;
    }
    default:
      Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage -> Unknown message %u from %s", subtype,
               sender.c_str());
  }
}

// The checks run from the message to the player: whole, from a known hero, a known value, within a
// phase, and from someone still taking part. The first that fails ends the handling with no
// decision applied.
void DskDisconnectController::ProcessMessage_Decision(Vyr::MultiplayerMessage& message) {
  // ConfirmBattle and ConfirmRetreat have already applied the local choice.
  if (IsFromLocalPeer(message)) return;
  const std::string sender = Vyr::PeerIdToString(message.GetSender());
  uint8_t decision = 0;
  if (message.GetStream()->Read(&decision, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage_Decision -> Cut short from %s",
             sender.c_str());
    return;
  }
  DskDisconnectPlayer* player = EntryOf(message.GetSender());
  if (!player) {
    return Vyr::Fail<void>("DskDisconnectController::ProcessMessage_Decision -> Message from unknown sender (%s)",
                           sender.c_str());
  }
  if (decision != DECISION_RETREAT && decision != DECISION_BATTLE) {
    Vyr::Log(Vyr::LOG_WARNING, "DskDisconnectController::ProcessMessage_Decision -> Decision %u from %s refused",
             decision, sender.c_str());
    return;
  }
  // A decision answers a decision phase, once, from a player who is in it: outside one (or from a player who already
  // retreated) a member would end everyone's battle at will.
  if (state != DECIDING && state != WAITING) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskDisconnectController::ProcessMessage_Decision -> Decision %u from %s refused: no decision phase",
             decision, sender.c_str());
    return;
  }
  // An index still finds the entry if the vector's storage moves during RefreshPeers, where the
  // pointer would dangle. The refresh comes before the status test, so a sender whose connection
  // has just gone is seen as disconnected.
  const size_t index = static_cast<size_t>(player - players.data());
  RefreshPeers();
  DskDisconnectPlayer& entry = players[index];
  if (entry.status == DskDisconnectPlayer::RETREATED || entry.status == DskDisconnectPlayer::DISCONNECTED) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskDisconnectController::ProcessMessage_Decision -> Decision %u from %s refused: it does not decide",
             decision, sender.c_str());
    return;
  }
  if (decision == DECISION_RETREAT) {
    entry.status = DskDisconnectPlayer::RETREATED;
    // Has to be set before LeaveBattle, which reads the state to decide whether to tell the player
    // that a teammate's retreat ended the battle.
    state = LEAVING;
    RefreshWidget();
    LeaveBattle();
  } else {
    // Being ready does not end the phase by itself; FinishCheck does so on a later Update, once
    // the others and the counts allow it.
    entry.status = DskDisconnectPlayer::READY;
    RefreshWidget();
  }
}

// ---- the widget and the boxes ----

void DskDisconnectController::OnRequest(const DskDisconnectRequest& request) {
  // Neither choice takes effect at once: each first asks for a confirmation, and the two questions
  // are separate, so both can be open together.
  Vyr::StrongRef<DskDisconnectController> held(this);
  // The retreat box opens on the widget that asked: a child draws inside its parent's clip, so centred on the screen
  // it left the widget and lost its paper.
  if (request.what == DskDisconnectRequest::RETREAT)
    AskPrompt(retreatPrompt_, "msgbox_battle_disconnect_retreat_reconnect", widget_.Ticket(),
              [this] { ConfirmRetreat(); });
  else
    AskPrompt(battlePrompt_, "msgbox_battle_disconnect_battle_reconnect", 0, [this] { ConfirmBattle(); });
}

void DskDisconnectController::AskPrompt(DskQuestion<DskDisconnectPromptAnswer>& prompt, const char* text,
                                        DskNoticeTicket inside, std::function<void()> onYes) {
  // Asked again while its box is up, the question keeps its ticket: either box answers it.
  if (!prompt.IsOpen())
    prompt.Open([this, onYes = std::move(onYes)](const DskDisconnectPromptAnswer& answer) {
      Vyr::StrongRef<DskDisconnectController> held(this);
      // A refusal changes nothing: the phase goes on and the widget can ask again.
      if (answer.accepted) onYes();
    });
  GetDskRulesNotices().DisconnectPrompt(
      DskDisconnectPromptNotice{prompt.Ticket(), "msgbox_battle_disconnect_prompt", text, inside});
}

// Closing the question stops its answer from reaching the controller, and the notice takes the box
// off the screen. The ticket is read first because the notice needs it after the close.
void DskDisconnectController::WithdrawPrompts() {
  for (DskQuestion<DskDisconnectPromptAnswer>* prompt : {&retreatPrompt_, &battlePrompt_}) {
    if (!prompt->IsOpen()) continue;
    const DskNoticeTicket ticket = prompt->Ticket();
    prompt->Close();
    GetDskRulesNotices().DisconnectPromptWithdrawn(DskDisconnectPromptWithdrawn{ticket});
  }
}

// A yes that comes after the state has moved on is ignored. The refresh sends the local count
// ahead of the decision, so the peers have both things that FinishCheck asks for. The own status
// is set here because the looped-back decision is dropped on arrival.
void DskDisconnectController::ConfirmBattle() {
  if (state != DECIDING) return;
  RefreshPeers();
  BroadcastByte(MESSAGE_DECISION, DECISION_BATTLE);
  for (DskDisconnectPlayer& player : players)
    if (IsLocal(player)) player.status = DskDisconnectPlayer::READY;
  RefreshWidget();
  state = WAITING;
}

void DskDisconnectController::ConfirmRetreat() {
  // Peers refuse a decision outside a phase, so none is sent then; the local player leaves all the
  // same.
  if (state == DECIDING || state == WAITING) BroadcastByte(MESSAGE_DECISION, DECISION_RETREAT);
  DskBattleControllerMulti* owner = GetOwner();
  auto* hero = owner ? Vyr::Cast<DskCharacterInstanceBase>(owner->GetLocalCharacter()) : nullptr;
  DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
  // A hero with 1 hit point or more goes back to the party screen; at 0 the code goes on to retire
  // the hero instead.
  if (piles && piles->hitPoints > 0) {
    LeaveBattle();
    return;
  }
  // Without hit points the hero cannot walk away: the run ends here.
  if (!hero) return;
  // Keeps the hero alive across both calls, since retiring may drop other references. The score
  // events are pushed first, while the hero is not yet retired.
  Vyr::StrongRef<DskCharacterInstanceBase> held(hero);
  DskRetireHelpers::PushRetireScoreEvents(hero);
  DskRetireHelpers::RetireCharacter(hero);
}

// State and origin are copied now because the callbacks run as part of the transition, when the
// controller may have changed or be gone; for that reason they do not capture it.
void DskDisconnectController::LeaveBattle() {
  const uint32_t captured = state;
  const int32_t origin = Origin();
  leave_ = GetDskCoopEdges().QueueLeaveBattleForParty(
      GetOwner(), "Disconnected",
      [origin] {
        if (IDskCoopAnalytics* analytics = GetDskCoopEdges().Analytics.Get()) analytics->StandardDisconnect(origin, 0);
      },
      [captured] {
        // LEAVING is set when a teammate's retreat arrived, and only then does the notice appear.
        // A player who retreats from DECIDING or WAITING made the choice and gets none.
        if (captured == LEAVING)
          GetDskRulesNotices().BattleNotice(
              DskBattleNotice{"msgbox_battle_disconnect_force_title", "msgbox_battle_disconnect_force_desc"});
      });
}
