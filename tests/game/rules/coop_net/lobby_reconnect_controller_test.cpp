// The battle's lobby reconnect channel between peers on recording pools and lobbies: what the lobby owner tells the
// party about members it lost, the places it keeps for them, who rejoins whose lobby, and the messages refused.
#include "game/rules/coop_net/lobby_reconnect_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/rules/coop_net/lobby_connection.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

// Lobby ids as the platform makes them: universe 1, chat type, the lobby flag, then a number.
constexpr uint64_t kLobbyBase = 0x0186000000000000ull;

void PutU64(Bytes& bytes, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutU32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A channel-7 message naming the lobby and `count` ids of which `ids` follow.
Bytes LobbyState(uint64_t lobby, const std::vector<uint64_t>& ids, uint32_t count) {
  Bytes bytes{DskMultiplayerController::kMessageType, DskLobbyReconnectController::kChannel};
  PutU64(bytes, lobby);
  PutU32(bytes, count);
  for (uint64_t id : ids) PutU64(bytes, id);
  return bytes;
}
// A sent payload with its two header bytes again.
Bytes OnWire(const Bytes& payload) {
  Bytes bytes{DskMultiplayerController::kMessageType, DskLobbyReconnectController::kChannel};
  // Room first: GCC 12 warns falsely about the bounds of an insert that reallocates.
  bytes.reserve(bytes.size() + payload.size());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}
Bytes LobbyState(uint64_t lobby, const std::vector<uint64_t>& ids) {
  return LobbyState(lobby, ids, static_cast<uint32_t>(ids.size()));
}

class LobbyReconnectControllerTest : public CoopFixture {
 protected:
  // A party of 3 (A), 5 (B) and, with `third`, 7 (C). Each peer's lobby has an id of its own and A as its owner; each
  // peer's places hold its own hero, then the others in party order, and a closed place for the rest.
  void FormParty(bool third) {
    std::vector<Vyr::VariantId> ids{Id(3), Id(5)};
    if (third) ids.push_back(Id(7));
    AddParty(ids);
    for (auto& peer : peers) {
      Record(*peer);
      peer->lobby->id = Vyr::VariantId(kLobbyBase | 1);
      peer->lobby->owner = Id(3);
      DskLobbySlots& slots = peer->connection->GetSlots();
      for (DskLobbySlot& slot : slots.slots) slot = DskLobbySlot{SLOT_CLOSED, false, {}};
      slots.slots[0] = {SLOT_OCCUPIED, false, Vyr::StrongRef<DskCharacterInstanceMulti>(peer->hero.Get())};
      for (size_t i = 0; i < peer->remotes.size(); ++i)
        slots.slots[i + 1] = {SLOT_OCCUPIED, false, Vyr::StrongRef<DskCharacterInstanceMulti>(peer->remotes[i].Get())};
      peer->battle->InsertChannelController(new DskLobbyReconnectController(peer->battle.Get(), peer->connection.Get()));
      peer->lobby->sent.clear();
    }
  }
  static DskLobbyReconnectController* Controller(PeerBattle& peer) {
    return Vyr::Cast<DskLobbyReconnectController>(peer.battle->FindChannelController(7));
  }
  // What the peer's pool sent on channel 7, without the two header bytes, with its flags.
  static std::vector<std::pair<Bytes, Vyr::P2PSendFlags>> Sent(PeerBattle& peer) {
    std::vector<std::pair<Bytes, Vyr::P2PSendFlags>> out;
    for (const auto& sent : peer.Pool().SentOfType(DskMultiplayerController::kMessageType))
      if (sent.bytes.size() >= 2 && sent.bytes[1] == 7) out.push_back({Bytes(sent.bytes.begin() + 2, sent.bytes.end()), sent.flags});
    return out;
  }
  // The message arrives from `sender` and the battle dispatches it.
  static void Receive(PeerBattle& peer, const Bytes& bytes, const Vyr::VariantId& sender) {
    peer.Pool().Deliver(bytes, sender);
    peer.battle->Update(0);
  }
  // The peer dropped the lobby it was in to join another (the join itself needs the platform's flow).
  static bool LeftLobby(PeerBattle& peer) { return peer.connection->GetLobby() == nullptr; }
  // The peer's lobby lists these players as its members.
  static void Members(PeerBattle& peer, const std::vector<uint64_t>& ids) {
    std::vector<Vyr::VariantId> members;
    for (uint64_t id : ids) members.push_back(Id(id));
    peer.lobby->SetMembers(members);
  }
};

TEST_F(LobbyReconnectControllerTest, WithEveryMemberConnectedTheOwnerSendsNothing) {
  FormParty(true);
  PeerBattle& owner = *peers[0];
  Controller(owner)->Update(9.9f);
  Controller(owner)->Update(0.1f);
  EXPECT_EQ(Controller(owner)->timer, 0.0f);
  EXPECT_TRUE(Sent(owner).empty());
  EXPECT_TRUE(owner.lobby->sent.empty());
}

TEST_F(LobbyReconnectControllerTest, TheOwnerKeepsAPlaceForADroppedMemberAndTellsTheOthersEveryTenSeconds) {
  FormParty(true);
  PeerBattle& owner = *peers[0];
  // C's place is closed on the owner's side; B dropped.
  owner.connection->GetSlots().slots[2] = DskLobbySlot{SLOT_CLOSED, false, {}};
  owner.Pool().peers = {Id(7)};
  EXPECT_EQ(Controller(owner)->CollectDisconnected(), (std::vector<Vyr::VariantId>{Id(5)}));
  Controller(owner)->Update(9.0f);
  EXPECT_TRUE(Sent(owner).empty());
  Controller(owner)->Update(1.0f);
  EXPECT_TRUE(log->Contains("Disconnected: 5"));
  EXPECT_TRUE(log->Contains("Broadcast: id: " + std::to_string(kLobbyBase | 1) + ", dc: 1"));
  // Message 6 for the closed place 2: to state 6, kept for B.
  ASSERT_EQ(owner.lobby->sent.size(), 1u);
  Bytes request{DskLobbyConnection::MSG_SLOT_CHANGE_REQUEST};
  PutU32(request, 2);
  request.push_back(SLOT_CLOSED);
  request.push_back(SLOT_RESERVED);
  request.push_back(1);
  PutU64(request, 5);
  EXPECT_EQ(owner.lobby->sent[0], request);
  const auto sent = Sent(owner);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(OnWire(sent[0].first), LobbyState(kLobbyBase | 1, {5}));
  EXPECT_EQ(sent[0].second, 0);  // reliable, not looped back

  // A place already kept for B asks for no other; the message still goes out.
  owner.lobby->sent.clear();
  DskLobbySlots& slots = owner.connection->GetSlots();
  slots.slots[2] = {SLOT_RESERVED, false, Vyr::StrongRef<DskCharacterInstanceMulti>(owner.remotes[0].Get())};
  Controller(owner)->Update(10.0f);
  EXPECT_TRUE(owner.lobby->sent.empty());
  EXPECT_EQ(Sent(owner).size(), 2u);

  // A non-owner with a dropped member sends nothing.
  PeerBattle& member = *peers[2];
  member.Pool().peers = {Id(3)};
  Controller(member)->Update(10.0f);
  EXPECT_TRUE(Sent(member).empty());
}

// A player whose battle link dropped but whom the lobby still holds (its game died and it came back to the lobby from
// its main menu while the battle goes on) is in the party: no place opens for its return, which would stop every
// Ready button until someone closed it.
TEST_F(LobbyReconnectControllerTest, APlayerTheLobbyStillHoldsIsNotCountedAsDisconnected) {
  FormParty(false);
  PeerBattle& owner = *peers[0];
  owner.Pool().peers.clear();
  Members(owner, {3, 5});
  EXPECT_TRUE(Controller(owner)->CollectDisconnected().empty());
  Controller(owner)->Update(10.0f);
  EXPECT_TRUE(owner.lobby->sent.empty());
  EXPECT_TRUE(Sent(owner).empty());
  // Once the lobby lets it go, its place is kept.
  Members(owner, {3});
  EXPECT_EQ(Controller(owner)->CollectDisconnected(), (std::vector<Vyr::VariantId>{Id(5)}));
}

// Only a lobby's owner moves players: a member of the party that owns nothing, or, to an owner, a member of its own
// lobby, is refused with a line and nobody leaves.
TEST_F(LobbyReconnectControllerTest, ALobbyStateFromAPlayerWhoOwnsNoLobbyOfThePartyIsRefused) {
  FormParty(true);
  PeerBattle& owner = *peers[0];
  PeerBattle& member = *peers[1];
  Members(owner, {3, 5, 7});
  Members(member, {3, 5, 7});
  struct Case {
    PeerBattle* receiver;
    uint64_t sender;
  };
  const Case cases[] = {{&member, 7}, {&owner, 7}, {&owner, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    log->Clear();
    Receive(*c.receiver, LobbyState(kLobbyBase | 99, {3, 5}), Id(c.sender));
    EXPECT_TRUE(log->Contains("Refused from " + std::to_string(c.sender) + ": it owns no lobby of this party"));
    EXPECT_FALSE(log->Contains("Trying to connect"));
    EXPECT_FALSE(LeftLobby(*c.receiver));
  }
}

TEST_F(LobbyReconnectControllerTest, AMemberNamedAsDisconnectedRejoinsTheOwnersLobbyAndOneNotNamedStays) {
  FormParty(true);
  PeerBattle& named = *peers[1];
  PeerBattle& unnamed = *peers[2];
  Receive(unnamed, LobbyState(kLobbyBase | 9, {5}), Id(3));
  EXPECT_TRUE(log->Contains("From: 3, id: " + std::to_string(kLobbyBase | 9) + ", dc: 1"));
  EXPECT_FALSE(log->Contains("Trying to connect"));
  EXPECT_FALSE(LeftLobby(unnamed));

  Receive(named, LobbyState(kLobbyBase | 9, {5}), Id(3));
  EXPECT_TRUE(log->Contains("Trying to connect"));
  EXPECT_TRUE(LeftLobby(named));
}

TEST_F(LobbyReconnectControllerTest, OfTwoOwnersNamingEachOtherTheOneWithTheGreaterLobbyIdKeepsIt) {
  FormParty(false);
  PeerBattle& a = *peers[0];
  PeerBattle& b = *peers[1];
  // Each fell out of the other's lobby and made one of its own.
  a.lobby->id = Vyr::VariantId(kLobbyBase | 4);
  b.lobby->id = Vyr::VariantId(kLobbyBase | 8);
  b.lobby->owner = Id(5);
  a.Pool().peers.clear();
  b.Pool().peers.clear();
  Controller(a)->Update(10.0f);
  Controller(b)->Update(10.0f);
  ASSERT_EQ(Sent(a).size(), 1u);
  ASSERT_EQ(Sent(b).size(), 1u);
  log->Clear();
  Receive(b, OnWire(Sent(a)[0].first), Id(3));
  EXPECT_TRUE(log->Contains("Our disconnected: 1, theirs disconnected: 1"));
  EXPECT_FALSE(log->Contains("Trying to connect"));
  EXPECT_FALSE(LeftLobby(b));
  // The lobby named is looked up first: B's exists.
  a.multiplayer->lobbies.insert(b.lobby->id);
  Receive(a, OnWire(Sent(b)[0].first), Id(5));
  EXPECT_TRUE(log->Contains("Trying to connect"));
  EXPECT_TRUE(LeftLobby(a));
}

// A battle peer that left the party's lobby names a lobby of its own making to the owner: the owner looks it up,
// finds nothing and stays in its lobby.
TEST_F(LobbyReconnectControllerTest, AnOwnerToldOfALobbyThatDoesNotExistStaysInItsOwn) {
  FormParty(true);
  PeerBattle& owner = *peers[0];
  Members(owner, {3, 5});
  log->Clear();
  Receive(owner, LobbyState(kLobbyBase | 0xfffff, {3, 5}), Id(7));
  Controller(owner)->Update(0.1f);
  EXPECT_TRUE(log->Contains("Refused from 7: lobby " + std::to_string(kLobbyBase | 0xfffff) + " does not exist"));
  EXPECT_FALSE(log->Contains("Trying to connect"));
  EXPECT_FALSE(LeftLobby(owner));
  EXPECT_EQ(owner.connection->GetLobby(), owner.lobby.get());
}

TEST_F(LobbyReconnectControllerTest, APlayerOutOfAnyLobbyJoinsTheSendersLobby) {
  FormParty(true);
  PeerBattle& lost = *peers[2];
  lost.lobby->state = Vyr::MultiplayerLobby::FAILED;
  Receive(lost, LobbyState(kLobbyBase | 1, {}), Id(3));
  EXPECT_TRUE(log->Contains("Our connection is not ready - joining"));
  EXPECT_TRUE(LeftLobby(lost));
}

TEST_F(LobbyReconnectControllerTest, MalformedOrForeignLobbyStatesAreRefusedWithALine) {
  FormParty(true);
  PeerBattle& member = *peers[1];
  struct Case {
    const char* what;
    Bytes bytes;
    uint64_t sender;
    const char* line;
  };
  Bytes cut = LobbyState(kLobbyBase | 1, {5});
  cut.resize(7);
  Bytes noCount = LobbyState(kLobbyBase | 1, {});
  noCount.resize(noCount.size() - 2);
  const Case cases[] = {
      {"cut short", cut, 3, "the message is cut short"},
      {"no count", noCount, 3, "the message is cut short"},
      {"count past the bytes", LobbyState(kLobbyBase | 1, {5}, 1000000), 3, "1000000 ids do not fit the message"},
      {"a user's id for the lobby", LobbyState(7, {5}), 3, "7 is no lobby id"},
      {"a sender not of the battle", LobbyState(kLobbyBase | 1, {5}), 11, "message from 11, who is not in the battle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    Receive(member, c.bytes, Id(c.sender));
    EXPECT_TRUE(log->Contains(c.line));
    EXPECT_FALSE(log->Contains("Trying to connect"));
    EXPECT_FALSE(LeftLobby(member));
  }
}

}  // namespace
}  // namespace CoopTest
