// The way from the co-op party screen into the dungeon on two stand-in users: readiness, the owner's countdown and
// the lock two seconds before its end, a cancel lifting the lock, the endless draft the party agrees on, and the
// screen transition whose switch hands over to the co-op battle.
#include "game/coop/dungeon_transition_controller.h"

#include "game/coop/lobby_component.h"
#include "game/run/character_variants.h"
#include "game/torments/endless.h"
#include "game/torments/endless_draft.h"
#include "tests/game/coop/party_fixture.h"

namespace CoopTest {
namespace {

// The helpers here work per member, so a test can set one machine's state and read the other's.
// Changes go through As, while reads such as Locked and Transition go straight to the member's
// connection.
class DungeonTransitionTest : public PartyFixture {
 protected:
  // Variant and floor are set while the party is being formed, before any transition is asked for.
  // The first hero gets seed 1000 and the second 2000, so the two machines never agree on a draft
  // merely because their seeds are equal.
  void Party(int32_t variant = GAME_VARIANT_STANDARD, int32_t floor = 3) {
    // The run seeds, which the party's draft follows.
    int32_t seed = 1000;
    FormParty(false, floor, [&](Member& member) {
      member.hero->gameVariant = variant;
      member.hero->creationTime = seed;
      seed += 1000;
    });
  }
  // Asks the connection anew on each call instead of keeping a pointer, because the controller
  // leaves the connection when the screen changes. After that switch the result is null until
  // OnReturnedFromDungeon makes another.
  static DskMultiplayerDungeonTransitionController* Transition(Member& member) {
    return member.connection->GetTransitionController();
  }
  void Ready(Member& member, bool ready) { As(member, [&] { Transition(member)->SetLocalReady(ready); }); }
  // True only when the first slot and the acknowledgements are both locked. A false result
  // therefore shows that at least one of them is open, not both, which is why the cancel test also
  // reads the slot state on its own.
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
  // The loop ends when both members have queued their transition. The cap of 60 frames is six
  // seconds, well over the countdown of about three, so a countdown that stalls fails the test
  // instead of hanging it.
  for (int frame = 0; frame < 60 && navigator->GetQueuedCount() < 2; ++frame) {
    // The value is read before the frame so that a lock can be matched to the step that set it. A
    // frame starting at 2.1 must not lock, one starting at about 2.0 may; the extra 0.05 absorbs
    // the rounding of repeated 0.1 steps.
    const float before = Transition(a)->GetCountdown();
    Frame(0.1f);
    if (Locked(a) && before > 2.05f) lockedEarly = true;
  }
  EXPECT_FALSE(lockedEarly);
  // The 3 is reported as well because a started countdown stands at 3.1, slightly above the first
  // whole second. Exact lists also catch a second that is skipped or told twice.
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventCountdown), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(b.observer->ValuesOf(DskLobbyEventCountdown), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_TRUE(Locked(a));
  EXPECT_TRUE(Locked(b));
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyEventReadyAllowed).back(), 0);

  // Both members leave for the battle; in one process the navigator runs the first, the second's screen is gone.
  ASSERT_EQ(navigator->GetQueuedCount(), 2u);
  Frame(0.1f);
  EXPECT_EQ(navigator->GetQueuedCount(), 2u) << "the transition starts once";
  RunNavigator(1.5f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_MULTI);
  EXPECT_TRUE(log->Contains("DskLobbyConnection::StartDungeonBattle -> co-op battle not built"));
  EXPECT_EQ(a.connection->GetTransitionController(), nullptr) << "it left the connection as the screen changed";
  // A's own hero and A's copy of B must both lose their readiness, or the old marks would still
  // stand when the party comes back to the lobby.
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady());
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.connection->GetRemoteInstances()[0])->IsReady());
  // Back from the dungeon the party gets a new controller.
  As(a, [&] { a.connection->OnReturnedFromDungeon(); });
  EXPECT_NE(a.connection->GetTransitionController(), nullptr);
  EXPECT_FALSE(Locked(a)) << "back in a valid lobby: unlocked";
  // The return has already installed a controller, so this further call has to be turned down. The
  // log text is compared letter for letter and must change together with the message it matches.
  As(a, [&] { a.connection->InitTransitionController(); });
  EXPECT_TRUE(log->Contains(
      "DskLobbyConection::InitTransitionController -> Trying to insert second transition controller"));
}

TEST_F(DungeonTransitionTest, AMemberTurningNotReadyAtOneAndAHalfSecondsCancelsAndLiftsTheLock) {
  ASSERT_NO_FATAL_FAILURE(Party());
  Member& a = members[0];
  Member& b = members[1];
  Ready(a, true);
  Ready(b, true);
  // From 3.1 down to 1.5 takes 16 steps of 0.1, so 40 leaves room for the start. Testing that the
  // countdown runs first keeps an idle value from ending the wait, and 1.5 lies below the lock
  // point at 2.
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->IsCountdownRunning() && Transition(a)->GetCountdown() <= 1.5f; },
                          0.1f, 40));
  ASSERT_TRUE(Locked(a));
  // B learns of the countdown from the owner and may lock a little later than A, hence the three
  // extra steps.
  ASSERT_TRUE(FramesUntil([&] { return Locked(b); }, 0.1f, 3));
  Ready(b, false);
  // Two frames, because B's change has to reach the owner and the owner's stop has to travel back
  // to B.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(Transition(a)->IsCountdownRunning());
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  // A cancel is told as -1, which a listener can tell apart from the 0 that ends a completed
  // countdown.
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
  // Feeds a hand-built message straight into one member's connection. The first payload byte
  // selects the kind: 1 is readiness, 2 the countdown state, 3 the countdown value with four bytes
  // after it. The sender is passed apart from the bytes, so a test can name the member itself, the
  // other member or a stranger.
  auto ready = [&](Member& to, const Vyr::VariantId& sender, std::vector<uint8_t> payload) {
    std::vector<uint8_t> bytes{DskLobbyController::kMessageType, 1};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    As(to, [&] { to.connection->ProcessLobbyMessage(Vyr::MultiplayerMessage(bytes.data(), bytes.size(), 0, sender)); });
  };
  ready(a, a.Id(), {1, 1});
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady()) << "the echo";
  ready(a, Vyr::VariantId(uint64_t{4242}), {1, 1});
  EXPECT_TRUE(log->Contains("DskMultiplayerDungeonTransitionController::ProcessMessage_Ready -> Unknown id: 4242"));
  // B is a known member, but 2 is neither ready nor not ready. The message is dropped as a whole,
  // so A's copy of B keeps its old state.
  ready(a, b.Id(), {1, 2});
  EXPECT_TRUE(log->Contains("ProcessMessage_Ready -> malformed message from " + Vyr::PeerIdToString(b.Id())));
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.connection->GetRemoteInstances()[0])->IsReady());
  // Only the owner runs the countdown: B ignores its own and refuses anyone else's.
  ready(b, b.Id(), {2, 1});
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  ready(b, Vyr::VariantId(uint64_t{4242}), {2, 1});
  ready(b, Vyr::VariantId(uint64_t{4242}), {3, 0, 0, 0, 0});
  EXPECT_FALSE(Transition(b)->IsCountdownRunning());
  // Exactly one line for each of the two messages, so state and value are checked against the
  // owner separately.
  EXPECT_EQ(log->Count("countdown state from 4242 refused, not the owner"), 1u);
  EXPECT_EQ(log->Count("countdown value from 4242 refused, not the owner"), 1u);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u) << "a forged 0 starts nothing";
  // Coming from the owner is not enough either: 7 is no valid state and must not be read as a
  // start.
  ready(b, a.Id(), {2, 7});
  EXPECT_TRUE(log->Contains("malformed countdown state refused"));
  ready(b, a.Id(), {2, 1});
  EXPECT_TRUE(Transition(b)->IsCountdownRunning());
  // Read before any frame has run, so this is the plain starting value.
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
  // The test holds on to the lobby object that C gets while the frames below carry the join to A.
  As(c, [&] { entering = multiplayer.JoinLobby(a.connection->GetLobby()->GetId()); });
  ASSERT_TRUE(FramesUntil([&] { return !Transition(a)->IsCountdownRunning(); }, 0.1f, 10));
  // The join takes back A's readiness along with the countdown, so A has to declare itself ready
  // again with the newcomer present.
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->IsReady());
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
}

// Adds an endless manager with two modifier classes, each holding a single torment. Two is the
// least that lets the members disagree: index 0 is frenzy, index 1 gloom.
class EndlessTransitionTest : public DungeonTransitionTest {
 protected:
  void SetUp() override {
    DungeonTransitionTest::SetUp();
    endless = new DskEndlessManager("Endless");
    for (const char* name : {"frenzy", "gloom"}) {
      auto* cls = new DskEndlessModifierClass(name);
      cls->InsertObject(Torment(std::string(name) + "_torment", 0), 0, 0);
      endless->InsertObject(cls, 0, 1);
      classes.push_back(cls);
    }
  }
  void TearDown() override {
    // This fixture's reference is dropped before the base takes down its own set-up. The entries
    // in classes are plain pointers and keep nothing alive.
    endless.Reset();
    DungeonTransitionTest::TearDown();
  }
  Vyr::StrongRef<DskEndlessManager> endless;
  std::vector<DskEndlessModifierClass*> classes;
};

TEST_F(EndlessTransitionTest, ThePartyAgreesOnOneDraftedModifierBeforeTheBattle) {
  ASSERT_NO_FATAL_FAILURE(Party(GAME_VARIANT_ENDLESS, 2));
  Member& a = members[0];
  Member& b = members[1];
  // The draft only comes into play on a draft floor, so the choice of floor 2 is confirmed before
  // anything is built on it.
  ASSERT_TRUE(DskEndlessDraftController::IsDraftFloor(a.hero.Get()));
  // Each picks another modifier for the floor; the picks reach the other member through the state broadcast.
  int i = 0;
  for (Member* m : {&a, &b}) {
    // The index moves on with each member: A takes frenzy and B gloom, both for floor 2, so the
    // party starts out in disagreement.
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
  // Fifty steps are five seconds, enough for the whole countdown. When it runs out with the picks
  // still different, a pending start appears in place of a queued transition.
  ASSERT_TRUE(FramesUntil([&] { return Transition(a)->GetPendingEndlessStart() != nullptr; }, 0.1f, 50));
  ASSERT_TRUE(FramesUntil([&] { return Transition(b)->GetPendingEndlessStart() != nullptr; }, 0.1f, 5));
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart()->state,
            DskMultiplayerDungeonTransitionController::PendingEndlessStart::WAITING);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u) << "the draft first";
  // The owner's seed picks the same modifier on both machines; once the copies agree the party goes.
  ASSERT_TRUE(FramesUntil([&] { return navigator->GetQueuedCount() == 2; }, 0.1f, 100));
  DskEndlessModifierInstance* mine = a.hero->FindEndlessModifierForCurrentFloor();
  DskEndlessModifierInstance* theirs = b.hero->FindEndlessModifierForCurrentFloor();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  // Compares the modifiers on the two real heroes. The later AllPartyModifiersMatch calls ask the
  // same from each machine's own view, which includes its copy of the other member.
  EXPECT_TRUE(mine->Matches(*theirs));
  EXPECT_TRUE(mine->pickedUp && theirs->pickedUp);
  EXPECT_TRUE(DskEndlessDraftController::AllPartyModifiersMatch(a.hero.Get()));
  EXPECT_TRUE(DskEndlessDraftController::AllPartyModifiersMatch(b.hero.Get()));
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart(), nullptr);
  EXPECT_FALSE(log->Contains("Cannot fetch modifiers"));
}

TEST_F(EndlessTransitionTest, ADraftThePartyDoesNotSettleStartsTheBattleAfterEightSecondsWithTheErrorFrame) {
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
    // Only A's controller is stepped, without a full frame, so no message is delivered and B
    // stands still.
    As(a, [&] { Transition(a)->Update(0.5f); });
    waited += 0.5f;
  }
  // Sixteen updates of 0.5 make 8.0, and 0.5 adds up without rounding. The start must come on the
  // very update that reaches eight seconds; the loop would go on to ten.
  EXPECT_FLOAT_EQ(waited, 8.0f);
  // One transition and not two, since B's controller was never updated during the wait.
  EXPECT_EQ(navigator->GetQueuedCount(), 1u);
  EXPECT_EQ(Transition(a)->GetPendingEndlessStart(), nullptr);
}

}  // namespace
}  // namespace CoopTest
