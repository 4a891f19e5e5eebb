#pragma once
// Base of the controllers a lobby connection holds between battles. Each owns one channel byte of the
// lobby-controller message and handles the messages the connection receives on it.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/online/peer_id.h"

namespace Vyr {
class MultiplayerMessage;
}
class DskLobbyConnection;

// The party's countdown to the next floor: value = whole seconds left, -1 cancels.
extern const char DskLobbyEventCountdown;

class DskLobbyController : public Vyr::Object {
  VYR_DECLARE_CLASS(DskLobbyController)
 public:
  // Every controller message has this type byte, then the channel byte, then the controller's own fields.
  static constexpr uint8_t kMessageType = 16;
  static constexpr int kHeaderSize = 2;

  explicit DskLobbyController(std::string name);
  ~DskLobbyController() override;

  // A received message of kMessageType on this controller's channel; its stream is read on from kHeaderSize.
  virtual void OnLobbyMessage(const Vyr::MultiplayerMessage& message) = 0;
  virtual uint8_t GetChannel() const = 0;

  // The connection that created the controller; the controller does not keep it alive.
  void SetLobbyConnection(DskLobbyConnection* connection);
  DskLobbyConnection* GetLobbyConnection() const;
  // The connection's local player; NoPeerId without a connection.
  Vyr::VariantId GetLocalPeerId() const;

 protected:
  // A message of kMessageType on this channel from the local player, ready for the controller's fields.
  Vyr::MultiplayerMessage MakeMessage() const;
  // Whether the message is of kMessageType on this channel; when it is, its stream is placed after the header.
  bool IsOnChannel(const Vyr::MultiplayerMessage& message) const;

 private:
  Vyr::WeakRef connection_;
};
