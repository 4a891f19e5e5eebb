// The join flows' common parts: open places taken, combined and sent; the custom game on a stand-in
// user; the friendship test the flows ask.
#include "game/rules/coop_net/lobby_join.h"

#include "game/rules/coop_net/lobby_description.h"
#include "game/rules/coop_net/steam_helpers.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"
#include "tests/support/byte_builder.h"

namespace CoopTest {
namespace {

using Slots = DskLobbyOpenSlots;
// Small numbers keep the wire test readable: an id is 64 bits, so kA is written there as a low
// word of 11 and a high word of 0.
const Vyr::VariantId kA(uint64_t{11}), kB(uint64_t{12}), kC(uint64_t{13});

class LobbyJoinTest : public LobbyFixture {};

// A record lists friends-only places, normal places and held ids, in that order. The cases pin the
// order of choice: the player's own held id goes first, then for a friend a friends-only place,
// then a normal place. A stranger never takes a friends-only place, so {1, 0, {kA}} stays as it is
// for kC.
TEST_F(LobbyJoinTest, TakingAPlace) {
  struct Case {
    const char* label;
    Slots before;
    Vyr::VariantId player;
    bool isFriend;
    Slots after;
  } cases[] = {
      {"a held place", {1, 1, {kA, kB}}, kA, true, {1, 1, {kB}}},
      {"a friend takes a friends-only place", {1, 1, {}}, kC, true, {0, 1, {}}},
      {"a friend without friends-only places", {0, 1, {}}, kC, true, {0, 0, {}}},
      {"anybody else a normal place", {1, 1, {}}, kC, false, {1, 0, {}}},
      {"nothing left", {1, 0, {kA}}, kC, false, {1, 0, {kA}}},
  };
  for (const Case& c : cases) {
    // Consume changes the record in place, so each case works on a copy.
    Slots slots = c.before;
    slots.Consume(c.player, c.isFriend);
    EXPECT_EQ(slots, c.after) << c.label;
  }
}

// Combining keeps what both sides can offer. In the second case kA is held by both and costs
// nothing, while kB is held only by the other side and uses up one of our 2 normal places, which
// leaves {0, 1, {kA, kB}}. In the fifth, the other's one friends-only place is matched by one of
// our 2 normal ones, giving {1, 1, {}}.
TEST_F(LobbyJoinTest, CombiningTwoRecords) {
  struct Case {
    const char* label;
    Slots a, b, combined;
  } cases[] = {
      {"equal records", {1, 1, {}}, {1, 1, {}}, {1, 1, {}}},
      {"the other's held ids take normal places", {0, 2, {kA}}, {0, 2, {kB, kA}}, {0, 1, {kA, kB}}},
      {"a held id without a place is skipped", {0, 0, {}}, {0, 0, {kA}}, {0, 0, {}}},
      {"then a friends-only place", {1, 0, {}}, {1, 0, {kA}}, {0, 0, {kA}}},
      {"the other's friends-only places from our normal ones", {0, 2, {}}, {1, 1, {}}, {1, 1, {}}},
      {"ours from the other's normal ones", {2, 0, {}}, {0, 2, {}}, {2, 0, {}}},
      {"fewer normal places win", {0, 2, {}}, {0, 1, {}}, {0, 1, {}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a.Combine(c.b), c.combined) << c.label;
}

TEST_F(LobbyJoinTest, TheWireFormAndItsBounds) {
  const Slots slots{1, 2, {kA, kB}};
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  slots.Write(file.Get());
  // Seven words: friends-only places, normal places, the id count, then two words for each id, low
  // word first.
  EXPECT_EQ(file->Bytes(), VyrTest::ByteBuilder().U32(1).U32(2).U32(2).U32(11).U32(0).U32(12).U32(0).data);
  // Writing left the position at the end, so reading needs the rewind.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Slots read;
  ASSERT_TRUE(read.Read(file.Get()));
  EXPECT_EQ(read, slots);

  // An id count the bytes left cannot hold is refused before anything is sized by it.
  for (const auto& bytes : {VyrTest::ByteBuilder().U32(0).U32(1).U32(0xffffffffu).U32(11).U32(0).data,
                            VyrTest::ByteBuilder().U32(0).U32(1).U32(2).U32(11).U32(0).U32(5).data,
                            VyrTest::ByteBuilder().U32(0).U32(1).data}) {
    Vyr::StrongRef<Vyr::VectorFile> shortFile(new Vyr::VectorFile);
    shortFile->Bytes() = bytes;
    // These values differ from the 0 and 1 that each short input begins with, so a read that
    // stored its first fields before failing would show.
    Slots kept{3, 3, {kC}};
    EXPECT_FALSE(kept.Read(shortFile.Get()));
    EXPECT_EQ(kept, (Slots{3, 3, {kC}})) << "a failed read changes nothing";
  }
}

TEST_F(LobbyJoinTest, ACustomGameFinishesInItsFirstUpdateWithOneHero) {
  AddHeroClasses();
  Steam::Client& host = AddUser();
  auto hero = HeroOf(host, "knight", 3);
  Vyr::StrongRef<DskLobbyCustomGameJoin> flow(new DskLobbyCustomGameJoin(multiplayer, hero.Get()));
  EXPECT_EQ(flow->GetState(), DskLobbyJoin::STATE_IDLE);
  EXPECT_EQ(flow->GetStatusTextId(), "");
  EXPECT_TRUE(flow->IsAcknowledging());
  EXPECT_TRUE(flow->IsStatusPlain());
  EXPECT_EQ(flow->GetProgressText(), std::nullopt);
  Start({&host, flow.Get()});
  EXPECT_TRUE(log->Contains("I. DskLobbyCustomGameJoin::Start"));
  EXPECT_EQ(flow->GetState(), DskLobbyJoin::STATE_RUNNING);
  EXPECT_EQ(flow->GetStatusTextId(), "custom_game_join_creating");
  // The creation's answer comes before the first update.
  Pump();
  {
    // The users share one process, so the flow must run with the host as the current Steam user.
    Steam::ClientScope scope(host);
    flow->Update(0.016f);
  }
  EXPECT_EQ(flow->GetState(), DskLobbyJoin::STATE_FINISHED);
  EXPECT_EQ(flow->GetStatusTextId(), "join_ready");
  DskLobbyJoinResult result = flow->GetResult();
  ASSERT_TRUE(result.lobby);
  EXPECT_EQ(result.localCharacter.Get(), hero.Get());
  EXPECT_TRUE(result.remoteCharacters.empty());
  EXPECT_EQ(result.slots, Slots{});
  EXPECT_EQ(result.lobby->GetMemberLimit(), 3);
  Steam::ClientScope scope(host);
  EXPECT_EQ(result.lobby->GetMetadata("Num_characters"), "1");
  EXPECT_EQ(result.lobby->GetMetadata("Is_quick_play"), "0");
  EXPECT_EQ(result.lobby->GetMetadata("Char_0_class"), "knight");
  EXPECT_EQ(result.lobby->GetMetadata("Char_0_floor"), "3");
  // With one hero no fields are written for a second, and a key that was never set reads as an
  // empty text.
  EXPECT_EQ(result.lobby->GetMetadata("Char_1_class"), "");
}

TEST_F(LobbyJoinTest, AFailedCreationFailsTheCustomGame) {
  ScriptedMultiplayer scripted;
  // No hero is needed, because the flow never gets as far as describing one.
  Vyr::StrongRef<DskLobbyCustomGameJoin> flow(new DskLobbyCustomGameJoin(scripted, nullptr));
  flow->Start();
  ASSERT_EQ(scripted.created.size(), 1u);
  // The script keeps only weak pointers. This strong one keeps the lobby alive for the checks
  // after the flow has failed.
  auto lobby = scripted.created[0].lock();
  EXPECT_EQ(lobby->access, Vyr::LOBBY_ACCESS_PRIVATE);
  EXPECT_EQ(lobby->memberLimit, 3);
  // The test plays the platform by setting the state itself: while the lobby is being created the
  // flow keeps waiting, and only the failure ends it.
  lobby->state = Vyr::MultiplayerLobby::CREATING;
  flow->Update(1);
  EXPECT_EQ(flow->GetState(), DskLobbyJoin::STATE_RUNNING);
  lobby->state = Vyr::MultiplayerLobby::FAILED;
  flow->Update(1);
  EXPECT_EQ(flow->GetState(), DskLobbyJoin::STATE_FAILED);
  EXPECT_EQ(flow->GetStatusTextId(), "custom_game_join_error");
  EXPECT_TRUE(lobby->metadata.empty());
}

TEST_F(LobbyJoinTest, ImmediateFriendsByIdAndByOwnerIdText) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  Steam::Client& c = AddUser();
  MakeFriends(a, b);
  // Friendship is asked on behalf of the current user, so every answer below is from A's side.
  Steam::ClientScope scope(a);
  const std::string bText = Vyr::PeerIdToString(PeerOf(b));
  EXPECT_TRUE(DskSteamHelpers::IsImmediateFriend(PeerOf(b)));
  EXPECT_TRUE(DskSteamHelpers::IsImmediateFriend(bText));
  EXPECT_FALSE(DskSteamHelpers::IsImmediateFriend(PeerOf(c)));
  EXPECT_FALSE(DskSteamHelpers::IsImmediateFriend(Vyr::PeerIdToString(PeerOf(c))));
  // The whole text must be a plain number that fits 64 bits. Three of these contain B's real id,
  // so a parser that skipped a sign or space, or stopped at the first letter, would wrongly answer
  // true.
  for (const std::string& text :
       {std::string(), bText + "x", "+" + bText, " " + bText, std::string("99999999999999999999999")})
    EXPECT_FALSE(DskSteamHelpers::IsImmediateFriend(text)) << '"' << text << '"';
  EXPECT_FALSE(DskSteamHelpers::IsImmediateFriend(Vyr::VariantId(bText))) << "a text id is no Steam id";
  EXPECT_FALSE(DskSteamHelpers::IsImmediateFriend(Vyr::NoPeerId()));
}

}  // namespace
}  // namespace CoopTest
