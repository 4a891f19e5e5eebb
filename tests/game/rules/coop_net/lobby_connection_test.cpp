// The party between battles on two and three stand-in users of one process: a custom game's host and joiners by id
// in one lobby, the state broadcast from the heroes' dirty flags, the lobby's echo, members leaving with and without
// their leave notice, the lobby started over alone, what a member's messages may and may not change, and the party's
// way into its battle as the screens answer it.
#include "game/rules/coop_net/lobby_connection.h"

#include "engine/app/app_object.h"
#include "engine/online/steam_multiplayer_lobby.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/change_character_controller.h"
#include "game/screens/common/communication_center.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/rules/coop_net/location_choice_controller.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/char_param_event.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/services/game_analytics.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

class LobbyConnectionTest : public PartyFixture {
 protected:
  static Vyr::VariantId LobbyId(Member& member) { return member.connection->GetLobby()->GetId(); }
  static std::vector<uint8_t> States(Member& member) { return member.connection->GetSlots().States(); }
  // The member's copy of the other member's hero.
  static DskCharacterInstanceMulti* CopyOf(Member& member, Member& other) {
    return member.connection->FindCharacterInstance(other.Id());
  }
};

TEST_F(LobbyConnectionTest, ACustomGameHostAndAJoinerByIdShareOneLobby) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  EXPECT_EQ(LobbyId(a), LobbyId(b));
  // Each local hero, made in its user's scope, plays as that user under the user's name.
  for (Member* m : {&a, &b}) {
    EXPECT_EQ(m->hero->GetPlayerId(), m->Id());
    EXPECT_EQ(m->hero->GetNativePlatformId(), Vyr::PeerIdToString(m->Id()));
    As(*m, [&] {
      EXPECT_EQ(m->hero->GetUsername(),
                Steam::SteamFriends()->GetFriendPersonaName(Steam::CSteamID(m->Id().GetNumber())));
    });
    EXPECT_FALSE(m->hero->GetUsername().empty());
  }
  EXPECT_TRUE(a.connection->IsLocalOwner());
  EXPECT_FALSE(b.connection->IsLocalOwner());
  EXPECT_TRUE(log->Contains("DskLobbyConnection::Init -> Initialized: " + Vyr::PeerIdToString(LobbyId(a))));
  EXPECT_TRUE(log->Contains("DskLobbyConnection::InitSlots (open friends only: 1, open normal: 1, reconnect: 0)"));

  // Each sees the other's hero as it is, and the owner's hero as the owner.
  ASSERT_NE(CopyOf(a, b), nullptr);
  ASSERT_NE(CopyOf(b, a), nullptr);
  EXPECT_EQ(CopyOf(a, b)->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(CopyOf(b, a)->GetCharacterClass()->GetName(), "knight");
  EXPECT_EQ(a.connection->GetLobbyOwner(), a.hero.Get());
  As(b, [&] { EXPECT_EQ(b.connection->GetLobbyOwner(), CopyOf(b, a)); });
  EXPECT_NE(a.hero->GetSectorColor(), CopyOf(a, b)->GetSectorColor()) << "the joiner took a colour of its own";
  EXPECT_EQ(CopyOf(a, b)->GetSectorColor(), b.hero->GetSectorColor());

  // The stranger took the open place; the friends-only place stays open on both sides.
  EXPECT_EQ(States(a), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OCCUPIED}));
  EXPECT_EQ(States(b), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY}));
  EXPECT_EQ(a.connection->GetSlots().slots[2].instance.Get(), CopyOf(a, b));
  // Both keep accepting joiners for the open place; the teammates group holds the other hero.
  EXPECT_NE(Vyr::Cast<DskLobbyAcceptJoin>(a.connection->GetJoin()), nullptr);
  EXPECT_NE(Vyr::Cast<DskLobbyAcceptJoin>(b.connection->GetJoin()), nullptr);
  EXPECT_EQ(a.hero->GetTeammates(), std::vector<Vyr::Object*>{CopyOf(a, b)});
  EXPECT_EQ(check->reconnectCookie->lobbyId, LobbyId(a));
  EXPECT_FALSE(log->Contains("DskLobbyConnection::Message from disconnected instance"));
}

TEST_F(LobbyConnectionTest, AThirdMemberWhoIsTheHostsFriendTakesTheFriendsOnlyPlace) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  for (Member* m : {&a, &b, &c}) {
    EXPECT_EQ(States(*m), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OCCUPIED}));
    EXPECT_EQ(m->connection->GetJoin(), nullptr) << "a full party accepts nobody";
    EXPECT_EQ(m->connection->GetRemoteInstances().size(), 2u);
  }
  EXPECT_EQ(CopyOf(b, c)->GetCharacterClass()->GetName(), "rogue");
  EXPECT_EQ(CopyOf(c, b)->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(a.connection->GetSlots().slots[1].instance.Get(), CopyOf(a, c)) << "the friend's place";
  // A full lobby of its owner's is closed to searches.
  As(a, [&] {
    EXPECT_EQ(Steam::SteamMatchmaking()->GetLobbyData(Steam::CSteamID(LobbyId(a).GetNumber()), "Num_characters"),
              std::string("3"));
  });
  // Three colours, one each.
  std::set<uint32_t> colours{a.hero->GetSectorColor(), b.hero->GetSectorColor(), c.hero->GetSectorColor()};
  EXPECT_EQ(colours.size(), 3u);
}

TEST_F(LobbyConnectionTest, ALoneHostWithOpenPlacesSearchesOnInQuickPlay) {
  Member& a = AddMember("knight");
  Host(a, 0, 2);
  EXPECT_NE(Vyr::Cast<DskLobbyQuickPlayJoin>(a.connection->GetJoin()), nullptr);
  Host(a, 0, 0);
  EXPECT_EQ(a.connection->GetJoin(), nullptr);
}

TEST_F(LobbyConnectionTest, TheDirtyFlagsMakeTheMaskOfTheNextStateBroadcast) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  Vyr::StrongRef<MessageTap> tap(new MessageTap);
  b.connection->GetLobby()->AddObserver(tap.Get());
  struct Case {
    const char* label;
    std::function<void(DskCharacterInstanceBase&)> dirty;
    uint32_t mask;
  };
  const Case cases[] = {
      {"identity", [](DskCharacterInstanceBase& h) { h.baseStatePending = true; }, 0x01},
      {"run event",
       [](DskCharacterInstanceBase& h) {
         Vyr::StrongRef<DskCharParamEvent> gems(new DskCharParamEvent(CP_GEMSTONES, 3, false, false));
         h.PushRunEvent(gems.Get());
       },
       0x80},
      {"endless modifiers", [](DskCharacterInstanceBase& h) { h.endlessModifiersPending = true; }, 0x20},
      {"battle torments", [](DskCharacterInstanceBase& h) { h.battleTormentsPending = true; }, 0x40},
      {"all four",
       [](DskCharacterInstanceBase& h) {
         h.baseStatePending = h.endlessModifiersPending = h.battleTormentsPending = true;
         Vyr::StrongRef<DskCharParamEvent> gems(new DskCharParamEvent(CP_GEMSTONES, 1, false, false));
         h.PushRunEvent(gems.Get());
       },
       0xE1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tap->received.clear();
    c.dirty(*a.hero);
    Frame();
    Frame();
    EXPECT_EQ(tap->StateMasks(a.Id()), std::vector<uint32_t>{c.mask});
    EXPECT_FALSE(a.hero->baseStatePending || a.hero->runEventsPending || a.hero->endlessModifiersPending ||
                 a.hero->battleTormentsPending);
    EXPECT_TRUE(a.hero->UnsentEvents().empty());
  }
  // The run events reached B's copy of A's hero.
  EXPECT_EQ(CopyOf(b, a)->GetCharParam(CP_GEMSTONES), a.hero->GetCharParam(CP_GEMSTONES));
  EXPECT_EQ(CopyOf(b, a)->GetEventLog().size(), a.hero->GetEventLog().size());
  // Nothing is pending: nothing is sent.
  tap->received.clear();
  Frame();
  EXPECT_TRUE(tap->StateMasks(a.Id()).empty());
}

TEST_F(LobbyConnectionTest, WhileAJoinerIsAcknowledgedNoStateIsBroadcast) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Vyr::StrongRef<MessageTap> tap(new MessageTap);
  members[1].connection->GetLobby()->AddObserver(tap.Get());
  // C enters the lobby; A's accept flow acknowledges it until C's hero arrives.
  Member& c = AddMember("rogue");
  std::shared_ptr<Vyr::MultiplayerLobby> entered;
  As(c, [&] { entered = multiplayer.JoinLobby(LobbyId(a)); });
  ASSERT_TRUE(FramesUntil([&] { return a.connection->IsAcknowledging(); }));
  a.hero->baseStatePending = true;
  Frame();
  Frame();
  EXPECT_TRUE(tap->StateMasks(a.Id()).empty());
  EXPECT_TRUE(a.hero->baseStatePending) << "kept for after the acknowledgement";
  // Pending places show while the acknowledgement runs.
  EXPECT_TRUE(a.connection->GetSlots().slots[1].pending);
}

TEST_F(LobbyConnectionTest, TheLobbysEchoOfAMembersOwnStateChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  // What B would send as its state, delivered to B itself as the lobby echoes it.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> other = HeroOf(*b.client, "rogue", 9);
  Vyr::MultiplayerMessage state(DskLobbyConnection::MSG_STATE, b.Id());
  other->EncodeState(state.GetStream(), 0x17);
  const Bytes bytes = state.GetBytes();
  const size_t events = b.hero->GetEventLog().size();
  Deliver(b, b.Id(), bytes);
  EXPECT_EQ(b.hero->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(b.hero->GetCharParam(CP_FLOOR), 3);
  EXPECT_EQ(b.hero->GetEventLog().size(), events);
  EXPECT_EQ(CopyOf(b, a)->GetCharacterClass()->GetName(), "knight") << "no other hero took it either";
  EXPECT_FALSE(log->Contains("DskLobbyConnection::Message from disconnected instance"));
  // From A it is A's new state, read into B's copy of A alone.
  Deliver(b, a.Id(), bytes);
  EXPECT_EQ(CopyOf(b, a)->GetCharacterClass()->GetName(), "rogue");
  EXPECT_EQ(b.hero->GetCharacterClass()->GetName(), "mage");
}

TEST_F(LobbyConnectionTest, AMemberLeavingWithItsNoticeClosesItsPlaceAndOneDroppingOutKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  const Vyr::VariantId bId = b.Id(), cId = c.Id();
  // C leaves the party: its connection tells the lobby before it goes.
  c.connection.Reset();
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetRemoteInstances().size() == 1; }));
  FramesUntil([&] { return b.connection->GetRemoteInstances().size() == 1; });
  EXPECT_EQ(States(a), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_OCCUPIED}));
  EXPECT_EQ(States(b)[2], SLOT_CLOSED);
  EXPECT_EQ(a.connection->FindCharacterInstance(cId), nullptr);
  EXPECT_TRUE(a.connection->GetSlots().GetReservedIds().empty());

  // B's game is gone without a word: its place waits for B's return, B's hero standing in for it.
  directory->LeaveAll(*b.client);
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetRemoteInstances().empty(); }));
  EXPECT_EQ(States(a), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_RESERVED}));
  EXPECT_EQ(a.connection->GetSlots().GetReservedIds(), std::vector<Vyr::VariantId>{bId});
  EXPECT_TRUE(a.hero->GetTeammates().empty());
  // The reserved place keeps the lobby open for B alone.
  EXPECT_NE(Vyr::Cast<DskLobbyAcceptJoin>(a.connection->GetJoin()), nullptr);
}

// A stranger joins the party's lobby and never sends its hero: once its 5 seconds are out each member lets it go,
// and the party stays as it was on both sides, still open for the next joiner, also after the stranger left.
TEST_F(LobbyConnectionTest, AStrangerWhoJoinsAndSaysNothingCostsThePartyNothing) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  const Vyr::VariantId party = LobbyId(a);
  Steam::Client& stranger = AddUser();
  const std::string strangerId = Vyr::PeerIdToString(PeerOf(stranger));
  std::shared_ptr<Vyr::MultiplayerLobby> silent;
  {
    Steam::ClientScope scope(stranger);
    silent = multiplayer.JoinLobby(party);
  }
  ASSERT_TRUE(FramesUntil([&] { return a.connection->IsAcknowledging() && b.connection->IsAcknowledging(); }));
  const std::string timedOut = "DskLobbyAcceptJoin::OnAcknowledgeTimeout -> Client " + strangerId + " timeouted";
  ASSERT_TRUE(FramesUntil([&] { return log->Count(timedOut) == 2; }, 0.25f));
  auto partyKept = [&] {
    for (Member* m : {&a, &b}) {
      ASSERT_NE(m->connection->GetLobby(), nullptr);
      EXPECT_EQ(LobbyId(*m), party);
      EXPECT_EQ(m->connection->GetRemoteInstances().size(), 1u);
      EXPECT_FALSE(m->connection->IsAcknowledging());
      EXPECT_NE(Vyr::Cast<DskLobbyAcceptJoin>(m->connection->GetJoin()), nullptr) << "still taking joiners";
    }
    EXPECT_TRUE(a.connection->IsLocalOwner());
    EXPECT_FALSE(log->Contains("Join resulted with error"));
    EXPECT_FALSE(log->Contains("DskLobbyConnection::Reinit"));
  };
  partyKept();
  {
    Steam::ClientScope scope(stranger);
    silent.reset();
  }
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetLobby()->GetMembers().size() == 2; }));
  for (int i = 0; i < 20; ++i) Frame();
  partyKept();
}

TEST_F(LobbyConnectionTest, ReinitLeavesTheHeroAloneInALobbyOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  const Vyr::VariantId party = LobbyId(a);
  As(b, [&] { b.connection->Reinit(); });
  EXPECT_TRUE(log->Contains(" E. ") && log->Contains("DskLobbyConnection::Reinit"));
  EXPECT_EQ(b.connection->GetLobby(), nullptr);
  EXPECT_TRUE(b.connection->GetRemoteInstances().empty());
  EXPECT_TRUE(b.hero->GetTeammates().empty());
  EXPECT_EQ(States(b), (std::vector<uint8_t>{SLOT_OCCUPIED_LOCKED, SLOT_CLOSED, SLOT_CLOSED})) << "locked alone";
  EXPECT_TRUE(b.connection->IsAcknowledgementLocked());
  EXPECT_EQ(b.observer->ValuesOf(DskLobbyConnectionSlotsLocked).back(), 1);
  ASSERT_NE(Vyr::Cast<DskLobbyCustomGameJoin>(b.connection->GetJoin()), nullptr);

  ASSERT_TRUE(FramesUntil([&] { return b.connection->GetLobby() != nullptr; }));
  EXPECT_NE(LobbyId(b), party);
  EXPECT_TRUE(b.connection->IsLocalOwner());
  EXPECT_TRUE(b.connection->GetRemoteInstances().empty());
  EXPECT_EQ(States(b), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_CLOSED}));
  EXPECT_FALSE(b.connection->IsAcknowledgementLocked());
  EXPECT_EQ(b.connection->GetJoin(), nullptr);
  As(b, [&] {
    EXPECT_EQ(Steam::SteamMatchmaking()->GetLobbyMemberLimit(Steam::CSteamID(LobbyId(b).GetNumber())), 3);
  });
  // A kept B's place for B's return.
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetRemoteInstances().empty(); }));
  EXPECT_EQ(a.connection->GetSlots().GetReservedIds(), std::vector<Vyr::VariantId>{b.Id()});
}

// The platform says the member is out of its lobby (the host's game died): the party is no party any more, and the
// member goes on alone in a lobby of its own, with its places free; in a battle it waits until the party is back.
TEST_F(LobbyConnectionTest, AMemberOutOfItsLobbyGoesOnAloneInALobbyOfItsOwnOnceOutOfTheDungeon) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& b = members[1];
  const Vyr::VariantId party = LobbyId(b);
  b.connection->inDungeon = true;
  As(b, [&] {
    Steam::LobbyKicked_t kicked;
    kicked.m_ulSteamIDLobby = party.GetNumber();
    kicked.m_bKickedDueToDisconnect = 1;
    Steam::PostCallback(kicked);
  });
  ASSERT_TRUE(FramesUntil([&] { return b.connection->GetRemoteInstances().empty(); }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(b.connection->IsInValidLobby());
  EXPECT_EQ(LobbyId(b), party) << "nothing starts over in the dungeon";
  EXPECT_FALSE(log->Contains("DskLobbyConnection::Update -> The lobby " + Vyr::PeerIdToString(party) + " ended"));

  b.connection->inDungeon = false;
  ASSERT_TRUE(FramesUntil([&] {
    return b.connection->GetLobby() && LobbyId(b) != party && b.connection->IsInValidLobby() &&
           b.connection->GetJoin() == nullptr;
  }));
  EXPECT_TRUE(log->Contains("DskLobbyConnection::Update -> The lobby " + Vyr::PeerIdToString(party) +
                            " ended, reinitializing"));
  EXPECT_TRUE(b.connection->IsLocalOwner());
  EXPECT_TRUE(b.hero->GetTeammates().empty());
  EXPECT_EQ(States(b), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_CLOSED}));
  EXPECT_FALSE(b.connection->IsAcknowledgementLocked());
}

TEST_F(LobbyConnectionTest, AFailedJoinStartsOverAndTheReinitIsReported) {
  Member& a = AddMember("knight");
  Connect(a);
  a.connection->InsertObject(a.hero.Get(), DskLobbyConnection::LOCAL_INSTANCE, 1);
  // No lobby has this id.
  As(a, [&] { a.connection->JoinLobbyWithId(Vyr::VariantId(uint64_t{0x0186000000001234ull})); });
  ASSERT_TRUE(FramesUntil([&] { return log->Contains("Join resulted with error, reinitializing lobby"); }));
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetLobby() != nullptr; }));
  EXPECT_TRUE(a.connection->IsLocalOwner());
  EXPECT_EQ(States(a), (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_CLOSED}));
}

// The screens heard and answered here: the table of subscriptions comes back after each test.
class PartyBattleNoticesTest : public LobbyConnectionTest {
 protected:
  void TearDown() override {
    GetDskRulesNotices() = screens_;
    LobbyConnectionTest::TearDown();
  }

 private:
  const DskRulesNotices screens_ = GetDskRulesNotices();
};

TEST_F(PartyBattleNoticesTest, TheBattleIsMadeOnTheScreenTheScreensGiveAndNotWithoutOne) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "the screens answer" : "no screen answers");
    Vyr::StrongRef<Vyr::AppObject> screen(new Vyr::AppObject("screen"));
    std::vector<DskLobbyConnection*> asked;
    std::vector<DskBattleControllerMulti*> started;
    GetDskRulesNotices().BattleScreenWanted = [&](const DskBattleScreenWantedNotice& notice) {
      asked.push_back(notice.party);
      if (!answers) return;
      EXPECT_TRUE(DskAnswers::Give(notice.ticket, DskBattleScreenAnswer{screen.Get()}));
      EXPECT_FALSE(DskAnswers::Give(notice.ticket, DskBattleScreenAnswer{screen.Get()})) << "one battle a notice";
    };
    GetDskRulesNotices().PartyBattleStarted = [&](const DskPartyBattleStartedNotice& notice) {
      started.push_back(notice.battle);
    };
    Vyr::StrongRef<DskBattleControllerMulti> battle;
    As(a, [&] { battle = a.connection->StartDungeonBattle(); });
    EXPECT_EQ(asked, std::vector<DskLobbyConnection*>{a.connection.Get()});
    if (!answers) {
      EXPECT_EQ(battle.Get(), nullptr);
      EXPECT_TRUE(started.empty());
      continue;
    }
    ASSERT_NE(battle.Get(), nullptr);
    EXPECT_EQ(battle->GetScreen(), screen.Get());
    EXPECT_EQ(battle->GetLobbyConnection(), a.connection.Get());
    EXPECT_EQ(started, std::vector<DskBattleControllerMulti*>{battle.Get()}) << "shown once it is made";
    As(a, [&] { battle.Reset(); });
  }
}

TEST_F(PartyBattleNoticesTest, AScreenChangeRunsEachStepAsTheScreensAnswerIt) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  std::vector<DskScreenChangeNotice> asked;
  GetDskRulesNotices().ScreenChange = [&](const DskScreenChangeNotice& notice) { asked.push_back(notice); };
  std::vector<std::string> ran;
  auto queue = [&](DskLobbyConnection* connection, const std::string& name) {
    connection->QueueScreenChange(
        SCREEN_GAME_LOBBY_MULTI, SCREEN_BATTLE_MULTI, [&ran, name] { ran.push_back(name + " start"); },
        [&ran, name] { ran.push_back(name + " switch"); });
  };
  auto give = [](DskNoticeTicket ticket, DskScreenChangeAnswer::Point point) {
    return DskAnswers::Give(ticket, DskScreenChangeAnswer{point});
  };
  // Two changes at once each keep their steps.
  queue(a.connection.Get(), "first");
  queue(a.connection.Get(), "second");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].from, SCREEN_GAME_LOBBY_MULTI);
  EXPECT_EQ(asked[0].to, SCREEN_BATTLE_MULTI);
  EXPECT_NE(asked[0].ticket, asked[1].ticket);
  EXPECT_TRUE(ran.empty()) << "nothing before the screens answer";
  EXPECT_TRUE(give(asked[1].ticket, DskScreenChangeAnswer::STARTED));
  EXPECT_TRUE(give(asked[0].ticket, DskScreenChangeAnswer::STARTED));
  EXPECT_TRUE(give(asked[0].ticket, DskScreenChangeAnswer::SWITCHED));
  EXPECT_FALSE(give(asked[0].ticket, DskScreenChangeAnswer::SWITCHED)) << "a switched change is over";
  EXPECT_TRUE(give(asked[1].ticket, DskScreenChangeAnswer::SWITCHED));
  EXPECT_EQ(ran, (std::vector<std::string>{"second start", "first start", "first switch", "second switch"}));

  // A change still running when its connection goes runs neither step.
  ran.clear();
  {
    Vyr::StrongRef<DskLobbyConnection> gone(new DskLobbyConnection());
    queue(gone.Get(), "gone");
  }
  EXPECT_FALSE(give(asked.back().ticket, DskScreenChangeAnswer::STARTED));
  EXPECT_FALSE(give(asked.back().ticket, DskScreenChangeAnswer::SWITCHED));
  EXPECT_TRUE(ran.empty());

  // No screen takes the notice: the error line, and both steps at once.
  GetDskRulesNotices().ScreenChange = nullptr;
  queue(a.connection.Get(), "unheard");
  EXPECT_EQ(ran, (std::vector<std::string>{"unheard start", "unheard switch"}));
  EXPECT_EQ(log->Count("Edge not bound: notice: screen change"), 1u);
}

TEST_F(PartyBattleNoticesTest, EachUpdateWhileConnectivityIsLostAsksForTheWayBackAndDoesNothingElse) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  std::vector<DskConnectionLostNotice> asked;
  GetDskRulesNotices().ConnectionLost = [&](const DskConnectionLostNotice& notice) { asked.push_back(notice); };
  GoToScreen(SCREEN_GAME_LOBBY_MULTI);
  internet = false;
  a.hero->baseStatePending = true;
  for (int i = 0; i < 3; ++i) As(a, [&] { a.connection->Update(0.05f); });
  ASSERT_EQ(asked.size(), 3u);
  for (const DskConnectionLostNotice& notice : asked) {
    EXPECT_EQ(notice.connection, a.connection.Get());
    EXPECT_EQ(notice.check, check.Get());
  }
  EXPECT_TRUE(a.hero->baseStatePending) << "no state goes out";
  internet = true;
  As(a, [&] { a.connection->Update(0.05f); });
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_FALSE(a.hero->baseStatePending);
}

}  // namespace
}  // namespace CoopTest
