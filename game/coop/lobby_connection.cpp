/*
 * Holds the co-op party as three object groups and answers who belongs to which player. Sending a
 * message and finding the owner both depend on a lobby in the JOINED state; without it the message
 * is dropped, while the owner lookup falls back to the local hero.
 */
#include "game/coop/lobby_connection.h"

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/run/character_variants.h"

namespace {

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Local Instance", DskLobbyConnection::LOCAL_INSTANCE,
                                               DskCharacterInstanceMultiLocal::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Remote Instances", DskLobbyConnection::REMOTE_INSTANCES,
                                               DskCharacterInstanceMultiRemote::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Controllers", DskLobbyConnection::CONTROLLERS, Vyr::Object::StaticClass()));
}

}  // namespace

// Only built in code: no factories.
VYR_IMPLEMENT_CLASS(DskLobbyConnection, "DskLobbyConnection", nullptr, nullptr, nullptr, &RegisterProperties,
                    VYR_BASE(DskLobbyConnection, Vyr::AppObject))

DskLobbyConnection::DskLobbyConnection(std::string name) : Vyr::AppObject(std::move(name)) {
  local_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  remotes_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // Of the three groups only the controllers carry FLAG_UPDATE; the hero groups just hold
  // references.
  controllers_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The enum values 0 to 2 serve as group indexes, so a new group needs a larger count here as
  // well as its own SetGroup call.
  SetGroupCount(3);
  SetGroup(LOCAL_INSTANCE, &local_);
  SetGroup(REMOTE_INSTANCES, &remotes_);
  SetGroup(CONTROLLERS, &controllers_);
}

// The groups are members and are destroyed before the base class that was given their addresses,
// so they are detached first.
DskLobbyConnection::~DskLobbyConnection() { RemoveAllGroups(true); }

void DskLobbyConnection::BroadcastMessage(Vyr::MultiplayerMessage message) {
  if (!lobby_ || lobby_->GetState() != Vyr::MultiplayerLobby::JOINED) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLobbyConnection::BroadcastMessage -> Lobby not ready");
    return;
  }
  // The bytes are borrowed from the by-value parameter, which lives until this method returns.
  const std::vector<uint8_t>& bytes = message.GetBytes();
  lobby_->Send(bytes.data(), bytes.size());
}

DskCharacterInstanceMulti* DskLobbyConnection::FindCharacterInstance(const Vyr::VariantId& playerId) const {
  if (!Vyr::PeerIdIsValid(playerId)) return nullptr;
  if (DskCharacterInstanceMultiLocal* local = local_.Get(); local && local->GetPlayerId() == playerId) return local;
  for (DskCharacterInstanceMultiRemote* remote : remotes_.Members())
    if (remote && remote->GetPlayerId() == playerId) return remote;
  return nullptr;
}

DskCharacterInstanceMulti* DskLobbyConnection::GetLobbyOwner() const {
  if (!lobby_ || lobby_->GetState() != Vyr::MultiplayerLobby::JOINED) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLobbyConnection::GetLobbyOwner -> Lobby not ready");
    return local_.Get();
  }
  // The owner may be a remote player whose hero has not been added yet, so callers must expect
  // null.
  return FindCharacterInstance(lobby_->GetOwner());
}
