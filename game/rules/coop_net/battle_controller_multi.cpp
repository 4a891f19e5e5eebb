/*
 * Runs one peer's side of a shared battle: a frame drains the connection pool, moves the battle
 * clock and broadcasts the state that has changed since. The first byte of a message picks its
 * route: handled here, passed to the channel controller named by the second byte, or given to the
 * current battle state. One peer is the server, picked by comparing peer ids. When a peer drops
 * out or returns, the pick is made again, and the authority over monsters, characters and
 * influence groups moves with it. Several messages count only when they come from the peer that
 * runs what they describe.
 */
#include "game/rules/coop_net/battle_controller_multi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/log.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/edges/battle_edges.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/coop_net/initialize_battle_state_multi.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "game/rules/coop_net/monster_prepare_battle_state_multi.h"
#include "game/rules/coop_net/monster_turn_battle_state_multi.h"
#include "game/rules/coop_net/coop_monster_records.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/coop_net/communication_multiplayer_controller.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/coop_net/multiplayer_card_use_controller.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "game/rules/coop_net/monster_resync_controller.h"
#include "game/rules/coop_net/multiplayer_controller.h"
#include "game/rules/coop_net/outline_controller.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"

namespace {

using C = DskBattleControllerMulti;

// A null name is replaced here because the constructor takes a std::string, which must not be
// built from a null pointer.
Vyr::Object* MakeNamed(const char* name) { return new DskBattleControllerMulti(name ? name : "unnamed"); }
Vyr::RefObj* MakeDefault() { return new DskBattleControllerMulti("unnamed"); }

}  // namespace

void DskBattleControllerMulti::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Local Character", C::GROUP_LOCAL, DskCharacterInstanceMultiLocal::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Remote Characters", C::GROUP_COMPANIONS, DskCharacterInstanceMultiRemote::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Influence Controller", C::GROUP_INFLUENCES, DskInfluenceController::StaticClass()));
  // The role is worked out from the peer ids in AssignServer, so the property has a getter and no
  // setter.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>("Is server", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                           [](C& c) { return c.IsServer(); }));
}

VYR_IMPLEMENT_CLASS(DskBattleControllerMulti, "DskBattleControllerMulti", &MakeNamed, &MakeDefault, nullptr,
                    &DskBattleControllerMulti::RegisterProperties,
                    VYR_BASE(DskBattleControllerMulti, DskBattleControllerBase))

DskBattleControllerMulti::DskBattleControllerMulti(std::string name, int32_t creationValueA, int32_t creationValueB)
    : DskBattleControllerBase(std::move(name), creationValueA, creationValueB) {
  // The groups hold references, so an inserted object stays alive until it is taken out again. The
  // channel controllers' group is the one that also carries the update flag.
  localGroup_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  remotes_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  controllers_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroup(GROUP_LOCAL, &localGroup_);
  SetGroup(GROUP_COMPANIONS, &remotes_);
  SetGroup(GROUP_AUXILIARY, &controllers_);
}

// The order matters: the state leaves while the groups and the pool still exist, because
// OnExitState is given this controller and may look things up in it. The local strong reference
// keeps the state alive through that call.
DskBattleControllerMulti::~DskBattleControllerMulti() {
  AbandonBattle();
  if (Vyr::StrongRef<DskBattleState> state = state_) state->OnExitState(this);
  RemoveAllGroups(true);
  deferred_.clear();
  // The pool is shared and may outlive this controller, so the handler comes off before the
  // reference is dropped.
  if (pool_) pool_->SetEventHandler(nullptr);
  pool_.reset();
  lobby_.reset();
  connection_.Reset();
  screen_.Reset();
  state_.Reset();
}

// Builds the battle from the inside out: the channel controllers, then the characters, the choice
// of server, the influences and at last the first state, which can rely on the rest being there.
// Both the local character and the connection may be null.
void DskBattleControllerMulti::Init(DskCharacterInstanceMultiLocal* localCharacter, DskLobbyConnection* connection,
                                    Vyr::Object* screen, Vyr::Multiplayer* multiplayer,
                                    std::shared_ptr<Vyr::MultiplayerLobby> lobby) {
  if (localCharacter) localCharacter->PushEnterLocationEvent(1);
  connection_ = connection;
  if (connection) connection->inDungeon = true;
  multiplayer_ = multiplayer;
  lobby_ = std::move(lobby);
  AttachScreen(screen);
  // The channel controllers, in the order their messages are dispatched.
  for (DskMultiplayerController* controller : std::initializer_list<DskMultiplayerController*>{
           new DskEndGameController(this), new DskMonsterResyncController(this), new DskOutlineController(this),
           new DskStateSyncController(this), new DskCommunicationMultiplayerController(this),
           new DskMultiplayerCardUseController(this), new DskRemoteConfigController(this),
           new DskLobbyDungeonJoinController(this, connection)}) {
    // The new controller has no other owner yet; this reference carries it until the group holds
    // its own.
    Vyr::StrongRef<DskMultiplayerController> held(controller);
    InsertObject(controller, GROUP_AUXILIARY, 1);
  }
  if (localCharacter) {
    InsertObject(localCharacter, GROUP_LOCAL, 1);
    // Teammates that are not remote instances are passed over, so the companions group holds
    // nothing but remote characters from here.
    for (Vyr::Object* teammate : localCharacter->GetTeammates())
      if (Vyr::Cast<DskCharacterInstanceMultiRemote>(teammate)) InsertObject(teammate, GROUP_COMPANIONS, 1);
  }
  // The remotes have to be in their group by now: while no pool is set, AssignServer takes its
  // candidates from them.
  AssignServer();
  auto* influences = new DskBattleInfluenceController("Influence Controller");
  InsertObject(influences, GROUP_INFLUENCES, 1);
  influences->CreateGroups(this);
  // The pool may not be set at this point; SetState then skips the report to the other peers.
  SetState(new DskInitializeBattleStateMulti(connection));
  // The party size is the remotes plus the local player, so two remotes are counted as a party of
  // 3.
  if (IDskBattleAnalytics* analytics = GetDskBattleEdges().Analytics.Get())
    analytics->BattleParty(localCharacter, 1 + static_cast<int32_t>(remotes_.Members().size()));
}

// ---- characters and peers ----

Vyr::Object* DskBattleControllerMulti::GetLocalCharacter() { return localGroup_.Get(); }

// Appends to the list without clearing it, the local character first if there is one, then the
// remotes in group order.
void DskBattleControllerMulti::GetCharacters(std::vector<Vyr::Object*>& out) {
  if (Vyr::Object* local = GetLocalCharacter()) out.push_back(local);
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members()) out.push_back(remote);
}

DskLobbyConnection* DskBattleControllerMulti::GetLobbyConnection() const {
  return static_cast<DskLobbyConnection*>(connection_.Get());
}

// Without a multiplayer object the answer is the "no peer" id, which callers have to expect.
Vyr::VariantId DskBattleControllerMulti::GetLocalPeerId() const {
  return multiplayer_ ? multiplayer_->GetLocalPeerId() : Vyr::NoPeerId();
}

// The local character's id comes from the multiplayer object, a remote's from the instance itself.
// Null, or an object that is no multiplayer character, gives the "no peer" id.
Vyr::VariantId DskBattleControllerMulti::PeerOf(const Vyr::Object* instance) const {
  if (!instance) return Vyr::NoPeerId();
  if (instance == localGroup_.Get()) return GetLocalPeerId();
  const auto* hero = Vyr::Cast<DskCharacterInstanceMulti>(const_cast<Vyr::Object*>(instance));
  return hero ? hero->GetPlayerId() : Vyr::NoPeerId();
}

// Searches the remote group alone and returns null for a stranger. The local character is not
// looked at, so code that accepts both has to test the local id itself, as IsBattlePeer does.
DskCharacterInstanceMultiRemote* DskBattleControllerMulti::FindRemoteByPeer(const Vyr::VariantId& peer) const {
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members())
    if (PeerOf(remote) == peer) return remote;
  return nullptr;
}

// The local peer counts as well, since a message broadcast with the loop-back flag can arrive with
// this peer's own id as its sender.
bool DskBattleControllerMulti::IsBattlePeer(const Vyr::VariantId& peer) const {
  return peer == GetLocalPeerId() || FindRemoteByPeer(peer) != nullptr;
}

// The local character is listed without asking the pool, because the pool is about the links to
// others. With no pool the list is empty, even if a local character exists.
std::vector<DskCharacterInstanceMulti*> DskBattleControllerMulti::GetConnectedInstances() const {
  std::vector<DskCharacterInstanceMulti*> connected;
  if (!pool_) return connected;
  if (DskCharacterInstanceMultiLocal* local = localGroup_.Get()) connected.push_back(local);
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members())
    if (pool_->IsConnected(PeerOf(remote))) connected.push_back(remote);
  return connected;
}

// Starts at 1 for the local player: with two remotes of which one is connected, the result is 2.
// Without a pool the count is 0, not 1.
int32_t DskBattleControllerMulti::GetConnectedPlayerCount() const {
  if (!pool_) return 0;
  int32_t count = 1;
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members())
    if (pool_->IsConnected(PeerOf(remote))) ++count;
  return count;
}

// Follows the chain from peer to instance, to dungeon component, to figure. Any link may be null,
// for instance before the figure is placed; the result is then null with a warning, so callers
// must check it.
DskCharacterObj* DskBattleControllerMulti::GetCharacterObjByClientId(const Vyr::VariantId& peer) const {
  Vyr::Object* instance =
      peer == GetLocalPeerId() ? static_cast<Vyr::Object*>(localGroup_.Get()) : FindRemoteByPeer(peer);
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(instance);
  DskCharacterDungeonComponent* piles = hero ? hero->GetDungeonComponent() : nullptr;
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  if (!figure)
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::GetCharacterObjByClientId -> no character object for %s",
             Vyr::PeerIdToString(peer).c_str());
  return figure;
}

// Tells which peer runs a figure, and with it whose state messages count. Anything that is not a
// character belongs to the server. A character belongs to its player while that player is
// connected: if peer 7 drops out and the server is peer 3, peer 7's hero is run by 3 until 7 is
// back.
Vyr::VariantId DskBattleControllerMulti::GetFigureOwner(const DskMultiplayerObj* figure) const {
  auto* hero = Vyr::Cast<DskCharacterObj>(const_cast<DskMultiplayerObj*>(figure));
  if (!hero) return serverPeer_;
  const Vyr::VariantId player = PeerOf(hero->GetCharacterInstance());
  // Answered before the pool is asked, so the local hero stays with the local peer even when there
  // is no pool.
  if (player == GetLocalPeerId()) return player;
  return pool_ && Vyr::PeerIdIsValid(player) && pool_->IsConnected(player) ? player : serverPeer_;
}

// ---- frame ----

int DskBattleControllerMulti::Update(Vyr::VyrTime elapsed) {
  // Handling a message or event may release the last outside reference to this controller; this
  // one lasts until the frame is done.
  Vyr::StrongRef<DskBattleControllerMulti> held(this);
  if (DskBattleControllerBase::Update(elapsed) == 0) return 0;
  // Messages come first, so a figure that one of them makes dirty still goes out in this frame.
  // The clock moves before the broadcasts for the same reason.
  PumpMessages();
  UpdateClock(elapsed);
  // BroadcastDirtyCharacters uses the arena without a check of its own. The pool is tested too,
  // because the dirty flags are cleared after sending and a change would be lost if there were
  // nobody to send it through.
  if (pool_ && GetArena()) BroadcastDirtyCharacters();
  Server_BroadcastDirtyMonsters();
  BroadcastInfluences();
  CheckConnections(elapsed);
  return 1;
}

// Gives the waiting state messages another try before reading new ones, which keeps them ahead of
// whatever arrived later.
void DskBattleControllerMulti::PumpMessages() {
  if (!pool_) return;
  pool_->FetchMessages();
  std::deque<Vyr::MultiplayerMessage> waiting;
  // The queue is emptied by a swap because a state may keep a message again. Defer then puts it
  // into the fresh queue for the next frame, and the loop below neither grows nor runs forever.
  waiting.swap(deferred_);
  for (Vyr::MultiplayerMessage& message : waiting) ProcessStateMessage(message);
  // The pool is tested on each pass, since handling a message can take it away.
  while (pool_ && pool_->HasMessages()) {
    Vyr::MultiplayerMessage message = pool_->PopMessage();
    ProcessMessage(message);
  }
}

// The clock runs on scaled time: 0.1 seconds at a time scale of 0.5 move it by 0.05. The pause
// between clock messages is counted in the same scaled time, so a slowed battle also sends them
// less often.
void DskBattleControllerMulti::UpdateClock(float elapsed) {
  if (!clockStarted) return;
  const float step = elapsed * timeScale;
  battleClock += step;
  // A server's clock message may set the clock next to the end of the 32-bit range: it holds at the
  // last millisecond.
  const uint32_t milliseconds = DskBattleTiming::ToMs(battleClock);
  // The arena gets the same rounded milliseconds that are sent out, so the server's arena and the
  // message agree.
  if (DskDungeon* arena = GetArena()) arena->battleClock = milliseconds;
  if (isServer_ && sinceClockMessage >= kClockInterval) {
    Vyr::MultiplayerMessage message(MESSAGE_CLOCK, GetLocalPeerId());
    message.GetStream()->WriteU32Array(&milliseconds, 1);
    // A client's clock is set going by the first clock message it receives, so the first one is
    // sent without the unreliable flag. Later ones may get lost, as the next one replaces them.
    BroadcastMessage(message,
                     firstClockSent ? Vyr::P2P_SEND_UNRELIABLE | Vyr::P2P_SEND_NO_NAGLE : Vyr::P2P_SEND_NO_NAGLE);
    sinceClockMessage = 0;
    firstClockSent = true;
  }
  sinceClockMessage += step;
}

// Sends one message per changed figure: the id, then the full state, in the order
// ProcessObjectState reads them. The caller must have checked that there is an arena.
void DskBattleControllerMulti::BroadcastDirtyCharacters() {
  for (DskCharacterObj* figure : GetArena()->GetCharacters()) {
    // Figures run by another peer are skipped and keep their dirty flag; their state is for that
    // peer to send.
    if (!figure->authoritative || !figure->dirty) continue;
    Vyr::MultiplayerMessage message(MESSAGE_OBJECT_STATE, GetLocalPeerId());
    message.GetStream()->WriteU32Array(&figure->id, 1);
    figure->EncodeFullState(message.GetStream());
    BroadcastMessage(message, 0);
    figure->dirty = false;
  }
}

// Packs the changed monsters into one message, followed by the ids of the whole field. With 5
// monsters of which 2 are dirty, it carries the count 2, two records, the count 5 and five ids.
// ProcessMessage_MonsterUpdate reads in exactly this order, so the two must be changed together.
void DskBattleControllerMulti::Server_BroadcastDirtyMonsters() {
  DskDungeon* arena = GetArena();
  if (!isServer_ || !arena) return;
  std::vector<DskMonsterObj*> monsters, changed;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* monster : monsters)
    if (monster->dirty) changed.push_back(monster);
  if (changed.empty()) return;
  Vyr::MultiplayerMessage message(MESSAGE_MONSTER_UPDATE, GetLocalPeerId());
  Vyr::File* stream = message.GetStream();
  const auto count = static_cast<uint32_t>(changed.size());
  Vyr::Log(Vyr::LOG_DEBUG, "DskBattleControllerMulti::Server_BroadcastDirtyMonsters(%d)", static_cast<int>(count));
  stream->WriteU32Array(&count, 1);
  for (DskMonsterObj* monster : changed) {
    DskCoopMonsterRecords::WriteHeader(stream, monster);
    monster->EncodeState(stream);
    monster->dirty = false;
  }
  // The full id list lets a client notice monsters that it still has and the server does not.
  const auto all = static_cast<uint32_t>(monsters.size());
  stream->WriteU32Array(&all, 1);
  for (DskMonsterObj* monster : monsters) stream->WriteU32Array(&monster->id, 1);
  BroadcastMessage(message, 0);
}

// Sends the influences when their controller asks for it and has something to encode.
void DskBattleControllerMulti::BroadcastInfluences() {
  DskInfluenceController* influences = GetInfluenceController();
  if (!influences || !influences->NeedsSync()) return;
  Vyr::MultiplayerMessage message(MESSAGE_INFLUENCES, GetLocalPeerId());
  if (influences->EncodeInstance(message.GetStream())) BroadcastMessage(message, 0);
  // Marked even when the encoder had nothing to send; otherwise the same fruitless encoding could
  // be repeated each frame.
  influences->MarkSynced();
}

// Counts down to the next quality report; the interval is spent even if there is no pool.
void DskBattleControllerMulti::CheckConnections(float elapsed) {
  connectionCheckTimer -= elapsed;
  if (connectionCheckTimer > 0) return;
  if (pool_)
    for (DskCharacterInstanceMultiRemote* remote : remotes_.Members()) {
      const uint8_t quality = pool_->GetConnectionQuality(PeerOf(remote));
      // A peer without a link gets no quality event; its absence is shown through the presence
      // events instead.
      if (quality == Vyr::P2PConnectionPool::QUALITY_NOT_CONNECTED) continue;
      DskEventConnectionQuality event(remote, quality);
      SendToCommonScreen(&event);
    }
  // Adding the interval instead of setting it carries the overshoot along: a timer at -0.2 ends up
  // 0.2 below the full interval, so late frames do not stretch the rhythm.
  connectionCheckTimer += kConnectionCheckInterval;
}

// With no common interface or no screen the event is simply dropped; nothing queues it.
void DskBattleControllerMulti::SendToCommonScreen(Vyr::VyrEvent* event) {
  IDskCommonGUI* common = GetDskGameEdges().CommonGUI.Get();
  if (Vyr::Object* screen = common ? common->GetScreen() : nullptr) screen->ProcessEvent(event);
}

// Tells the screen for each remote whether its peer is still in the lobby. Without a valid lobby
// the member list stays empty, and the remotes are all reported as gone.
void DskBattleControllerMulti::ShowLobbyPresence() {
  DskLobbyConnection* connection = GetLobbyConnection();
  std::vector<Vyr::VariantId> members;
  if (connection && connection->IsInValidLobby())
    for (const auto& member : connection->GetLobby()->GetMembers())
      if (member) members.push_back(member->memberId);
  // A copy of the list, so the loop does not depend on the group while the screen handles the
  // events.
  const std::vector<DskCharacterInstanceMultiRemote*> remotes = remotes_.Members();
  for (DskCharacterInstanceMultiRemote* remote : remotes) {
    const bool inLobby = std::find(members.begin(), members.end(), PeerOf(remote)) != members.end();
    DskEventRemotePresence presence(remote, inLobby);
    SendToCommonScreen(&presence);
  }
}

// ---- messages ----

void DskBattleControllerMulti::BroadcastMessage(Vyr::MultiplayerMessage& message, Vyr::P2PSendFlags flags) {
  if (!pool_) {
    return Vyr::Fail<void>(
        "DskBattleControllerMulti::BroadcastMessage - attempting to send message without connection pool");
  }
  const std::vector<uint8_t>& bytes = message.GetBytes();
  pool_->Broadcast(bytes.data(), bytes.size(), flags);
}

// The kind is widened to a 32-bit word, so a reader has to take four bytes before the context
// begins. The message type is the caller's choice.
void DskBattleControllerMulti::BroadcastCardContext(uint8_t kind, const DskCardContext& context, uint8_t type,
                                                    Vyr::P2PSendFlags flags) {
  Vyr::MultiplayerMessage message(type, GetLocalPeerId());
  const uint32_t trigger = kind;
  message.GetStream()->WriteU32Array(&trigger, 1);
  DskCardContextSerialiator::EncodeContext(message.GetStream(), context);
  BroadcastMessage(message, flags);
}

// The two ids form the header that ProcessInfluenceInstance matches, character first. An empty
// body is valid: the message then consists of the ids alone.
void DskBattleControllerMulti::BroadcastInfluenceMessage(uint32_t linkedCharacterId, uint32_t instanceId,
                                                         const std::vector<uint8_t>& body) {
  Vyr::MultiplayerMessage message(MESSAGE_INFLUENCE_INSTANCE, GetLocalPeerId());
  const uint32_t ids[2] = {linkedCharacterId, instanceId};
  message.GetStream()->WriteU32Array(ids, 2);
  if (!body.empty()) message.GetStream()->Write(body.data(), static_cast<int>(body.size()));
  BroadcastMessage(message, 0);
}

void DskBattleControllerMulti::LogCutShort(const char* what, const Vyr::MultiplayerMessage& message) {
  Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::ProcessMessage -> %s cut short from %s, dropped", what,
           Vyr::PeerIdToString(message.GetSender()).c_str());
}

// Writes a warning when it refuses, so its place in a condition decides whether that line is
// logged. It reads the type byte and therefore needs a message that is not empty.
bool DskBattleControllerMulti::IsFromServer(const Vyr::MultiplayerMessage& message) const {
  if (message.GetSender() == serverPeer_) return true;
  Vyr::Log(Vyr::LOG_WARNING,
           "DskBattleControllerMulti::IsFromServer -> message of type %d from %s, who is not the server",
           static_cast<int>(message.GetBytes()[0]), Vyr::PeerIdToString(message.GetSender()).c_str());
  return false;
}

// The entry point for messages fresh from the pool. Empty messages and senders outside the battle
// are dropped before anything is read, which lets the code further on take the first byte without
// checking.
void DskBattleControllerMulti::ProcessMessage(Vyr::MultiplayerMessage& message) {
  if (message.GetBytes().empty()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::ProcessMessage -> empty message from %s",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  if (!IsBattlePeer(message.GetSender())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::ProcessMessage -> message from %s, who is not in the battle",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  const uint8_t type = message.GetBytes()[0];
  message.GetStream()->Seek(1, Vyr::File::SEEK_FROM_START);
  // The types from MESSAGE_FIRST_STATE upwards belong to the current battle state; the switch
  // below handles the lower ones.
  if (type >= MESSAGE_FIRST_STATE) {
    ProcessStateMessage(message);
    return;
  }
  switch (type) {
    case MESSAGE_CLOCK:
      // The server keeps its own clock; a client's clock is refused there too, with its line.
      if (IsFromServer(message) && !isServer_) ProcessClock(message);
      break;
    case MESSAGE_OBJECT_STATE:
      ProcessObjectState(message);
      break;
    case MESSAGE_MONSTER_UPDATE:
      if (IsFromServer(message)) ProcessMessage_MonsterUpdate(message);
      break;
    case MESSAGE_CHANNEL: {
      if (message.GetBytes().size() < 2) break;
      const uint8_t channel = message.GetBytes()[1];
      // A handler may insert or remove channel controllers, so the loop walks a copy, whose strong
      // references also keep the called controller alive.
      std::vector<Vyr::StrongRef<DskMultiplayerController>> controllers(controllers_.Members().begin(),
                                                                        controllers_.Members().end());
      for (auto& controller : controllers)
        if (controller->GetChannelId() == channel) {
          // The payload begins after the type byte and the channel byte.
          message.GetStream()->Seek(2, Vyr::File::SEEK_FROM_START);
          controller->ProcessMessage(message);
          break;
        }
      break;
    }
    case MESSAGE_INFLUENCES:
      if (DskInfluenceController* influences = GetInfluenceController())
        influences->DecodeSync(message.GetStream(), message.GetSender());
      break;
    case MESSAGE_INFLUENCE_INSTANCE:
      ProcessInfluenceInstance(message);
      break;
    case MESSAGE_END_GAME: {
      uint8_t decision = 0;
      // The sender is tested first, so a refused message is logged and its decision is not even
      // read.
      if (!IsFromServer(message) || message.GetStream()->Read(&decision, 1) != 1) break;
      // 0 stands for victory and 1 for defeat; other values are ignored. Just the result is stored
      // here, and the battle is not ended on the spot.
      if (DskEndGameController* endGame = GetEndGameController(); endGame && decision <= 1)
        endGame->result = decision == 0 ? DskEndGameController::RESULT_VICTORY : DskEndGameController::RESULT_DEFEAT;
      break;
    }
    case MESSAGE_TURN_ENDED:
      // Only the server ends another peer's turn.
      if (!IsFromServer(message)) break;
      // The message names no character: it ends the turn of the local character on the peer that
      // receives it.
      if (auto* local = Vyr::Cast<DskCharacterInstanceBase>(GetLocalCharacter()))
        if (DskCharacterDungeonComponent* piles = local->GetDungeonComponent()) piles->SetTurnEnded(true, "");
      break;
    case MESSAGE_CARD_TRIGGER:
      DskPlayerTurnBattleStateMulti::RemoteCardPlay(message, this);
      break;
    default:
      Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::ProcessMessage -> Message of type %d unhandled",
               static_cast<int>(type));
      break;
  }
}

// Serves both new messages and deferred ones, which come straight from PumpMessages. The server
// check is thus repeated for a deferred message and goes by whoever is server now.
void DskBattleControllerMulti::ProcessStateMessage(Vyr::MultiplayerMessage& message) {
  const uint8_t type = message.GetBytes()[0];
  // The battle start's descriptions and placements and the appear schedule come from the server.
  if (type >= STATE_MESSAGE_ARENA && type <= STATE_MESSAGE_APPEAR_SCHEDULE && !IsFromServer(message)) return;
  // Handling the message can replace the current state; this reference keeps the old one alive
  // until its call has returned.
  Vyr::StrongRef<DskBattleState> state = state_;
  if (!state) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskBattleControllerMulti::ProcessStateMessage -> Msg for state received but no state present");
    return;
  }
  // A deferred message may have been partly read on an earlier try, so reading starts again behind
  // the type byte.
  message.GetStream()->Seek(1, Vyr::File::SEEK_FROM_START);
  switch (state->ProcessMessage(&message, this)) {
    case DskBattleState::MESSAGE_KEEP:
      Defer(message);
      break;
    case DskBattleState::MESSAGE_NOT_MINE:
      Vyr::Log(Vyr::LOG_WARNING, "DskBattleControllerMulti::ProcessStateMessage -> Msg of type %d unhandled",
               static_cast<int>(type));
      break;
    default:
      break;
  }
}

// Keeps a copy for the next frame's pump. The queue is bounded: when it is full the oldest message
// makes room, so a state that keeps everything cannot make it grow without end.
void DskBattleControllerMulti::Defer(Vyr::MultiplayerMessage& message) {
  if (deferred_.size() >= kMaxDeferredMessages) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskBattleControllerMulti::Defer -> too many waiting state messages, "
             "the oldest (type %d) is dropped",
             static_cast<int>(deferred_.front().GetBytes()[0]));
    deferred_.pop_front();
  }
  deferred_.push_back(message);
}

// Sets the local clock to the server's time plus the time the message was under way. For 10000 ms
// sent, a ping of 80 and a receive time 15000 units back, the result is 10000 + 40 + 15 = 10055
// ms, or 10.055 seconds.
void DskBattleControllerMulti::ProcessClock(Vyr::MultiplayerMessage& message) {
  uint32_t milliseconds = 0;
  if (message.GetStream()->ReadU32Array(&milliseconds, 1) != 1) return LogCutShort("clock", message);
  // The time the message travelled: half the ping, plus how long it waited in the pool's queue.
  int64_t delay = message.GetSenderPing() / 2;
  // The pool's times are divided by 1000 to match the milliseconds; a negative difference counts
  // as no wait.
  if (pool_ && message.GetReceiveTime() > 0)
    delay += std::max<int64_t>(0, (pool_->GetLocalTime() - message.GetReceiveTime()) / 1000);
  const auto total = static_cast<uint32_t>(milliseconds + static_cast<uint32_t>(std::min<int64_t>(delay, INT32_MAX)));
  // On a client the clock starts running here; until then UpdateClock returns at once.
  clockStarted = true;
  battleClock = static_cast<float>(total) / 1000.0f;
  if (DskDungeon* arena = GetArena()) arena->battleClock = total;
}

// Takes over a figure's state from the peer that runs it. An unknown id, a missing arena or a
// message that is too short is passed over without a warning.
void DskBattleControllerMulti::ProcessObjectState(Vyr::MultiplayerMessage& message) {
  DskDungeon* arena = GetArena();
  uint32_t id = 0;
  if (!arena || message.GetStream()->ReadU32Array(&id, 1) != 1) return;
  DskMultiplayerObj* figure = arena->GetObjectById(id);
  if (!figure) return;
  // Ownership is looked up at this moment, so after a peer is lost the server's states for that
  // hero are accepted.
  if (GetFigureOwner(figure) != message.GetSender()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskBattleControllerMulti::ProcessObjectState -> state of object %u from %s, who does not run it", id,
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  Vyr::StrongRef<DskMultiplayerObj> held(figure);
  figure->DecodeFullState(message.GetStream(), arena);
}

// Applies the changed monsters, then compares the field with the server's id list. Broken records
// end the work before that comparison, so a damaged message does not cast doubt on monsters that
// are fine.
void DskBattleControllerMulti::ProcessMessage_MonsterUpdate(Vyr::MultiplayerMessage& message) {
  DskDungeon* arena = GetArena();
  if (!arena) return;
  constexpr const char* kWho = "DskBattleControllerMulti::ProcessMessage_MonsterUpdate";
  Vyr::File* stream = message.GetStream();
  if (!DskCoopMonsterRecords::ReadRecords(stream, arena, DskCoopMonsterRecords::StateKind::CHANGES, kWho)) return;
  uint32_t all = 0;
  if (!DskCoopMonsterRecords::ReadIdCount(stream, all, kWho)) return;
  std::set<uint32_t> known;
  for (uint32_t i = 0; i < all; ++i) {
    uint32_t id = 0;
    stream->ReadU32Array(&id, 1);
    known.insert(id);
  }
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // A monster the server did not list is flagged for a resync, not removed. With local ids 4, 5
  // and 6 and a list of 4 and 6, monster 5 is flagged.
  for (DskMonsterObj* monster : monsters)
    if (!known.count(monster->id)) monster->resyncRequested = true;
}

// Tells which peer may speak for an influence group, which must not be null. A group without a
// hero belongs to the server; otherwise it follows the hero's figure, including its move to the
// server when the player is away. Before there is a figure, the hero's own player counts.
Vyr::VariantId DskBattleControllerMulti::GroupOwner(DskInfluenceGroup* group) const {
  Vyr::Object* hero = group->GetOwner();
  if (!hero) return serverPeer_;
  auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
  DskCharacterDungeonComponent* piles = instance ? instance->GetDungeonComponent() : nullptr;
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  return figure ? GetFigureOwner(figure) : PeerOf(hero);
}

// Looks for the influence by both ids together, as one number alone need not be unique. If nothing
// matches, the message has no effect.
void DskBattleControllerMulti::ProcessInfluenceInstance(Vyr::MultiplayerMessage& message) {
  uint32_t ids[2] = {};
  if (message.GetStream()->ReadU32Array(ids, 2) != 2) return LogCutShort("influence instance", message);
  DskInfluenceController* influences = GetInfluenceController();
  if (!influences) return;
  for (DskInfluenceGroup* group : influences->Groups().Members())
    for (DskInfluenceInstanceBase* influence : group->Influences()) {
      if (influence->GetLinkedCharacterId() != ids[0] || influence->GetInstanceId() != ids[1]) continue;
      // A group's influences speak only for the peer that runs the group.
      const Vyr::VariantId owner = GroupOwner(group);
      if (owner != message.GetSender()) {
        Vyr::Log(Vyr::LOG_WARNING,
                 "DskBattleControllerMulti::ProcessInfluenceInstance -> influence %u of character %u from %s, "
                 "who does not run it",
                 ids[1], ids[0], Vyr::PeerIdToString(message.GetSender()).c_str());
        return;
      }
      // The influence may remove itself while it handles the message. Returning straight
      // afterwards also means that the loops do not go on over lists that have changed.
      Vyr::StrongRef<DskInfluenceInstanceBase> held(influence);
      influence->ProcessMessage(message.GetStream());
      return;
    }
}

// ---- states ----

void DskBattleControllerMulti::SetState(DskBattleState* state) {
  // Keeps the state alive past the base call, because the report below still needs it.
  Vyr::StrongRef<DskBattleState> held(state);
  DskBattleControllerBase::SetState(state);
  if (pool_)
    if (DskStateSyncController* sync = GetStateSyncController()) sync->ReportState(state);
}

// Sorts events by the address of their kind. Some are used up here and return 1; the rest go on to
// the base controller, at times after a channel controller has seen them too.
int DskBattleControllerMulti::ProcessEvent(Vyr::VyrEvent* event) {
  Vyr::StrongRef<DskBattleControllerMulti> held(this);
  const void* kind = event->kind;
  if (kind == &DskEventVictoryDecided::kKind || kind == &DskEventDefeatDecided::kKind ||
      kind == &DskEventDisconnectResolved::kKind) {
    // A finished battle swallows these three events, so a second decision cannot end it again.
    if (finished) return 1;
    if (kind == &DskEventVictoryDecided::kKind) {
      // The battle is ended before the links are closed, because closing them can report lost
      // peers. OnRemoteDisconnected takes those as harmless once the battle is finished or the
      // server's result has arrived.
      WinBattle();
      ShowLobbyPresence();
      if (pool_) pool_->DisconnectAll(true);
    } else if (kind == &DskEventDefeatDecided::kKind) {
      FinishBattle(true);
      ShowLobbyPresence();
      if (pool_) pool_->DisconnectAll(true);
    } else {
      if (DskDisconnectController* disconnect = GetDisconnectController()) {
        // Removal from the group may drop the last reference, so the controller is held until both
        // calls are done.
        Vyr::StrongRef<DskDisconnectController> gone(disconnect);
        disconnect->Close();
        RemoveObject(disconnect, GROUP_AUXILIARY);
      }
      // The party leaves the dungeon: the lobby connection takes it back (a new transition
      // controller, the slots' lock lifted or a lobby found again). Once only: the screens that lead
      // back to the party ask the same of a connection still in the dungeon.
      Vyr::StrongRef<DskLobbyConnection> connection(GetLobbyConnection());
      if (connection && connection->inDungeon) connection->OnReturnedFromDungeon();
    }
    return 1;
  }
  if (kind == &DskEventBroadcast::kKind) {
    // The loop-back flag asks for the message to be delivered to this peer too, so it handles its
    // own broadcast the way the others do.
    BroadcastMessage(static_cast<DskEventBroadcast*>(event)->message, Vyr::P2P_SEND_LOOP_BACK);
    return 1;
  }
  if (kind == &DskEventCommunicationRequest::kKind) {
    if (DskMultiplayerController* channel = FindChannelController(DskCommunicationMultiplayerController::kChannel))
      channel->ProcessEvent(event);
    return 1;
  }
  // There is no return here: the base controller has to see the deaths as well.
  if (kind == &DskEventMonsterDied::kKind || kind == &DskEventCharacterDied::kKind)
    if (DskEndGameController* endGame = GetEndGameController()) endGame->ProcessEvent(event);
  // The local turn's end settles the card uses still waiting for the server.
  if (kind == &DskEventPlayerTurnOver::kKind)
    if (DskMultiplayerController* uses = FindChannelController(DskMultiplayerCardUseController::kChannel))
      uses->ProcessEvent(event);
  return DskBattleControllerBase::ProcessEvent(event);
}

// ---- server ----

void DskBattleControllerMulti::AssignServer() {
  // The smallest peer id becomes the server. Peers that see the same party reach the same answer
  // without exchanging a message: among 5, 3 and 7 it is 3 everywhere. The local peer is put in
  // first, so the list cannot be empty.
  std::vector<Vyr::VariantId> candidates{GetLocalPeerId()};
  if (pool_) {
    // With a pool just the connected peers can be chosen, which is how the role moves on when the
    // server drops out.
    for (int32_t i = 0, n = pool_->GetConnectedCount(); i < n; ++i) candidates.push_back(pool_->GetConnectedPeer(i));
  } else if (connection_ || !remotes_.Members().empty()) {
    for (DskCharacterInstanceMultiRemote* remote : remotes_.Members()) candidates.push_back(PeerOf(remote));
  } else {
    // The error does not stop the choice: the local peer is the sole candidate and becomes the
    // server.
    Vyr::Log(Vyr::LOG_ERROR, "DskBattleControllerMulti::AssignServer -> No multiplayer connection");
  }
  Vyr::VariantId chosen = candidates.front();
  for (const Vyr::VariantId& candidate : candidates)
    if (candidate < chosen) chosen = candidate;
  serverPeer_ = chosen;
  UpdateServerOwnership(chosen == GetLocalPeerId());
}

// Brings the authority flags in line with the current server. It runs again whenever a peer leaves
// or returns, even if the role stays put, because the ownership of single heroes may have changed.
void DskBattleControllerMulti::UpdateServerOwnership(bool isServer) {
  // The scope's closing line repeats its format: each kind has its own.
  std::optional<Vyr::LogScope> scope;
  if (isServer)
    scope.emplace(Vyr::LOG_INFO, "DskBattleControllerMulti -> Update server ownership: server");
  else
    scope.emplace(Vyr::LOG_INFO, "DskBattleControllerMulti -> Update server ownership: client");
  // Compared before isServer_ is overwritten, so that the state is told about a gained role and
  // not about one it already had.
  const bool became = isServer && !isServer_;
  isServer_ = isServer;
  DskDungeon* arena = GetArena();
  if (arena) arena->SetServer(isServer);
  DskInfluenceController* influences = GetInfluenceController();
  if (influences) influences->SetServerPeer(serverPeer_);
  // Before the battle has started nobody takes over anything: losing a peer then ends it.
  if (!battleInitialized) return;
  if (influences) influences->SetServer(isServer);
  if (arena) {
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*arena, monsters);
    for (DskMonsterObj* monster : monsters) {
      // The monsters change hands as a whole, and each one is flagged for a resync because the
      // copies on the peers may differ at the handover.
      monster->authoritative = isServer;
      monster->resyncRequested = true;
    }
    const Vyr::VariantId local = GetLocalPeerId();
    for (DskCharacterObj* figure : arena->GetCharacters()) {
      Vyr::Object* hero = figure->GetCharacterInstance();
      const Vyr::VariantId runner = GetFigureOwner(figure);
      const bool owned = runner == local;
      if (owned) {
        // Marking the figure dirty makes the next character broadcast send its full state, which
        // is what the other peers wait for after setting resyncPending on their side.
        figure->dirty = true;
        figure->authoritative = true;
      } else {
        figure->authoritative = false;
        figure->resyncPending = true;
      }
      // While its player is away, a hero's group comes from the peer that runs the hero.
      if (influences)
        influences->SetGroupRunner(hero, runner == PeerOf(hero) ? std::nullopt : std::optional<Vyr::VariantId>(runner));
      if (DskInfluenceGroup* group = influences ? influences->GetGroup(hero) : nullptr) {
        group->SetExecutedLocally(owned);
        // The peer that now runs the group sends it in full, since the others may have missed
        // partial changes.
        if (owned) group->SetFullSync(true);
      }
    }
  }
  // The state is told last, when the flags it may read are already settled.
  if (became)
    if (Vyr::StrongRef<DskBattleState> state = state_) state->OnBecameServer(this);
}

// For a connection the result says whether the peer is welcome; for a loss it is true. The
// reference protects the controller, as losing a peer can end the battle.
bool DskBattleControllerMulti::OnP2PEvent(const Vyr::VariantId& peer, Vyr::P2PEventType kind) {
  Vyr::StrongRef<DskBattleControllerMulti> held(this);
  switch (kind) {
    case Vyr::P2PEventType::Connected:
      OnRemoteConntected(peer);
      [[fallthrough]];
    case Vyr::P2PEventType::ConnectionRequested:
      // Only the battle's players; once the battle runs, only while a lost peer is awaited.
      if (!FindRemoteByPeer(peer)) return false;
      // Before the battle has started, or with no controller on channel 0, a known player is
      // accepted straight away. Afterwards disconnectDecisionPending decides.
      return battleInitialized && FindChannelController(0) ? disconnectDecisionPending : true;
    case Vyr::P2PEventType::ClosedByPeer:
    case Vyr::P2PEventType::ProblemDetectedLocally:
      OnRemoteDisconnected(kind, peer);
      return true;
  }
  return true;
}

void DskBattleControllerMulti::OnRemoteDisconnected(Vyr::P2PEventType kind, const Vyr::VariantId& peer) {
  const std::string text = Vyr::PeerIdToString(peer);
  Vyr::Log(Vyr::LOG_INFO, "DskBattleControllerMulti::OnRemoteDisconnected(%s)", text.c_str());
  // The server is chosen first, even if the battle turns out to be over, so the ownership has been
  // settled before a decision phase begins.
  AssignServer();
  DskCharacterInstanceMultiRemote* remote = FindRemoteByPeer(peer);
  if (!remote) {
    return Vyr::Fail<void>("DskBattleControllerMulti::OnRemoteDisconnected(%s) -> Remote not found", text.c_str());
  }
  // Once the server's result is here the battle is over, whether or not its end has run yet: the links close with
  // it, which is no teammate lost. A decision phase now would freeze the battle before its end could run.
  const DskEndGameController* endGame = GetEndGameController();
  if (finished || (endGame && endGame->IsResultReceived())) return;
  if (DskDisconnectController* disconnect = GetDisconnectController()) {
    Vyr::StrongRef<DskDisconnectController> held(disconnect);
    // A further loss during a running decision joins it: the peers and the widget are refreshed
    // and no second start message goes out.
    if (disconnect->IsDeciding()) {
      disconnect->connectivity = DskDisconnectView::STANDARD;
      disconnect->RefreshPeers();
      disconnect->RefreshWidget();
    } else {
      // The start message carries a subtype byte and then the reason, the same value that the
      // local StartDecision gets.
      const uint8_t why = static_cast<uint8_t>(kind);
      Vyr::MultiplayerMessage start = disconnect->CreateMessage();
      const uint8_t subtype = DskDisconnectController::MESSAGE_START;
      start.GetStream()->Write(&subtype, 1);
      start.GetStream()->Write(&why, 1);
      BroadcastMessage(start, Vyr::P2P_SEND_LOOP_BACK);
      disconnect->StartDecision(why);
    }
  }
  if (battleInitialized) {
    DskEventRemotePresence gone(remote, false);
    SendToCommonScreen(&gone);
    return;
  }
  // Reached just before the battle has started: there is nothing to carry on with, so it ends with
  // an error.
  SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_PEER_LOST));
}

// Brings a returning peer up to date. Before the battle has started there is nothing to catch up
// on, and the call does nothing.
void DskBattleControllerMulti::OnRemoteConntected(const Vyr::VariantId& peer) {
  if (!battleInitialized) return;
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskBattleControllerMulti::OnRemoteConntected");
  // A returning peer with the smallest id takes the role back: if 5 took over from 3, it becomes a
  // client again when 3 returns.
  AssignServer();
  if (DskDisconnectController* disconnect = GetDisconnectController(); disconnect && disconnect->IsDeciding()) {
    Vyr::StrongRef<DskDisconnectController> held(disconnect);
    disconnect->RefreshPeers();
    disconnect->RefreshWidget();
  }
  if (DskRemoteConfigController* config = GetRemoteConfigController(); config && config->active)
    config->SendLocalFlag();
  // The state is reported again although it has not changed, because the returning peer missed the
  // earlier report.
  if (Vyr::StrongRef<DskBattleState> state = state_)
    if (DskStateSyncController* sync = GetStateSyncController()) sync->ReportState(state.Get());
  // The returning peer learns at once which lobby the party is in.
  if (auto* reconnect =
          Vyr::Cast<DskLobbyReconnectController>(FindChannelController(DskLobbyReconnectController::kChannel)))
    reconnect->timer = DskLobbyReconnectController::kBroadcastInterval;
  if (DskCharacterInstanceMultiRemote* remote = FindRemoteByPeer(peer)) {
    DskEventRemotePresence back(remote, true);
    SendToCommonScreen(&back);
  }
}

// ---- what the battle start hands over ----

void DskBattleControllerMulti::SetPool(std::shared_ptr<Vyr::P2PConnectionPool> pool) {
  // The old pool may live on elsewhere, so it must stop calling this controller. Passing null does
  // no more than detach it.
  if (pool_) pool_->SetEventHandler(nullptr);
  pool_ = std::move(pool);
  if (!pool_) return;
  // The pool keeps the handler and this controller keeps the pool, so a strong reference would tie
  // them in a ring that is not released. With a weak one, a call after the controller's end just
  // answers false.
  Vyr::WeakRef self(this);
  pool_->SetEventHandler([self](const Vyr::VariantId& peer, Vyr::P2PEventType kind) {
    auto* controller = self.GetAs<DskBattleControllerMulti>();
    return controller ? controller->OnP2PEvent(peer, kind) : false;
  });
}

// Only the server starts its own clock here; a client waits for the first clock message.
void DskBattleControllerMulti::MarkConnected() {
  if (isServer_) clockStarted = true;
}

// Keeps one controller per channel by replacing the previous one. This matters because messages
// and lookups go to the first match, which would otherwise still be the old controller.
void DskBattleControllerMulti::InsertChannelController(DskMultiplayerController* controller) {
  if (!controller) return;
  // Taken before the removal: if the same controller is inserted again, taking it out could
  // otherwise destroy it.
  Vyr::StrongRef<DskMultiplayerController> held(controller);
  if (DskMultiplayerController* previous = FindChannelController(controller->GetChannelId()))
    RemoveObject(previous, GROUP_AUXILIARY);
  InsertObject(controller, GROUP_AUXILIARY, 1);
}

DskMultiplayerController* DskBattleControllerMulti::FindChannelController(uint8_t channel) const {
  for (DskMultiplayerController* controller : controllers_.Members())
    if (controller->GetChannelId() == channel) return controller;
  return nullptr;
}

// This and the three lookups below go through the channel number and a cast, so each gives null
// when the channel is empty or holds another type. Controllers can be removed or replaced during a
// battle, so the result should be tested on each use and not stored.
DskDisconnectController* DskBattleControllerMulti::GetDisconnectController() const {
  return Vyr::Cast<DskDisconnectController>(FindChannelController(DskDisconnectController::kChannel));
}

DskEndGameController* DskBattleControllerMulti::GetEndGameController() const {
  return Vyr::Cast<DskEndGameController>(FindChannelController(DskEndGameController::kChannel));
}

DskStateSyncController* DskBattleControllerMulti::GetStateSyncController() const {
  return Vyr::Cast<DskStateSyncController>(FindChannelController(DskStateSyncController::kChannel));
}

DskRemoteConfigController* DskBattleControllerMulti::GetRemoteConfigController() const {
  return Vyr::Cast<DskRemoteConfigController>(FindChannelController(DskRemoteConfigController::kChannel));
}

// This and the three methods below pick the co-op variant of a battle phase. They return a new
// object that nobody holds yet; handing it to SetState gives it its first strong reference.
DskBattleState* DskBattleControllerMulti::MakeInfluenceState(int32_t phase) {
  return new DskInfluenceBattleStateMulti(phase);
}

DskBattleState* DskBattleControllerMulti::MakePlayerTurnState() { return new DskPlayerTurnBattleStateMulti(); }

DskBattleState* DskBattleControllerMulti::MakeMonsterPrepareState() { return new DskMonsterPrepareBattleStateMulti(); }

DskBattleState* DskBattleControllerMulti::MakeMonsterTurnState() { return new DskMonsterTurnBattleStateMulti(); }
