/*
 * Brings a party split during a battle back into one lobby. At each interval the lobby's owner
 * reserves places for the players it is missing and broadcasts its lobby id with their ids over
 * the battle connection. A receiver that is in no valid lobby joins the named one; otherwise it
 * checks the sender's standing and whether it is listed itself. When two owners meet, the lobby
 * with the lower id gives way, after an asynchronous lookup that Update polls.
 */
#include "game/rules/coop_net/lobby_reconnect_controller.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_variants.h"

namespace {

// Instances made through the class registry have neither owner nor connection, which is why the
// methods below check both for null.
Vyr::Object* MakeNamed(const char* name) {
  return new DskLobbyReconnectController(nullptr, nullptr, name ? name : "Unnamed object");
}
Vyr::RefObj* MakeDefault() { return new DskLobbyReconnectController(); }

// Platform account ids keep their account type in bits 52 to 55; lobbies are of the chat type.
constexpr uint64_t kAccountTypeChat = 8;

// The slot must hold an instance, as it is dereferenced unchecked and cast without a type test.
// Both callers skip empty slots first.
Vyr::VariantId PlayerOf(const DskLobbySlot& slot) {
  return static_cast<const DskCharacterInstanceMulti*>(slot.instance.Get())->GetPlayerId();
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskLobbyReconnectController, "DskLobbyReconnectController", &MakeNamed, &MakeDefault, nullptr,
                    nullptr, VYR_BASE(DskLobbyReconnectController, DskMultiplayerController))

DskLobbyReconnectController::DskLobbyReconnectController(DskBattleControllerMulti* owner,
                                                         DskLobbyConnection* connection, std::string name)
    : DskMultiplayerController(owner, std::move(name)), connection_(connection) {}

DskLobbyConnection* DskLobbyReconnectController::GetConnection() const {
  return static_cast<DskLobbyConnection*>(connection_.Get());
}

bool DskLobbyReconnectController::IsLobbyId(const Vyr::VariantId& id) {
  // The shift brings bits 52 to 55 to the bottom and the mask drops those above. An id whose top
  // twelve bits are 0x018 gives 8 and passes this test; 0x011 gives 1 and is refused.
  return id.GetKind() == Vyr::VariantId::KIND_NUMBER && Vyr::PeerIdIsValid(id) &&
         ((id.GetNumber() >> 52) & 0xF) == kAccountTypeChat;
}

int DskLobbyReconnectController::Update(Vyr::VyrTime elapsed) {
  UpdateLobbyCheck();
  timer += static_cast<float>(elapsed);
  // The timer restarts from 0, so time beyond the interval is not carried over and a long frame
  // causes one broadcast, not several.
  if (timer >= kBroadcastInterval) {
    BroadcastLobbyStateMessage();
    timer = 0;
  }
  return 1;
}

// Returns the players who occupy a lobby slot but are reached neither by the battle nor by the
// lobby. The result holds each id once, in ascending order whatever their slots.
std::vector<Vyr::VariantId> DskLobbyReconnectController::CollectDisconnected() const {
  std::vector<Vyr::VariantId> disconnected;
  DskBattleControllerMulti* owner = GetOwner();
  DskLobbyConnection* connection = GetConnection();
  if (!owner || !connection) return disconnected;
  std::vector<Vyr::VariantId> connected;
  for (DskCharacterInstanceMulti* instance : owner->GetConnectedInstances()) connected.push_back(owner->PeerOf(instance));
  // A player the lobby holds is in the party, whether or not its battle link is up (one who came back to the lobby
  // from its main menu while the battle goes on): no place is kept for it.
  if (Vyr::MultiplayerLobby* lobby = connection->IsInValidLobby() ? connection->GetLobby() : nullptr)
    for (const auto& member : lobby->GetMembers()) connected.push_back(member->memberId);
  for (const DskLobbySlot& slot : connection->GetSlots().slots) {
    // Reserved and closed slots are passed over, so a place already kept for a player does not by
    // itself make that player count as disconnected.
    if (slot.state != SLOT_OCCUPIED && slot.state != SLOT_OCCUPIED_LOCKED) continue;
    if (!slot.instance) continue;
    const Vyr::VariantId peer = PlayerOf(slot);
    if (std::find(connected.begin(), connected.end(), peer) != connected.end()) continue;
    if (std::find(disconnected.begin(), disconnected.end(), peer) == disconnected.end()) disconnected.push_back(peer);
  }
  std::sort(disconnected.begin(), disconnected.end());
  return disconnected;
}

void DskLobbyReconnectController::BroadcastLobbyStateMessage() {
  DskBattleControllerMulti* owner = GetOwner();
  DskLobbyConnection* connection = GetConnection();
  if (!owner || !connection || !connection->IsInValidLobby()) return;
  Vyr::MultiplayerLobby* lobby = connection->GetLobby();
  // Only the owner goes on from here, so the members of one lobby do not all announce it.
  if (lobby && !lobby->IsOwner()) return;
  const std::vector<Vyr::VariantId> disconnected = CollectDisconnected();
  if (disconnected.empty()) return;
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskLobbyReconnectController::BroadcastLobbyStateMessage");
  for (const Vyr::VariantId& id : disconnected)
    Vyr::Log(Vyr::LOG_INFO, "Disconnected: %s", Vyr::PeerIdToString(id).c_str());
  // The places are requested before the message goes out, so that a player who answers it has one
  // to come back to.
  ReserveSlotsForDisconnected(disconnected);
  const Vyr::VariantId lobbyId = lobby->GetId();
  Vyr::MultiplayerMessage message = CreateMessage();
  Vyr::File* stream = message.GetStream();
  Vyr::WritePeerId(lobbyId, stream);
  // The layout is the lobby id, a 32-bit count and then that many player ids.
  // ProcessLobbyStateMessage reads the fields in this same order, so the two must change together.
  const auto count = static_cast<uint32_t>(disconnected.size());
  stream->WriteU32Array(&count, 1);
  for (const Vyr::VariantId& id : disconnected) Vyr::WritePeerId(id, stream);
  owner->BroadcastMessage(message, 0);
  Vyr::Log(Vyr::LOG_INFO, "Broadcast: id: %s, dc: %d", Vyr::PeerIdToString(lobbyId).c_str(), static_cast<int>(count));
}

void DskLobbyReconnectController::ReserveSlotsForDisconnected(const std::vector<Vyr::VariantId>& ids) {
  DskLobbyConnection* connection = GetConnection();
  if (!connection) return;
  // A working copy from which players with a reserved slot are struck, so that repeated broadcasts
  // do not reserve a second place for the same player.
  std::vector<Vyr::VariantId> pending = ids;
  DskLobbySlots& slots = connection->GetSlots();
  for (const DskLobbySlot& slot : slots.slots) {
    if (slot.state != SLOT_RESERVED || !slot.instance) continue;
    std::erase(pending, PlayerOf(slot));
  }
  const bool wasAcknowledging = connection->IsAcknowledging();
  // Slot requests are sent only while the connection is not acknowledging, so a running
  // acknowledgement is ended for the loop and begun again after it.
  if (wasAcknowledging) connection->EndAcknowledgement();
  for (int index = 0; index < DskLobbySlots::kCount && !pending.empty(); ++index) {
    // Each closed slot takes one id. With two ids pending and one closed slot, the second gets no
    // place in this pass and is considered again at the next broadcast if it is still missing.
    if (slots.slots[index].state != SLOT_CLOSED) continue;
    if (!connection->IsAcknowledging())
      connection->BroadcastSlotStateChangeRequest(index, SLOT_RESERVED, pending.front(), true);
    pending.erase(pending.begin());
  }
  if (wasAcknowledging) connection->BeginAcknowledgement();
}

void DskLobbyReconnectController::ProcessMessage(Vyr::MultiplayerMessage& message) {
  ProcessLobbyStateMessage(message);
}

void DskLobbyReconnectController::ProcessLobbyStateMessage(Vyr::MultiplayerMessage& message) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskLobbyReconnectController::ProcessLobbyStateMessage");
  DskBattleControllerMulti* owner = GetOwner();
  DskLobbyConnection* connection = GetConnection();
  if (!owner || !connection) return;
  const Vyr::VariantId sender = message.GetSender();
  const std::string from = Vyr::PeerIdToString(sender);
  // The battle hands on only messages of its own players.
  Vyr::File* stream = message.GetStream();
  Vyr::VariantId lobbyId = Vyr::NoPeerId();
  uint32_t count = 0;
  // The size is checked before the id is read, and the count must be read whole, so a truncated
  // message ends here.
  if (stream->BytesLeft() < static_cast<int64_t>(kPeerIdBytes) || !Vyr::ReadPeerId(lobbyId, stream) ||
      stream->ReadU32Array(&count, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: the message is cut short", from.c_str());
    return;
  }
  if (!IsLobbyId(lobbyId)) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: %s is no lobby id", from.c_str(),
             Vyr::PeerIdToString(lobbyId).c_str());
    return;
  }
  // Checked before the vector is sized. A count of 4000000000 in a short message is refused here
  // instead of causing a huge allocation, and the reads below stay within the message.
  if (!stream->CountFits(count, kPeerIdBytes)) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: %u ids do not fit the message", from.c_str(), count);
    return;
  }
  std::vector<Vyr::VariantId> ids(count, Vyr::NoPeerId());
  for (Vyr::VariantId& id : ids) Vyr::ReadPeerId(id, stream);
  Vyr::Log(Vyr::LOG_INFO, "From: %s, id: %s, dc: %d", from.c_str(), Vyr::PeerIdToString(lobbyId).c_str(),
           static_cast<int>(count));
  if (!connection->IsInValidLobby()) {
    Vyr::Log(Vyr::LOG_INFO, "Our connection is not ready - joining");
    connection->JoinLobbyWithId(lobbyId);
    return;
  }
  Vyr::MultiplayerLobby* lobby = connection->GetLobby();
  // Only a lobby's owner tells where the party is: in our lobby its owner, and of another lobby only a player our
  // lobby does not hold (a member of ours owns no other). Any other player would move us into a lobby of its choice.
  const std::vector<std::shared_ptr<Vyr::MultiplayerLobbyMember>> members = lobby->GetMembers();
  const bool fromAMember =
      std::any_of(members.begin(), members.end(), [&](const auto& member) { return member->memberId == sender; });
  const bool fromOurOwner = !lobby->IsOwner() && sender == lobby->GetOwner();
  const bool fromAnotherOwner = lobby->IsOwner() && !fromAMember;
  if (!fromOurOwner && !fromAnotherOwner) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: it owns no lobby of this party", from.c_str());
    return;
  }
  const Vyr::VariantId local = owner->GetLocalPeerId();
  // The sender still reaches a player it does not list, so that player has no reason to move.
  if (std::find(ids.begin(), ids.end(), local) == ids.end()) return;
  // With lobbies 5 and 9, the owner of 9 returns when it hears of 5, while the owner of 5 goes on
  // towards 9. Comparing the ids keeps the two owners from swapping lobbies.
  if (lobby->IsOwner()) {
    Vyr::Log(Vyr::LOG_INFO, "Our disconnected: %d, theirs disconnected: %d",
             static_cast<int>(CollectDisconnected().size()), static_cast<int>(count));
    // Of two owners the one whose lobby has the greater id keeps it.
    if (lobbyId < lobby->GetId()) return;
  }
  if (fromAnotherOwner) {
    CheckThenJoin(lobbyId, from);
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "Trying to connect");
  if (!connection->IsAcknowledging()) connection->JoinLobbyWithId(lobbyId);
}

// Looks the other owner's lobby up before the local player gives up its own, so a lobby that does
// not exist is not joined.
void DskLobbyReconnectController::CheckThenJoin(const Vyr::VariantId& lobbyId, const std::string& from) {
  DskBattleControllerMulti* owner = GetOwner();
  Vyr::Multiplayer* multiplayer = owner ? owner->GetMultiplayer() : nullptr;
  // The sender repeats its broadcast, and a repeat must not restart a lookup under way for the
  // same lobby. A message naming another lobby replaces the lookup.
  if (lobbyCheck_ && checkedLobby_ == lobbyId) return;
  lobbyCheck_ = multiplayer ? multiplayer->CreateLobbyMetadataCheck(lobbyId) : nullptr;
  if (!lobbyCheck_) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: lobby %s cannot be looked up", from.c_str(),
             Vyr::PeerIdToString(lobbyId).c_str());
    return;
  }
  checkedLobby_ = lobbyId;
  checkedFrom_ = from;
  // Handles a lookup that is already decided at creation without waiting for the next Update.
  UpdateLobbyCheck();
}

void DskLobbyReconnectController::UpdateLobbyCheck() {
  if (!lobbyCheck_) return;
  const int32_t state = lobbyCheck_->GetState();
  if (state == Vyr::MultiplayerLobbyMetadataCheck::PENDING) return;
  // Dropped before the result is acted on, so each lookup is used once and a later broadcast can
  // start a new one for the same lobby.
  lobbyCheck_.reset();
  const std::string lobbyText = Vyr::PeerIdToString(checkedLobby_);
  if (state == Vyr::MultiplayerLobbyMetadataCheck::FAILED) {
    Vyr::Log(Vyr::LOG_WARNING, "Refused from %s: lobby %s does not exist", checkedFrom_.c_str(), lobbyText.c_str());
    return;
  }
  DskLobbyConnection* connection = GetConnection();
  // The lookup may have taken several updates, so the situation that called for it is tested
  // again: the local player must still own a valid lobby.
  if (!connection || !connection->IsInValidLobby() || !connection->GetLobby()->IsOwner()) return;
  Vyr::Log(Vyr::LOG_INFO, "Trying to connect");
  // During an acknowledgement the join is skipped, not queued. Another broadcast from the other
  // owner starts the lookup again.
  if (!connection->IsAcknowledging()) connection->JoinLobbyWithId(checkedLobby_);
}
