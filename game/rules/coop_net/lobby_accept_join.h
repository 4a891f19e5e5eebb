#pragma once
// The flow every member of an open lobby runs: it lets one joiner in at a time. The joiner sends its
// hero, each member checks it against its own party and answers, the owner answering last; once all
// accepted, the joiner announces itself and the flow finishes with the joiner in the party. It also
// finishes when a party member leaves, so that the holder rebuilds the party.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/rules/coop_net/lobby_join.h"

class DskCharacterInstanceMultiRemote;

class DskLobbyAcceptJoin : public DskLobbyJoin {
 public:
  // Steps of a joiner's acknowledgement.
  enum Substate : int32_t {
    SUBSTATE_WAITING_FOR_HERO = 0,
    SUBSTATE_ACCEPTED = 1,
    SUBSTATE_OWNER_WAITING = 2,
    SUBSTATE_REJECTED = 3,
    SUBSTATE_ALL_ACCEPTED = 4
  };
  // The lobby message types this flow reads and writes.
  enum MessageType : uint8_t { MSG_JOIN_REQUEST = 1, MSG_ANSWER = 2, MSG_STATE = 3, MSG_JOINED = 4 };
  // The hero state parts of a join request and a member's answer; the owner adds the teammates' maps.
  static constexpr uint32_t kMemberStateMask = 23;
  static constexpr uint32_t kOwnerStateMask = 31;

  // Observes the lobby from now on; with exactly one candidate that hero takes part.
  DskLobbyAcceptJoin(Vyr::Multiplayer& multiplayer, const std::vector<DskCharacterInstanceBase*>& localCandidates,
                     const std::vector<DskCharacterInstanceBase*>& remoteCharacters, int32_t openFriendsOnly,
                     int32_t openNormal, const std::vector<Vyr::VariantId>& reconnectIds, bool quickPlay,
                     std::shared_ptr<Vyr::MultiplayerLobby> lobby);
  ~DskLobbyAcceptJoin() override;

  // The owner opens the lobby as far as the open places allow and writes its metadata.
  void Start() override;
  // Moves the acknowledgement on and bounds each of its steps to 5 seconds.
  int Update(Vyr::VyrTime elapsed) override;
  // The lobby's member and message events.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  int32_t GetState() const override { return state_; }
  bool IsAcknowledging() const override { return acknowledging_; }
  std::string GetStatusTextId() const override;
  // The party with the joiner once it is ready, and the places left after it took one.
  DskLobbyJoinResult GetResult() override;

  int32_t GetSubstate() const { return substate_; }
  int32_t GetAcceptedCount() const { return acceptedCount_; }
  DskCharacterInstanceMultiRemote* GetJoiner() const { return joiner_.Get(); }
  DskCharacterInstanceBase* GetSelectedLocal() const { return selectedLocal_.Get(); }

 private:
  void OnMemberJoined(const Vyr::VariantId& member);
  void OnMemberLeft(const Vyr::VariantId& member);
  void OnMessage(const Vyr::MultiplayerMessage& message);
  void OnMemberRequestedAck(const Vyr::VariantId& sender, Vyr::File* stream);
  void OnAcknowledgeMessageReceived(const Vyr::VariantId& sender, Vyr::File* stream);
  void OnJoinMessageReceived(const Vyr::VariantId& sender);
  void Decide();
  void SendAnswer(bool accepted, bool isFriend);
  void Reject(bool isFriend);
  void EndAcknowledgement();
  void OnAcknowledgeTimeout();
  // A lobby member that is not let into the party; its leaving later is expected.
  void Dismiss(const Vyr::VariantId& member);
  // The owner keeps one place open beside the party and the dismissed members still in the lobby.
  void UpdateMemberLimit();
  void ReopenLobby();
  void WriteMetadata(const std::vector<DskCharacterInstanceBase*>& heroes, bool quickPlay);
  bool IsOwner() const { return lobby_ && lobby_->IsOwner(); }
  Vyr::VariantId JoinerId() const;
  std::string JoinerOwnerId() const;
  // The remote hero of that player in the party, or null.
  DskCharacterInstanceBase* FindRemote(const Vyr::VariantId& player) const;
  // Every member of the party before the joiner has accepted it.
  bool EveryoneAccepted() const;
  std::vector<DskCharacterInstanceBase*> Party() const;

  int32_t substate_ = SUBSTATE_WAITING_FOR_HERO;
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> joiner_;
  DskLobbyOpenSlots joinerSlots_;
  float timer_ = 0;
  int32_t acceptedCount_ = 0;
  bool joinerIsFriend_ = false;
  bool acknowledging_ = false;
  int32_t state_ = STATE_IDLE;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> localCandidates_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> remoteCharacters_;
  Vyr::StrongRef<DskCharacterInstanceBase> selectedLocal_;
  DskLobbyOpenSlots slots_;
  bool memberLeft_ = false;
  bool quickPlay_ = false;
  // The members whose answer for the current joiner was counted: each counts once.
  std::set<Vyr::VariantId> answered_;
  std::set<Vyr::VariantId> dismissed_;
};
