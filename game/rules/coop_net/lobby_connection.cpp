/*
 * Holds one player's co-op party together: the local hero, the copies of the teammates' heroes,
 * the places of the lobby and the flow that fills those places. Update drives the join flow each
 * frame, takes over its result, sends the hero state that waits and tells observers of changed
 * places. ProcessEvent takes in lobby events, lobby messages and the heroes' run events, and
 * passes controller messages on by channel. Changes of membership or places mostly end in
 * RestartLobbyJoin, which picks the next flow from the counts of the places. In an endless run a
 * change of hero or floor also has the party's progress compared again.
 */
#include "game/rules/coop_net/lobby_connection.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/change_character_controller.h"
#include "game/rules/edges/communication_events.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/coop_net/lobby_multiplayer_location_controller.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/coop_net/location_choice_controller.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/run_map_boss_sync.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "platform/win32/internet_state.h"

// Both events are told apart by the address of these constants, not by their value. The locked
// event also carries 1 when the places lock and 0 when they unlock.
const char DskLobbyConnectionSlotsLocked = 0;
const char DskLobbyConnectionChanged = 0;

namespace {

std::string Text(const Vyr::VariantId& id) { return Vyr::PeerIdToString(id); }

// Null without a game, so a connection can exist without a multiplayer service. RestartLobbyJoin,
// Reinit and JoinLobbyWithId test for that before they start a flow.
Vyr::Multiplayer* GameMultiplayer() {
  IDskGame* game = DskGameEdges::Game();
  return game ? game->GetMultiplayer() : nullptr;
}

DskMultiplayerCheck* GameCheck() {
  IDskCoopShell* shell = GetDskCoopEdges().Shell.Get();
  return shell ? shell->GetMultiplayerCheck() : nullptr;
}

// Hands a teammate's message to the common screen.
void TellCommonScreen(Vyr::VyrEvent* event) {
  // Without a common GUI or a screen the event is dropped. The callers build the event on their
  // stack, so it ends when they return.
  IDskCommonGUI* common = GetDskGameEdges().CommonGUI.Get();
  if (Vyr::Object* screen = common ? common->GetScreen() : nullptr) screen->ProcessEvent(event);
}

bool IsEndless(const DskCharacterInstanceBase* hero) { return hero && hero->gameVariant == GAME_VARIANT_ENDLESS; }

}  // namespace

// Only built in code: no factories.

void DskLobbyConnection::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Local Instance", DskLobbyConnection::LOCAL_INSTANCE,
                                               DskCharacterInstanceMultiLocal::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Remote Instances", DskLobbyConnection::REMOTE_INSTANCES,
                                               DskCharacterInstanceMultiRemote::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controllers", DskLobbyConnection::CONTROLLERS, DskLobbyController::StaticClass()));
}

VYR_IMPLEMENT_CLASS(DskLobbyConnection, "DskLobbyConnection", nullptr, nullptr, nullptr,
                    &DskLobbyConnection::RegisterProperties, VYR_BASE(DskLobbyConnection, Vyr::Object))

DskLobbyConnection::DskLobbyConnection(std::string name) : DskLobbyConnection(GameMultiplayer(), std::move(name)) {}

// The groups are set before the controllers are created, because AddController inserts into
// CONTROLLERS. The heroes come later, through Init or a join flow's result.
DskLobbyConnection::DskLobbyConnection(Vyr::Multiplayer* multiplayer, std::string name)
    : Vyr::DynGroupHelper<Vyr::Object>(std::move(name)), multiplayer_(multiplayer) {
  local_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  remotes_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Of the three groups the controllers' alone carries the update flag; the heroes are held by
  // reference without it.
  controllers_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(3);
  SetGroup(LOCAL_INSTANCE, &local_);
  SetGroup(REMOTE_INSTANCES, &remotes_);
  SetGroup(CONTROLLERS, &controllers_);
  CreateControllers();
}

DskLobbyConnection::~DskLobbyConnection() {
  // The notice goes out first, while the lobby and the local hero are still there: the hero gives
  // the peer id when there is no multiplayer service. Teammates mark the hero with leaveNotice and
  // then do not reserve its place.
  if (lobby_) BroadcastMessage(Vyr::MultiplayerMessage(MSG_LEAVE, GetLocalPeerId()));
  // A connection that ends in the normal way leaves no cookie to return by. When the process dies
  // this destructor does not run, and the cookie stays for the next start.
  if (DskMultiplayerCheck* check = GameCheck()) check->DeleteReconnectCookie();
  join_.Reset();
  // Others may share the lobby and keep it alive, so it must forget this observer before the
  // connection is gone.
  if (lobby_) lobby_->RemoveObserver(this);
  RemoveAllGroups(true);
  changeCharacterController_.Reset();
  locationChoiceController_.Reset();
  endlessDraftController_.Reset();
  for (DskLobbySlot& slot : slots_.slots) slot.instance.Reset();
  lobby_.reset();
}

// ---- controllers ----

void DskLobbyConnection::AddController(DskLobbyController* controller) {
  // The controller gets its connection before it enters the group, so it can already reach the
  // party when the insert takes effect.
  controller->SetLobbyConnection(this);
  InsertObject(controller, CONTROLLERS, 1);
}

void DskLobbyConnection::CreateControllers() {
  InitTransitionController();
  // This reference ends with the method; from then on the controllers group keeps the location
  // controller alive. The change, choice and draft controllers are also held in members, because
  // other methods call them directly.
  Vyr::StrongRef<DskLobbyMultiplayerLocationController> location(
      new DskLobbyMultiplayerLocationController("Multiplayer location Controller"));
  AddController(location.Get());
  changeCharacterController_ = new DskChangeCharacterController("Hearbtbeat Controller");
  AddController(changeCharacterController_.Get());
  locationChoiceController_ = new DskLocationChoiceController("Location Choice Controller");
  AddController(locationChoiceController_.Get());
  endlessDraftController_ = new DskEndlessDraftController("Endless Draft Controller");
  AddController(endlessDraftController_.Get());
}

void DskLobbyConnection::InitTransitionController() {
  // transitionController_ does not keep its object alive, the group does. After a dungeon the old
  // controller must have ended before this is called again, otherwise the call fails and the old
  // one stays.
  if (transitionController_.IsAlive()) {
    return Vyr::Fail<void>(
        "DskLobbyConnection::InitTransitionController -> Trying to insert second transition controller");
  }
  Vyr::StrongRef<DskMultiplayerDungeonTransitionController> controller(
      new DskMultiplayerDungeonTransitionController("Dungeon Transition Controller"));
  transitionController_ = controller.Get();
  AddController(controller.Get());
}

DskMultiplayerDungeonTransitionController* DskLobbyConnection::GetTransitionController() const {
  return transitionController_.GetAs<DskMultiplayerDungeonTransitionController>();
}

// The first controller in the group with this channel wins; null when none has it.
DskLobbyController* DskLobbyConnection::FindController(uint8_t channel) const {
  for (DskLobbyController* controller : controllers_.Members())
    if (controller && controller->GetChannel() == channel) return controller;
  return nullptr;
}

// ---- lobby ----

void DskLobbyConnection::SetLobby(std::shared_ptr<Vyr::MultiplayerLobby> lobby) {
  // Binding the same lobby again must change nothing, otherwise the running flow would be dropped
  // and every teammate sent the whole log again.
  if (lobby_ == lobby) return;
  // Which teammates were sent the whole log counts for one lobby. In the next lobby each sender's
  // first state asks for it anew.
  wholeLogSentFor_.clear();
  wholeLogPending_ = false;
  // A flow working in the lobby let go would go on in a lobby the party left.
  if (lobby_) DropJoin();
  if (lobby_) {
    lobby_->RemoveObserver(this);
    // The lobby may be telling its observers right now: it is let go of next update.
    releasedLobbies_.push_back(std::move(lobby_));
  }
  lobby_ = std::move(lobby);
  if (lobby_) lobby_->AddObserver(this);
}

// The service's id comes first. Without a service the local hero's player id stands in, and
// without a hero there is no valid id.
Vyr::VariantId DskLobbyConnection::GetLocalPeerId() const {
  if (multiplayer_) return multiplayer_->GetLocalPeerId();
  const DskCharacterInstanceMulti* local = local_.Get();
  return local ? local->GetPlayerId() : Vyr::NoPeerId();
}

void DskLobbyConnection::BroadcastMessage(Vyr::MultiplayerMessage message) {
  // A message for a lobby that is not joined is dropped with a warning; it is not queued for
  // later.
  if (!lobby_ || lobby_->GetState() != Vyr::MultiplayerLobby::JOINED) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::BroadcastMessage -> Lobby not ready");
    return;
  }
  const std::vector<uint8_t>& bytes = message.GetBytes();
  lobby_->Send(bytes.data(), bytes.size());
}

DskCharacterInstanceMulti* DskLobbyConnection::FindCharacterInstance(const Vyr::VariantId& playerId) const {
  // An id that names nobody must find nobody, even if a hero carries no valid player id either.
  if (!Vyr::PeerIdIsValid(playerId)) return nullptr;
  if (DskCharacterInstanceMultiLocal* local = local_.Get(); local && local->GetPlayerId() == playerId) return local;
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members())
    if (remote && remote->GetPlayerId() == playerId) return remote;
  return nullptr;
}

// There are three outcomes: outside a joined lobby the local hero counts as owner, inside one the
// owner's hero is returned, and null comes back when the owner's hero is not in the party yet.
// Callers must expect the null.
DskCharacterInstanceMulti* DskLobbyConnection::GetLobbyOwner() const {
  if (!lobby_ || lobby_->GetState() != Vyr::MultiplayerLobby::JOINED) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::GetLobbyOwner -> Lobby not ready");
    return local_.Get();
  }
  return FindCharacterInstance(lobby_->GetOwner());
}

bool DskLobbyConnection::IsInValidLobby() const {
  return lobby_ && lobby_->GetState() == Vyr::MultiplayerLobby::JOINED && Vyr::PeerIdIsValid(lobby_->GetId());
}

bool DskLobbyConnection::IsLocalOwner() const { return lobby_ && lobby_->IsOwner(); }

// This asks the running flow. The acknowledging_ flag is separate: Reinit sets it through
// BeginAcknowledgement, and it can be set while the flow does not acknowledge, or the other way
// round.
bool DskLobbyConnection::IsAcknowledging() const { return join_ && join_->IsAcknowledging(); }

// The cast holds for lobby events alone, so the kind must be tested first. A late event of a lobby
// already let go has another id and is refused.
bool DskLobbyConnection::IsFromBoundLobby(Vyr::VyrEvent* event) const {
  return lobby_ && static_cast<Vyr::LobbyEvent*>(event)->lobbyId == lobby_->GetId();
}

// ---- heroes ----

std::vector<DskCharacterInstanceMultiRemote*> DskLobbyConnection::Remotes() const { return remotes_.Members(); }

// A teammate stands in two groups, the connection's and the local hero's PARTY. RemoveRemote takes
// it out of both, so the two must be changed together.
void DskLobbyConnection::AddRemote(DskCharacterInstanceMultiRemote* remote) {
  if (!remote) return;
  InsertObject(remote, REMOTE_INSTANCES, 1);
  if (DskCharacterInstanceMultiLocal* local = local_.Get()) local->InsertObject(remote, DskCharacterInstanceBase::PARTY, 1);
}

void DskLobbyConnection::RemoveRemote(DskCharacterInstanceMultiRemote* remote) {
  // The groups may hold the last references, and the hero is still needed for the second removal.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> held(remote);
  // Forgetting the player here means that one who comes back, or returns with another hero, is
  // sent the whole log again.
  std::erase(wholeLogSentFor_, remote->GetPlayerId());
  RemoveObject(remote, REMOTE_INSTANCES);
  if (DskCharacterInstanceMultiLocal* local = local_.Get()) local->RemoveObject(remote, DskCharacterInstanceBase::PARTY);
}

void DskLobbyConnection::RemoveAllRemotes() {
  // Remotes returns a copy, so removing heroes does not disturb the loop over them.
  for (DskCharacterInstanceMultiRemote* remote : Remotes()) RemoveRemote(remote);
}

// ---- binding ----

void DskLobbyConnection::Init(const DskLobbyJoinResult& result) {
  // The order matters: the lobby is bound first, then the heroes enter their groups, then
  // InitSlots seats the heroes it finds there. The announcement needs lobby and hero, and the join
  // flow is chosen last from the finished places.
  SetLobby(result.lobby);
  if (auto* local = Vyr::Cast<DskCharacterInstanceMultiLocal>(result.localCharacter.Get())) {
    // One local hero is held at a time: another one leaves before the new one enters, and the same
    // hero is left where it is.
    if (DskCharacterInstanceMultiLocal* old = local_.Get(); old && old != local) RemoveObject(old, LOCAL_INSTANCE);
    if (local_.Get() != local) InsertObject(local, LOCAL_INSTANCE, 1);
    DskCharacterLobbyComponent::Ensure(local);
  }
  for (const auto& hero : result.remoteCharacters)
    if (auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(hero.Get())) AddRemote(remote);
  InitSlots(result.slots.openFriendsOnly, result.slots.openNormal, result.slots.reconnectIds);
  AnnounceLocalCharacter();
  RestartLobbyJoin();
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyConnection::Init -> Initialized: %s",
           lobby_ ? Text(lobby_->GetId()).c_str() : "");
}

// Makes the local hero known in a newly bound lobby and brings its run in line with the party.
// Without a lobby or a hero nothing happens.
void DskLobbyConnection::AnnounceLocalCharacter() {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  if (!lobby_ || !local) return;
  const Vyr::MultiplayerMessage joined(MSG_JOINED, GetLocalPeerId());
  lobby_->Send(joined.GetBytes().data(), joined.GetBytes().size());
  // The draft controller needs its hero before SynchronizeEndlessProgress runs, because that
  // method asks it for the hero whose modifiers it trims.
  if (IsEndless(local)) {
    endlessDraftController_->SetHero(local);
    endlessDraftController_->UpdatePermanentModifiers(local);
  }
  SynchronizeEndlessProgress();
  // The owner's run is the reference, so only a member who does not own the lobby aligns with it
  // and then sends its sector colour.
  if (!IsLocalOwner()) {
    DskRunMapBossSync sync(local, GetLobbyOwner());
    for (DskCharacterInstanceMultiRemote* remote : Remotes()) sync.AddTeammate(remote);
    sync.AlignWithOwner();
    SendState(DskCharacterInstanceBase::STATE_SECTOR_COLOR);
  }
  SynchronizeBosses();
  // Written once the lobby is bound, so that the player can find the way back to this lobby's id.
  SaveReconnectCookie();
}

// The state follows the message's type byte, which is why OnStateMessageReceived decodes from
// offset 1. The mask selects the parts that are written.
void DskLobbyConnection::SendState(uint32_t mask) {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  if (!local) return;
  Vyr::MultiplayerMessage message(MSG_STATE, GetLocalPeerId());
  local->EncodeState(message.GetStream(), mask);
  BroadcastMessage(std::move(message));
}

void DskLobbyConnection::BroadcastLocalCharacter() {
  const bool endless = IsEndless(local_.Get());
  SendState(endless ? DskCharacterInstanceBase::STATE_RUN_MAP | DskCharacterInstanceBase::STATE_ADVENTURE_MAPS
                    : DskCharacterInstanceBase::STATE_RUN_MAP);
}

void DskLobbyConnection::SendStateChanges() {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  // Leaving here keeps the pending flags set, so changes made while the player is alone or a flow
  // acknowledges are sent by a later frame.
  if (!local || !lobby_ || remotes_.Members().empty() || IsAcknowledging()) return;
  // All waiting parts share one message. With base state and run events pending, the mask is
  // STATE_BASE | STATE_UPDATED_EVENTS and one MSG_STATE goes out.
  uint32_t mask = 0;
  if (local->baseStatePending) mask |= DskCharacterInstanceBase::STATE_BASE;
  if (local->runEventsPending) mask |= DskCharacterInstanceBase::STATE_UPDATED_EVENTS;
  if (local->endlessModifiersPending) mask |= DskCharacterInstanceBase::STATE_ENDLESS_MODIFIERS;
  if (local->battleTormentsPending) mask |= DskCharacterInstanceBase::STATE_BATTLE_TORMENTS;
  // The whole log waits until the party is out of the dungeon; wholeLogPending_ stays set until a
  // message has carried it.
  const bool wholeLog = wholeLogPending_ && !inDungeon;
  if (wholeLog) mask |= DskCharacterInstanceBase::STATE_FULL_EVENTS;
  if (mask == 0) return;
  SendState(mask);
  if (wholeLog) wholeLogPending_ = false;
  local->baseStatePending = local->runEventsPending = false;
  local->endlessModifiersPending = local->battleTormentsPending = false;
  // The events are cleared after SendState, so the message is written while they are still listed
  // and the next update does not repeat them.
  local->UnsentEvents().clear();
}

// ---- places ----

void DskLobbyConnection::InitSlots(int32_t openFriendsOnly, int32_t openNormal,
                                   const std::vector<Vyr::VariantId>& reservedIds) {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyConnection::InitSlots (open friends only: %d, open normal: %d, reconnect: %d)",
           openFriendsOnly, openNormal, static_cast<int>(reservedIds.size()));
  slots_.Init(openFriendsOnly, openNormal, reservedIds, local_.Get(), Remotes());
}

void DskLobbyConnection::RefreshSlots() {
  // The open and reserved counts are taken from the places as they stand, and the heroes now in
  // the party are seated anew. Heroes must therefore enter or leave their groups before this call.
  slots_.Reassign(slots_.Count(SLOT_OPEN_FRIENDS_ONLY), slots_.Count(SLOT_OPEN), slots_.GetReservedIds(), local_.Get(),
                  Remotes());
}

// Locks the places until EndAcknowledgement. While the flag is set OpenSlot does nothing and an
// owner leaves requests for slot changes unanswered.
void DskLobbyConnection::BeginAcknowledgement() {
  acknowledging_ = true;
  slots_.Lock();
  Vyr::Event locked(&DskLobbyConnectionSlotsLocked, 1, this);
  NotifyObservers(&locked);
}

// Also called after a dungeon without a matching begin; observers are told of the unlock in that
// case too.
void DskLobbyConnection::EndAcknowledgement() {
  acknowledging_ = false;
  slots_.Unlock();
  Vyr::Event unlocked(&DskLobbyConnectionSlotsLocked, 0, this);
  NotifyObservers(&unlocked);
}

// This only asks for the change. The place opens when the owner's MSG_SLOT_CHANGE comes back.
void DskLobbyConnection::OpenSlot(int index) {
  if (acknowledging_) return;
  BroadcastSlotStateChangeRequest(index, SLOT_OPEN);
}

// Nothing changes here. The request goes to the lobby, the owner answers with MSG_SLOT_CHANGE, and
// every member applies that answer in OnSlotChangeMessageReceived. The owner's own requests take
// the same way, since the lobby echoes messages to their sender.
void DskLobbyConnection::BroadcastSlotStateChangeRequest(int index, uint8_t toState, const Vyr::VariantId& target,
                                                         bool hasTarget) {
  if (IsAcknowledging()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyConnection::BroadcastSlotStateChangeRequest -> Ignoring, acknowledgement in progress");
    return;
  }
  if (!lobby_ || index < 0 || index >= DskLobbySlots::kCount) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::BroadcastSlotStateChangeRequest -> Ignoring, no slot %d",
             index);
    return;
  }
  DskLobbySlotChange change;
  change.index = static_cast<uint32_t>(index);
  // The state seen at the time of asking travels along, so that the owner can refuse a request
  // which no longer fits its places.
  change.fromState = slots_.slots[index].state;
  change.toState = toState;
  change.hasTarget = hasTarget;
  change.target = target;
  Vyr::MultiplayerMessage message(MSG_SLOT_CHANGE_REQUEST, GetLocalPeerId());
  change.Write(message.GetStream());
  lobby_->Send(message.GetBytes().data(), message.GetBytes().size());
}

void DskLobbyConnection::OnSlotChangeRequestMessageReceived(Vyr::File* stream, const Vyr::VariantId& sender) {
  // Every member receives the request, but the owner alone answers it; two answers would apply the
  // change twice.
  if (!IsLocalOwner() || acknowledging_) return;
  if (IsAcknowledging()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyConnection::OnSlotChangeRequestMessageReceived -> Ignoring, acknowledgement in progress");
    return;
  }
  // Only the party's players ask for a change of its places.
  if (!FindCharacterInstance(sender)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyConnection::OnSlotChangeRequestMessageReceived -> Ignoring, %s is no party member",
             Text(sender).c_str());
    return;
  }
  DskLobbySlotChange change;
  if (!change.Read(stream, "DskLobbyConnection::OnSlotChangeRequestMessageReceived")) return;
  // The test looks for some place in the state the requester saw, not for the place at
  // change.index. If the last open place has been taken meanwhile, a request from SLOT_OPEN is
  // dropped here.
  if (!slots_.Has(change.fromState)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyConnection::OnSlotChangeRequestMessageReceived -> Ignoring, no slot in desired state (%d)",
             change.fromState);
    return;
  }
  Vyr::MultiplayerMessage answer(MSG_SLOT_CHANGE, GetLocalPeerId());
  // The requester's id comes before the change, in the order the receiver reads them. The answer's
  // own sender is the owner, so the id has to be in the payload.
  Vyr::WritePeerId(sender, answer.GetStream());
  change.Write(answer.GetStream());
  lobby_->Send(answer.GetBytes().data(), answer.GetBytes().size());
}

void DskLobbyConnection::OnSlotChangeMessageReceived(Vyr::File* stream, const Vyr::VariantId& sender) {
  // Changes of the places go through the lobby's owner alone.
  if (!lobby_ || sender != lobby_->GetOwner()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::OnSlotChangeMessageReceived -> Ignoring, %s does not own the lobby",
             Text(sender).c_str());
    return;
  }
  Vyr::VariantId requester = Vyr::NoPeerId();
  DskLobbySlotChange change;
  // Both parts must read whole before the places are touched; a short or malformed message leaves
  // them as they were.
  if (!DskLobbyWire::ReadPeerId(stream, requester)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::OnSlotChangeMessageReceived -> Ignoring, malformed slot change");
    return;
  }
  if (!change.Read(stream, "DskLobbySlots::ChangeState")) return;
  slots_.ChangeState(requester, change, GetLocalPeerId());
  // The new counts may call for another flow, for example when a place opens in a party that was
  // full.
  RestartLobbyJoin();
}

// ---- join flows ----

void DskLobbyConnection::DropJoin() {
  // The flow may be running the call that ends here; it goes when that returns.
  Vyr::StrongRef<DskLobbyJoin> old = std::move(join_);
  join_.Reset();
}

// join_ is set before Start, so whatever Start calls back into already finds this flow as the
// running one.
void DskLobbyConnection::StartJoin(DskLobbyJoin* join) {
  join_ = join;
  if (join_) join_->Start();
}

void DskLobbyConnection::RestartLobbyJoin() {
  // Without a lobby the running flow is the one that brings the next: it goes on.
  if (!lobby_) return;
  // These counts alone decide which flow runs, so the places must be up to date before this method
  // is called.
  const int open = slots_.Count(SLOT_OPEN), friendsOnly = slots_.Count(SLOT_OPEN_FRIENDS_ONLY);
  const int occupied = slots_.Count(SLOT_OCCUPIED), reserved = slots_.Count(SLOT_RESERVED);
  // The old flow ends before the checks, so a missing service or hero leaves no flow running on
  // outdated places.
  DropJoin();
  DskCharacterInstanceMultiLocal* local = local_.Get();
  if (!multiplayer_ || !local) {
    return Vyr::Fail<void>("DskLobbyConnection::RestartLobbyJoin -> no %s, no join flow",
                           multiplayer_ ? "local character" : "multiplayer service");
  }
  const std::vector<Vyr::VariantId> reservedIds = slots_.GetReservedIds();
  std::vector<DskCharacterInstanceBase*> remotes(remotes_.Members().begin(), remotes_.Members().end());
  // A player alone with open places and nothing reserved goes to quick play: occupied 1, open 1.
  // With occupied 1, open 0, friends-only 1, or occupied 2, open 1, the lobby waits for others to
  // join. With no place open or reserved neither flow starts.
  if (occupied == 1 && friendsOnly == 0 && reserved == 0 && open >= 1) {
    StartJoin(new DskLobbyQuickPlayJoin(*multiplayer_, friendsOnly, open, reservedIds, {local}, lobby_));
  } else if (open + friendsOnly + reserved >= 1) {
    StartJoin(new DskLobbyAcceptJoin(*multiplayer_, {local}, remotes, friendsOnly, open, reservedIds, false, lobby_));
  } else if (IsLocalOwner()) {
    // Nobody else can get in, so the owner hides and closes the lobby. Other members leave its
    // settings alone.
    lobby_->SetAccess(Vyr::LOBBY_ACCESS_INVISIBLE);
    lobby_->SetJoinable(false);
  }
}

void DskLobbyConnection::UpdateLobbyJoin(Vyr::VyrTime elapsed) {
  if (!join_) return;
  // Update may end in a call that replaces join_; this reference keeps the flow alive until it
  // returns.
  Vyr::StrongRef<DskLobbyJoin> join = join_;
  join->Update(elapsed);
  // The flow was replaced while it ran, so its result no longer counts; the new one is looked at
  // next time.
  if (join_.Get() != join.Get()) return;
  const int32_t state = join->GetState();
  if (state == DskLobbyJoin::STATE_FAILED) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::UpdateLobbyJoin -> Join resulted with error, reinitializing lobby");
    Reinit();
    return;
  }
  if (state != DskLobbyJoin::STATE_FINISHED) return;
  // A copy, because RestartLobbyJoin drops the flow at the end of this method.
  DskLobbyJoinResult result = join->GetResult();
  auto inResult = [&result](DskCharacterInstanceBase* hero) {
    return std::any_of(result.remoteCharacters.begin(), result.remoteCharacters.end(),
                       [hero](const auto& held) { return held.Get() == hero; });
  };
  // The party is matched to the result in two passes. With teammates A and B and a result of B and
  // C, A is removed, B keeps its object and C is added.
  for (DskCharacterInstanceMultiRemote* remote : Remotes())
    if (!inResult(remote)) RemoveRemote(remote);
  for (const auto& hero : result.remoteCharacters) {
    auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(hero.Get());
    const std::vector<DskCharacterInstanceMultiRemote*>& members = remotes_.Members();
    if (remote && std::find(members.begin(), members.end(), remote) == members.end()) AddRemote(remote);
  }
  // The flow moved the party to another lobby, so the steps of Init are repeated: bind, seat,
  // announce. In the same lobby an endless party merely compares its progress, as members may have
  // changed.
  if (result.lobby && result.lobby != lobby_) {
    SetLobby(result.lobby);
    InitSlots(result.slots.openFriendsOnly, result.slots.openNormal, result.slots.reconnectIds);
    AnnounceLocalCharacter();
  } else if (IsEndless(local_.Get())) {
    SynchronizeEndlessProgress();
  }
  // Ends the lock that Reinit put on the places while it had no lobby.
  if (acknowledging_) EndAcknowledgement();
  slots_.Reassign(result.slots.openFriendsOnly, result.slots.openNormal, result.slots.reconnectIds, local_.Get(),
                  Remotes());
  // With a lobby bound this drops the finished flow and starts the one that fits the new counts,
  // so the same result is not taken over again next frame.
  RestartLobbyJoin();
}

// Starts over with the local hero alone. The teammates leave before InitSlots, so none of them is
// seated, and with no open or reserved counts the places start closed to others.
void DskLobbyConnection::Reinit() {
  Vyr::Log(Vyr::LOG_ERROR, "DskLobbyConnection::Reinit");
  DropJoin();
  SetLobby(nullptr);
  RemoveAllRemotes();
  InitSlots(0, 0, {});
  // The places stay locked until the custom game flow finishes and UpdateLobbyJoin ends the lock.
  BeginAcknowledgement();
  if (multiplayer_ && local_.Get())
    StartJoin(new DskLobbyCustomGameJoin(*multiplayer_, local_.Get()));
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskLobbyConnection::Reinit -> no %s, no new lobby",
             multiplayer_ ? "local character" : "multiplayer service");
  if (IDskCoopAnalytics* analytics = GetDskCoopEdges().Analytics.Get()) analytics->LobbyReinit(inDungeon);
}

void DskLobbyConnection::JoinLobbyWithId(const Vyr::VariantId& lobbyId) {
  // The counts and reserved ids are read before the teammates leave, because InitSlots below
  // replaces the places they come from.
  const int32_t friendsOnly = slots_.Count(SLOT_OPEN_FRIENDS_ONLY);
  // Places held by teammates count as open in the next lobby: one open place and one teammate give
  // two open places.
  const int32_t open = slots_.Count(SLOT_OPEN) + static_cast<int32_t>(remotes_.Members().size());
  const std::vector<Vyr::VariantId> reservedIds = slots_.GetReservedIds();
  DropJoin();
  SetLobby(nullptr);
  RemoveAllRemotes();
  InitSlots(friendsOnly, open, reservedIds);
  if (!multiplayer_ || !local_.Get()) {
    return Vyr::Fail<void>("DskLobbyConnection::JoinLobbyWithId -> no %s, the lobby is not joined",
                           multiplayer_ ? "local character" : "multiplayer service");
  }
  StartJoin(new DskLobbyWithIDJoin(*multiplayer_, {local_.Get()}, friendsOnly, open, reservedIds, lobbyId));
}

// ---- members ----

void DskLobbyConnection::OnMemberLeft(const Vyr::VariantId& member) {
  // While a flow acknowledges, it settles who is in the party; UpdateLobbyJoin then removes the
  // teammates missing from its result.
  if (IsAcknowledging()) return;
  DskCharacterInstanceMultiRemote* remote = nullptr;
  for (DskCharacterInstanceMultiRemote* candidate : Remotes())
    if (candidate->GetPlayerId() == member) remote = candidate;
  if (remote) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> held(remote);
    for (DskLobbySlot& slot : slots_.slots)
      if (slot.instance.Get() == remote) {
        // Without a leave notice the place waits for the player's return, its hero standing in for it.
        if (!remote->leaveNotice) {
          slot.state = SLOT_RESERVED;
          slots_.changed = true;
        }
        break;
      }
    RemoveRemote(remote);
  }
  // From here on the member is out of the group: the floors are compared among those who remain,
  // the places are counted, and the flow is chosen from those counts.
  SynchronizeEndlessProgress();
  RefreshSlots();
  RestartLobbyJoin();
}

// The common end of both hero changes. It must run after the groups and places hold the new hero,
// since each step reads them.
void DskLobbyConnection::AfterHeroChange() {
  SynchronizeEndlessProgress();
  if (!IsLocalOwner()) SynchronizeBosses();
  RefreshSlots();
  RestartLobbyJoin();
}

void DskLobbyConnection::ChangeLocalCharacter(DskCharacterInstanceMultiLocal* hero) {
  DskCharacterInstanceMultiLocal* old = local_.Get();
  if (!hero || hero == old) return;
  // Both heroes are held across the swap: the old one may lose its last reference when it leaves
  // the group, and the new one has none from the group until it enters.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> held(old), fresh(hero);
  // The teammates join the new hero's party before they leave the old one's, so they always belong
  // to one of them.
  for (DskCharacterInstanceMultiRemote* remote : Remotes()) hero->InsertObject(remote, DskCharacterInstanceBase::PARTY, 1);
  DskCharacterLobbyComponent::Move(old, hero);
  if (old) {
    for (DskCharacterInstanceMultiRemote* remote : Remotes()) old->RemoveObject(remote, DskCharacterInstanceBase::PARTY);
    RemoveObject(old, LOCAL_INSTANCE);
  }
  InsertObject(hero, LOCAL_INSTANCE, 1);
  if (IsEndless(hero)) {
    endlessDraftController_->SetHero(hero);
    // The new hero may stand on another floor: its permanent modifiers follow from its own.
    endlessDraftController_->UpdatePermanentModifiers(hero);
  }
  AfterHeroChange();
}

void DskLobbyConnection::ChangeRemoteCharacter(DskCharacterInstanceMultiRemote* hero) {
  if (!hero) return;
  DskCharacterInstanceMultiRemote* old = nullptr;
  for (DskCharacterInstanceMultiRemote* remote : Remotes())
    if (remote->GetPlayerId() == hero->GetPlayerId()) old = remote;
  if (!old) {
    return Vyr::Fail<void>("DskLobbyConnection::ChangeRemoteCharacter -> Cannot find old remote character");
  }
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> held(old), fresh(hero);
  // Read before the swap, to be compared with the new hero's floor at the end.
  const int32_t oldFloor = old->GetCharParam(CP_FLOOR);
  RemoveRemote(old);
  DskCharacterLobbyComponent::Move(old, hero);
  AddRemote(hero);
  // The place is handed over by object. Without this it would still hold the old hero when
  // AfterHeroChange counts and seats the party.
  for (DskLobbySlot& slot : slots_.slots)
    if (slot.instance.Get() == old) {
      slot.instance = hero;
      slots_.changed = true;
    }
  AfterHeroChange();
  DskCharacterInstanceMultiLocal* local = local_.Get();
  DskCharacterLobbyComponent* mine = DskCharacterLobbyComponent::Of(local);
  // In an endless run the player got ready for the party as it stood. If a teammate swaps a hero
  // on floor 3 for one on floor 5, that readiness is withdrawn; a swap on the same floor leaves
  // it.
  if (IsEndless(local) && hero->GetCharParam(CP_FLOOR) != oldFloor && mine && mine->IsReady())
    if (DskMultiplayerDungeonTransitionController* transition = GetTransitionController())
      transition->SetLocalReady(false);
}

void DskLobbyConnection::OnReturnedFromDungeon() {
  inDungeon = false;
  if (DskCharacterInstanceMultiLocal* local = local_.Get()) {
    // Teammates may have left during the dungeon while the local hero's PARTY still holds them.
    // They are listed first and then detached, so the group is not changed while it is walked.
    std::vector<Vyr::Object*> teammates;
    local->EnumObjects(DskCharacterInstanceBase::PARTY, teammates);
    const std::vector<DskCharacterInstanceMultiRemote*>& members = remotes_.Members();
    for (Vyr::Object* teammate : teammates)
      if (std::find(members.begin(), members.end(), teammate) == members.end()) teammate->DetachFromParents();
  }
  // Each dungeon needs a transition controller of its own; this works once the one of the last
  // dungeon has ended.
  InitTransitionController();
  // A lobby that lasted through the dungeon is simply unlocked. Otherwise the reconnect cookie,
  // the one in memory before the stored one, leads back to its lobby, and without a cookie the
  // player starts over alone.
  if (IsInValidLobby()) {
    EndAcknowledgement();
  } else {
    DskMultiplayerCheck* check = GameCheck();
    std::optional<DskReconnectCookie> cookie;
    if (check) cookie = check->reconnectCookie ? check->reconnectCookie : check->LoadReconnectCookie();
    if (cookie)
      JoinLobbyWithId(cookie->lobbyId);
    else
      Reinit();
  }
  // The flags belong to the dungeon that ended. MSG_P2P_CONNECTION_CREATED sets them again, for
  // the local hero through the echo of its own message.
  if (DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(local_.Get()))
    component->isP2PConnectionCreated = false;
  for (DskCharacterInstanceMultiRemote* remote : Remotes())
    if (DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(remote))
      component->isP2PConnectionCreated = false;
}

Vyr::StrongRef<DskBattleControllerMulti> DskLobbyConnection::StartDungeonBattle() {
  // The handlers of the two notices may let go of the connection; this keeps it until the method
  // returns.
  Vyr::StrongRef<DskLobbyConnection> self(this);
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> local(local_.Get());
  if (!local) {
    Vyr::Log(Vyr::LOG_ERROR, "DskLobbyConnection::StartDungeonBattle -> no local character");
    return {};
  }
  Vyr::StrongRef<DskBattleControllerMulti> battle;
  DskQuestion<DskBattleScreenAnswer> screen;
  // The answer has to come while the notice is being raised, since the lambda works on locals of
  // this method. Without an answer battle stays null, no start is announced and the caller gets
  // null.
  const DskNoticeTicket ticket = screen.Open([&](const DskBattleScreenAnswer& answer) {
    screen.Close();
    battle = new DskBattleControllerMulti("Battle Controller", DskBattleControllerMulti::kCoopMode,
                                          local->gameVariant);
    battle->Init(local.Get(), this, answer.screen, multiplayer_, lobby_);
  });
  GetDskRulesNotices().BattleScreenWanted(DskBattleScreenWantedNotice{ticket, this});
  if (battle) GetDskRulesNotices().PartyBattleStarted(DskPartyBattleStartedNotice{battle.Get()});
  return battle;
}

// Runs onStart when the screen change begins and onSwitch when the screens swap. Several changes
// can wait at once, each with its own question and steps.
void DskLobbyConnection::QueueScreenChange(DskScreenId from, DskScreenId to, std::function<void()> onStart,
                                           std::function<void()> onSwitch) {
  PendingScreenChange& change = screenChanges_.emplace_back();
  change.onStart = std::move(onStart);
  change.onSwitch = std::move(onSwitch);
  // The callback keeps this iterator, so screenChanges_ has to be a container whose iterators stay
  // valid while other changes are added or erased.
  const auto at = std::prev(screenChanges_.end());
  const DskNoticeTicket ticket = change.question.Open([this, at](const DskScreenChangeAnswer& answer) {
    // Either step may release the connection; the reference holds it until the callback ends.
    Vyr::StrongRef<DskLobbyConnection> self(this);
    if (answer.point == DskScreenChangeAnswer::STARTED) {
      // A copy: the step may queue another change.
      if (const std::function<void()> step = at->onStart) step();
      return;
    }
    // The step is moved out and the entry erased before it runs. The erase also destroys the
    // question that holds this callback, so after it the code uses locals and none of the
    // captures.
    const std::function<void()> step = std::move(at->onSwitch);
    screenChanges_.erase(at);
    if (step) step();
  });
  DskRulesNotices& notices = GetDskRulesNotices();
  notices.ScreenChange(DskScreenChangeNotice{ticket, from, to});
  if (notices.ScreenChange) return;
  // No screen took it (the error line says so): the change is at once.
  const std::function<void()> start = std::move(at->onStart), swap = std::move(at->onSwitch);
  // As in the callback, the entry goes before the steps run, so a step that queues another change
  // finds the list in order.
  screenChanges_.erase(at);
  if (start) start();
  if (swap) swap();
}

// ---- synchronisation ----

void DskLobbyConnection::SynchronizeBosses() {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  // The owner's bosses are the reference, so the owner has nothing to take over.
  if (!lobby_ || !local || IsLocalOwner()) return;
  DskCharacterInstanceMulti* owner = GetLobbyOwner();
  if (!owner) {
    return Vyr::Fail<void>("DskLobbyConnection::SynchronizeBosses -> Lobby owner nullptr");
  }
  DskRunMapBossSync sync(local, owner);
  // The owner was already given to the sync as the reference and must not count a second time as a
  // teammate.
  for (DskCharacterInstanceMultiRemote* remote : Remotes())
    if (remote != owner) sync.AddTeammate(remote);
  if (sync.Apply()) BroadcastLocalCharacter();
}

// Brings the local hero's endless progress in line with the party. True means that something was
// aligned and broadcast, in which case Update refreshes the places.
bool DskLobbyConnection::SynchronizeEndlessProgress() {
  // The floor event it pushes comes back here through the hero's run-event notice.
  if (synchronizingEndless_) return false;
  DskCharacterInstanceMulti* owner = GetLobbyOwner();
  if (!owner) {
    // The owner's hero is not in the party yet, so Update tries again next frame.
    partySyncRetry = true;
    return false;
  }
  DskCharacterInstanceMultiLocal* local = local_.Get();
  if (!local) return false;
  DskRunMapBossSync sync(local, owner);
  for (DskCharacterInstanceMultiRemote* remote : Remotes())
    if (remote != owner) sync.AddTeammate(remote);
  // The flag covers just the call that can push the floor event; without it that event would start
  // a second comparison inside the first.
  synchronizingEndless_ = true;
  const bool aligned = sync.AlignEndlessProgress();
  synchronizingEndless_ = false;
  if (!aligned) return false;
  DskCharacterInstanceBase* hero = endlessDraftController_->GetHero();
  if (!hero) hero = local;
  // Read after the alignment, so the modifiers are measured against the floor the hero now stands
  // on.
  const int32_t floor = hero->GetMapFloorIndex();
  std::vector<Vyr::Object*> modifiers;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
  bool removed = false;
  // Modifiers that begin above the current floor no longer apply. On floor 5 those that begin at 3
  // or 5 stay and one that begins at 6 goes. The list is a copy, so removing does not disturb the
  // loop.
  for (Vyr::Object* object : modifiers) {
    auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(object);
    if (!modifier || modifier->GetFloorBegin() <= floor) continue;
    Vyr::StrongRef<DskEndlessModifierInstance> held(modifier);
    hero->RemoveObject(modifier, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 0);
    removed = true;
  }
  // The removal itself is sent by the next SendStateChanges; the broadcast below carries just the
  // maps.
  if (removed) hero->endlessModifiersPending = true;
  BroadcastLocalCharacter();
  return true;
}

void DskLobbyConnection::SaveReconnectCookie() {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  DskMultiplayerCheck* check = GameCheck();
  // With any of the three missing nothing is written, and an earlier cookie stays as it was.
  if (!lobby_ || !local || !check) return;
  check->SaveReconnectCookie({local->GetSaveId(), lobby_->GetId(), local->gameVariant});
}

// ---- frame ----

bool DskLobbyConnection::IsConnectivityLost() const {
  IDskNavigator* navigator = GetDskGameEdges().Navigator.Get();
  const std::optional<DskScreenId> current = navigator ? navigator->GetCurrentScreen() : std::nullopt;
  DskMultiplayerCheck* check = GameCheck();
  if (!current || !check) return false;
  const DskScreenId screen = *current;
  // A lost connection is reported on these two screens alone; elsewhere, as in a battle, this test
  // stays silent.
  if (screen != SCREEN_CHARACTER_CHANGE && screen != SCREEN_GAME_LOBBY_MULTI) return false;
  // A machine that never reported internet does not count as having lost it; the check must have
  // seen a connection before.
  const bool internetGone = InternetGetConnectedState(nullptr, 0) != 1 && check->internetSeen;
  // Any one of the three signs is enough. Every relay state other than Current counts as lost,
  // including one where the relay network is still being reached.
  return internetGone || check->noSteamSeconds >= DskMultiplayerCheck::kLostAfterSeconds ||
         check->relayStatus.m_eAvail != Steam::k_ESteamNetworkingAvailability_Current;
}

int DskLobbyConnection::Update(Vyr::VyrTime elapsed) {
  // Observers, flows and notices called below may release the connection; it must last until the
  // base update returns.
  Vyr::StrongRef<DskLobbyConnection> self(this);
  releasedLobbies_.clear();
  if (IsConnectivityLost()) {
    // The frame ends here: no flow, no sending and no controller update runs once the loss has
    // been reported.
    GetDskRulesNotices().ConnectionLost(DskConnectionLostNotice{GameCheck(), this});
    return 1;
  }
  // A lobby that ended under the party (the platform dropped us, or another member took it over from a host whose game
  // died) is no party to wait in: the player goes on alone in a lobby of its own. In the dungeon the way back decides
  // (OnReturnedFromDungeon).
  if (lobby_ && lobby_->GetState() == Vyr::MultiplayerLobby::FAILED && !inDungeon) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::Update -> The lobby %s ended, reinitializing",
             Text(lobby_->GetId()).c_str());
    Reinit();
  }
  UpdateLobbyJoin(elapsed);
  const bool acknowledging = IsAcknowledging();
  // An open place shows as pending while the flow acknowledges a player. Observers are told when
  // this flips, not each frame it lasts.
  for (DskLobbySlot& slot : slots_.slots) {
    const bool pending = (slot.state == SLOT_OPEN_FRIENDS_ONLY || slot.state == SLOT_OPEN) && acknowledging;
    if (pending != slot.pending) slots_.changed = true;
    slot.pending = pending;
  }
  SendStateChanges();
  if (partySyncRetry) {
    // Cleared before the attempt, because SynchronizeEndlessProgress sets it again when the
    // owner's hero is still missing; the other order would lose the retry.
    partySyncRetry = false;
    if (SynchronizeEndlessProgress()) RefreshSlots();
  }
  if (slots_.changed) {
    // Cleared before the observers are told, so a change made by one of them is reported next
    // frame.
    slots_.changed = false;
    Vyr::Event changed(&DskLobbyConnectionChanged, 0, this);
    NotifyObservers(&changed);
  }
  if (slots_.reinitRequested) {
    Reinit();
    // Cleared after Reinit, so a request raised while it runs is covered by it and does not start
    // a second one.
    slots_.reinitRequested = false;
  }
  if (DskMultiplayerCheck* check = GameCheck(); check && check->lastStepSeconds >= kStalledStepSeconds)
    SaveReconnectCookie();
  return Vyr::DynGroupHelper<Vyr::Object>::Update(elapsed);
}

// ---- events ----

int DskLobbyConnection::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskLobbyConnection> self(this);
  // The use of a location option concerns the choice controller alone, and its result is returned
  // unchanged.
  if (event->kind == &DskLocationEventOptionUsed::kKind)
    return locationChoiceController_ ? locationChoiceController_->ProcessEvent(event) : 1;
  int result = 1;
  if (event->kind == &Vyr::LobbyEventMemberLeft) {
    if (!IsFromBoundLobby(event)) return 1;
    // The party drops the member first, so the transition controller normally sees the party
    // without it when the event arrives there.
    OnMemberLeft(static_cast<Vyr::LobbyMemberEvent*>(event)->memberId);
    if (DskMultiplayerDungeonTransitionController* transition = GetTransitionController())
      transition->ProcessEvent(event);
    return 1;
  }
  if (event->kind == &Vyr::LobbyEventMemberJoined) {
    if (!IsFromBoundLobby(event)) return 1;
    if (DskMultiplayerDungeonTransitionController* transition = GetTransitionController())
      transition->ProcessEvent(event);
    return 1;
  }
  if (event->kind == &Vyr::LobbyEventMessageReceived) {
    if (IsFromBoundLobby(event)) ProcessLobbyMessage(static_cast<Vyr::LobbyMessageEvent*>(event)->message);
    return 1;
  }
  if (event->kind == &DskCharacterRunEventPushed) {
    OnRunEventPushed(event);
  } else if (event->kind == &DskCharacterRunMapDecoded || event->kind == &DskCharacterBattleTormentsDecoded ||
             event->kind == &DskCharacterEndlessModifiersDecoded) {
    endlessDraftController_->ProcessEvent(event);
  }
  // What the controllers tell their parents reaches the party screen.
  auto* sender = static_cast<Vyr::Event*>(event)->sender;
  const std::vector<DskLobbyController*>& controllers = controllers_.Members();
  // The sender is compared with the group by address: events from a controller go on to the
  // observers, while those from heroes and others end here.
  if (sender && std::find(controllers.begin(), controllers.end(), sender) != controllers.end())
    result = NotifyObservers(event);
  return result;
}

// Compares the party again when the local run changes floor or returns to the lobby. It matters in
// endless runs alone; for other heroes the event is ignored.
void DskLobbyConnection::OnRunEventPushed(Vyr::VyrEvent* event) {
  DskCharacterInstanceMultiLocal* local = local_.Get();
  if (!IsEndless(local)) return;
  auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(event);
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(pushed->sender);
  // The alignment can itself push a floor event and come back here; synchronizingEndless_ stops
  // that inner comparison.
  if (auto* param = Vyr::Cast<DskCharParamEvent>(pushed->runEvent); param && param->param == CP_FLOOR) {
    SynchronizeBosses();
    SynchronizeEndlessProgress();
  } else if (auto* entered = Vyr::Cast<DskEnterLocationEvent>(pushed->runEvent);
             entered && entered->place == DskEnterLocationEvent::LOBBY && hero) {
    // Back in the party after a battle (or at the start): the party's floors are compared again.
    const DskRunEventList& log = hero->GetEventLog();
    const DskEnterLocationEvent* previous = nullptr;
    // Walks back from the newest event to the last place entered before this one, skipping the
    // event itself, which is already in the log.
    for (auto it = log.rbegin(); it != log.rend() && !previous; ++it) {
      if (it->Get() == pushed->runEvent) continue;
      previous = Vyr::Cast<DskEnterLocationEvent>(it->Get());
    }
    // DUNGEON followed by LOBBY is a return from battle, and no earlier place means the start of
    // the run; both compare. LOBBY after LOBBY does not, since no battle lies between.
    if (!previous || previous->place == DskEnterLocationEvent::DUNGEON) {
      SynchronizeBosses();
      SynchronizeEndlessProgress();
    }
  }
  // The draft controller gets the event last, after the floor has been settled with the party.
  endlessDraftController_->ProcessEvent(event);
}

// ---- lobby messages ----

void DskLobbyConnection::ProcessLobbyMessage(const Vyr::MultiplayerMessage& message) {
  Vyr::File* stream = message.GetStream();
  if (!stream || message.GetBytes().empty()) return;
  // The first byte names the type. It is peeked at to choose the handler, and whoever reads the
  // payload seeks to offset 1 again to skip it.
  const int position = stream->Seek(0, Vyr::File::SEEK_FROM_START);
  uint8_t type = 0;
  stream->Read(&type, 1);
  stream->Seek(position, Vyr::File::SEEK_FROM_START);
  const Vyr::VariantId& sender = message.GetSender();
  switch (type) {
    // Known types that need nothing from the connection; listing them keeps them out of the
    // warning for unhandled messages.
    case MSG_JOIN_REQUEST:
    case MSG_ANSWER:
    case MSG_JOINED:
      return;
    case MSG_STATE:
      OnStateMessageReceived(message);
      return;
    case MSG_LEAVE:
      // The notice only marks the teammate. The removal follows with the member-left event, where
      // OnMemberLeft reads the mark and does not reserve the place. The echo of the player's own
      // notice is ignored.
      if (DskCharacterInstanceMulti* hero = FindCharacterInstance(sender); hero && hero != local_.Get())
        if (auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(hero)) remote->leaveNotice = true;
      return;
    case MSG_SLOT_CHANGE_REQUEST:
      stream->Seek(1, Vyr::File::SEEK_FROM_START);
      OnSlotChangeRequestMessageReceived(stream, sender);
      return;
    case MSG_SLOT_CHANGE:
      stream->Seek(1, Vyr::File::SEEK_FROM_START);
      OnSlotChangeMessageReceived(stream, sender);
      return;
    case MSG_P2P_CONNECTION_CREATED:
      OnP2PConnectionCreatedMessageReceived(sender);
      return;
    case MSG_VOICELINE:
    case MSG_EMOTICON:
    case MSG_CARD_ADDED:
    case MSG_CARD_REMOVED:
      OnCommunicationMessageReceived(message, type);
      return;
    case MSG_CARD_UPGRADED:
      OnCardUpgradedMessageReceived(message);
      return;
    case MSG_CONTROLLER:
      OnControllerMessageReceived(message);
      return;
    default:
      Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::ProcessLobbyMessage -> Unhandled message (%u)", type);
      return;
  }
}

void DskLobbyConnection::OnStateMessageReceived(const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& sender = message.GetSender();
  // The lobby echoes every message to its sender.
  if (sender == GetLocalPeerId()) return;
  DskCharacterInstanceMulti* hero = FindCharacterInstance(sender);
  if (!hero) {
    // The join flow may not have handed over the sender's hero yet.
    UpdateLobbyJoin(0.0f);
    hero = FindCharacterInstance(sender);
  }
  // A state is read only into the sender's own copy, never into the local hero.
  auto* remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(hero);
  if (!remote) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::Message from disconnected instance");
    return;
  }
  // A state that does not read whole changes nothing: it is read once into a scratch copy first.
  Vyr::File* stream = message.GetStream();
  {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> scratch(DskCharacterInstanceMultiRemote::CreateForPlayer(sender));
    stream->Seek(1, Vyr::File::SEEK_FROM_START);
    if (!scratch->DecodeState(stream)) {
      Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::OnStateMessageReceived -> state of %s refused, not whole",
               Text(sender).c_str());
      return;
    }
  }
  // The trial read moved the stream on, so the real one starts again right behind the type byte.
  stream->Seek(1, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> held(remote);
  remote->DecodeState(stream);
  // Updates carry only the events not sent before, and an update that reached a teammate before its connection
  // listened to the lobby (a joiner's, while the owner moves to the party screen) is gone for good: the teammate's
  // first state shows it listens, and it is sent the whole log once, outside a battle (the whole log re-applies the
  // run on every copy of the hero).
  if (!inDungeon && std::find(wholeLogSentFor_.begin(), wholeLogSentFor_.end(), sender) == wholeLogSentFor_.end()) {
    // Noted when the log is asked for, not when it is sent, so further states from this player do
    // not ask again. Two new teammates before the next send share one message, since it goes to
    // the whole lobby.
    wholeLogSentFor_.push_back(sender);
    wholeLogPending_ = true;
  }
}

void DskLobbyConnection::OnP2PConnectionCreatedMessageReceived(const Vyr::VariantId& sender) {
  // Messages are echoed, so the sender may be the local player, whose own hero is flagged in the
  // same way.
  DskCharacterInstanceMulti* hero = FindCharacterInstance(sender);
  DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(hero);
  if (!component) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyConnection::OnP2PConnectionCreatedMessageReceived - message from disconnected character (%s)",
             Text(sender).c_str());
    return;
  }
  component->isP2PConnectionCreated = true;
}

bool DskLobbyConnection::ReadCommunicationText(const Vyr::MultiplayerMessage& message, uint8_t type, std::string& text) {
  Vyr::File* stream = message.GetStream();
  // The text starts behind the type byte. Its length is limited by kMaxTextBytes, and on a refusal
  // the callers drop the message.
  stream->Seek(1, Vyr::File::SEEK_FROM_START);
  if (DskLobbyWire::ReadText(stream, text, DskLobbyWire::kMaxTextBytes)) return true;
  Vyr::Log(Vyr::LOG_WARNING, "DskLobbyConnection::ReadCommunicationText -> text of message %u refused", type);
  return false;
}

void DskLobbyConnection::OnCommunicationMessageReceived(const Vyr::MultiplayerMessage& message, uint8_t type) {
  DskCharacterInstanceMulti* hero = FindCharacterInstance(message.GetSender());
  std::string text;
  if (!hero || !ReadCommunicationText(message, type, text)) return;
  // The distance from MSG_VOICELINE is carried over: MSG_VOICELINE gives 0 and so
  // INCOMING_VOICELINE. The four message types and the incoming kinds must therefore keep the same
  // order without gaps.
  const int32_t kind = DskEventCommunication::INCOMING_VOICELINE + (type - MSG_VOICELINE);
  DskEventCommunication incoming(kind, {hero, text, std::string()});
  TellCommonScreen(&incoming);
}

void DskLobbyConnection::OnCardUpgradedMessageReceived(const Vyr::MultiplayerMessage& message) {
  DskCharacterInstanceMulti* hero = FindCharacterInstance(message.GetSender());
  std::string text;
  if (!hero || !ReadCommunicationText(message, MSG_CARD_UPGRADED, text)) return;
  // Exactly two parts are expected: "a:b" passes as a and b, while "a" or "a:b:c" is refused. A
  // colon inside either part would break the message.
  const std::vector<std::string> pieces = Vyr::SplitString(text, ':');
  if (pieces.size() != 2) {
    return Vyr::Fail<void>("DskLobbyConnection::OnCardUpgradedMessageReceived -> invalid msg: '%s'",
                           text.c_str());
  }
  DskEventCommunication incoming(DskEventCommunication::INCOMING_CARD_UPGRADED, {hero, pieces[0], pieces[1]});
  TellCommonScreen(&incoming);
}

void DskLobbyConnection::OnControllerMessageReceived(const Vyr::MultiplayerMessage& message) {
  Vyr::File* stream = message.GetStream();
  // The controllers may end themselves or the connection while they handle it.
  const std::vector<DskLobbyController*> controllers = controllers_.Members();
  // The copied list keeps the loop valid if the group changes, and these references keep each
  // controller alive until the call it handles returns.
  std::vector<Vyr::StrongRef<DskLobbyController>> held(controllers.begin(), controllers.end());
  for (DskLobbyController* controller : controllers) {
    // The channel byte follows the type byte. It is read anew for each controller, so the stream
    // always stands behind it, at offset 2, when OnLobbyMessage is called.
    stream->Seek(1, Vyr::File::SEEK_FROM_START);
    uint8_t channel = 0;
    if (stream->Read(&channel, 1) != 1) return;
    if (channel != controller->GetChannel()) continue;
    // The first controller on the channel takes the message and the loop ends. A channel that no
    // controller has is dropped without a warning.
    controller->OnLobbyMessage(message);
    return;
  }
}
