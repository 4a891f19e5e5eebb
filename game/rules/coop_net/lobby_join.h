#pragma once
// The join flows that bring a player's heroes into a co-op lobby: small state machines that a holder
// starts once, updates every frame and polls until they finish (their result then holds the party
// and its lobby) or fail. This holds their base, their result, the open places they exchange and the
// custom game, which only creates a lobby for one hero.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/online/multiplayer.h"

class DskCharacterInstanceBase;

// The open places of a lobby: for the members' friends, for anybody, and held for returning players.
struct DskLobbyOpenSlots {
  int32_t openFriendsOnly = 0;
  int32_t openNormal = 0;
  std::vector<Vyr::VariantId> reconnectIds;

  // The player takes its held place, else (a friend) a friends-only place, else a normal place; with
  // none left nothing changes.
  void Consume(const Vyr::VariantId& player, bool isFriend);
  // The places both this record and `other` still offer, with the held places of both.
  DskLobbyOpenSlots Combine(const DskLobbyOpenSlots& other) const;
  // Both counts, the id count and the ids, little-endian.
  void Write(Vyr::File* stream) const;
  // False when the record does not read whole; an id count is never trusted beyond the bytes left.
  bool Read(Vyr::File* stream);
  bool operator==(const DskLobbyOpenSlots&) const = default;
};

// The head of a member's answer to a joiner: accept or reject, the joiner it answers, the joiner
// hero's owner id and whether the joiner is the answering member's friend.
struct DskLobbyAnswer {
  bool accepted = false;
  Vyr::VariantId target = Vyr::NoPeerId();
  std::string ownerId;
  bool isFriend = false;

  void Write(Vyr::File* stream) const;
  bool Read(Vyr::File* stream);
};

struct DskLobbyJoinResult {
  Vyr::StrongRef<DskCharacterInstanceBase> localCharacter;
  // The other members' heroes, in arrival order.
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> remoteCharacters;
  DskLobbyOpenSlots slots;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby;
};

class DskLobbyJoin : public Vyr::Object {
 public:
  enum State : int32_t { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FINISHED = 2, STATE_FAILED = 3 };
  // How long each step of a joiner's acknowledgement may take.
  static constexpr float kAcknowledgeTimeout = 5.0f;

  DskLobbyJoin(Vyr::Multiplayer& multiplayer, std::string name);
  ~DskLobbyJoin() override;

  int Update(Vyr::VyrTime) override { return 1; }
  int ProcessEvent(Vyr::VyrEvent*) override { return 1; }

  virtual void Start() = 0;
  virtual int32_t GetState() const = 0;
  // A joiner's acknowledgement is in progress (the popup's buttons wait meanwhile).
  virtual bool IsAcknowledging() const = 0;
  // The string id the join popup shows; empty before the flow starts.
  virtual std::string GetStatusTextId() const = 0;
  // Valid once the state is finished; taken once.
  virtual DskLobbyJoinResult GetResult() = 0;
  // False asks the popup to fill the status text's placeholder with the progress text.
  virtual bool IsStatusPlain() const { return true; }
  virtual std::optional<std::string> GetProgressText() const { return std::nullopt; }

 protected:
  using HeroRefs = std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>;
  // The heroes of a held list, for the rules that take plain lists.
  static std::vector<DskCharacterInstanceBase*> HeroList(const HeroRefs& heroes);

  bool IsFromLocalPeer(const Vyr::MultiplayerMessage& message) const;
  // The message's type byte; the stream is left just behind it. False for an empty message.
  static bool ReadMessageType(const Vyr::MultiplayerMessage& message, uint8_t& type);
  // A message of that type from the local player, its payload written by `write`, to every member.
  template <class Writer>
  void SendMessage(Vyr::MultiplayerLobby& lobby, uint8_t type, const Writer& write) const {
    Vyr::MultiplayerMessage message(type, multiplayer_.GetLocalPeerId());
    write(message.GetStream());
    const std::vector<uint8_t>& bytes = message.GetBytes();
    lobby.Send(bytes.data(), bytes.size());
  }
  // Whether the player is in the lobby now.
  static bool IsLobbyMember(const Vyr::MultiplayerLobby& lobby, const Vyr::VariantId& player);
  // Stops observing the lobby and lets go of it. A lobby let go of from inside its own event is
  // kept until the next update, so that it is never destroyed while it posts.
  void ReleaseLobby(std::shared_ptr<Vyr::MultiplayerLobby>& lobby);
  void DropReleasedLobbies() { released_.clear(); }

  Vyr::Multiplayer& multiplayer_;

 private:
  std::vector<std::shared_ptr<Vyr::MultiplayerLobby>> released_;
};

// The host's flow of a new game: creates a private lobby of three places for one hero.
class DskLobbyCustomGameJoin : public DskLobbyJoin {
 public:
  DskLobbyCustomGameJoin(Vyr::Multiplayer& multiplayer, DskCharacterInstanceBase* localCharacter);

  void Start() override;
  // Finished once the lobby is created and entered (its metadata then describes the hero), failed
  // when the creation fails.
  int Update(Vyr::VyrTime elapsed) override;
  int32_t GetState() const override { return state_; }
  bool IsAcknowledging() const override { return true; }
  std::string GetStatusTextId() const override;
  DskLobbyJoinResult GetResult() override;

 private:
  Vyr::StrongRef<DskCharacterInstanceBase> localCharacter_;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  int32_t state_ = STATE_IDLE;
};
