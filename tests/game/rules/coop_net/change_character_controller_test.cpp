// A member's change of hero between floors, agreed by the party, on two and three stand-in users of one process:
// the request, every member's answer, the commit and the new hero in place everywhere, the time-out, a refusal, a
// party that grew, and answers and commits that must not count.
#include "game/rules/coop_net/change_character_controller.h"

#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

// The members live in one process, so work done on behalf of one of them, such as making a hero or
// sending an answer, is wrapped in As for that member.
class ChangeCharacterTest : public PartyFixture {
 protected:
  static DskChangeCharacterController* Changer(Member& member) {
    return member.connection->GetChangeCharacterController();
  }
  // The member's controller no longer hears channel 3: it never answers.
  static void Silence(Member& member) {
    // The controller is taken off the connection's list but Changer still returns it, so a test
    // can silence a member and then send its answers by hand at a chosen moment.
    member.connection->RemoveObject(Changer(member), DskLobbyConnection::CONTROLLERS);
  }
  // Another saved hero of the member's, made as the change screen loads one.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> Another(Member& member, const std::string& className) {
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero;
    As(member, [&] { hero = new DskCharacterInstanceMultiLocal(className + " hero 2"); });
    hero->SetCharacterClass(characters->FindByName(className));
    // The hero gets its 60 of 60 HP and floor 3 as run events pushed onto it, not by setting
    // fields.
    for (auto [param, value] : {std::pair<uint8_t, int32_t>{CP_MAX_HP, 60}, {CP_CURRENT_HP, 60}, {CP_FLOOR, 3}}) {
      Vyr::StrongRef<DskCharParamEvent> start(new DskCharParamEvent(param, value, false, true));
      hero->PushRunEvent(start.Get());
    }
    // The suffix keeps this save apart from the hero in use. With an equal saveId the hero would
    // be dropped from the offered candidates, as the last test shows.
    hero->saveId = member.hero->saveId + "b";
    return hero;
  }
  void Begin(Member& member, DskCharacterInstanceBase* hero) {
    As(member, [&] { Changer(member)->BeginCharacterChange(hero); });
  }
};

TEST_F(ChangeCharacterTest, EveryMemberAcceptsAndTheNewHeroTakesTheOldOnesPlaceEverywhere) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  EXPECT_EQ(Changer(b)->GetName(), "Hearbtbeat Controller");
  // Taken before the change, while A still holds the old copy of B, so that the same pointer can
  // be looked for on the new copy afterwards.
  DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(a.connection->FindCharacterInstance(b.Id()));
  auto hero = Another(b, "rogue");
  const uint32_t colour = b.hero->GetSectorColor();
  Begin(b, hero.Get());
  EXPECT_EQ(Changer(b)->GetState(), CHANGE_WAITING_FOR_ANSWERS);
  // The member who asks does not answer itself: a party of three expects 2 answers.
  EXPECT_EQ(Changer(b)->GetExpectedCount(), 2);
  EXPECT_EQ(hero->GetSectorColor(), colour) << "the player keeps its colour";
  ASSERT_TRUE(FramesUntil([&] { return Changer(b)->GetState() == CHANGE_ACCEPTED; }, 0.05f, 20));
  EXPECT_EQ(Changer(b)->GetAcceptedCount(), 2);
  EXPECT_EQ(b.connection->GetLocalInstance(), hero.Get());
  EXPECT_EQ(b.connection->GetSlots().slots[0].instance.Get(), hero.Get());
  // The accepted state lasts until the next frame, which returns the controller to idle and lets
  // go of the new hero. Code that waits for acceptance has to look at it in between.
  Frame();
  EXPECT_EQ(Changer(b)->GetState(), CHANGE_IDLE);
  EXPECT_EQ(Changer(b)->GetNewCharacter(), nullptr);
  for (Member* m : {&a, &c}) {
    DskCharacterInstanceMulti* copy = m->connection->FindCharacterInstance(b.Id());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCharacterClass()->GetName(), "rogue");
    // Still two remote heroes and two teammates: the new copy replaced the old one and was not
    // added beside it.
    EXPECT_EQ(m->connection->GetRemoteInstances().size(), 2u);
    EXPECT_EQ(m->hero->GetTeammates().size(), 2u);
    const auto& slots = m->connection->GetSlots().slots;
    // Which of the two remote places B holds on another peer is not fixed, so either will do.
    EXPECT_TRUE(slots[1].instance.Get() == copy || slots[2].instance.Get() == copy) << "the old place";
  }
  EXPECT_EQ(DskCharacterLobbyComponent::Of(a.connection->FindCharacterInstance(b.Id())), component)
      << "the lobby component moved to the new copy";
  // b.hero still points to the hero B started with, as the change swaps the connection's local
  // instance and leaves the fixture's member alone.
  EXPECT_EQ(b.hero->GetTeammates().size(), 0u) << "the old hero left the party";
  EXPECT_EQ(hero->GetTeammates().size(), 2u);
}

TEST_F(ChangeCharacterTest, AloneTheChangeIsAcceptedAtOnceAndStillCommitted) {
  Member& a = AddMember("knight");
  Host(a, 0, 0);
  auto hero = Another(a, "mage");
  Begin(a, hero.Get());
  // With nobody to ask, the change still passes through the waiting state; it is the next frame
  // that sees 0 of 0 answers and accepts.
  EXPECT_EQ(Changer(a)->GetExpectedCount(), 0);
  // Cleared here so that the check below sees just what the accepting frame logs.
  log->Clear();
  Frame();
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_ACCEPTED);
  EXPECT_EQ(a.connection->GetLocalInstance(), hero.Get());
  EXPECT_FALSE(log->Contains("BroadcastMessage -> Lobby not ready")) << "the commit went out";
  Frame();
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_IDLE);
  // A second change while one runs is refused.
  Begin(a, Another(a, "rogue").Get());
  // No frame runs between the two calls, so the first change is still waiting when the second one
  // is asked for.
  Begin(a, Another(a, "knight").Get());
  EXPECT_TRUE(log->Contains(
      "DskChangeCharacterController::BeginCharacterChange -> Cannot start change while previous change is active"));
}

TEST_F(ChangeCharacterTest, AMemberWhoNeverAnswersLetsTheChangeTimeOutAndItsLateAnswerIsUnexpected) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& c = members[2];
  Silence(c);
  Begin(a, Another(a, "mage").Get());
  float waited = 0;
  // The limit of 10 keeps the loop finite if the time-out never comes. Steps of 0.5 add up exactly
  // in a float, so 16 of them give 8.0 with no rounding.
  while (Changer(a)->GetState() == CHANGE_WAITING_FOR_ANSWERS && waited < 10) {
    Frame(0.5f);
    waited += 0.5f;
  }
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_FAILED);
  EXPECT_EQ(Changer(a)->GetFailReason(), CHANGE_FAIL_TIMEOUT);
  EXPECT_FLOAT_EQ(waited, 8.0f);
  // B did accept, but 1 of the 2 expected answers does not carry the change, and the old hero
  // stays in place.
  EXPECT_EQ(Changer(a)->GetAcceptedCount(), 1);
  EXPECT_NE(a.connection->GetLocalInstance()->GetCharacterClass()->GetName(), "mage");
  Frame();
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_IDLE);
  // By now the controller is idle again, so the answer is logged as unexpected and starts nothing.
  As(c, [&] { Changer(c)->SendAnswer(true, a.Id()); });
  Frame();
  EXPECT_TRUE(log->Contains("DskChangeCharacterController::OnAnswer -> Unexpected state"));
}

TEST_F(ChangeCharacterTest, OneRefusalFailsTheChangeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& c = members[2];
  Silence(c);
  Begin(a, Another(a, "mage").Get());
  // Waiting for B first makes the refusal arrive with one acceptance already counted, which must
  // not soften it.
  ASSERT_TRUE(FramesUntil([&] { return Changer(a)->GetAcceptedCount() == 1; }, 0.05f, 10)) << "B accepted";
  As(c, [&] { Changer(c)->SendAnswer(false, a.Id()); });
  // Delivering the message is enough: the change fails when the refusal is handled, without
  // waiting for the time-out.
  Pump();
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_FAILED);
  EXPECT_EQ(Changer(a)->GetFailReason(), CHANGE_FAIL_REFUSED);
}

TEST_F(ChangeCharacterTest, AnswersCountOncePerMemberAndOnlyForTheLocalPlayer) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  // With both others silent, the count can move only through the answers sent by hand below.
  Silence(b);
  Silence(c);
  Begin(a, Another(a, "mage").Get());
  log->Clear();
  // Of these three answers the first counts, the second is a repeat from the same member and the
  // third is addressed to B. The count must end at 1, not 3.
  As(c, [&] {
    Changer(c)->SendAnswer(true, a.Id());
    Changer(c)->SendAnswer(true, a.Id());
    Changer(c)->SendAnswer(true, b.Id());
  });
  Frame();
  EXPECT_EQ(Changer(a)->GetAcceptedCount(), 1);
  EXPECT_EQ(log->Count("DskChangeCharacterController::OnAnswer -> repeated answer from " +
                       Vyr::PeerIdToString(c.Id())),
            1u);
  // This counts every line of the controller, so the repeat's line being the only one proves that
  // the third answer left no trace.
  EXPECT_EQ(log->Count("DskChangeCharacterController"), 1u) << "an answer to another player is ignored silently";
  EXPECT_EQ(Changer(a)->GetState(), CHANGE_WAITING_FOR_ANSWERS);
  // The second member's answer completes 2 of 2, so the repeat did no harm to the running change.
  As(b, [&] { Changer(b)->SendAnswer(true, a.Id()); });
  ASSERT_TRUE(FramesUntil([&] { return Changer(a)->GetState() == CHANGE_ACCEPTED; }, 0.05f, 3));
  EXPECT_EQ(a.connection->GetLocalInstance()->GetCharacterClass()->GetName(), "mage");
}

TEST_F(ChangeCharacterTest, ACommitCountsOnlyFromAMemberWhoseRequestWasAccepted) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  // B commits a hero it never asked about.
  auto forged = Another(b, "rogue");
  As(b, [&] {
    // The commit is built by hand the way it travels: the channel byte, the kind byte, then the
    // hero's state written with kHeroMask. The bytes are well formed, so it has to be the lack of
    // an accepted request that stops it.
    Vyr::MultiplayerMessage commit(DskLobbyController::kMessageType, b.Id());
    const uint8_t header[2] = {DskChangeCharacterController::kChannel, DskChangeCharacterController::KIND_COMMIT};
    commit.GetStream()->Write(header, 2);
    forged->EncodeState(commit.GetStream(), DskChangeCharacterController::kHeroMask);
    b.connection->BroadcastMessage(std::move(commit));
  });
  Frame();
  EXPECT_TRUE(log->Contains("DskChangeCharacterController::OnCommit -> no accepted request of " +
                            Vyr::PeerIdToString(b.Id())));
  // A's copy of B keeps the class it had before the commit.
  EXPECT_EQ(a.connection->FindCharacterInstance(b.Id())->GetCharacterClass()->GetName(), "mage");
  // A request, an answer of its own and a commit from the local player itself are ignored, whatever they say.
  auto mine = Another(a, "rogue");
  log->Clear();
  // These messages carry A's own id as sender and go straight into A's ProcessLobbyMessage, as if
  // A's broadcast had come back to it.
  As(a, [&] {
    for (uint8_t kind : {DskChangeCharacterController::KIND_REQUEST, DskChangeCharacterController::KIND_COMMIT}) {
      Vyr::MultiplayerMessage message(DskLobbyController::kMessageType, a.Id());
      const uint8_t header[2] = {DskChangeCharacterController::kChannel, kind};
      message.GetStream()->Write(header, 2);
      mine->EncodeState(message.GetStream(), DskChangeCharacterController::kHeroMask);
      a.connection->ProcessLobbyMessage(message);
    }
    // An acceptance addressed to A itself: with no change running it would be an unexpected answer.
    Vyr::MultiplayerMessage answer(DskLobbyController::kMessageType, a.Id());
    // The third byte is the answer itself, 1 for acceptance; the id of the player it is meant for
    // follows.
    const uint8_t header[3] = {DskChangeCharacterController::kChannel, DskChangeCharacterController::KIND_ANSWER, 1};
    answer.GetStream()->Write(header, 3);
    Vyr::WritePeerId(a.Id(), answer.GetStream());
    a.connection->ProcessLobbyMessage(answer);
  });
  // No line at all, not even a refusal: messages from the local player are dropped before the
  // checks that log.
  EXPECT_FALSE(log->Contains("DskChangeCharacterController"));
  EXPECT_EQ(a.connection->GetLocalInstance(), a.hero.Get());
}

TEST_F(ChangeCharacterTest, WhileAJoinerIsAcknowledgedTheChangeNeitherCompletesNorTimesOut) {
  // Once the acknowledgement ends, a timer past 8 seconds fails the change first; otherwise the grown party does.
  for (const bool late : {true, false}) {
    SCOPED_TRACE(late ? "timer past 8 seconds" : "timer short");
    // The second pass needs a fresh party, since the joiner of the first has made it grow.
    members.clear();
    ASSERT_NO_FATAL_FAILURE(FormParty());
    Member& a = members[0];
    Member& c = AddMember("rogue");
    MakeFriends(*a.client, *c.client);
    Vyr::StrongRef<DskLobbyWithIDJoin> join(
        new DskLobbyWithIDJoin(multiplayer, {c.hero.Get()}, 0, 2, {}, a.connection->GetLobby()->GetId()));
    As(c, [&] { join->Start(); });
    auto stepJoin = [&] {
      As(c, [&] { join->Update(0.05f); });
      Frame();
    };
    // The change has to begin inside the acknowledgement, so the join is stepped until A reports
    // one. The limit of 100 steps turns a stuck join into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 100 && !a.connection->IsAcknowledging(); ++i) stepJoin();
    ASSERT_TRUE(a.connection->IsAcknowledging());
    Begin(a, Another(a, "mage").Get());
    // One update of 9 seconds takes the timer past the limit of 8 in a single step. The state must
    // still be waiting, because the time-out is held back as well.
    if (late) As(a, [&] { Changer(a)->Update(9.0f); });
    for (int i = 0; i < 100 && join->GetState() == DskLobbyJoin::STATE_RUNNING; ++i) {
      stepJoin();
      EXPECT_EQ(Changer(a)->GetState(), CHANGE_WAITING_FOR_ANSWERS) << "B's acceptance waits for the joiner";
    }
    ASSERT_EQ(join->GetState(), DskLobbyJoin::STATE_FINISHED);
    // B's acceptance has been counted, and it was the one answer the party of two needed. The
    // change still did not complete.
    EXPECT_EQ(Changer(a)->GetAcceptedCount(), 1);
    Connect(c);
    As(c, [&] { c.connection->Init(join->GetResult()); });
    // The acknowledgement ends once C's connection is up, and the outcome held back until then is
    // decided within these frames.
    ASSERT_TRUE(FramesUntil([&] { return Changer(a)->GetState() != CHANGE_WAITING_FOR_ANSWERS; }, 0.05f, 40));
    EXPECT_EQ(Changer(a)->GetState(), CHANGE_FAILED);
    // In the late pass both reasons hold, the timer at 9 seconds or more and the larger party, and
    // the time-out wins. In the other pass the larger party is the reason left.
    EXPECT_EQ(Changer(a)->GetFailReason(), late ? CHANGE_FAIL_TIMEOUT : CHANGE_FAIL_PARTY_GREW);
    EXPECT_EQ(a.connection->GetLocalInstance(), a.hero.Get());
  }
}

TEST_F(ChangeCharacterTest, TheOfferedHeroesLeaveOutTheOneInUseThoseWithAPendingScreenAndThoseThePartyRefuses) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  auto inUse = Another(a, "mage");
  // Same saveId as the hero in use, though a different object: the filter has to compare saves,
  // not pointers.
  inUse->saveId = a.hero->saveId;
  auto pending = Another(a, "mage");
  pending->locationState.pending = 1;
  auto endless = Another(a, "mage");
  // The hero itself is fit to play; its game variant does not match the party's.
  endless->gameVariant = GAME_VARIANT_ENDLESS;
  auto fine = Another(a, "rogue");
  std::vector<DskCharacterInstanceBase*> offered;
  As(a, [&] {
    // The result holds raw pointers to heroes kept alive by the local references above, so it must
    // not outlive them.
    offered = Changer(a)->FilterChangeCandidates({inUse.Get(), pending.Get(), endless.Get(), fine.Get()});
  });
  EXPECT_EQ(offered, std::vector<DskCharacterInstanceBase*>{fine.Get()});
}

}  // namespace
}  // namespace CoopTest
