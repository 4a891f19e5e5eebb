/*
 * Passes co-op location actions between party members in both directions. OnLobbyMessage checks a
 * teammate's message field by field and then hands it to DskLocationActions::ReceivePartyMessage
 * together with the local hero. QueueNotice stores the local player's notices in outgoing_, and a
 * later Update broadcasts them through the lobby connection, in the order they were queued.
 */
#include "game/rules/coop_net/lobby_multiplayer_location_controller.h"

#include "engine/online/multiplayer.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

VYR_CLASS(DskLobbyMultiplayerLocationController, DskLobbyController)

DskLobbyMultiplayerLocationController::DskLobbyMultiplayerLocationController(std::string name)
    : DskLobbyController(std::move(name)) {}

DskLobbyMultiplayerLocationController::~DskLobbyMultiplayerLocationController() = default;

void DskLobbyMultiplayerLocationController::OnLobbyMessage(const Vyr::MultiplayerMessage& message) {
  if (!IsOnChannel(message)) return;
  DskLobbyConnection* connection = GetLobbyConnection();
  const Vyr::VariantId& sender = message.GetSender();
  // The member that acted applied its own share already; the lobby only echoes it back.
  if (!connection || sender == GetLocalPeerId()) return;
  // The cast yields null both for an unknown sender and for an instance that is not a remote one,
  // so one check covers both.
  auto* teammate = Vyr::Cast<DskCharacterInstanceMultiRemote>(connection->FindCharacterInstance(sender));
  if (!teammate) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyMultiplayerLocationController -> action from %s, no party member, refused",
             Vyr::PeerIdToString(sender).c_str());
    return;
  }
  Vyr::File* stream = message.GetStream();
  Vyr::VariantId target = Vyr::NoPeerId();
  uint8_t action = 0;
  if (!DskLobbyWire::ReadPeerId(stream, target) || !DskLobbyWire::ReadByte(stream, action)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyMultiplayerLocationController -> message shorter than its fields, refused");
    return;
  }
  // The action byte is unsigned, so this single upper bound leaves 0 to 4.
  if (action > kLastAction) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyMultiplayerLocationController -> action %u refused", action);
    return;
  }
  DskCharacterInstanceMultiLocal* local = connection->GetLocalInstance();
  if (!local) return;
  // The checks above moved the read position past the target and the action. Going back to
  // kHeaderSize lets the receiver read the message from its first field.
  stream->Seek(kHeaderSize, Vyr::File::SEEK_FROM_START);
  DskLocationActions::ReceivePartyMessage(local, GetLocalPeerId(), message);
}

void DskLobbyMultiplayerLocationController::QueueNotice(Vyr::MultiplayerMessage message) {
  outgoing_.push_back(std::move(message));
}

int DskLobbyMultiplayerLocationController::Update(Vyr::VyrTime elapsed) {
  DskLobbyConnection* connection = GetLobbyConnection();
  DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr;
  // Nobody to tell: the action is done here all the same.
  if (connection && connection->GetRemoteInstances().empty()) outgoing_.clear();
  // Held while the hero's run log waits to go out (the connection sends it first in its update).
  if (!local || local->runEventsPending || outgoing_.empty()) return DskLobbyController::Update(elapsed);
  // Keeps this controller alive until the return, even if broadcasting makes others let go of it.
  Vyr::StrongRef<DskLobbyMultiplayerLocationController> self(this);
  // The queue is moved to a local first, so a notice queued during a broadcast lands in outgoing_
  // for the next update and cannot disturb the loop.
  std::vector<Vyr::MultiplayerMessage> notices = std::move(outgoing_);
  outgoing_.clear();
  for (Vyr::MultiplayerMessage& notice : notices) connection->BroadcastMessage(std::move(notice));
  return DskLobbyController::Update(elapsed);
}
