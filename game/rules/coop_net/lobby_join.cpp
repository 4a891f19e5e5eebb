/*
 * Holds the parts the join flows share and the simplest flow built on them. The open-places record
 * and the answer are read and written in a fixed field order, and Combine reduces two members'
 * views of the open places to what both can offer. The base class supplies message and membership
 * checks and parks released lobbies until they may be destroyed. The custom game goes from Start
 * through Update, which polls the lobby being created, to GetResult once the state is finished.
 */
#include "game/rules/coop_net/lobby_join.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/run/character_instance_base.h"

namespace {

bool Contains(const std::vector<Vyr::VariantId>& ids, const Vyr::VariantId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

using DskLobbyWire::MinPeerIdBytes;
using DskLobbyWire::ReadI32;

}  // namespace

// ---- slot openings ----

void DskLobbyOpenSlots::Consume(const Vyr::VariantId& player, bool isFriend) {
  // Takes at most one place. With one friends-only and two normal places, a first friend leaves 0
  // and 2, a second friend 0 and 1. A player who is no friend does not touch the friends-only
  // count.
  if (auto held = std::find(reconnectIds.begin(), reconnectIds.end(), player); held != reconnectIds.end()) {
    reconnectIds.erase(held);
  } else if (isFriend && openFriendsOnly > 0) {
    --openFriendsOnly;
  } else if (openNormal > 0) {
    --openNormal;
  }
}

DskLobbyOpenSlots DskLobbyOpenSlots::Combine(const DskLobbyOpenSlots& other) const {
  DskLobbyOpenSlots result = *this;
  // A place held only by the other side must be paid for with an open place of this side, normal
  // ones first; with none left the id is dropped. One normal place here and a player held there
  // give no normal place and one held id. Ids held by both cost nothing. This runs first because
  // it lowers the counts compared below.
  for (const Vyr::VariantId& id : other.reconnectIds) {
    if (Contains(result.reconnectIds, id)) continue;
    if (result.openNormal > 0)
      --result.openNormal;
    else if (result.openFriendsOnly > 0)
      --result.openFriendsOnly;
    else
      continue;
    result.reconnectIds.push_back(id);
  }
  int32_t friends = result.openFriendsOnly;
  int32_t otherFriends = other.openFriendsOnly;
  int32_t otherNormal = other.openNormal;
  // A normal place can also serve a friend, so the side with fewer friends-only places converts
  // normal ones before the minimums are taken. With 1 friends-only and 2 normal here against 2 and
  // 0 there, one place moves: 2 and 1 against 2 and 0 give 2 friends-only places. Plain minimums
  // would find just one.
  if (friends < otherFriends) {
    const int32_t moved = std::min(otherFriends - friends, result.openNormal);
    result.openNormal -= moved;
    friends += moved;
  } else if (otherFriends < friends) {
    // The mirrored case works on copies of the other side's counts, which leaves `other`
    // unchanged.
    const int32_t moved = std::min(friends - otherFriends, otherNormal);
    otherFriends += moved;
    otherNormal -= moved;
  }
  result.openFriendsOnly = std::min(friends, otherFriends);
  result.openNormal = std::min(otherNormal, result.openNormal);
  return result;
}

// Read expects this exact order. The counts go out as unsigned words and keep their bit pattern.
void DskLobbyOpenSlots::Write(Vyr::File* stream) const {
  const uint32_t header[3] = {static_cast<uint32_t>(openFriendsOnly), static_cast<uint32_t>(openNormal),
                              static_cast<uint32_t>(reconnectIds.size())};
  stream->WriteU32Array(header, 3);
  for (const Vyr::VariantId& id : reconnectIds) Vyr::WritePeerId(id, stream);
}

bool DskLobbyOpenSlots::Read(Vyr::File* stream) {
  // Filled apart and moved over at the end, so a record that breaks off leaves the current places
  // unchanged, though the stream has advanced.
  DskLobbyOpenSlots read;
  uint32_t count = 0;
  if (!ReadI32(stream, read.openFriendsOnly) || !ReadI32(stream, read.openNormal) ||
      stream->ReadU32Array(&count, 1) != 1)
    return false;
  // Checked before reserve: a count near four billion in a short message would otherwise ask for
  // that much memory.
  if (!stream->CountFits(count, static_cast<uint64_t>(MinPeerIdBytes()))) return false;
  read.reconnectIds.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Vyr::VariantId id = Vyr::NoPeerId();
    if (!Vyr::ReadPeerId(id, stream)) return false;
    read.reconnectIds.push_back(std::move(id));
  }
  *this = std::move(read);
  return true;
}

// ---- answer ----

void DskLobbyAnswer::Write(Vyr::File* stream) const {
  const uint8_t acceptedByte = accepted ? 1 : 0, friendByte = isFriend ? 1 : 0;
  stream->Write(&acceptedByte, 1);
  Vyr::WritePeerId(target, stream);
  stream->WriteString(ownerId);
  stream->Write(&friendByte, 1);
}

// Unlike the open places, this fills the target and the owner id as it goes. After false they may
// hold parts of the broken record, so the caller must discard the answer. Any non-zero byte counts
// as true.
bool DskLobbyAnswer::Read(Vyr::File* stream) {
  uint8_t acceptedByte = 0, friendByte = 0;
  if (stream->Read(&acceptedByte, 1) != 1) return false;
  // A 64-bit id short of its bytes would read as another player.
  if (stream->BytesLeft() < MinPeerIdBytes()) return false;
  target = Vyr::NoPeerId();
  if (!Vyr::ReadPeerId(target, stream) || !stream->ReadString(ownerId)) return false;
  if (stream->Read(&friendByte, 1) != 1) return false;
  accepted = acceptedByte != 0;
  isFriend = friendByte != 0;
  return true;
}

// ---- base ----

DskLobbyJoin::DskLobbyJoin(Vyr::Multiplayer& multiplayer, std::string name)
    : Vyr::Object(std::move(name)), multiplayer_(multiplayer) {}

DskLobbyJoin::~DskLobbyJoin() = default;

// Order and null entries are kept. The pointers own nothing and are valid only while the
// references in `heroes` live.
std::vector<DskCharacterInstanceBase*> DskLobbyJoin::HeroList(const HeroRefs& heroes) {
  std::vector<DskCharacterInstanceBase*> list;
  for (const auto& hero : heroes) list.push_back(hero.Get());
  return list;
}

bool DskLobbyJoin::IsFromLocalPeer(const Vyr::MultiplayerMessage& message) const {
  return message.GetSender() == multiplayer_.GetLocalPeerId();
}

bool DskLobbyJoin::ReadMessageType(const Vyr::MultiplayerMessage& message, uint8_t& type) {
  Vyr::File* stream = message.GetStream();
  if (!stream) return false;
  // Rewound first, so the type can be read again whatever position an earlier reader left in the
  // stream.
  stream->Seek(0, Vyr::File::SEEK_FROM_START);
  return stream->Read(&type, 1) == 1;
}

bool DskLobbyJoin::IsLobbyMember(const Vyr::MultiplayerLobby& lobby, const Vyr::VariantId& player) {
  for (const auto& member : lobby.GetMembers())
    if (member && member->memberId == player) return true;
  return false;
}

// Leaves the caller's pointer empty, so a second call does nothing. The lobby lives on in
// released_ until DropReleasedLobbies; calling that from inside the lobby's own event would defeat
// the delay.
void DskLobbyJoin::ReleaseLobby(std::shared_ptr<Vyr::MultiplayerLobby>& lobby) {
  if (!lobby) return;
  lobby->RemoveObserver(this);
  released_.push_back(std::move(lobby));
  lobby.reset();
}

// ---- custom game ----

DskLobbyCustomGameJoin::DskLobbyCustomGameJoin(Vyr::Multiplayer& multiplayer, DskCharacterInstanceBase* localCharacter)
    : DskLobbyJoin(multiplayer, "Custom Game Join"), localCharacter_(localCharacter) {}

// The state becomes running even if no lobby came back; the next Update turns a null lobby into a
// failure.
void DskLobbyCustomGameJoin::Start() {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyCustomGameJoin::Start");
  Vyr::LobbyCreateParams params;
  params.memberLimit = 3;
  params.access = Vyr::LOBBY_ACCESS_PRIVATE;
  lobby_ = multiplayer_.CreateLobby(params);
  state_ = STATE_RUNNING;
}

int DskLobbyCustomGameJoin::Update(Vyr::VyrTime) {
  if (state_ != STATE_RUNNING) return 1;
  // Null is tested first, which makes the later state check valid. A lobby neither failed nor
  // joined leaves the flow running, to be polled again next frame.
  if (!lobby_ || lobby_->GetState() == Vyr::MultiplayerLobby::FAILED) {
    state_ = STATE_FAILED;
  } else if (lobby_->GetState() == Vyr::MultiplayerLobby::JOINED) {
    // Leaving the running state here means the hero's description is written once, and only after
    // the lobby has been entered.
    state_ = STATE_FINISHED;
    DskLobbyUtils::UpdateLobbyMetadata({localCharacter_.Get()}, false, *lobby_);
  }
  return 1;
}

std::string DskLobbyCustomGameJoin::GetStatusTextId() const {
  switch (state_) {
    case STATE_RUNNING:
      return "custom_game_join_creating";
    case STATE_FINISHED:
      return "join_ready";
    case STATE_FAILED:
      return "custom_game_join_error";
    default:
      return std::string();
  }
}

// No other heroes are listed and the slots stay at zero, since this flow has only the local hero.
// The flow keeps its own references to the hero and the lobby.
DskLobbyJoinResult DskLobbyCustomGameJoin::GetResult() {
  DskLobbyJoinResult result;
  result.localCharacter = localCharacter_;
  result.lobby = lobby_;
  return result;
}
