// The way from the co-op party screen into the dungeon on two stand-in users: readiness, the owner's countdown and
// the lock two seconds before its end, a cancel lifting the lock, the endless draft the party agrees on, the
// screen transition whose switch hands over to the co-op battle, and the countdown starting the battle on every peer.
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"

#include <chrono>
#include <map>
#include <thread>

#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/initialize_battle_state_multi.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/run/run_map.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/coop_net/endless_draft.h"
#include "game/rules/coop_net/endless_draft_controller.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

class DungeonTransitionTest : public PartyFixture {
 protected:
  void Party(int32_t variant = GAME_VARIANT_STANDARD, int32_t floor = 3) {
    // The run seeds, which the party's draft follows.
    int32_t seed = 1000;
    FormParty(false, floor, [&](Member& member) {
      member.hero->gameVariant = variant;
      member.hero->creationTime = seed;
      seed += 1000;
    });
  }
  static DskMultiplayerDungeonTransitionController* Transition(Member& member) {
    return member.connection->GetTransitionController();
  }
  void Ready(Member& member, bool ready) { As(member, [&] { Transition(member)->SetLocalReady(ready); }); }
  static bool Locked(Member& member) {
    return member.connection->GetSlots().slots[0].state == SLOT_OCCUPIED_LOCKED &&
           member.connection->IsAcknowledgementLocked();
  }
};

TEST_F(DungeonTransitionTest, TheOwnersCountdownTellsEachSecondAndLocksThePartyAtTwo) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  Member& b = members[1];
  EXPECT_EQ(Transition(a)->GetName(), "Dungeon Transition Controller");
  Frame();
  EXPECT_TRUE(Transition(a)->IsReadyAllowed());
  // What the party screens heard while B was acknowledged is not part of this.
  a.observer->seen.clear();
  b.observer->seen.clear();
  Ready(a, true);
  Frame();
  EXPECT_FALSE(Transition(a)->IsCountdownRunning()) << "B is not ready yet";
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventReadyChanged), std::vector<int32_t>{1});
  Ready(b, true);
  EXPECT_TRUE(FramesUntil([&] { return Transition(a)->IsCountdownRunning(); }, 0.1f, 10));
  EXPECT_TRUE(FramesUntil([&] { return Transition(b)->IsCountdownRunning(); }, 0.1f, 10)) << "B follows the owner";

  // Each whole second crossed, once; the lock comes with the crossing of 2 and not before.
  bool lockedEarly = false;
  for (int frame = 0; frame < 60 && navigator->GetQueuedCount() < 2; ++frame) {
    const float before = Transition(a)->GetCountdown();
    Frame(0.1f);
    if (Locked(a) && before > 2.05f) lockedEarly = true;
  }
  EXPECT_FALSE(lockedEarly);
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventCountdown), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(b.observer->ValuesOf(DskLobbyEventCountdown), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_TRUE(Locked(a));
  EXPECT_TRUE(Locked(b));
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventReadyAllowed).back(), 0);

  // Both members leave for the battle; in one process the navigator runs the first, the second's screen is gone.
  ASSERT_EQ(navigator->GetQueuedCount(), 2u);
  Frame(0.1f);
  EXPECT_EQ(navigator->GetQueuedCount(), 2u) << "the transition starts once";
  As(a, [&] { RunNavigator(1.5f); });
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_MULTI);
  EXPECT_TRUE(a.connection->inDungeon) << "the switch started A's battle";
  EXPECT_EQ(a.connection->GetTransitionController(), nullptr) << "it left the connection as the screen changed";
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady());
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.connection->GetRemoteInstances()[0])->IsReady());
  // Back from the dungeon the party gets a new controller.
  As(a, [&] { a.connection->OnReturnedFromDungeon(); });
  EXPECT_NE(a.connection->GetTransitionController(), nullptr);
  EXPECT_FALSE(Locked(a)) << "back in a valid lobby: unlocked";
  As(a, [&] { a.connection->InitTransitionController(); });
  EXPECT_TRUE(log->Contains(
      "DskLobbyConnection::InitTransitionController -> Trying to insert second transition controller"));
}

TEST_F(DungeonTransitionTest, AMemberTurningNotReadyAtOneAndAHalfSecondsCancelsAndLiftsTheLock) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  Member& b = members[1];
  Ready(a, true);
  Ready(b, true);
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->IsCountdownRunning() && Transition(a)->GetCountdown() <= 1.5f; },
                          0.1f, 40));
  ASSERT_TRUE(Locked(a));
  ASSERT_TRUE(FramesUntil([&] { return Locked(b); }, 0.1f, 3));
  Ready(b, false);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(Transition(a)->IsCountdownRunning());
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventCountdown).back(), -1);
  EXPECT_EQ(b.observer->ValuesOf(DskLobbyEventCountdown).back(), -1);
  EXPECT_FALSE(Locked(a));
  EXPECT_FALSE(Locked(b));
  EXPECT_EQ(a.connection->GetSlots().slots[0].state, SLOT_OCCUPIED);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  // A's copy of B reads not ready, and the party screen heard the members' readiness change.
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.connection->GetRemoteInstances()[0])->IsReady());
  EXPECT_GT(a.observer->Count(DskLobbyConnectionChanged), 0u);
}

TEST_F(DungeonTransitionTest, AReadyEchoChangesNothingAndAStrangersReadyIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  Member& b = members[1];
  auto ready = [&](Member& to, const Vyr::VariantId& sender, std::vector<uint8_t> payload) {
    std::vector<uint8_t> bytes{DskLobbyController::kMessageType, 1};
    // Room first: GCC 12 warns falsely about the bounds of an insert that reallocates.
    bytes.reserve(bytes.size() + payload.size());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    As(to, [&] { to.connection->ProcessLobbyMessage(Vyr::MultiplayerMessage(bytes.data(), bytes.size(), 0, sender)); });
  };
  ready(a, a.Id(), {1, 1});
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady()) << "the echo";
  ready(a, Vyr::VariantId(uint64_t{4242}), {1, 1});
  EXPECT_TRUE(log->Contains("DskMultiplayerDungeonTransitionController::OnReadyMessage -> Unknown id: 4242"));
  ready(a, b.Id(), {1, 2});
  EXPECT_TRUE(log->Contains("OnReadyMessage -> malformed message from " + Vyr::PeerIdToString(b.Id())));
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.connection->GetRemoteInstances()[0])->IsReady());
  // Only the owner runs the countdown: B ignores its own and refuses anyone else's.
  ready(b, b.Id(), {2, 1});
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  ready(b, Vyr::VariantId(uint64_t{4242}), {2, 1});
  ready(b, Vyr::VariantId(uint64_t{4242}), {3, 0, 0, 0, 0});
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  EXPECT_EQ(log->Count("countdown state from 4242 refused, not the owner"), 1u);
  EXPECT_EQ(log->Count("countdown value from 4242 refused, not the owner"), 1u);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u) << "a forged 0 starts nothing";
  ready(b, a.Id(), {2, 7});
  EXPECT_TRUE(log->Contains("malformed countdown state refused"));
  ready(b, a.Id(), {2, 1});
  EXPECT_TRUE(Transition(b)->IsCountdownRunning());
  EXPECT_FLOAT_EQ(Transition(b)->GetCountdown(), 3.1f);
}

TEST_F(DungeonTransitionTest, AMemberJoiningDuringTheCountdownCancelsIt) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  Ready(a, true);
  Ready(members[1], true);
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->IsCountdownRunning(); }, 0.1f, 10));
  Member& c = AddMember("rogue");
  std::shared_ptr<Vyr::MultiplayerLobby> entering;
  As(c, [&] { entering = multiplayer.JoinLobby(a.connection->GetLobby()->GetId()); });
  ASSERT_TRUE(FramesUntil([&] { return !Transition(a)->IsCountdownRunning(); }, 0.1f, 10));
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady());
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
}

// The application of one process that every member's battle start shows its battle in: it keeps each battle runner for
// the user whose start inserted it, since the next member's start clears the screens the previous one showed.
class BattleApp : public OrvApp {
 public:
  BattleApp() : OrvApp("Duskvane") {}
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                             Vyr::Object* parameter) override {
    if (auto* runner = Vyr::Cast<DskBattleRunner>(object))
      runners[Steam::SteamUser()->GetSteamID().ConvertToUint64()] = runner;
    return OrvApp::InsertObject(object, group, flags, parameter);
  }
  std::map<uint64_t, Vyr::StrongRef<DskBattleRunner>> runners;
};

class BattleStartTest : public DungeonTransitionTest {
 protected:
  void TearDown() override {
    // Each battle goes, its pool and its hold on the connection with it, while its user is still there.
    if (app) {
      for (Member& member : members)
        As(member, [&] {
          if (DskBattleRunner* runner = RunnerOf(member)) app->RemoveObject(runner);
          app->runners.erase(member.Id().GetNumber());
        });
      app->DetachFromParents();
    }
    DungeonTransitionTest::TearDown();
  }
  DskBattleRunner* RunnerOf(Member& member) {
    auto it = app->runners.find(member.Id().GetNumber());
    return it == app->runners.end() ? nullptr : it->second.Get();
  }
  DskBattleControllerMulti* BattleOf(Member& member) {
    DskBattleRunner* runner = RunnerOf(member);
    return runner ? Vyr::Cast<DskBattleControllerMulti>(runner->GetBattleController()) : nullptr;
  }
  // The party's frame, then every started battle in its member's scope, as its runner drives it in the application.
  // An arena being generated is waited for first: the frames count steps, whatever the generating thread's pace.
  void BattleFrame(float dt = 0.05f) {
    for (Member& member : members)
      if (DskBattleControllerMulti* battle = BattleOf(member))
        if (auto* start = Vyr::Cast<DskInitializeBattleStateMulti>(battle->GetState()))
          while (start->GetThread() && !start->GetThread()->IsFinished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frame(dt);
    for (Member& member : members)
      if (DskBattleRunner* runner = RunnerOf(member)) As(member, [&] { runner->Update(dt); });
  }
  BattleApp* app = nullptr;
};

TEST_F(BattleStartTest, TheSwitchShowsTheBattleOverTheIdleTownAndKeepsTheConnection) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  a.hero->gameVariant = GAME_VARIANT_ENDLESS;
  app = new BattleApp;
  Vyr::Root::Get()->InsertObject(app);
  Vyr::StrongRef<DskTown> town(new DskTown("town"));
  Vyr::StrongRef<Vyr::AppObject> partyScreen(new Vyr::AppObject("Party Screen"));
  // An earlier party's connection still shown goes with the screens; only this party's stays.
  Vyr::StrongRef<DskLobbyConnection> earlier(new DskLobbyConnection(&multiplayer));
  Vyr::StrongRef<DskLobbyConnectionRunner> earlierRunner(new DskLobbyConnectionRunner(earlier.Get()));
  Vyr::StrongRef<DskLobbyConnectionRunner> partyRunner(new DskLobbyConnectionRunner(a.connection.Get()));
  for (Vyr::Object* object : std::initializer_list<Vyr::Object*>{town.Get(), earlierRunner.Get(), partyRunner.Get(),
                                                                  partyScreen.Get()})
    app->OrvApp::InsertObject(object);
  Vyr::StrongRef<DskBattleControllerMulti> battle;
  As(a, [&] { battle = a.connection->StartDungeonBattle(); });
  ASSERT_NE(battle.Get(), nullptr);
  EXPECT_EQ(BattleOf(a), battle.Get()) << "its runner drives it in the application";
  EXPECT_EQ(battle->GetName(), "Battle Controller");
  EXPECT_EQ(battle->GetCreationValueA(), DskBattleControllerMulti::kCoopMode);
  EXPECT_EQ(battle->GetCreationValueB(), GAME_VARIANT_ENDLESS) << "the local hero's game variant";
  std::vector<Vyr::Object*> active, idle;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, active);
  app->EnumObjects(Vyr::App::IDLE_LAYERS, idle);
  auto has = [](const std::vector<Vyr::Object*>& objects, Vyr::Object* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  };
  EXPECT_FALSE(has(active, partyScreen.Get()));
  EXPECT_TRUE(has(active, partyRunner.Get()));
  EXPECT_FALSE(has(active, earlierRunner.Get()));
  EXPECT_TRUE(has(active, battle->GetScreen()));
  EXPECT_TRUE(has(active, RunnerOf(a)));
  EXPECT_FALSE(has(active, town.Get()));
  EXPECT_EQ(idle, std::vector<Vyr::Object*>{town.Get()}) << "the town stays loaded under the battle";
  // A connection without a hero starts nothing.
  Vyr::StrongRef<DskLobbyConnection> lone(new DskLobbyConnection(&multiplayer));
  As(a, [&] { EXPECT_EQ(lone->StartDungeonBattle().Get(), nullptr); });
  EXPECT_TRUE(log->Contains("DskLobbyConnection::StartDungeonBattle -> no local character"));
  As(a, [&] { battle.Reset(); });
}

class CountdownBattleStartTest : public BattleStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CountdownBattleStartTest, TheOwnersCountdownStartsTheBattleOnEveryPeer) {
  const bool third = GetParam();
  // Every hero stands on floor 1 of a map whose floors all have a tileset that does not exist: the server describes
  // the arena, no peer can build it.
  ASSERT_NO_FATAL_FAILURE(FormParty(third, 1, [](Member& member) {
    std::vector<DskRunMapFloor> floors(12);
    for (DskRunMapFloor& floor : floors) {
      floor.tileset = "no_such_tileset";
      floor.paths.emplace_back();
      floor.hasSelection = true;
    }
    member.hero->GetRunMap().endlessSplitFloor = 0;
    member.hero->GetRunMap().endlessOffset = 0;
    member.hero->GetRunMap().TakeFloors(floors);
  }));
  const size_t count = members.size();
  // In one process the screens would change once for the whole party: without a navigator each member's switch runs
  // at once, in its own scope.
  navigator.Reset();
  app = new BattleApp;
  Vyr::Root::Get()->InsertObject(app);
  Vyr::StrongRef<Vyr::AppObject> partyScreen(new Vyr::AppObject("Party Screen"));
  app->OrvApp::InsertObject(partyScreen.Get());
  for (Member& member : members) Ready(member, true);
  ASSERT_TRUE(FramesUntil(
      [&] { return std::all_of(members.begin(), members.end(), [&](Member& m) { return BattleOf(m) != nullptr; }); },
      0.1f, 80));
  EXPECT_EQ(partyScreen->GetParentCount(), 0u) << "the party screen left the application";
  std::vector<Vyr::Object*> shown;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, shown);
  // The last start's board, its screen and the connecting screen over them.
  std::vector<std::string> names;
  for (Vyr::Object* object : shown) names.push_back(object->GetName());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Battle GUI", "Battle Runner", "Connecting GUI"}));

  for (Member& member : members) {
    SCOPED_TRACE(member.hero->GetName());
    DskBattleControllerMulti* battle = BattleOf(member);
    EXPECT_EQ(battle->GetCreationValueA(), DskBattleControllerMulti::kCoopMode);
    EXPECT_EQ(battle->GetCreationValueB(), member.hero->gameVariant);
    EXPECT_EQ(battle->GetLocalCharacter(), member.hero.Get());
    EXPECT_EQ(battle->GetLobbyConnection(), member.connection.Get());
    EXPECT_EQ(battle->GetRemoteCharacters().size(), count - 1);
    ASSERT_NE(battle->GetScreen(), nullptr);
    EXPECT_EQ(battle->GetScreen()->GetName(), "Battle GUI");
    EXPECT_NE(Vyr::Cast<DskInitializeBattleStateMulti>(battle->GetState()), nullptr);
    EXPECT_TRUE(member.connection->inDungeon);
    EXPECT_EQ(member.connection->GetTransitionController(), nullptr);
    EXPECT_FALSE(DskCharacterLobbyComponent::Of(member.hero.Get())->IsReady());
    // Each teammate's choice as the party left, for its column on the location screen after the battle.
    std::vector<Vyr::VariantId> chosenBy, teammates;
    for (const DskTeammatePathChoice& choice : member.hero->teammatePathChoices) {
      chosenBy.push_back(choice.playerId);
      EXPECT_EQ(choice.floor, 1);
    }
    for (Member& other : members)
      if (&other != &member) teammates.push_back(other.Id());
    std::sort(chosenBy.begin(), chosenBy.end());
    std::sort(teammates.begin(), teammates.end());
    EXPECT_EQ(chosenBy, teammates);
  }
  // The battles run together: every peer's pool reaches every other peer, every start is acknowledged by all, and
  // every peer builds from the server's description, whose tileset is missing on all of them alike.
  std::map<const Member*, bool> connected;
  auto ended = [&](Member& member) { return Vyr::Cast<DskEndBattleState>(BattleOf(member)->GetState()); };
  for (int frame = 0; frame < 600 && !std::all_of(members.begin(), members.end(), ended); ++frame) {
    BattleFrame();
    for (Member& member : members)
      As(member, [&] {
        if (BattleOf(member)->GetConnectedPlayerCount() == int32_t(count)) connected[&member] = true;
      });
  }
  EXPECT_EQ(connected.size(), count);
  EXPECT_EQ(log->Count("DskInitializeBattleStateMulti -> All clients acknowledged!"), count);
  for (Member& member : members) {
    SCOPED_TRACE(member.hero->GetName());
    ASSERT_NE(ended(member), nullptr);
    EXPECT_EQ(ended(member)->errorCode, BATTLE_ERROR_NO_ARENA);
  }
  EXPECT_TRUE(log->Contains("Could not find tileset no_such_tileset"));
  for (Member& member : members) {
    SCOPED_TRACE(member.hero->GetName());
    EXPECT_EQ(BattleOf(member)->IsServer(), &member == &members[0]) << "the smallest peer id serves";
  }
}

INSTANTIATE_TEST_SUITE_P(TwoAndThree, CountdownBattleStartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Three" : "Two"; });

class EndlessTransitionTest : public DungeonTransitionTest {
 protected:
  void SetUp() override {
    DungeonTransitionTest::SetUp();
    DskRulesNotices& notices = GetDskRulesNotices();
    notices.EndlessShowcase = [this](const DskEndlessShowcaseNotice& notice) { shown.push_back(notice); };
    notices.EndlessShowcaseClosed = [this](const DskEndlessShowcaseClosedNotice&) { closed++; };
    notices.DungeonDraftUnsettled = [this](const DskDungeonDraftUnsettledNotice& notice) {
      errors.push_back(notice.errorCode);
    };
    endless = new DskEndlessManager("Endless");
    for (const char* name : {"frenzy", "gloom"}) {
      auto* cls = new DskEndlessModifierClass(name);
      cls->InsertObject(Torment(std::string(name) + "_torment", 0), 0, 0);
      endless->InsertObject(cls, 0, 1);
      classes.push_back(cls);
    }
  }
  void TearDown() override {
    endless.Reset();
    DungeonTransitionTest::TearDown();
    GetDskRulesNotices() = savedNotices;
  }
  const DskRulesNotices savedNotices = GetDskRulesNotices();
  std::vector<DskEndlessShowcaseNotice> shown;
  int closed = 0;
  std::vector<int32_t> errors;
  Vyr::StrongRef<DskEndlessManager> endless;
  std::vector<DskEndlessModifierClass*> classes;
};

TEST_F(EndlessTransitionTest, ThePartyAgreesOnOneDraftedModifierBeforeTheBattle) {
  ASSERT_NO_FATAL_FAILURE(Party(GAME_VARIANT_ENDLESS, 2));
  Member& a = members[0];
  Member& b = members[1];
  ASSERT_TRUE(DskEndlessDraftController::IsDraftFloor(a.hero.Get()));
  // Each picks another modifier for the floor; the picks reach the other member through the state broadcast.
  int i = 0;
  for (Member* m : {&a, &b}) {
    Vyr::StrongRef<DskEndlessModifierInstance> pick(new DskEndlessModifierInstance(classes[i++], 2, 1, std::nullopt,
                                                                                   std::nullopt));
    As(*m, [&] { m->connection->GetEndlessDraftController()->SetFloorModifier(pick.Get()); });
  }
  Frame();
  Frame();
  ASSERT_NE(b.connection->FindCharacterInstance(a.Id())->FindEndlessModifierForFloor(2), nullptr);
  EXPECT_FALSE(DskEndlessDraftController::AllPartyModifiersMatch(a.hero.Get()));

  Ready(a, true);
  Ready(b, true);
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->GetPendingEndlessStart() != nullptr; }, 0.1f, 50));
  ASSERT_TRUE(FramesUntil([&] { return Transition(b)->GetPendingEndlessStart() != nullptr; }, 0.1f, 5));
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart()->state,
            DskMultiplayerDungeonTransitionController::PendingEndlessStart::WAITING);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u) << "the draft first";
  // Each member shows its party's picks meanwhile: the two picks differ, so each shows both.
  ASSERT_EQ(shown.size(), 2u);
  for (const DskEndlessShowcaseNotice& notice : shown) EXPECT_EQ(notice.entries.size(), 2u);
  // The owner's seed picks the same modifier on both machines; once the copies agree the party goes.
  ASSERT_TRUE(FramesUntil([&] { return navigator->GetQueuedCount() == 2; }, 0.1f, 100));
  DskEndlessModifierInstance* mine = a.hero->FindEndlessModifierForCurrentFloor();
  DskEndlessModifierInstance* theirs = b.hero->FindEndlessModifierForCurrentFloor();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_TRUE(mine->Matches(*theirs));
  EXPECT_TRUE(mine->pickedUp && theirs->pickedUp);
  EXPECT_TRUE(DskEndlessDraftController::AllPartyModifiersMatch(a.hero.Get()));
  EXPECT_TRUE(DskEndlessDraftController::AllPartyModifiersMatch(b.hero.Get()));
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart(), nullptr);
  EXPECT_FALSE(log->Contains("Cannot fetch modifiers"));
  EXPECT_TRUE(errors.empty());
  // The showcase stays until the battle takes over.
  EXPECT_EQ(closed, 0);
  As(a, [&] { RunNavigator(1.5f); });
  EXPECT_EQ(closed, 1);
}

TEST_F(EndlessTransitionTest, ADraftThePartyDoesNotSettleStartsTheBattleAfterEightSecondsWithItsError) {
  ASSERT_NO_FATAL_FAILURE(Party(GAME_VARIANT_ENDLESS, 2));
  Member& a = members[0];
  Vyr::StrongRef<DskEndlessModifierInstance> pick(
      new DskEndlessModifierInstance(classes[0], 2, 1, std::nullopt, std::nullopt));
  As(a, [&] { a.connection->GetEndlessDraftController()->SetFloorModifier(pick.Get()); });
  // B never picks, and from now on nothing reaches A: A's copy of B never matches.
  Ready(a, true);
  Ready(members[1], true);
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->GetPendingEndlessStart() != nullptr; }, 0.1f, 50));
  float waited = 0;
  while (navigator->GetQueuedCount() == 0 && waited < 10.0f) {
    As(a, [&] { Transition(a)->Update(0.5f); });
    waited += 0.5f;
  }
  EXPECT_FLOAT_EQ(waited, 8.0f);
  EXPECT_EQ(errors, std::vector<int32_t>{217}) << "the code the player sees";
  EXPECT_EQ(navigator->GetQueuedCount(), 1u);
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart(), nullptr);
}

}  // namespace
}  // namespace CoopTest
