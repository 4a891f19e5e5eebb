// The co-op battle start on recording pools, up to the generation of the arena: what the start opens,
// the steps that wait for the peers, and the codes the battle ends with when a step does not come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/initialize_battle_state_multi.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/run_map.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

class CoopStartTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    GetDskRulesNotices().ConnectingScreen = [this](const DskConnectingScreenNotice& notice) {
      connecting.push_back(notice);
    };
  }
  void TearDown() override {
    GetDskRulesNotices().ConnectingScreen = screens_;
    CoopFixture::TearDown();
  }
  // What the starts posted of their connecting screens, in order.
  std::vector<DskConnectingScreenNotice> NoticesOf(const DskBattleState* start) const {
    std::vector<DskConnectingScreenNotice> of;
    for (const DskConnectingScreenNotice& notice : connecting)
      if (notice.start == start) of.push_back(notice);
    return of;
  }
  static bool Is(const DskConnectingScreenNotice& notice, bool wanted, bool shown) {
    return notice.wanted == wanted && notice.shown == shown;
  }
  static DskInitializeBattleStateMulti* Start(PeerBattle& peer) {
    return Vyr::Cast<DskInitializeBattleStateMulti>(peer.battle->GetState());
  }
  static int32_t StepOf(PeerBattle& peer) {
    DskInitializeBattleStateMulti* start = Start(peer);
    return start ? start->step : -1;
  }
  static int32_t ErrorOf(PeerBattle& peer) {
    auto* end = Vyr::Cast<DskEndBattleState>(peer.battle->GetState());
    return end && end->kind == END_ERROR ? end->errorCode : 0;
  }
  // The hero stands on floor 1 of a map whose floors all have `tileset`; entering the battle counts
  // as reaching the next floor.
  static void GiveFloor(DskCharacterInstanceBase* hero, const std::string& tileset) {
    std::vector<DskRunMapFloor> floors(12);
    for (DskRunMapFloor& floor : floors) {
      floor.tileset = tileset;
      floor.paths.emplace_back();
      floor.hasSelection = true;
    }
    hero->GetRunMap().endlessSplitFloor = 0;
    hero->GetRunMap().endlessOffset = 0;
    hero->GetRunMap().TakeFloors(floors);
    hero->SetCharParam(CP_FLOOR, 1);
  }

  std::vector<DskConnectingScreenNotice> connecting;

 private:
  const Vyr::Hook<void(const DskConnectingScreenNotice&)> screens_ = GetDskRulesNotices().ConnectingScreen;
};

TEST_F(CoopStartTest, TheStartOpensAPoolShowsTheConnectingScreenAndTellsTheLobby) {
  AddParty({Id(3), Id(5)});
  PeerBattle& peer = *peers[1];
  DskInitializeBattleStateMulti* start = Start(peer);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(peer.multiplayer->lastTimeouts, (std::pair<int32_t, int32_t>{5000, 5000}));
  EXPECT_TRUE(peer.Pool().accepting);
  EXPECT_TRUE(peer.Pool().handler);
  EXPECT_EQ(peer.battle->GetPool(), &peer.Pool());
  // Shown over the board from the start's entry.
  const std::vector<DskConnectingScreenNotice> notices = NoticesOf(start);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(Is(notices[0], true, true));
  EXPECT_EQ(peer.lobby->sent, (std::vector<std::vector<uint8_t>>{{10}}));
  ASSERT_NE(start->GetBarrier(), nullptr);
  EXPECT_EQ(start->GetBarrier()->id, 1);
  EXPECT_FLOAT_EQ(start->GetBarrier()->timeout, 15.0f);
  EXPECT_FALSE(start->isServer);
  EXPECT_EQ(start->GetRemoteInstances().size(), 1u);
  // Every hero has its battle values; the teammate's cards are not dealt here.
  ASSERT_NE(peer.hero->GetDungeonComponent(), nullptr);
  ASSERT_NE(peer.HeroOf(Id(3))->GetDungeonComponent(), nullptr);
  // The state of the start is told to the peers as soon as the pool exists.
  EXPECT_EQ(peer.battle->GetStateSyncController()->GetStates().at(Id(5)), "DskInitializeBattleStateMulti");
}

TEST_F(CoopStartTest, ThePeersConnectAcknowledgeAndGenerateTheServersArenaDescription) {
  AddParty({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  const DskBattleState* starts[] = {Start(server), Start(client)};
  GiveFloor(server.hero.Get(), "no_such_tileset");
  Frame();
  // Without the teammate's pool nothing connects.
  EXPECT_EQ(StepOf(server), DskInitializeBattleStateMulti::WAIT_FOR_POOLS);
  ShareLobbyMessages();
  Frame();
  EXPECT_EQ(server.Pool().lobbyConnects, 1);
  Frame();
  EXPECT_TRUE(log->Contains("DskInitializeBattleStateMulti::StepConnections -> All clients connected"));
  EXPECT_EQ(StepOf(client), DskInitializeBattleStateMulti::WAIT_FOR_ACKNOWLEDGEMENTS);
  ASSERT_TRUE(RunUntil([&] { return !server.Pool().SentOfType(STATE_MESSAGE_ARENA).empty(); }, 20));
  EXPECT_TRUE(log->Contains("DskInitializeBattleStateMulti -> All clients acknowledged!"));
  // The server's clock runs from here; the client's waits for the server's.
  EXPECT_TRUE(server.battle->clockStarted);
  // Message 11: the tileset, the rule set, the seed, the two values and the ten flags, to all.
  const auto descriptions = server.Pool().SentOfType(STATE_MESSAGE_ARENA);
  ASSERT_EQ(descriptions.size(), 1u);
  EXPECT_EQ(descriptions[0].flags, Vyr::P2P_SEND_LOOP_BACK);
  EXPECT_EQ(descriptions[0].bytes.size(), 1u + 4 + 15 + 4 + 7 + 4 + 8 + 10);
  EXPECT_TRUE(client.Pool().SentOfType(STATE_MESSAGE_ARENA).empty());
  // Every peer generates from it; this one's tileset does not exist, so none has an arena.
  ASSERT_TRUE(RunUntil([&] { return ErrorOf(server) && ErrorOf(client); }, 40));
  EXPECT_EQ(ErrorOf(server), BATTLE_ERROR_NO_ARENA);
  EXPECT_EQ(ErrorOf(client), BATTLE_ERROR_NO_ARENA);
  EXPECT_TRUE(log->Contains("Could not find tileset no_such_tileset"));
  // The connecting screen came with each start and is taken off the screens as it ends.
  for (const DskBattleState* start : starts) {
    const std::vector<DskConnectingScreenNotice> notices = NoticesOf(start);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(Is(notices[0], true, true));
    EXPECT_TRUE(Is(notices[1], false, true));
  }
}

TEST_F(CoopStartTest, EachStepThatDoesNotComeEndsTheBattleWithItsCode) {
  struct Case {
    const char* what;
    int32_t code;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no pool from the teammate", 202, "DskInitializeBattleStateMulti::StepPools -> Timeouted"},
      {"the pool cannot connect to the lobby", 203, nullptr},
      {"no peer connection", 204, "DskInitializeBattleStateMulti::StepConnections -> Timeouted"},
      {"no acknowledgement", 205, "DskInitializeBattleStateMulti::WaitForAcknowledgements -> Timeouted"},
      {"no arena description", 209, "DskRunMap::FillDungeonInitParams -> Floor index (2) is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& peer : peers) peer->battle.Reset();
    peers.clear();
    log->Clear();  // the battle's workers may be logging
    AddParty({Id(3), Id(5)});
    PeerBattle& server = *peers[0];
    PeerBattle& client = *peers[1];
    server.hero->SetCharParam(CP_FLOOR, 1);
    if (c.code != 202) ShareLobbyMessages();
    if (c.code == 203) server.Pool().connectToLobbySucceeds = false;
    if (c.code == 204) server.Pool().peers.clear();
    if (c.code == 205) client.frozen = true;
    PeerBattle& failing =
        c.code == 202 || c.code == 203 || c.code == 204 || c.code == 205 || c.code == 209 ? server : client;
    ASSERT_TRUE(RunUntil([&] { return ErrorOf(failing) != 0; }, 400));
    EXPECT_EQ(ErrorOf(failing), c.code);
    if (c.line) { EXPECT_TRUE(log->Contains(c.line)); }
  }
}

}  // namespace
}  // namespace CoopTest
