#pragma once
// The co-op party between battles: the local hero, the other members' heroes and the lobby whose
// chat channel carries the party's messages to every member.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"

class DskCharacterInstanceMulti;
class DskCharacterInstanceMultiLocal;
class DskCharacterInstanceMultiRemote;

namespace Vyr {

// One lobby message: the sender and a payload whose first byte is the type. Copies share the payload.
class MultiplayerMessage {
 public:
  // A new message from `sender` with the type byte written; the payload is appended after it.
  MultiplayerMessage(uint8_t type, const VariantId& sender);
  // A received message: a copy of the bytes, read from the type byte on.
  MultiplayerMessage(const void* bytes, size_t count, int64_t receiveTime, const VariantId& sender);

  const VariantId& GetSender() const { return sender_; }
  File* GetStream() const { return stream_.Get(); }
  const std::vector<uint8_t>& GetBytes() const { return stream_->Bytes(); }
  // Microseconds of the networking clock, and the connection's ping in milliseconds, when the
  // connection pool received it; 0 for lobby and outgoing messages.
  int64_t GetReceiveTime() const { return receiveTime_; }
  int32_t GetSenderPing() const { return senderPing_; }

 private:
  VariantId sender_;
  StrongRef<VectorFile> stream_;
  int64_t receiveTime_ = 0;
  int32_t senderPing_ = 0;
};

// The platform lobby as the party uses it: its state and its message channel.
class MultiplayerLobby {
 public:
  enum State : int32_t { IDLE = 0, CREATING = 1, JOINING = 2, JOINED = 3, FAILED = 4 };
  virtual ~MultiplayerLobby() = default;
  virtual State GetState() const = 0;
  // Sends the bytes to every member, the sender included.
  virtual bool SendLobbyMessage(const void* bytes, size_t count) = 0;
  // The member who owns the lobby; no peer when the lobby cannot tell.
  virtual VariantId GetOwner() const { return NoPeerId(); }
};

}  // namespace Vyr

class DskLobbyConnection : public Vyr::AppObject, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskLobbyConnection)
 public:
  enum Group : Vyr::VyrGroup { LOCAL_INSTANCE = 0, REMOTE_INSTANCES = 1, CONTROLLERS = 2 };

  explicit DskLobbyConnection(std::string name = "Lobby Connection");
  ~DskLobbyConnection() override;

  void SetLobby(std::shared_ptr<Vyr::MultiplayerLobby> lobby) { lobby_ = std::move(lobby); }
  Vyr::MultiplayerLobby* GetLobby() const { return lobby_.get(); }

  // To every member while the lobby is joined; otherwise a warning and nothing is sent.
  void BroadcastMessage(Vyr::MultiplayerMessage message);

  // The local player's hero; null before one is bound.
  DskCharacterInstanceMultiLocal* GetLocalInstance() const { return local_.Get(); }
  // The local hero when its player has that id, else the first remote hero of that player. Null for an id that is no
  // valid peer: a hero whose player is not known yet holds that id too, and must not answer for "no player".
  DskCharacterInstanceMulti* FindCharacterInstance(const Vyr::VariantId& playerId) const;
  // The hero of the lobby's owner once the lobby is joined (null while the owner has none); before that, with a
  // warning, the local hero.
  DskCharacterInstanceMulti* GetLobbyOwner() const;

 private:
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  Vyr::SingleObjectDynGroup<DskCharacterInstanceMultiLocal> local_;
  Vyr::StdVectorDynGroup<DskCharacterInstanceMultiRemote, 1> remotes_;
  Vyr::StdVectorDynGroup<Vyr::Object, 2> controllers_;
};
