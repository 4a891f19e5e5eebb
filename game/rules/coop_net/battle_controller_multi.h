#pragma once
// One co-op battle on one peer. Every peer runs the same battle; the peer with the smallest id is the
// server, which runs the monsters and the battle-wide influences, while each peer runs its own hero.
// The controller owns the battle's channel controllers, pumps the peer-to-peer messages of the
// battle, replicates figures and influences between the peers, keeps the shared battle clock and
// reacts to peers leaving and coming back.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/online/multiplayer.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/coop_net/multiplayer_controller.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

class DskCharacterObj;
class DskDisconnectController;
class DskEndGameController;
class DskInfluenceGroup;
class DskLobbyConnection;
class DskMultiplayerObj;
class DskRemoteConfigController;
class DskStateSyncController;

class DskBattleControllerMulti : public DskBattleControllerBase {
  VYR_DECLARE_CLASS(DskBattleControllerMulti)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum MessageType : uint8_t {
    MESSAGE_CLOCK = 0,
    MESSAGE_OBJECT_STATE = 1,
    MESSAGE_MONSTER_UPDATE = 2,
    MESSAGE_CHANNEL = 3,
    MESSAGE_INFLUENCES = 4,
    MESSAGE_CARD_TRIGGER = 5,
    MESSAGE_INFLUENCE_INSTANCE = 6,
    MESSAGE_END_GAME = 7,
    MESSAGE_TURN_ENDED = 8,
    MESSAGE_FIRST_STATE = 10,
  };
  static constexpr float kClockInterval = 3.0f;
  static constexpr float kFirstConnectionCheck = 10.0f;
  static constexpr float kConnectionCheckInterval = 2.0f;
  // State messages waiting for the state that takes them; beyond this the oldest goes.
  static constexpr size_t kMaxDeferredMessages = 512;

  // The battle's mode; the second creation value is the local hero's game variant.
  static constexpr int32_t kCoopMode = 1;

  explicit DskBattleControllerMulti(std::string name = "unnamed", int32_t creationValueA = kCoopMode,
                                    int32_t creationValueB = 0);
  ~DskBattleControllerMulti() override;

  // The battle's start on this peer: `multiplayer` is the party's service (the local peer id, the
  // pool's factory) and `lobby` the party's lobby, whose members the pool connects; the teammates are
  // the local hero's "Teammates". The connection, marked in the dungeon, may be null (then no lobby message is sent).
  void Init(DskCharacterInstanceMultiLocal* localCharacter, DskLobbyConnection* connection, Vyr::Object* screen,
            Vyr::Multiplayer* multiplayer, std::shared_ptr<Vyr::MultiplayerLobby> lobby);

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Reports the new state to the peers while a pool exists.
  void SetState(DskBattleState* state) override;
  Vyr::Object* GetLocalCharacter() override;
  void GetCharacters(std::vector<Vyr::Object*>& out) override;
  bool IsServer() override { return isServer_; }
  bool IsSinglePlayer() override { return false; }
  Vyr::VariantId GetServerPeerId() override { return serverPeer_; }
  // As in single player; after the prepare step the teammates are told (message 5).
  // A webbed card's play is still sent to the teammates, but its blocks stay still: playing it only tears the web.
  void ExecuteCardTrigger(uint8_t kind, const DskCardContext& context) override {
    RunCardTrigger(kind, context, kind != TRIGGER_PLAYED || !context.params || !context.params->webbed);
  }
  // Message 5 (or the player turn's 17): the trigger kind and the card's context.
  void BroadcastCardContext(uint8_t kind, const DskCardContext& context, uint8_t type = MESSAGE_CARD_TRIGGER,
                            Vyr::P2PSendFlags flags = 0);
  // The co-op states of a round's parts.
  DskBattleState* MakeInfluenceState(int32_t phase) override;
  DskBattleState* MakePlayerTurnState() override;
  DskBattleState* MakeMonsterPrepareState() override;
  DskBattleState* MakeMonsterTurnState() override;

  // ---- peers ----
  Vyr::VariantId GetLocalPeerId() const;
  // A hero's player: the local peer for the local hero, the remote's player id otherwise.
  Vyr::VariantId PeerOf(const Vyr::Object* instance) const;
  // The local hero, then the remotes whose peers the pool reports connected; empty without a pool.
  std::vector<DskCharacterInstanceMulti*> GetConnectedInstances() const;
  int32_t GetConnectedPlayerCount() const override;
  DskCharacterInstanceMultiRemote* FindRemoteByPeer(const Vyr::VariantId& peer) const;
  const std::vector<DskCharacterInstanceMultiRemote*>& GetRemoteCharacters() const { return remotes_.Members(); }
  // The hero figure of that peer's hero; null, with a warning, when it has none.
  DskCharacterObj* GetCharacterObjByClientId(const Vyr::VariantId& peer) const;
  // Whether the peer plays in this battle.
  bool IsBattlePeer(const Vyr::VariantId& peer) const;
  // The peer that runs the figure: a hero's player while connected, else the server; the server for
  // monsters.
  Vyr::VariantId GetFigureOwner(const DskMultiplayerObj* figure) const;

  // ---- messages ----
  // The whole payload to every connected peer; without a pool an error line.
  void BroadcastMessage(Vyr::MultiplayerMessage& message, Vyr::P2PSendFlags flags);
  // A received battle message, its read position just after the type byte.
  void ProcessMessage(Vyr::MultiplayerMessage& message);
  void ProcessMessage_MonsterUpdate(Vyr::MultiplayerMessage& message);
  void Server_BroadcastDirtyMonsters();
  // Sends an influence instance's own message (type 6): its linked hero, its id, then what it writes.
  void BroadcastInfluenceMessage(uint32_t linkedCharacterId, uint32_t instanceId,
                                 const std::vector<uint8_t>& body) override;
  size_t GetDeferredMessageCount() const { return deferred_.size(); }
  // The peer that runs an influence group: its hero's figure's owner, the server for the battle's.
  Vyr::VariantId GroupOwner(DskInfluenceGroup* group) const;

  // ---- server and connection events ----
  void AssignServer();
  void UpdateServerOwnership(bool isServer);
  // The pool's connection events, answering its question.
  bool OnP2PEvent(const Vyr::VariantId& peer, Vyr::P2PEventType kind);
  void OnRemoteDisconnected(Vyr::P2PEventType kind, const Vyr::VariantId& peer);
  void OnRemoteConntected(const Vyr::VariantId& peer);

  // ---- what the battle start hands over ----
  Vyr::Multiplayer* GetMultiplayer() const { return multiplayer_; }
  const std::shared_ptr<Vyr::MultiplayerLobby>& GetLobby() const { return lobby_; }
  DskLobbyConnection* GetLobbyConnection() const;
  Vyr::P2PConnectionPool* GetPool() const { return pool_.get(); }
  // Installs the pool (its event handler included); the battle's messages flow from the next frame.
  void SetPool(std::shared_ptr<Vyr::P2PConnectionPool> pool);
  // The peers acknowledged each other: the server's battle clock runs from now on.
  void MarkConnected();
  // The battle has started: losing a peer now starts a disconnect decision instead of ending it.
  void MarkBattleInitialized() { battleInitialized = true; }
  bool IsBattleInitialized() const { return battleInitialized; }
  // Puts a channel controller into the controller group, replacing one of its channel.
  void InsertChannelController(DskMultiplayerController* controller);
  DskMultiplayerController* FindChannelController(uint8_t channel) const;
  DskDisconnectController* GetDisconnectController() const;
  DskEndGameController* GetEndGameController() const;
  DskStateSyncController* GetStateSyncController() const;
  DskRemoteConfigController* GetRemoteConfigController() const;
  // Set by the disconnect controller while its decision phase runs: the barriers wait, no time passes.
  bool IsDisconnectDecisionPending() const { return disconnectDecisionPending; }

  float battleClock = 0;
  float sinceClockMessage = std::numeric_limits<float>::max();
  float connectionCheckTimer = kFirstConnectionCheck;
  bool firstClockSent = false;
  bool clockStarted = false;
  bool battleInitialized = false;
  bool disconnectDecisionPending = false;

 private:
  void PumpMessages();
  // A state message to the current state; kept for the next frame when the state says so.
  void ProcessStateMessage(Vyr::MultiplayerMessage& message);
  void Defer(Vyr::MultiplayerMessage& message);
  void UpdateClock(float elapsed);
  void BroadcastDirtyCharacters();
  void BroadcastInfluences();
  void CheckConnections(float elapsed);
  void ProcessClock(Vyr::MultiplayerMessage& message);
  // A message that ends before its fixed fields is dropped with a line naming its sender.
  static void LogCutShort(const char* what, const Vyr::MultiplayerMessage& message);
  void ProcessObjectState(Vyr::MultiplayerMessage& message);
  void ProcessInfluenceInstance(Vyr::MultiplayerMessage& message);
  // Refuses, with a line, a message of a kind only the server sends.
  bool IsFromServer(const Vyr::MultiplayerMessage& message) const;
  void SendToCommonScreen(Vyr::VyrEvent* event);
  // The battle's links end with it: the common screen hears of each teammate whether the lobby still holds it.
  void ShowLobbyPresence();
  void OnCardTriggerPrepared(uint8_t kind, const DskCardContext& context) override {
    BroadcastCardContext(kind, context);
  }

  Vyr::SingleObjectDynGroup<DskCharacterInstanceMultiLocal> localGroup_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceMultiRemote, 2> remotes_;
  Vyr::StdVectorDynGroup<DskMultiplayerController, 3> controllers_;
  Vyr::StrongRef<Vyr::Object> connection_;
  Vyr::Multiplayer* multiplayer_ = nullptr;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  std::shared_ptr<Vyr::P2PConnectionPool> pool_;
  std::deque<Vyr::MultiplayerMessage> deferred_;
  Vyr::VariantId serverPeer_ = Vyr::NoPeerId();
  bool isServer_ = false;
};
