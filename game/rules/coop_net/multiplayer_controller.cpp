/*
 * Gives the channel controllers their common plumbing: reaching the battle, framing a message and
 * judging who sent one. The battle is held weakly and looked up anew in each call; without one,
 * lookups give null, broadcasts are dropped and both sender tests fail. A subclass takes a message
 * from CreateMessage, writes its payload behind the channel byte and passes it to Broadcast.
 */
#include "game/rules/coop_net/multiplayer_controller.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/coop_net/battle_controller_multi.h"

VYR_CLASS(DskMultiplayerController, Vyr::Object)

DskMultiplayerController::DskMultiplayerController(DskBattleControllerMulti* owner, std::string name)
    : Vyr::Object(std::move(name)), owner_(owner) {}

DskMultiplayerController::~DskMultiplayerController() = default;

DskBattleControllerMulti* DskMultiplayerController::GetOwner() const {
  return owner_.GetAs<DskBattleControllerMulti>();
}

DskDungeon* DskMultiplayerController::GetArena() const {
  DskBattleControllerMulti* owner = GetOwner();
  return owner ? owner->GetArena() : nullptr;
}

Vyr::MultiplayerMessage DskMultiplayerController::CreateMessage() const {
  DskBattleControllerMulti* owner = GetOwner();
  // Without an owner the message is still built, with NoPeerId as its sender.
  Vyr::MultiplayerMessage message(kMessageType, owner ? owner->GetLocalPeerId() : Vyr::NoPeerId());
  const uint8_t channel = GetChannelId();
  message.GetStream()->Write(&channel, 1);
  return message;
}

void DskMultiplayerController::Broadcast(Vyr::MultiplayerMessage& message, Vyr::P2PSendFlags flags) {
  if (DskBattleControllerMulti* owner = GetOwner()) owner->BroadcastMessage(message, flags);
}

bool DskMultiplayerController::IsFromLocalPeer(const Vyr::MultiplayerMessage& message) const {
  DskBattleControllerMulti* owner = GetOwner();
  return owner && message.GetSender() == owner->GetLocalPeerId();
}

// Also false, and logged, when the owner is gone, since there is no server id to compare with.
bool DskMultiplayerController::IsFromServer(const Vyr::MultiplayerMessage& message, const char* what) const {
  DskBattleControllerMulti* owner = GetOwner();
  if (owner && message.GetSender() == owner->GetServerPeerId()) return true;
  Vyr::Log(Vyr::LOG_WARNING, "%s -> refused from %s, who is not the server", what,
           Vyr::PeerIdToString(message.GetSender()).c_str());
  return false;
}
