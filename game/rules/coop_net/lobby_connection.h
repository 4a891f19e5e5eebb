#pragma once
// The co-op party between battles: the local hero, the other members' heroes, the three party places, the lobby
// whose chat channel carries the party's messages to every member, the join flow that fills or changes the lobby and
// the lobby-level controllers (dungeon transition, location actions, hero change, location choices, endless draft).
// It keeps the members' heroes in step, reacts to members joining, leaving and coming back, and starts over alone in
// a lobby of its own when the lobby breaks.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/online/multiplayer.h"
#include "engine/storage/file.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/rules/coop_net/lobby_join.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/edges/screen_ids.h"

class DskBattleControllerMulti;
class DskChangeCharacterController;
class DskEndlessDraftController;
class DskLocationChoiceController;
class DskMultiplayerCheck;
class DskMultiplayerDungeonTransitionController;
class DskLobbyConnection;

// The ordinary screen change from `from` to `to` is wanted; the screens answer as it starts and at
// the darkest point of its fade (both at once while no navigator runs).
struct DskScreenChangeNotice {
  DskNoticeTicket ticket = 0;
  DskScreenId from = 0;
  DskScreenId to = 0;
};
struct DskScreenChangeAnswer {
  static constexpr char kName[] = "screen change";
  enum Point : uint8_t { STARTED, SWITCHED };
  Point point = STARTED;
};

// The party's battle is about to be made: every screen shown but the town and the party's connection
// goes, and the answer brings the new battle screen.
struct DskBattleScreenWantedNotice {
  DskNoticeTicket ticket = 0;
  DskLobbyConnection* party = nullptr;
};
struct DskBattleScreenAnswer {
  static constexpr char kName[] = "battle screen";
  // Held by the screens while the answer is given.
  Vyr::Object* screen = nullptr;
};
// The party's battle was made on that screen: the screens show it and its board over the idle town.
struct DskPartyBattleStartedNotice {
  DskBattleControllerMulti* battle = nullptr;
};

// Connectivity is lost on the co-op screens: the way back to the main menu is wanted. Posted each
// update while it lasts; the screens queue the way once, again only when it was let go unrun.
struct DskConnectionLostNotice {
  DskMultiplayerCheck* check = nullptr;
  DskLobbyConnection* connection = nullptr;
};

// Sent to the observers: the places were locked (value 1) or unlocked (value 0), sender the connection.
extern const char DskLobbyConnectionSlotsLocked;
// Sent to the observers once per update after the places changed, and by the controllers when the members' readiness
// changed.
extern const char DskLobbyConnectionChanged;

// Stepped by the screens' runner while the application shows the party; never drawn.
class DskLobbyConnection : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskLobbyConnection)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { LOCAL_INSTANCE = 0, REMOTE_INSTANCES = 1, CONTROLLERS = 2 };
  // The lobby message types, by their first byte.
  enum MessageType : uint8_t {
    MSG_JOIN_REQUEST = 1,
    MSG_ANSWER = 2,
    MSG_STATE = 3,
    MSG_JOINED = 4,
    MSG_LEAVE = 5,
    MSG_SLOT_CHANGE_REQUEST = 6,
    MSG_SLOT_CHANGE = 7,
    MSG_P2P_CONNECTION_CREATED = 10,
    MSG_VOICELINE = 11,
    MSG_EMOTICON = 12,
    MSG_CARD_ADDED = 13,
    MSG_CARD_REMOVED = 14,
    MSG_CARD_UPGRADED = 15,
    MSG_CONTROLLER = DskLobbyController::kMessageType,
  };
  // A step this long means the game stood still; the reconnect record is written again.
  static constexpr float kStalledStepSeconds = 60.0f;

  // The connection of the game's multiplayer service (none without a game object or one).
  explicit DskLobbyConnection(std::string name = "Lobby Connection");
  // Builds the groups and the controllers; without a service no join flow can start.
  explicit DskLobbyConnection(Vyr::Multiplayer* multiplayer, std::string name = "Lobby Connection");
  // Tells the lobby the local player leaves (message 5), deletes the reconnect record and lets everything go.
  ~DskLobbyConnection() override;

  // Binds the connection to the lobby of a finished join: the heroes, the places, the announcement and the next join
  // flow.
  void Init(const DskLobbyJoinResult& result);
  // Connectivity, the join flow, the places' pending flags, the state broadcast, the party synchronisation, the
  // observers, a re-initialisation asked for and the controllers.
  int Update(Vyr::VyrTime elapsed) override;
  // Lobby events, the heroes' run events and decoded states, location choices. Lobby events are never consumed.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Binds a lobby (observing it) in place of the current one, which is let go with the join flow working in it; null
  // only lets go.
  void SetLobby(std::shared_ptr<Vyr::MultiplayerLobby> lobby);
  Vyr::MultiplayerLobby* GetLobby() const { return lobby_.get(); }
  Vyr::Multiplayer* GetMultiplayer() const { return multiplayer_; }
  // The platform's local user (the local hero's player without a service).
  Vyr::VariantId GetLocalPeerId() const;

  // To every member while the lobby is joined; otherwise a warning and nothing is sent.
  void BroadcastMessage(Vyr::MultiplayerMessage message);

  // The local player's hero; null before one is bound.
  DskCharacterInstanceMultiLocal* GetLocalInstance() const { return local_.Get(); }
  const std::vector<DskCharacterInstanceMultiRemote*>& GetRemoteInstances() const { return remotes_.Members(); }
  // The local hero when its player has that id, else the first remote hero of that player. Null for an id that is no
  // valid peer: a hero whose player is not known yet holds that id too, and must not answer for "no player".
  DskCharacterInstanceMulti* FindCharacterInstance(const Vyr::VariantId& playerId) const;
  // The hero of the lobby's owner once the lobby is joined (null while the owner has none); before that, with a
  // warning, the local hero.
  DskCharacterInstanceMulti* GetLobbyOwner() const;
  // A lobby is bound, joined, and its id is a valid peer id.
  bool IsInValidLobby() const;
  // The local player owns the bound lobby.
  bool IsLocalOwner() const;
  // A join flow reports a joiner's acknowledgement in progress.
  bool IsAcknowledging() const;
  // The lock of the places while a new lobby is made or the party leaves for the dungeon, and its end.
  void BeginAcknowledgement();
  void EndAcknowledgement();

  // The places and their flags.
  DskLobbySlots& GetSlots() { return slots_; }
  const DskLobbySlots& GetSlots() const { return slots_; }
  // Lays the places out from scratch for these heroes, after a log line.
  void InitSlots(int32_t openFriendsOnly, int32_t openNormal, const std::vector<Vyr::VariantId>& reservedIds);
  // The places again from the current heroes, keeping the open and reserved ones.
  void RefreshSlots();
  // Asks the lobby owner to open a place, unless the places are locked.
  void OpenSlot(int index);
  // Message 6: the owner is asked to change the place at the local index from its state to `toState`, optionally
  // keeping it for a player. Dropped with a warning while a joiner is acknowledged.
  void BroadcastSlotStateChangeRequest(int index, uint8_t toState,
                                       const Vyr::VariantId& target = Vyr::NoPeerId(), bool hasTarget = false);

  // Message 4 and the first state exchange of a member entering the lobby.
  void AnnounceLocalCharacter();
  // The local hero's run map (and in the endless game the teammates' maps) to every member.
  void BroadcastLocalCharacter();
  // The player took another of its heroes between floors.
  void ChangeLocalCharacter(DskCharacterInstanceMultiLocal* hero);
  // A member took another hero: it replaces that member's old one everywhere.
  void ChangeRemoteCharacter(DskCharacterInstanceMultiRemote* hero);
  // The party is back from the dungeon: a new transition controller, and the lobby rejoined through the reconnect
  // record when it was lost.
  void OnReturnedFromDungeon();
  // Leaves the lobby and joins the one of that id with the same places.
  void JoinLobbyWithId(const Vyr::VariantId& lobbyId);
  // The join flow the places call for: quick play for a lone player with open places, accepting joiners while any
  // place is open or reserved, else none (the owner then closes the lobby).
  void RestartLobbyJoin();
  // Starts over alone in a new lobby of the local player's own.
  void Reinit();
  // Advances the join flow and takes its result when it finished; a failed flow re-initialises.
  void UpdateLobbyJoin(Vyr::VyrTime elapsed);
  // Dispatches a lobby message by its type byte.
  void ProcessLobbyMessage(const Vyr::MultiplayerMessage& message);
  // A dungeon transition controller unless one is alive.
  void InitTransitionController();
  // Non-owners follow the owner's path choices.
  void SynchronizeBosses();
  // Aligns the local endless floor with the owner's; true when it changed.
  bool SynchronizeEndlessProgress();
  // Keeps the reconnect record of the bound lobby with the connectivity check.
  void SaveReconnectCookie();
  // A member left the lobby: its place is kept for its return unless it said it leaves.
  void OnMemberLeft(const Vyr::VariantId& member);
  // The co-op battle's start at the switch from the party screen to the battle screen (the transition controller's
  // second callback): the screens make way and give a battle screen, the battle of the local hero's game variant is
  // made and started on it, and the screens show it. Returns the battle (null, with a line, without a local hero;
  // null while no screen answers).
  Vyr::StrongRef<DskBattleControllerMulti> StartDungeonBattle();
  // Asks the screens for the screen change, running `onStart` as it starts and `onSwitch` at the darkest point of
  // its fade; both at once while no screen takes the notice. A change still running when this connection goes runs
  // neither.
  void QueueScreenChange(DskScreenId from, DskScreenId to, std::function<void()> onStart,
                         std::function<void()> onSwitch);

  DskLobbyJoin* GetJoin() const { return join_.Get(); }
  DskMultiplayerDungeonTransitionController* GetTransitionController() const;
  DskChangeCharacterController* GetChangeCharacterController() const { return changeCharacterController_.Get(); }
  DskLocationChoiceController* GetLocationChoiceController() const { return locationChoiceController_.Get(); }
  DskEndlessDraftController* GetEndlessDraftController() const { return endlessDraftController_.Get(); }
  // The first controller of that channel, or null.
  DskLobbyController* FindController(uint8_t channel) const;
  bool IsAcknowledgementLocked() const { return acknowledging_; }

  // Set by the co-op battle while the party is in the dungeon; reported by the re-initialisation.
  bool inDungeon = false;
  // The endless synchronisation found no owner's hero; it is tried again next update.
  bool partySyncRetry = false;

 private:
  void CreateControllers();
  void AddController(DskLobbyController* controller);
  std::vector<DskCharacterInstanceMultiRemote*> Remotes() const;
  void AddRemote(DskCharacterInstanceMultiRemote* remote);
  void RemoveRemote(DskCharacterInstanceMultiRemote* remote);
  void RemoveAllRemotes();
  // A member's new hero is in place: the party's floors, paths and places follow.
  void AfterHeroChange();
  void DropJoin();
  void StartJoin(DskLobbyJoin* join);
  void SendState(uint32_t mask);
  void SendStateChanges();
  // Whether the co-op screens should be left because connectivity is gone.
  bool IsConnectivityLost() const;
  void OnSlotChangeRequestMessageReceived(Vyr::File* stream, const Vyr::VariantId& sender);
  void OnSlotChangeMessageReceived(Vyr::File* stream, const Vyr::VariantId& sender);
  void OnStateMessageReceived(const Vyr::MultiplayerMessage& message);
  void OnP2PConnectionCreatedMessageReceived(const Vyr::VariantId& sender);
  // The text after the type byte, at most the bound's bytes; a refusal is logged.
  static bool ReadCommunicationText(const Vyr::MultiplayerMessage& message, uint8_t type, std::string& text);
  void OnCommunicationMessageReceived(const Vyr::MultiplayerMessage& message, uint8_t type);
  void OnCardUpgradedMessageReceived(const Vyr::MultiplayerMessage& message);
  void OnControllerMessageReceived(const Vyr::MultiplayerMessage& message);
  void OnRunEventPushed(Vyr::VyrEvent* event);
  // The events of the lobby that is bound now; those of lobbies let go are ignored.
  bool IsFromBoundLobby(Vyr::VyrEvent* event) const;

  Vyr::Multiplayer* multiplayer_ = nullptr;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  // Lobbies let go from inside their own events, kept until the next update.
  std::vector<std::shared_ptr<Vyr::MultiplayerLobby>> releasedLobbies_;
  Vyr::StrongRef<DskLobbyJoin> join_;
  DskLobbySlots slots_;
  bool acknowledging_ = false;
  bool synchronizingEndless_ = false;
  Vyr::WeakRef transitionController_;
  Vyr::StrongRef<DskChangeCharacterController> changeCharacterController_;
  Vyr::StrongRef<DskLocationChoiceController> locationChoiceController_;
  Vyr::StrongRef<DskEndlessDraftController> endlessDraftController_;
  // The screen changes asked for and not switched yet.
  struct PendingScreenChange {
    DskQuestion<DskScreenChangeAnswer> question;
    std::function<void()> onStart, onSwitch;
  };
  std::list<PendingScreenChange> screenChanges_;
  Vyr::SingleObjectDynGroup<DskCharacterInstanceMultiLocal> local_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceMultiRemote, 1> remotes_;
  Vyr::StdVectorDynGroup<DskLobbyController, 2> controllers_;
  // The teammates whose first state has been seen since the lobby was bound, and the local hero's whole run log
  // owed to them with the next state changes.
  std::vector<Vyr::VariantId> wholeLogSentFor_;
  bool wholeLogPending_ = false;
};
