// The lobby messages a party's members exchange, on stand-in users of one process: place changes through the lobby's
// owner and the lock that a join lifts, the location actions and choices of the lobby controllers, communication
// notices, and every message a member must not be able to use against another: each refusal is one log line and
// changes nothing.
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/screens/common/communication_center.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/location_choice_controller.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;
using States = std::vector<uint8_t>;

// Appends the lowest `count` bytes of the value, least significant first: 300 with a count of 4
// gives 0x2c, 0x01, 0, 0. The count must not exceed 8, since a shift by 64 bits or more is
// undefined.
void PutLE(Bytes& bytes, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A text message is its type byte, a four-byte length and the characters without a terminator, so
// "smile" as message 12 takes 10 bytes. The length always matches here; the case that lies about
// it spells out its bytes by hand.
Bytes Text(uint8_t type, const std::string& text) {
  Bytes bytes{type};
  PutLE(bytes, text.size(), 4);
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// Message 6 (or, after a requester, the fields of 7).
Bytes Change(uint32_t index, uint8_t from, uint8_t to, uint8_t hasTarget = 0, uint64_t target = 0) {
  // The result is 15 bytes without a type byte, so that Typed can put a 6 in front or
  // withRequester a 7 and the requester. The target's 8 bytes are there even when the flag says
  // there is none, and the flag is a plain byte so that a test can send a value other than 0 and
  // 1.
  Bytes bytes;
  PutLE(bytes, index, 4);
  bytes.push_back(from);
  bytes.push_back(to);
  bytes.push_back(hasTarget);
  PutLE(bytes, target, 8);
  return bytes;
}

Bytes Typed(uint8_t type, const Bytes& payload) {
  Bytes bytes{type};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

// Adds to the party the content that location actions look up by name: artifacts that can be
// gained, and one hall that offers the actions.
class LobbyMessagesTest : public PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    artifacts = new DskArtifactManager("Artifacts");
    for (const char* name : {"glowing_crystal_self", "cracked_helmet", "the_art_of_war"}) {
      auto* artifact = new DskArtifactClass(name);
      artifact->type = 1;
      artifacts->InsertObject(artifact, 0, 1);
    }
    locations = new DskLocationManager("Locations");
    auto* hall = new DskLocationClass("party_hall");
    for (const char* type : {"Care", "Gift", "ReadAloud", "FixYourGear", "Transcribe"}) {
      // The object's name plays no part in these tests; the action type set on the next line is
      // what tells the actions apart.
      auto* action = new DskLocationAction("unnamed");
      action->SetActionType(type);
      hall->InsertObject(action, DskLocationClass::ACTIONS, 1);
    }
    locations->InsertObject(hall, 0, 1);
  }
  void TearDown() override {
    // The overlay goes before the party, and the two managers go after it, because the heroes hold
    // artifact instances and map paths that refer to the managers' classes.
    gui.Reset();
    PartyFixture::TearDown();
    locations.Reset();
    artifacts.Reset();
  }
  // Every member's path on floors 1 to 3 leads to the hall, which offers every party action.
  void FormPartyInTheHall() {
    FormParty(true, 3, [](Member& member) {
      // The floors are built anew for each member because TakeFloors moves them into that hero's
      // map. Each has a single path already marked as selected, so no test has to choose a way
      // first.
      std::vector<DskRunMapFloor> floors(3);
      for (DskRunMapFloor& floor : floors) {
        floor.paths.push_back({nullptr, DskLocationManager::FindByName("party_hall")});
        floor.hasSelection = true;
      }
      member.hero->GetRunMap().endlessSplitFloor = 0;
      member.hero->GetRunMap().endlessOffset = 0;
      member.hero->GetRunMap().TakeFloors(std::move(floors));
    });
  }
  // Lists class names in the order the hero holds them and keeps duplicates, so an artifact gained
  // twice appears twice and fails a comparison with a one-name list.
  static std::vector<std::string> ArtifactNames(DskCharacterInstanceBase* hero) {
    std::vector<Vyr::Object*> members;
    hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, members);
    std::vector<std::string> names;
    for (Vyr::Object* member : members)
      if (auto* artifact = Vyr::Cast<DskArtifactInstance>(member)) names.push_back(artifact->GetArtifactClass()->GetName());
    return names;
  }

  Vyr::StrongRef<DskArtifactManager> artifacts;
  Vyr::StrongRef<DskLocationManager> locations;
  // Stays null except in the tests that check the communication queue, which create it themselves.
  Vyr::StrongRef<DskGameCommonGUI> gui;
};

// The same place has a different index in each member's view, so a change can't simply be copied
// by index. B asks with message 6, the owner A decides, and message 7 carries the result to be
// applied in each member's own order.
TEST_F(LobbyMessagesTest, APlaceChangeGoesThroughTheOwnerAndEachMemberAppliesItWhereItsPlacesMatch) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  // FormParty without arguments leaves a party of two with one place open to friends. The rest of
  // the test depends on these two layouts.
  ASSERT_EQ(a.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OCCUPIED}));
  ASSERT_EQ(b.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY}));
  // B closes its friends-only place (its index 2, A's index 1).
  As(b, [&] { b.connection->BroadcastSlotStateChangeRequest(2, SLOT_CLOSED); });
  // Two frames cover the round trip: the request to the owner, then the owner's change to the
  // members.
  Frame();
  Frame();
  EXPECT_EQ(a.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_OCCUPIED}));
  EXPECT_EQ(b.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_CLOSED}));
  // With no place left open the owner closes the lobby and nobody accepts joiners.
  EXPECT_EQ(a.connection->GetJoin(), nullptr);
  EXPECT_EQ(b.connection->GetJoin(), nullptr);
  As(a, [&] {
    // Asks Steam itself rather than the connection: closing a place doesn't lower the lobby's
    // member limit, so the place can be opened again later.
    EXPECT_EQ(Steam::SteamMatchmaking()->GetLobbyMemberLimit(Steam::CSteamID(a.connection->GetLobby()->GetId().GetNumber())),
              3);
  });
  // A opens it again for anyone.
  As(a, [&] { a.connection->OpenSlot(1); });
  Frame();
  Frame();
  EXPECT_EQ(a.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OPEN, SLOT_OCCUPIED}));
  EXPECT_EQ(b.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OPEN}));
  // An open place brings back the flow that accepts joiners. The cast gives null both for no flow
  // and for one of another kind.
  EXPECT_NE(Vyr::Cast<DskLobbyAcceptJoin>(a.connection->GetJoin()), nullptr);
}

TEST_F(LobbyMessagesTest, WhileThePlacesAreLockedChangesWaitAndANewcomersJoinLiftsTheLock) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  As(a, [&] { a.connection->BeginAcknowledgement(); });
  // Only the owner's own place, index 0, shows the lock in its state; the other two keep theirs.
  EXPECT_EQ(a.connection->GetSlots().States(), (States{SLOT_OCCUPIED_LOCKED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OCCUPIED}));
  // One change comes from the owner itself and one from a member, so both ways of changing a place
  // are tried against the lock.
  As(a, [&] { a.connection->OpenSlot(1); });
  As(b, [&] { b.connection->BroadcastSlotStateChangeRequest(2, SLOT_CLOSED); });
  Frame();
  Frame();
  EXPECT_EQ(a.connection->GetSlots().slots[1].state, SLOT_OPEN_FRIENDS_ONLY) << "the locked owner changed nothing";
  EXPECT_EQ(b.connection->GetSlots().slots[2].state, SLOT_OPEN_FRIENDS_ONLY);

  // C, A's friend, still takes the open place; its join lifts the lock.
  Member& c = AddMember("rogue");
  // The open place is friends-only, so C could not take it without this.
  MakeFriends(*a.client, *c.client);
  ASSERT_TRUE(Join(c, a.connection->GetLobby()->GetId()));
  EXPECT_FALSE(a.connection->IsAcknowledgementLocked());
  EXPECT_EQ(a.connection->GetSlots().States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OCCUPIED}));
  // The observer hears the lock once when it is set and once when it is lifted. Exact equality
  // also rules out repeated events.
  EXPECT_EQ(a.observer->ValuesOf(DskLobbyConnectionSlotsLocked), (std::vector<int32_t>{1, 0}));
}

TEST_F(LobbyMessagesTest, ATranscribeMessageDeliveredTwiceAddsOneArtifact) {
  ASSERT_NO_FATAL_FAILURE(FormPartyInTheHall());
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  // Before A has entered its location screen, the teammates see no use of a location action.
  log->Clear();
  // Nothing in A's run log backs this action yet, so the receivers must refuse it.
  As(a, [&] { DskLocationActions::SendPartyAction(a.hero.Get(), a.hero.Get(), DskLocationActions::PARTY_TRANSCRIBE); });
  Frame();
  // All members write to the one log of this process, so two lines mean one refusal each from B
  // and C.
  EXPECT_EQ(log->Count("refused: no location visited"), 2u);
  EXPECT_TRUE(ArtifactNames(b.hero.Get()).empty());
  // A enters it and transcribes at its own location, which the teammates learn from its run log ahead of the notice;
  // the notice goes out twice.
  As(a, [&] {
    Vyr::StrongRef<DskEnterLocationEvent> entered(new DskEnterLocationEvent(DskEnterLocationEvent::LOCATION_SCREEN));
    a.hero->PushRunEvent(entered.Get());
    // The gift is recorded here too, because the gift sent at the end of the test needs its own
    // entry in the run log.
    for (const char* action : {"transcribe", "gift"}) {
      Vyr::StrongRef<DskAdventureSelectionEvent> used(new DskAdventureSelectionEvent());
      used->locationClass = DskLocationManager::FindByName("party_hall");
      used->chosenAction = action;
      a.hero->PushRunEvent(used.Get());
    }
  });
  As(a, [&] {
    for (int i = 0; i < 2; ++i)
      DskLocationActions::SendPartyAction(a.hero.Get(), a.hero.Get(), DskLocationActions::PARTY_TRANSCRIBE);
  });
  Frame();
  Frame();
  // Two notices for one recorded use give one artifact. The earlier refused notice did not use up
  // the action either, or the list would be empty.
  EXPECT_EQ(ArtifactNames(b.hero.Get()), std::vector<std::string>{"the_art_of_war"});
  EXPECT_EQ(ArtifactNames(c.hero.Get()), std::vector<std::string>{"the_art_of_war"});
  EXPECT_TRUE(ArtifactNames(a.hero.Get()).empty()) << "the sender applies nothing through its own message";
  // The teammates' gains reach the other copies through the state broadcast.
  Frame();
  Frame();
  // These are the copies of B that A and C hold, not B's own hero checked above.
  EXPECT_EQ(ArtifactNames(a.connection->FindCharacterInstance(b.Id())), std::vector<std::string>{"the_art_of_war"});
  EXPECT_EQ(ArtifactNames(c.connection->FindCharacterInstance(b.Id())), std::vector<std::string>{"the_art_of_war"});
  // A gift is a gift once too.
  const int32_t gems = b.hero->GetCharParam(CP_GEMSTONES);
  As(a, [&] {
    for (int i = 0; i < 2; ++i)
      DskLocationActions::SendPartyAction(a.hero.Get(), a.hero.Get(), DskLocationActions::PARTY_GIFT, 1);
  });
  Frame();
  // Each notice carries a gift of 1, so counting both would give gems + 2.
  EXPECT_EQ(b.hero->GetCharParam(CP_GEMSTONES), gems + 1);
}

TEST_F(LobbyMessagesTest, ALocationChoiceReachesEveryTeammate) {
  // The argument fills the party with a third member, so there are two teammates to reach.
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  DskLocationEventOptionUsed used(2, a.hero.Get(), a.hero.Get());
  // The choice is only reported upward from the hero. The connection has to pick it up from there
  // and send it on, and no controller is called directly.
  As(a, [&] { a.hero->SendEventToParents(&used); });
  Frame();
  for (size_t i : {1u, 2u}) {
    const std::vector<DskLocationChoiceRecord>& received =
        members[i].connection->GetLocationChoiceController()->GetReceivedChoices();
    // Must stop the test on failure, since the lines below read the first record.
    ASSERT_EQ(received.size(), 1u) << i;
    EXPECT_EQ(received[0].user, a.Id());
    EXPECT_EQ(received[0].locationOwner, a.Id());
    EXPECT_EQ(received[0].optionIndex, 2);
  }
  EXPECT_TRUE(a.connection->GetLocationChoiceController()->GetReceivedChoices().empty()) << "not its own";
}

TEST_F(LobbyMessagesTest, CommunicationNoticesReachTheOverlayWithTheirSender) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  // The overlay must exist before the first notice arrives, as the notices end up in its queue.
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  // Held by reference, so the later size checks see the live queue.
  const auto& queue = gui->GetCommunicationCenter().GetQueue();
  DskCharacterInstanceMulti* copyOfB = a.connection->FindCharacterInstance(b.Id());
  Deliver(a, b.Id(), Text(11, "vl_hello"));
  Deliver(a, b.Id(), Text(12, "smile"));
  Deliver(a, b.Id(), Text(15, "Sword:Great Axe"));
  ASSERT_EQ(queue.size(), 3u);
  // The notice names A's own copy of B as the sender, found by the sender's id; B's hero object
  // belongs to B's side.
  EXPECT_EQ(queue[0].sender.Get(), copyOfB);
  EXPECT_EQ(queue[0].text, "vl_hello");
  EXPECT_EQ(queue[1].kind, 1);
  EXPECT_EQ(queue[2].text, "Sword:Great Axe");
  EXPECT_EQ(queue[2].kind, 4);
  // A sender without a hero is skipped; a wrong upgrade text is an error, and neither shows.
  Deliver(a, Vyr::VariantId(uint64_t{4242}), Text(13, "Sword"));
  // An upgrade text needs exactly two parts around one colon. This one has no colon and the next
  // has two, while the space in "Great Axe" above did no harm.
  Deliver(a, b.Id(), Text(15, "Sword"));
  Deliver(a, b.Id(), Text(15, "a:b:c"));
  EXPECT_TRUE(log->Contains("DskLobbyConnection::OnCardUpgradedMessageReceived -> invalid msg: 'Sword'"));
  EXPECT_TRUE(log->Contains("DskLobbyConnection::OnCardUpgradedMessageReceived -> invalid msg: 'a:b:c'"));
  EXPECT_EQ(queue.size(), 3u);
  // Message 10: the sender's copy knows its peer connection is up; the local player's own marks the local hero.
  Deliver(a, b.Id(), {10});
  EXPECT_TRUE(DskCharacterLobbyComponent::Of(copyOfB)->isP2PConnectionCreated);
  Deliver(a, a.Id(), {10});
  EXPECT_TRUE(DskCharacterLobbyComponent::Of(a.hero.Get())->isP2PConnectionCreated);
  Deliver(a, Vyr::VariantId(uint64_t{4242}), {10});
  EXPECT_TRUE(log->Contains(
      "DskLobbyConnection::OnP2PConnectionCreatedMessageReceived - message from disconnected character (4242)"));
  // Back from the dungeon the flags are cleared.
  As(a, [&] { a.connection->OnReturnedFromDungeon(); });
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(copyOfB)->isP2PConnectionCreated);
  EXPECT_FALSE(DskCharacterLobbyComponent::Of(a.hero.Get())->isP2PConnectionCreated);
}

// Every refusal: one log line, and the party as it was.
TEST_F(LobbyMessagesTest, WhatAMemberMustNotDoIsRefusedWithALineAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(FormParty(true));
  Member& a = members[0];
  Member& b = members[1];
  Member& c = members[2];
  gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  const Vyr::VariantId stranger(uint64_t{4242});
  // B's view of its places, to be changed by A's message 7 only.
  auto bSlots = [&] { return b.connection->GetSlots().States(); };
  const States bBefore = bSlots(), aBefore = a.connection->GetSlots().States();
  // The state B sends of its hero, then the same cut short.
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> rogue = HeroOf(*b.client, "rogue", 5);
  Vyr::MultiplayerMessage state(3, b.Id());
  rogue->EncodeState(state.GetStream(), 0x17);
  Bytes cutState = state.GetBytes();
  // Only the end is missing, so the beginning still reads well and the refusal has to come from
  // noticing that the message is not whole.
  cutState.resize(cutState.size() - 3);
  // Message 7 is its type, the requester's 8-byte id and the 15 bytes of Change, 24 in all.
  auto withRequester = [](uint64_t requester, const Bytes& fields) {
    Bytes bytes{7};
    PutLE(bytes, requester, 8);
    bytes.insert(bytes.end(), fields.begin(), fields.end());
    return bytes;
  };
  // Message 16 carries a second byte that picks the controller; the rest is for that controller to
  // read.
  auto channel = [](uint8_t number, const Bytes& payload) {
    Bytes bytes{16, number};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
  };
  Bytes transcribe = channel(2, {});
  PutLE(transcribe, a.Id().GetNumber(), 8);
  // Channel 2 expects an 8-byte id and an action byte. Actions run up to 4, so 5 is the first one
  // out of range.
  transcribe.push_back(5);
  Bytes strangerTranscribe = channel(2, {});
  PutLE(strangerTranscribe, a.Id().GetNumber(), 8);
  // Action 4 is in range, so this message can only be refused for its sender.
  strangerTranscribe.push_back(4);

  // `sender` is the id the message is said to come from, and `line` is the part of the log text
  // that must appear for this case.
  struct Case {
    const char* label;
    Member* to;
    Vyr::VariantId sender;
    Bytes bytes;
    const char* line;
  };
  // Each message aims at one fault and keeps the rest plausible, so that the expected line comes
  // from the check meant. For instance, the card notice claims 50 characters and brings 1, while
  // the voiceline of 300 is whole and refused all the same. The two numbers in a state refusal are
  // the old and the new state: (0, 9) is friends-only to 9.
  const Case cases[] = {
      {"message 7 from a member who does not own the lobby", &b, c.Id(),
       withRequester(b.Id().GetNumber(), Change(2, SLOT_OPEN_FRIENDS_ONLY, SLOT_CLOSED)),
       "does not own the lobby"},
      {"message 7 past the three places", &b, a.Id(),
       withRequester(b.Id().GetNumber(), Change(3, SLOT_OPEN_FRIENDS_ONLY, SLOT_CLOSED)), "slot index 3 out of range"},
      {"message 7 to a state beyond 6", &b, a.Id(),
       withRequester(b.Id().GetNumber(), Change(2, SLOT_OPEN_FRIENDS_ONLY, 9)), "slot state out of range (0, 9)"},
      {"message 7 with a flag of 2", &b, a.Id(),
       withRequester(b.Id().GetNumber(), Change(2, SLOT_OPEN_FRIENDS_ONLY, SLOT_CLOSED, 2)), "malformed slot change"},
      {"message 7 cut short", &b, a.Id(), Bytes{7, 1, 2, 3}, "malformed slot change"},
      {"message 6 from nobody of the party", &a, stranger, Typed(6, Change(1, SLOT_OPEN, SLOT_CLOSED)),
       "Ignoring, 4242 is no party member"},
      {"message 6 past the three places", &a, b.Id(), Typed(6, Change(7, SLOT_OPEN, SLOT_CLOSED)),
       "slot index 7 out of range"},
      {"message 6 from a state beyond 6", &a, b.Id(), Typed(6, Change(1, 11, SLOT_CLOSED)),
       "slot state out of range (11, 2)"},
      {"message 3 cut short", &a, b.Id(), cutState, "refused, not whole"},
      {"message 3 from nobody of the party", &a, stranger, state.GetBytes(),
       "DskLobbyConnection::Message from disconnected instance"},
      {"a voiceline of 300 bytes", &a, b.Id(), Text(11, std::string(300, 'v')), "text of message 11 refused"},
      {"a card notice claiming more bytes than it has", &a, b.Id(), Bytes{13, 50, 0, 0, 0, 'x'},
       "text of message 13 refused"},
      {"a location action above 4", &a, b.Id(), transcribe, "DskLobbyMultiplayerLocationController -> action 5 refused"},
      {"a location action from nobody of the party", &a, stranger, strangerTranscribe,
       "action from 4242, no party member, refused"},
      {"a location action without its fields", &a, b.Id(), channel(2, {1, 2}), "message shorter than its fields"},
      {"message 8", &a, b.Id(), Bytes{8}, "DskLobbyConnection::ProcessLobbyMessage -> Unhandled message (8)"},
      {"message 9", &a, b.Id(), Bytes{9}, "DskLobbyConnection::ProcessLobbyMessage -> Unhandled message (9)"},
      {"message 200", &a, b.Id(), Bytes{200}, "DskLobbyConnection::ProcessLobbyMessage -> Unhandled message (200)"},
  };
  const size_t artifactsBefore = ArtifactNames(a.hero.Get()).size();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    // Clearing here makes the count below belong to this case alone.
    log->Clear();
    Deliver(*test.to, test.sender, test.bytes);
    // Gives a wrongly accepted message time to take effect or be passed on before the checks.
    Frame();
    // Exactly one line: a silent refusal fails, and so does one that is logged twice.
    EXPECT_EQ(log->Count(test.line), 1u) << test.line;
    EXPECT_EQ(bSlots(), bBefore);
    EXPECT_EQ(a.connection->GetSlots().States(), aBefore);
    EXPECT_EQ(a.connection->FindCharacterInstance(b.Id())->GetCharacterClass()->GetName(), "mage");
    EXPECT_EQ(a.connection->GetRemoteInstances().size(), 2u);
    EXPECT_EQ(ArtifactNames(a.hero.Get()).size(), artifactsBefore);
    EXPECT_TRUE(gui->GetCommunicationCenter().GetQueue().empty());
    // The unknown sender must not gain a hero by having sent something.
    EXPECT_EQ(a.connection->FindCharacterInstance(stranger), nullptr);
  }
  // Message 6 is for the owner to act on: another member only hears it.
  Vyr::StrongRef<MessageTap> tap(new MessageTap);
  // Listens on A's side of the lobby, where a message 7 sent by B would arrive.
  a.connection->GetLobby()->AddObserver(tap.Get());
  // The request is well formed and comes from a party member, so the only reason for B not to act
  // is that it isn't the owner.
  Deliver(b, c.Id(), Typed(6, Change(1, SLOT_OCCUPIED, SLOT_CLOSED)));
  Frame();
  EXPECT_EQ(tap->CountType(7), 0u);
  EXPECT_EQ(bSlots(), bBefore);
  // Channel 6 belongs to no controller: dropped without a word.
  log->Clear();
  Deliver(a, b.Id(), channel(6, {1, 2, 3}));
  // Looks for any W line, since no particular text is expected here.
  EXPECT_FALSE(log->Contains(" W. "));
  // Message 5 from the local player changes nothing; from B it marks B's copy as leaving.
  Deliver(a, a.Id(), {5});
  // Sent after A's own notice, so the two checks below cover both messages.
  Deliver(a, b.Id(), {5});
  EXPECT_TRUE(Vyr::Cast<DskCharacterInstanceMultiRemote>(a.connection->FindCharacterInstance(b.Id()))->leaveNotice);
  // The mark goes by sender, so C's copy stays untouched.
  EXPECT_FALSE(Vyr::Cast<DskCharacterInstanceMultiRemote>(a.connection->FindCharacterInstance(c.Id()))->leaveNotice);
}

}  // namespace
}  // namespace CoopTest
