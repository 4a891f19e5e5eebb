// The decision phase after a lost teammate, between peers on recording pools: who shows as gone, when the battle
// resumes by itself, when it stays frozen, the retreat of a teammate or of the local player, who asks to reconnect,
// every refused message, and the save the way out leaves behind. The widget and its boxes are the notices the
// controllers post, recorded here; the presses and the answers are given back under their tickets.
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/save_manager2.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "launcher/app/app.h"
#include "platform/win32/internet_state.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/game/rules/battle/coop_fixture.h"
#include "tests/support/scratch_folder.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;
using Status = DskDisconnectPlayer::Status;
using Place = DskDisconnectPlacedNotice::Place;

class Reports : public Vyr::Object {
 public:
  Reports() : Object("reports") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    DuskvaneAnalyticsEvent* analytics = AsAnalyticsEvent(event);
    if (analytics && analytics->GetKind() == DuskvaneAnalyticsEvent::DISCONNECT)
      details.push_back(static_cast<DuskvaneAnalyticsDisconnectEvent*>(analytics)->Detail());
    if (analytics && analytics->GetKind() == DuskvaneAnalyticsEvent::BATTLE_PARTY)
      parties.push_back(static_cast<DuskvaneAnalyticsBattlePartyEvent*>(analytics)->partySize);
    return 1;
  }
  std::vector<std::string> details;
  std::vector<int32_t> parties;
};

class DisconnectControllerTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    game = new DuskvaneGame("Duskvane");
    reports = new Reports;
    game->InsertObject(reports.Get(), DuskvaneGame::ANALYTICS, 1);
    DskRulesNotices& notices = GetDskRulesNotices();
    notices.DisconnectView = [this](const DskDisconnectViewNotice& notice) { views[notice.widget] = notice.view; };
    notices.DisconnectPlaced = [this](const DskDisconnectPlacedNotice& notice) {
      placed[notice.widget].push_back(notice.place);
    };
    notices.DisconnectPrompt = [this](const DskDisconnectPromptNotice& notice) { prompts.push_back(notice); };
    notices.DisconnectPromptWithdrawn = [this](const DskDisconnectPromptWithdrawn& notice) {
      withdrawn.push_back(notice.prompt);
    };
  }
  void TearDown() override {
    if (app) {
      app->RemoveAllGroups(true);
      root->RemoveObject(app);
      app = nullptr;
    }
    if (saves) {
      saves->WaitForSaveThread();
      root->RemoveObject(saves);
      profile.Reset();
      std::error_code ec;
      std::filesystem::remove_all(saveFolder, ec);
    }
    CoopFixture::TearDown();
    reports.Reset();
    game.Reset();
    GetDskRulesNotices() = screens;
  }

  // Peers past their battle start, each with its disconnect controller and a hero with hit points.
  void Start(const std::vector<Vyr::VariantId>& ids) {
    AddParty(ids);
    InstallArenas();
    for (auto& peer : peers) {
      Record(*peer);
      peer->battle->MarkBattleInitialized();
      Vyr::StrongRef<DskDisconnectController> controller(new DskDisconnectController(peer->battle.Get()));
      peer->battle->InsertChannelController(controller.Get());
      controller->InitPlayers();
      peer->hero->GetDungeonComponent()->hitPoints = 10;
    }
  }
  // A message sent in one frame is relayed at its end and read in the next, before the controllers' turn after.
  void Settle() {
    for (int i = 0; i < 3; ++i) Frame();
  }
  static DskDisconnectController* Of(PeerBattle& peer) { return peer.battle->GetDisconnectController(); }
  PeerBattle& Peer(uint64_t id) {
    for (auto& peer : peers)
      if (peer->id == Id(id)) return *peer;
    return *peers.front();
  }
  // The pool of `at` loses `lost` as the network reports it.
  static void Lose(PeerBattle& at, uint64_t lost, Vyr::P2PEventType kind = Vyr::P2PEventType::ClosedByPeer) {
    std::erase(at.Pool().peers, Id(lost));
    at.battle->OnP2PEvent(Id(lost), kind);
  }
  // The link between the two comes back on both ends; what was sent while it was down is lost.
  void Reconnect(PeerBattle& a, PeerBattle& b) {
    Relay();
    a.Pool().peers.push_back(b.id);
    b.Pool().peers.push_back(a.id);
    a.battle->OnP2PEvent(b.id, Vyr::P2PEventType::Connected);
    b.battle->OnP2PEvent(a.id, Vyr::P2PEventType::Connected);
  }
  // Statuses in the controller's order: the local hero first.
  static std::vector<uint8_t> Statuses(PeerBattle& peer) {
    std::vector<uint8_t> out;
    for (const DskDisconnectPlayer& player : Of(peer)->players) out.push_back(player.status);
    return out;
  }
  // A press on the peer's widget: the box it asks.
  DskDisconnectPromptNotice Press(PeerBattle& peer, DskDisconnectRequest::What what) {
    const size_t before = prompts.size();
    EXPECT_TRUE(DskAnswers::Give(Of(peer)->GetWidgetTicket(), DskDisconnectRequest{what}));
    EXPECT_EQ(prompts.size(), before + 1);
    return prompts.empty() ? DskDisconnectPromptNotice{} : prompts.back();
  }
  // The press, then Yes in its box.
  void Confirm(PeerBattle& peer, DskDisconnectRequest::What what) {
    EXPECT_TRUE(DskAnswers::Give(Press(peer, what).prompt, DskDisconnectPromptAnswer{true}));
  }
  // What the peer's widget was last told to show.
  const DskDisconnectView& ViewOf(PeerBattle& peer) { return views[Of(peer)->GetWidgetTicket()]; }
  static bool Frozen(PeerBattle& peer) {
    return peer.battle->timeScale == 0.0f && peer.arena->GetSpeedFactor() == 0.0f &&
           peer.battle->IsDisconnectDecisionPending();
  }
  std::vector<Bytes> SentOn0(PeerBattle& peer) {
    std::vector<Bytes> out;
    for (const auto& sent : peer.Pool().SentOfType(DskMultiplayerController::kMessageType))
      if (sent.bytes.size() >= 3 && sent.bytes[1] == DskDisconnectController::kChannel)
        out.emplace_back(sent.bytes.begin() + 2, sent.bytes.end());
    return out;
  }
  void MakeApp() {
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
  }
  void MakeSaves() {
    saveFolder = VyrTest::MakeScratchFolder("disconnect_saves");
    saves = Vyr::SaveManager2::Get();
    saves->SetSaveOnDelete(false);
    saves->SetSavePath(saveFolder.string());
    profile = new SaveTest::TestProfile("Player");
    saves->InsertObject(profile.Get(), Vyr::SaveManager2::PROFILES);
    saves->SetCurProfile(profile.Get());
  }
  // Every file the save folder holds, read whole.
  std::string SavedBytes() {
    saves->WaitForSaveThread();
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(saveFolder))
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return all;
  }

  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<Reports> reports;
  OrvApp* app = nullptr;
  Vyr::SaveManager2* saves = nullptr;
  Vyr::StrongRef<SaveTest::TestProfile> profile;
  std::filesystem::path saveFolder;
  // What the screens are told, by ticket.
  std::map<DskNoticeTicket, DskDisconnectView> views;
  std::map<DskNoticeTicket, std::vector<Place>> placed;
  std::vector<DskDisconnectPromptNotice> prompts;
  std::vector<DskNoticeTicket> withdrawn;
  // The screens' subscriptions, given back at the end.
  DskRulesNotices screens = GetDskRulesNotices();
};

TEST_F(DisconnectControllerTest, AllTeammatesDroppingAtOnceStartsOneDecisionThatWaitsForTheLocalPlayer) {
  Start({Id(3), Id(5), Id(7)});
  EXPECT_EQ(reports->parties, (std::vector<int32_t>{3, 3, 3})) << "each player's battle tells its party once";
  PeerBattle& a = Peer(3);
  Lose(a, 5);
  Lose(a, 7);
  DskDisconnectController* controller = Of(a);
  EXPECT_EQ(controller->state, DskDisconnectController::DECIDING);
  EXPECT_EQ(Statuses(a), (std::vector<uint8_t>{Status::DECIDING, Status::DISCONNECTED, Status::DISCONNECTED}));
  EXPECT_EQ(controller->reason, static_cast<uint8_t>(Vyr::P2PEventType::ClosedByPeer));
  EXPECT_TRUE(Frozen(a));
  // One widget over the screens, showing the statuses with both buttons working.
  const DskNoticeTicket widget = controller->GetWidgetTicket();
  ASSERT_NE(widget, 0u);
  EXPECT_EQ(placed[widget], std::vector<Place>{Place::OVER_SCREENS});
  ASSERT_EQ(views[widget].players.size(), 3u);
  EXPECT_EQ(views[widget].players[2].status, Status::DISCONNECTED);
  EXPECT_TRUE(views[widget].retreatEnabled);
  EXPECT_TRUE(views[widget].battleEnabled);
  EXPECT_EQ(views[widget].connectivity, DskDisconnectView::STANDARD);
  // The start goes out once: the second loss only refreshes the running phase.
  int starts = 0;
  for (const Bytes& sent : SentOn0(a)) starts += sent[0] == DskDisconnectController::MESSAGE_START;
  EXPECT_EQ(starts, 1);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(controller->state, DskDisconnectController::DECIDING);
  EXPECT_TRUE(Frozen(a));
  EXPECT_TRUE(reports->details.empty());
}

// The retreat box opens on the widget that asked (drawn within its clip, it keeps its paper), the go-on box over the
// screens; each asks again under its open ticket, and a No changes nothing.
TEST_F(DisconnectControllerTest, EachButtonAsksItsOwnBoxAndOnlyAYesActs) {
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& a = Peer(3);
  Lose(a, 7);
  DskDisconnectController* controller = Of(a);
  const DskNoticeTicket widget = controller->GetWidgetTicket();
  const DskDisconnectPromptNotice retreat = Press(a, DskDisconnectRequest::RETREAT);
  EXPECT_EQ(retreat.title, "msgbox_battle_disconnect_prompt");
  EXPECT_EQ(retreat.text, "msgbox_battle_disconnect_retreat_reconnect");
  EXPECT_EQ(retreat.inside, widget);
  const DskDisconnectPromptNotice battle = Press(a, DskDisconnectRequest::BATTLE);
  EXPECT_EQ(battle.title, "msgbox_battle_disconnect_prompt");
  EXPECT_EQ(battle.text, "msgbox_battle_disconnect_battle_reconnect");
  EXPECT_EQ(battle.inside, 0u);
  EXPECT_NE(battle.prompt, retreat.prompt);
  EXPECT_EQ(Press(a, DskDisconnectRequest::RETREAT).prompt, retreat.prompt);
  const size_t sent = SentOn0(a).size();
  for (DskNoticeTicket prompt : {retreat.prompt, battle.prompt})
    EXPECT_TRUE(DskAnswers::Give(prompt, DskDisconnectPromptAnswer{false}));
  EXPECT_EQ(controller->state, DskDisconnectController::DECIDING);
  EXPECT_EQ(SentOn0(a).size(), sent);
  EXPECT_EQ(controller->GetLeaveTransition(), nullptr);
  // Yes to going on: the decision goes out and the widget shows the player ready.
  EXPECT_TRUE(DskAnswers::Give(battle.prompt, DskDisconnectPromptAnswer{true}));
  EXPECT_EQ(controller->state, DskDisconnectController::WAITING);
  EXPECT_EQ(SentOn0(a).back(),
            (Bytes{DskDisconnectController::MESSAGE_DECISION, DskDisconnectController::DECISION_BATTLE}));
  EXPECT_EQ(views[widget].players[0].status, Status::READY);
}

TEST_F(DisconnectControllerTest, ATeammateBackWithAgreeingCountsResumesTheBattleWithoutADecision) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  Lose(a, 5);
  Lose(b, 3, Vyr::P2PEventType::ProblemDetectedLocally);
  ASSERT_TRUE(Frozen(a) && Frozen(b));
  // A's retreat box is up as the teammate comes back.
  const DskNoticeTicket widget = Of(a)->GetWidgetTicket();
  const DskNoticeTicket retreat = Press(a, DskDisconnectRequest::RETREAT).prompt;
  Reconnect(a, b);
  EXPECT_EQ(Statuses(a), (std::vector<uint8_t>{Status::DECIDING, Status::RECONNECTED}));
  Settle();
  for (PeerBattle* peer : {&a, &b}) {
    EXPECT_EQ(Of(*peer)->state, DskDisconnectController::IDLE);
    EXPECT_FALSE(Frozen(*peer));
    EXPECT_EQ(peer->battle->timeScale, 1.0f);
    EXPECT_EQ(Of(*peer)->GetWidgetTicket(), 0u);
  }
  // The widget and the box are gone; a Yes still on its way no longer retreats from the resumed battle.
  EXPECT_EQ(placed[widget].back(), Place::DROPPED);
  EXPECT_EQ(withdrawn, std::vector<DskNoticeTicket>{retreat});
  EXPECT_FALSE(DskAnswers::Give(retreat, DskDisconnectPromptAnswer{true}));
  EXPECT_EQ(Of(a)->GetLeaveTransition(), nullptr);
  std::vector<std::string> details = reports->details;
  std::sort(details.begin(), details.end());
  EXPECT_EQ(details, (std::vector<std::string>{"standard:local:stay", "standard:remote:stay"}));
}

// A peer back is told the party's lobby at the next frame rather than up to ten seconds later.
TEST_F(DisconnectControllerTest, ATeammateBackBringsTheLobbyStateBroadcastForward) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  Vyr::StrongRef<DskLobbyReconnectController> reconnect(new DskLobbyReconnectController(a.battle.Get(), nullptr));
  a.battle->InsertChannelController(reconnect.Get());
  reconnect->timer = 2.5f;
  Lose(a, 5);
  EXPECT_EQ(reconnect->timer, 2.5f);
  Reconnect(a, b);
  EXPECT_EQ(reconnect->timer, DskLobbyReconnectController::kBroadcastInterval);
}

TEST_F(DisconnectControllerTest, DisagreeingCountsKeepTheBattleFrozenUntilTheyMatch) {
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  Peer(7).frozen = true;
  Lose(a, 7);
  Settle();
  // B has the start from A but still sees C: it reports three players, A two.
  ASSERT_EQ(Of(b)->state, DskDisconnectController::DECIDING);
  Confirm(a, DskDisconnectRequest::BATTLE);
  Confirm(b, DskDisconnectRequest::BATTLE);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Of(a)->players[1].count, 3u);
  EXPECT_EQ(Of(a)->players[0].count, 2u);
  EXPECT_EQ(Of(a)->state, DskDisconnectController::WAITING);
  EXPECT_TRUE(Frozen(a));
  // B loses C as well: the counts agree and both go on.
  Lose(b, 7);
  Settle();
  EXPECT_EQ(Of(a)->state, DskDisconnectController::IDLE);
  EXPECT_EQ(Of(b)->state, DskDisconnectController::IDLE);
  EXPECT_FALSE(Frozen(a));
}

TEST_F(DisconnectControllerTest, ATeammatesRetreatTakesTheWaitingPlayerToThePartyWithTheForcedRetreatBox) {
  MakeApp();
  MakeSaves();
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  Peer(7).frozen = true;
  a.hero->PushMarkerRunEvent("Before the drop");
  Lose(a, 7);
  Lose(b, 7);
  Settle();
  Confirm(a, DskDisconnectRequest::BATTLE);
  ASSERT_EQ(Of(a)->state, DskDisconnectController::WAITING);
  // A still chooses go on: nothing more while it waits.
  Confirm(a, DskDisconnectRequest::BATTLE);
  EXPECT_EQ(Of(a)->state, DskDisconnectController::WAITING);
  Confirm(b, DskDisconnectRequest::RETREAT);
  ASSERT_NE(Of(b)->GetLeaveTransition(), nullptr);
  Settle();
  DskDisconnectController* controller = Of(a);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->state, DskDisconnectController::LEAVING);
  EXPECT_EQ(controller->players[1].status, Status::RETREATED);
  const DskNoticeTicket widget = controller->GetWidgetTicket();
  EXPECT_EQ(ViewOf(a).players[1].status, Status::RETREATED);
  EXPECT_FALSE(ViewOf(a).retreatEnabled);
  EXPECT_FALSE(ViewOf(a).battleEnabled);
  Vyr::StrongRef<DskGUIScreenTransition> leave(Vyr::Cast<DskGUIScreenTransition>(controller->GetLeaveTransition()));
  ASSERT_NE(leave.Get(), nullptr);
  EXPECT_EQ(leave->from, SCREEN_BATTLE_MULTI);
  EXPECT_EQ(leave->to, SCREEN_GAME_LOBBY_MULTI);
  leave->onSwitch();
  // The battle let its disconnect controller go, and its widget with it; the hero's log ends with the marker, and so
  // does its save.
  EXPECT_EQ(a.battle->GetDisconnectController(), nullptr);
  EXPECT_EQ(placed[widget].back(), Place::DROPPED);
  const auto& events = a.hero->GetEventLog();
  ASSERT_FALSE(events.empty());
  auto* marker = Vyr::Cast<DskMarkerRunEvent>(events.back().Get());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text, "Disconnected");
  const std::string saved = SavedBytes();
  EXPECT_NE(saved.find("Before the drop"), std::string::npos);
  EXPECT_NE(saved.find("Disconnected"), std::string::npos);
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  DskMessageBox* box = nullptr;
  for (Vyr::Object* layer : layers)
    if (auto* found = Vyr::Cast<DskMessageBox>(layer)) box = found;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "msgbox_battle_disconnect_force_title");
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
  EXPECT_NE(std::find(reports->details.begin(), reports->details.end(), "standard:remote:retreat"),
            reports->details.end());
}

TEST_F(DisconnectControllerTest, RetreatWithNoHitPointsLeftEndsTheRunInsteadOfLeaving) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  Lose(a, 5);
  a.hero->GetDungeonComponent()->hitPoints = 0;
  Confirm(a, DskDisconnectRequest::RETREAT);
  EXPECT_EQ(Of(a)->GetLeaveTransition(), nullptr);
  ASSERT_FALSE(a.hero->GetEventLog().empty());
  auto* closed = Vyr::Cast<DskCloseRunEvent>(a.hero->GetEventLog().back().Get());
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->outcome, DskCloseRunEvent::RETIRE);
  // The decision still reaches the teammates.
  const std::vector<Bytes> sent = SentOn0(a);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), (Bytes{DskDisconnectController::MESSAGE_DECISION, DskDisconnectController::DECISION_RETREAT}));
}

TEST_F(DisconnectControllerTest, OnlyThePeerWithTheLargerIdAsksThePoolToReconnect) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  Lose(a, 5);
  Lose(b, 3);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_TRUE(a.Pool().connectRequests.empty());
  ASSERT_FALSE(b.Pool().connectRequests.empty());
  for (const Vyr::VariantId& asked : b.Pool().connectRequests) EXPECT_EQ(asked, Id(3));
  // The retries come every two seconds: 2.5 s of frames, the first on the loss.
  EXPECT_EQ(b.Pool().connectRequests.size(), 2u);
}

TEST_F(DisconnectControllerTest, WithoutInternetTheWidgetSaysSoAndNoReconnectionIsAsked) {
  bool internet = true;
  Win32StandIn::SetInternetStateForTests([&internet] { return internet; });
  Vyr::StrongRef<DskMultiplayerCheck> check(new DskMultiplayerCheck("Multiplayer check"));
  check->internetSeen = true;
  check->relayStatus.m_eAvail = Steam::k_ESteamNetworkingAvailability_Current;
  game->SetMultiplayerCheck(check.Get());
  Start({Id(3), Id(5)});
  PeerBattle& b = Peer(5);
  Lose(b, 3);
  const size_t asked = b.Pool().connectRequests.size();
  internet = false;
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(Of(b)->connectivity, DskDisconnectView::NO_INTERNET);
  EXPECT_EQ(ViewOf(b).connectivity, DskDisconnectView::NO_INTERNET);
  EXPECT_EQ(b.Pool().connectRequests.size(), asked);
  internet = true;
  Frame();
  EXPECT_EQ(Of(b)->connectivity, DskDisconnectView::INTERNET_REGAINED);
  EXPECT_EQ(ViewOf(b).connectivity, DskDisconnectView::INTERNET_REGAINED);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_GT(b.Pool().connectRequests.size(), asked);
  // The platform gone five seconds counts as lost too.
  check->noSteamSeconds = 5.0f;
  Frame();
  EXPECT_EQ(Of(b)->connectivity, DskDisconnectView::NO_INTERNET);
  Win32StandIn::SetInternetStateForTests(nullptr);
  game->SetMultiplayerCheck(nullptr);
}

TEST_F(DisconnectControllerTest, CraftedChannelZeroMessagesAreRefusedWithALine) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  DskDisconnectController* controller = Of(a);
  auto deliver = [&](Bytes payload, uint64_t from) {
    Bytes bytes{DskMultiplayerController::kMessageType, DskDisconnectController::kChannel};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    a.Pool().Deliver(bytes, Id(from));
    a.battle->Update(0);
  };
  struct Case {
    const char* label;
    Bytes payload;
    uint64_t from;
    const char* line;
  };
  const Case cases[] = {
      {"empty", {}, 5, "DskDisconnectController::ProcessMessage -> Empty message from"},
      {"start cut short", {0}, 5, "DskDisconnectController::ProcessMessage -> Start cut short from"},
      {"count cut short", {2, 1, 0}, 5, "DskDisconnectController::ProcessMessage -> Count cut short from"},
      {"decision cut short", {1}, 5, "DskDisconnectController::ProcessMessage_Decision -> Cut short from"},
      {"decision 0", {1, 0}, 5, "DskDisconnectController::ProcessMessage_Decision -> Decision 0 from"},
      {"decision 4", {1, 4}, 5, "DskDisconnectController::ProcessMessage_Decision -> Decision 4 from"},
      {"unknown subtype", {9}, 5, "DskDisconnectController::ProcessMessage -> Unknown message 9 from"},
      {"count from a stranger", {2, 9, 0, 0, 0}, 11, "who is not in the battle"},
      {"start from a stranger", {0, 2}, 11, "who is not in the battle"},
      {"start from a member who is not the server", {0, 2}, 5,
       "DskDisconnectController::ProcessMessage -> Start -> refused from 5, who is not the server"},
      {"retreat from a stranger", {1, 2}, 11, "who is not in the battle"},
      {"retreat outside a decision phase", {1, 2}, 5, "Decision 2 from 5 refused: no decision phase"},
      {"going on outside a decision phase", {1, 3}, 5, "Decision 3 from 5 refused: no decision phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t before = log->Count(c.line);
    deliver(c.payload, c.from);
    EXPECT_EQ(log->Count(c.line), before + 1);
    EXPECT_EQ(controller->state, DskDisconnectController::IDLE);
    EXPECT_EQ(controller->players[1].status, Status::DECIDING);
    EXPECT_EQ(controller->players[1].count, 0u);
  }
  // A well-formed count of a player is kept.
  deliver({2, 2, 0, 0, 0}, 5);
  EXPECT_EQ(controller->players[1].count, 2u);
  // The member's start then retreat, one after the other, leave the battle as it was.
  deliver({0, 2}, 5);
  deliver({1, 2}, 5);
  EXPECT_EQ(controller->state, DskDisconnectController::IDLE);
  EXPECT_EQ(controller->GetLeaveTransition(), nullptr);
  EXPECT_FALSE(Frozen(a));
  // The server's start opens the member's decision phase.
  PeerBattle& b = Peer(5);
  Bytes start{DskMultiplayerController::kMessageType, DskDisconnectController::kChannel, 0, 2};
  b.Pool().Deliver(start, Id(3));
  b.battle->Update(0);
  EXPECT_EQ(Of(b)->state, DskDisconnectController::DECIDING);
}

// In a decision phase only a player who is in it decides: a lost player's decision (its link is down, so it is not
// its own) is refused, and so is one of a player who already retreated; the phase goes on.
TEST_F(DisconnectControllerTest, ADecisionFromAPlayerNotInTheDecisionIsRefused) {
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& a = Peer(3);
  Peer(7).frozen = true;
  Lose(a, 7);
  Settle();
  DskDisconnectController* controller = Of(a);
  ASSERT_EQ(controller->state, DskDisconnectController::DECIDING);
  ASSERT_EQ(controller->players[2].status, Status::DISCONNECTED);
  auto deliver = [&](Bytes payload, uint64_t from) {
    Bytes bytes{DskMultiplayerController::kMessageType, DskDisconnectController::kChannel};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    a.Pool().Deliver(bytes, Id(from));
    a.battle->Update(0);
  };
  deliver({1, 2}, 7);
  EXPECT_EQ(log->Count("Decision 2 from 7 refused: it does not decide"), 1u);
  EXPECT_EQ(controller->state, DskDisconnectController::DECIDING);
  EXPECT_EQ(controller->GetLeaveTransition(), nullptr);
  controller->players[1].status = Status::RETREATED;
  deliver({1, 3}, 5);
  EXPECT_EQ(log->Count("Decision 3 from 5 refused: it does not decide"), 1u);
  EXPECT_EQ(controller->players[1].status, Status::RETREATED);
}

// The battle's periodic look at each teammate's link and its word of a teammate leaving and coming back reach that
// teammate's section of the bottom bar.
TEST_F(DisconnectControllerTest, ATeammatesLinkAndPresenceShowInItsBottomBarSection) {
  Start({Id(3), Id(5)});
  PeerBattle& a = Peer(3);
  PeerBattle& b = Peer(5);
  b.frozen = true;
  Vyr::StrongRef<DskGameCommonGUI> gui(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  // The party screen lays the sections out.
  DskNavigatorScreenChanged toParty(SCREEN_MAIN_MENU, SCREEN_GAME_LOBBY_MULTI);
  gui->ProcessEvent(&toParty);
  DskGameBottomBar* bar = gui->GetBottomBar();
  ASSERT_NE(bar, nullptr);
  bar->SetCharacter(a.hero.Get());
  bar->Refresh(DskGameBottomBar::REFRESH_AUTO, false);
  DskGameBottomBarSection* section = bar->FindSection(a.HeroOf(Id(5)));
  ASSERT_NE(section, nullptr);
  ASSERT_NE(section, bar->FindSection(a.hero.Get()));
  auto framesUntil = [&](const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  };
  // The first check comes ten seconds into the battle, then one every two.
  a.Pool().quality = Vyr::P2PConnectionPool::QUALITY_POOR;
  EXPECT_TRUE(framesUntil([&] { return section->connectionState == 1; }, 220));
  a.Pool().quality = Vyr::P2PConnectionPool::QUALITY_GOOD;
  EXPECT_TRUE(framesUntil([&] { return section->connectionState == 0; }, 45));
  EXPECT_TRUE(section->connected);
  Lose(a, 5);
  EXPECT_FALSE(section->connected);
  Reconnect(a, b);
  EXPECT_TRUE(section->connected);
  gui.Reset();
}

}  // namespace
}  // namespace CoopTest
