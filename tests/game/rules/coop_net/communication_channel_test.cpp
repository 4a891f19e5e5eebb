// Channel 5 between co-op peers on recording pools: a request goes out to every player and comes back
// to the sender, each board shows the ping in the sender's colour, a muted player's pings stop on
// this board only, a flooding peer is held to its rose's allowance, and bad names or figures show
// nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/battle/communication_singleplayer_controller.h"
#include "game/rules/coop_net/communication_multiplayer_controller.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

class CommunicationChannelTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    emoticons = new DskEmoticonManager("Emoticons");
    wave = new DskEmoticonClass("wave");
    emoticons->InsertObject(wave.Get(), 0, 1);
    AddParty({Id(3), Id(5)});
    for (auto& peer : peers) Record(*peer);
    InstallArenas();
    peers[0]->hero->SetSectorColor(0xFF20E030u);
    peers[1]->HeroOf(Id(3))->SetSectorColor(0xFF20E030u);
  }
  void TearDown() override {
    gui.Reset();
    wave.Reset();
    emoticons.Reset();
    CoopFixture::TearDown();
  }
  void Request(PeerBattle& peer, DskEmoticonClass* emoticon, Vyr::Point2D<float> at) {
    DskCommunicationPlace place;
    place.position = at;
    DskEventCommunicationRequest request(nullptr, emoticon, place);
    peer.arena->ProcessEvent(&request);
  }
  const std::optional<DskDungeonCommunication::Marker>& MarkerOf(PeerBattle& peer) {
    return peer.arena->GetCommunication().GetMarker();
  }
  // A channel-5 message from `sender` delivered to `peer` and dispatched.
  void Deliver(PeerBattle& peer, const Bytes& payload, uint64_t sender) {
    Bytes bytes{DskMultiplayerController::kMessageType, DskCommunicationMultiplayerController::kChannel};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    peer.Pool().Deliver(bytes, Id(sender));
    peer.battle->Update(0);
  }

  Vyr::StrongRef<DskEmoticonManager> emoticons;
  Vyr::StrongRef<DskEmoticonClass> wave;
  Vyr::StrongRef<DskGameCommonGUI> gui;
};

TEST_F(CommunicationChannelTest, ThePingComesBackToItsSenderAndReachesTheTeammateInTheSendersColour) {
  ASSERT_NE(peers[0]->battle->FindChannelController(5), nullptr);
  Request(*peers[0], wave.Get(), {700, 760});
  EXPECT_FALSE(MarkerOf(*peers[0]).has_value()) << "shown only once looped back";
  const auto sent = peers[0]->Pool().SentOfType(DskMultiplayerController::kMessageType);
  ASSERT_FALSE(sent.empty());
  // Name length, name, no figure, a position.
  const Bytes& bytes = sent.back().bytes;
  ASSERT_EQ(bytes.size(), 2u + 4 + 4 + 1 + 1 + 8);
  EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 10), (Bytes{4, 0, 0, 0, 'w', 'a', 'v', 'e'}));
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 1);
  // The looped-back copy is read in the next update; the relayed one in the teammate's after it.
  Frame();
  Frame();
  for (auto& peer : peers) {
    SCOPED_TRACE(Vyr::PeerIdToString(peer->id));
    ASSERT_TRUE(MarkerOf(*peer).has_value());
    EXPECT_EQ(MarkerOf(*peer)->color, 0xFF20E030u);
    EXPECT_EQ(MarkerOf(*peer)->emoticon.Get(), wave.Get());
    EXPECT_EQ(MarkerOf(*peer)->position, (Vyr::Point2D<float>(700, 760)));
  }
}

TEST_F(CommunicationChannelTest, AMutedPlayersPingsStopOnThisBoardOnly) {
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  ASSERT_TRUE(gui->GetCommunicationCenter().ToggleMuted(peers[1]->HeroOf(Id(3))));
  Request(*peers[0], wave.Get(), {700, 760});
  Frame();
  Frame();
  EXPECT_FALSE(MarkerOf(*peers[1]).has_value()) << "muted on the teammate's board";
  // The peers of this process share one overlay: unmuted, the next ping shows.
  gui->GetCommunicationCenter().ToggleMuted(peers[1]->HeroOf(Id(3)));
  Request(*peers[0], wave.Get(), {700, 760});
  Frame();
  Frame();
  EXPECT_TRUE(MarkerOf(*peers[1]).has_value());
}

TEST_F(CommunicationChannelTest, AFloodingPeerIsHeldToFivePingsAndOneMorePerQuarterSecond) {
  const Bytes ping{0, 0, 0, 0, 0, 1, 0, 0, 0x2F, 0x44, 0, 0, 0x3E, 0x44};
  for (int i = 0; i < 7; ++i) Deliver(*peers[0], ping, 5);
  EXPECT_EQ(log->Count("too many pings, dropped"), 2u);
  ASSERT_TRUE(MarkerOf(*peers[0]).has_value());
  EXPECT_EQ(MarkerOf(*peers[0])->emoticon.Get(), nullptr) << "a ping without emoticon";
  peers[0]->battle->Update(0.25f);
  Deliver(*peers[0], ping, 5);
  EXPECT_EQ(log->Count("too many pings, dropped"), 2u) << "refilled by one";
  Deliver(*peers[0], ping, 5);
  EXPECT_EQ(log->Count("too many pings, dropped"), 3u);
}

TEST_F(CommunicationChannelTest, OverlongNamesAndUnknownFiguresShowNothingOfThem) {
  // A length beyond the bound reads as no name; the rest of the message is not trusted either.
  Deliver(*peers[0], {0xFF, 0xFF, 0, 0, 'w'}, 5);
  ASSERT_TRUE(MarkerOf(*peers[0]).has_value());
  EXPECT_EQ(MarkerOf(*peers[0])->emoticon.Get(), nullptr);
  EXPECT_EQ(MarkerOf(*peers[0])->position, (Vyr::Point2D<float>(0, 0)));
  // A figure id the board does not hold: the marker stays where it was.
  Deliver(*peers[0], {4, 0, 0, 0, 'w', 'a', 'v', 'e', 1, 0xEF, 0xBE, 0, 0, 0}, 5);
  EXPECT_EQ(MarkerOf(*peers[0])->emoticon.Get(), nullptr);
}

}  // namespace
}  // namespace CoopTest
