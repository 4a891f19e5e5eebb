/*
 * Gives lobby controllers a shared message frame, a type byte and then a channel byte, so that
 * several of them can use one lobby message type and each pick out its own.
 */
#include "game/rules/coop_net/lobby_controller.h"

#include <vector>

#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_variants.h"

const char DskLobbyEventCountdown = 0;

// Abstract: only its controllers are made.
VYR_CLASS(DskLobbyController, Vyr::Object)

DskLobbyController::DskLobbyController(std::string name) : Vyr::Object(std::move(name)) {}

DskLobbyController::~DskLobbyController() = default;

void DskLobbyController::SetLobbyConnection(DskLobbyConnection* connection) { connection_ = connection; }

DskLobbyConnection* DskLobbyController::GetLobbyConnection() const {
  return connection_.GetAs<DskLobbyConnection>();
}

Vyr::VariantId DskLobbyController::GetLocalPeerId() const {
  DskLobbyConnection* connection = GetLobbyConnection();
  // Without a connection the sender is the "no peer" id, so MakeMessage still builds a message.
  return connection ? connection->GetLocalPeerId() : Vyr::NoPeerId();
}

Vyr::MultiplayerMessage DskLobbyController::MakeMessage() const {
  Vyr::MultiplayerMessage message(kMessageType, GetLocalPeerId());
  const uint8_t channel = GetChannel();
  message.GetStream()->Write(&channel, 1);
  return message;
}

bool DskLobbyController::IsOnChannel(const Vyr::MultiplayerMessage& message) const {
  const std::vector<uint8_t>& bytes = message.GetBytes();
  // The size test stays first because it guards the two index reads.
  if (bytes.size() < kHeaderSize || bytes[0] != kMessageType || bytes[1] != GetChannel()) return false;
  // A match leaves the stream just past the header, ready for the payload; a refused message keeps
  // its stream position.
  message.GetStream()->Seek(kHeaderSize, Vyr::File::SEEK_FROM_START);
  return true;
}
