// The co-op carrier of location choices: the local player's used option as a lobby message, the teammates' messages
// checked and queued, and the queue handed to a location screen in arrival order.
#include "game/rules/coop_net/location_choice_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "tests/support/fresh_root.h"
#include "tests/support/recording_lobby.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;

using VyrTest::RecordingLobby;

// The local hero of the player with that id.
class LocalHero : public DskCharacterInstanceMultiLocal {
 public:
  // Sets the player id directly in the inherited field, so a test can pick any id, including 0 for
  // a player not known yet.
  explicit LocalHero(uint64_t id) : DskCharacterInstanceMultiLocal("local") { playerId_ = Vyr::VariantId(id); }
};

// A location screen as the controller sees it: it keeps every option-used notice handed to it.
class RecordingScreen : public Vyr::Object {
 public:
  // Holds plain pointers and owns no hero. The defaulted comparison compares addresses, so a test
  // demands the very hero object of the party and not just an equal one.
  struct Notice {
    int32_t optionIndex;
    DskCharacterInstanceBase* user;
    DskCharacterInstanceBase* locationOwner;
    bool operator==(const Notice&) const = default;
  };
  RecordingScreen() : Vyr::Object("screen") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // The kind is recognised by the address of its descriptor, which makes the cast below valid.
    // Other events return 0 and leave no notice.
    if (event->kind != &DskLocationEventOptionUsed::kKind) return 0;
    auto* used = static_cast<DskLocationEventOptionUsed*>(event);
    notices.push_back({used->optionIndex, used->user, used->locationOwner});
    // Runs after the notice is stored and while the controller is still delivering, which lets a
    // test receive new messages in the middle of a delivery.
    if (onNotice) onNotice();
    return 1;
  }
  std::vector<Notice> notices;
  std::function<void()> onNotice;
};

// Writes the lowest byte first, whatever the byte order of the machine. The value 258 with a count
// of 2 gives the bytes 2 and 1.
void PutLE(Bytes& bytes, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A location-choice message as the lobby carries it.
Bytes NoticeBytes(uint64_t user, uint64_t owner, int32_t optionIndex) {
  // The layout is type, channel, user, location owner and option, 1 + 1 + 8 + 8 + 4 = 22 bytes. It
  // is written by hand here, so a change in the controller's own encoding makes the tests fail.
  Bytes bytes{DskLobbyController::kMessageType, DskLocationChoiceController::kChannel};
  PutLE(bytes, user, 8);
  PutLE(bytes, owner, 8);
  // The cast keeps the bit pattern of a negative index, so -1 becomes four bytes of 255.
  PutLE(bytes, static_cast<uint32_t>(optionIndex), 4);
  return bytes;
}

// One player's party: the connection, its local hero with the player's id, the teammates' heroes and the controller.
struct Party {
  Party(uint64_t localId, std::vector<uint64_t> teammateIds)
      : connection(new DskLobbyConnection()),
        lobby(std::make_shared<RecordingLobby>()),
        local(new LocalHero(localId)),
        controller(new DskLocationChoiceController("Location Choice Controller")) {
    // The connection gets its lobby and heroes before the controller is attached to it. Sent
    // messages end up in the recording lobby, and player ids are looked up among the heroes
    // inserted here.
    connection->SetLobby(lobby);
    connection->InsertObject(local.Get(), DskLobbyConnection::LOCAL_INSTANCE);
    for (uint64_t id : teammateIds) {
      StrongRef<DskCharacterInstanceMultiRemote> remote(
          DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(id)));
      connection->InsertObject(remote.Get(), DskLobbyConnection::REMOTE_INSTANCES);
      remotes.push_back(remote);
    }
    controller->SetLobbyConnection(connection.Get());
  }
  // What the connection hands the controller for a received message: the stream after the type and channel.
  void Receive(const Bytes& bytes, uint64_t sender) {
    Vyr::MultiplayerMessage message(bytes.data(), bytes.size(), 0, Vyr::VariantId(sender));
    // The stream is moved past type and channel by hand, because the test calls the controller
    // directly. Without this the controller would read the header as part of the user id.
    message.GetStream()->Seek(DskLobbyController::kHeaderSize, Vyr::File::SEEK_FROM_START);
    controller->OnLobbyMessage(message);
  }
  // The index follows the order of the teammate ids given to the constructor. In a party of 1 with
  // teammates 2 and 3, index 0 is the hero of player 2.
  DskCharacterInstanceMultiRemote* Remote(size_t i) const { return remotes[i].Get(); }

  // The party's own reference is what keeps the connection alive, as a later test shows by
  // resetting it and finding the players no longer resolved.
  StrongRef<DskLobbyConnection> connection;
  std::shared_ptr<RecordingLobby> lobby;
  StrongRef<LocalHero> local;
  std::vector<StrongRef<DskCharacterInstanceMultiRemote>> remotes;
  StrongRef<DskLocationChoiceController> controller;
};

class LocationChoiceControllerTest : public VyrTest::FreshRootTest {};

// The controller is made through the class registry by its name alone, and its channel is a fixed
// part of the message header, so neither can change without breaking lobby play.
TEST_F(LocationChoiceControllerTest, IsTheRegisteredControllerOfChannelFour) {
  Vyr::Class* cls = Vyr::Class::FindClass("DskLocationChoiceController");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsKindOf(DskLobbyController::StaticClass()));
  EXPECT_TRUE(DskLobbyController::StaticClass()->IsAbstract());
  StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
  auto* controller = Vyr::Cast<DskLocationChoiceController>(static_cast<Vyr::Object*>(made.Get()));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetName(), "unnamed");
  EXPECT_EQ(controller->GetChannel(), 4);
  // A timer of 0 makes the very first update try a delivery instead of waiting a second.
  EXPECT_EQ(controller->GetDeliveryTimer(), 0.0f);
  EXPECT_TRUE(controller->GetReceivedChoices().empty());
}

TEST_F(LocationChoiceControllerTest, TheLocalPlayersUsedOptionGoesToTheLobby) {
  Party party(1, {2, 3});
  StrongRef<DskCharacterInstanceSingle> single(new DskCharacterInstanceSingle("single"));
  // The rows differ in who used the option and who owns the location. An index of -1 is sent as it
  // is, without a range check.
  const struct {
    DskCharacterInstanceBase* user;
    DskCharacterInstanceBase* owner;
    int32_t index;
    Bytes expected;
  } cases[] = {
      {party.local.Get(), party.Remote(0), 2, NoticeBytes(1, 2, 2)},
      {party.local.Get(), party.local.Get(), 0, NoticeBytes(1, 1, 0)},
      // A location without co-op owner, and a user who is no co-op hero, are sent as player 0.
      {party.local.Get(), nullptr, 1, NoticeBytes(1, 0, 1)},
      {single.Get(), single.Get(), -1, NoticeBytes(0, 0, -1)},
  };
  for (const auto& c : cases) {
    party.lobby->sent.clear();
    DskLocationEventOptionUsed event(c.index, c.user, c.owner);
    // The result is 1 although the event was handled, so it goes on to others who want it.
    EXPECT_EQ(party.controller->ProcessEvent(&event), 1) << "never consumed";
    ASSERT_EQ(party.lobby->sent.size(), 1u) << c.index;
    EXPECT_EQ(party.lobby->sent[0], c.expected) << c.index;
  }
  EXPECT_TRUE(party.controller->GetReceivedChoices().empty()) << "the local choice is not queued here";

  // Other events pass, and without its connection the controller sends nothing.
  party.lobby->sent.clear();
  Vyr::VyrEvent other;
  EXPECT_EQ(party.controller->ProcessEvent(&other), 1);
  // This controller never gets a connection. The event must still pass with 1, and no message may
  // appear.
  StrongRef<DskLocationChoiceController> orphan(new DskLocationChoiceController("orphan"));
  DskLocationEventOptionUsed event(0, party.local.Get(), nullptr);
  EXPECT_EQ(orphan->ProcessEvent(&event), 1);
  EXPECT_TRUE(party.lobby->sent.empty());
}

TEST_F(LocationChoiceControllerTest, ATeammatesAnnouncementIsQueuedAndTheirOwnEchoIsNot) {
  Party first(1, {2});
  Party second(2, {1});
  // Both heroes serve only as carriers of their ids here: the message names user 1 and location
  // owner 2.
  DskLocationEventOptionUsed event(3, first.local.Get(), second.local.Get());
  first.controller->ProcessEvent(&event);
  ASSERT_EQ(first.lobby->sent.size(), 1u);

  // The lobby hands the message to every member, the sender included.
  first.Receive(first.lobby->sent[0], 1);
  second.Receive(first.lobby->sent[0], 1);
  // The sender's own message comes back with the local player's id and is dropped. Queuing it
  // would apply the local choice a second time.
  EXPECT_TRUE(first.controller->GetReceivedChoices().empty());
  ASSERT_EQ(second.controller->GetReceivedChoices().size(), 1u);
  const DskLocationChoiceRecord& record = second.controller->GetReceivedChoices()[0];
  EXPECT_EQ(record.user, Vyr::VariantId(uint64_t{1}));
  EXPECT_EQ(record.locationOwner, Vyr::VariantId(uint64_t{2}));
  EXPECT_EQ(record.optionIndex, 3);
}

// A notice is queued only if its user field equals the sender the lobby reports, so one player
// cannot choose in another's name.
TEST_F(LocationChoiceControllerTest, MessagesFromHostileOrBrokenPeersAreNotQueued) {
  Party party(1, {2, 3});
  Bytes shortByOne = NoticeBytes(2, 0, 1);
  shortByOne.pop_back();
  Bytes otherChannel = NoticeBytes(2, 0, 1);
  otherChannel[1] = 2;
  Bytes otherType = NoticeBytes(2, 0, 1);
  otherType[0] = 3;
  const struct {
    const char* what;
    Bytes bytes;
    uint64_t sender;
    const char* line;
  } cases[] = {
      {"a notice for a teammate", NoticeBytes(3, 0, 1), 2, "notice for another player refused"},
      {"a notice for the local player", NoticeBytes(1, 0, 1), 2, "notice for another player refused"},
      {"a notice without user", NoticeBytes(0, 0, 1), 2, "notice for another player refused"},
      {"no sender", NoticeBytes(0, 0, 1), 0, "sender is no valid peer"},
      {"19 bytes after the channel", shortByOne, 2, "message shorter than its fields"},
      {"the header alone", Bytes{16, 4}, 2, "message shorter than its fields"},
      {"another channel", otherChannel, 2, nullptr},
      {"another type", otherType, 2, nullptr},
      {"no bytes", Bytes{}, 2, nullptr},
  };
  // A row without a text expects only that nothing is queued. A message of another type or channel
  // belongs to someone else.
  for (const auto& c : cases) {
    // Emptied per row, since several rows expect the same text and an earlier row's line would
    // otherwise satisfy a later one.
    log->Clear();
    party.Receive(c.bytes, c.sender);
    EXPECT_TRUE(party.controller->GetReceivedChoices().empty()) << c.what;
    if (c.line) {
      EXPECT_TRUE(log->Contains(c.line)) << c.what;
    }
  }

  // Bytes after the fields are left unread.
  Bytes longer = NoticeBytes(2, 3, 7);
  // One byte more than the 22 needed. The message is accepted, unlike the one that is a byte
  // short.
  longer.push_back(9);
  party.Receive(longer, 2);
  ASSERT_EQ(party.controller->GetReceivedChoices().size(), 1u);
  EXPECT_EQ(party.controller->GetReceivedChoices()[0].optionIndex, 7);
}

TEST_F(LocationChoiceControllerTest, AFloodingPlayerLosesOnlyTheirOwnOldestNotices) {
  Party party(1, {2, 3});
  // Six more than the queue keeps for one player, so exactly the notices 0 to 5 must be dropped
  // and 6 becomes the oldest left.
  const int flood = static_cast<int>(DskLocationChoiceController::kMaxQueuedPerPlayer) + 6;
  // This notice is the oldest in the whole queue. A limit shared by all players would push it out
  // first during the flood that follows.
  party.Receive(NoticeBytes(3, 0, 100), 3);
  for (int i = 0; i < flood; ++i) party.Receive(NoticeBytes(2, 0, i), 2);
  party.Receive(NoticeBytes(3, 0, 101), 3);

  // Splits the queue by sender and keeps the order within each, so what is missing can be told for
  // each player separately.
  std::vector<int32_t> fromFlooder, fromOther;
  for (const DskLocationChoiceRecord& record : party.controller->GetReceivedChoices())
    (record.user == Vyr::VariantId(uint64_t{2}) ? fromFlooder : fromOther).push_back(record.optionIndex);
  EXPECT_EQ(fromOther, (std::vector<int32_t>{100, 101}));
  ASSERT_EQ(fromFlooder.size(), DskLocationChoiceController::kMaxQueuedPerPlayer);
  EXPECT_EQ(fromFlooder.front(), 6);
  EXPECT_EQ(fromFlooder.back(), flood - 1);
}

TEST_F(LocationChoiceControllerTest, TheQueueReachesTheScreenInArrivalOrderWithItsPlayersResolved) {
  Party party(1, {2, 3});
  // Each notice resolves to pointers for its user and owner: players 2 and 3 are the remote heroes
  // 0 and 1, player 1 is the local hero, and owner 0 means none.
  party.Receive(NoticeBytes(2, 3, 1), 2);
  party.Receive(NoticeBytes(3, 0, 4), 3);
  party.Receive(NoticeBytes(2, 1, 0), 2);
  // Not in the lobby: delivered without user.
  party.Receive(NoticeBytes(9, 2, 5), 9);

  StrongRef<RecordingScreen> screen(new RecordingScreen());
  party.controller->DeliverChoices(screen.Get());
  using Notice = RecordingScreen::Notice;
  const std::vector<Notice> expected = {
      {1, party.Remote(0), party.Remote(1)},
      {4, party.Remote(1), nullptr},
      {0, party.Remote(0), party.local.Get()},
      {5, nullptr, party.Remote(0)},
  };
  EXPECT_EQ(screen->notices, expected);
  EXPECT_TRUE(party.controller->GetReceivedChoices().empty());
  // The queue was emptied by the first delivery, so a second one adds nothing.
  party.controller->DeliverChoices(screen.Get());
  EXPECT_EQ(screen->notices.size(), expected.size()) << "each notice is delivered once";

  // Without a screen the queue waits for the next one.
  party.Receive(NoticeBytes(3, 2, 2), 3);
  // Neither a null screen nor a call without argument, with no screen open, may discard the
  // waiting notice.
  party.controller->DeliverChoices(nullptr);
  party.controller->DeliverChoices();
  EXPECT_EQ(party.controller->GetReceivedChoices().size(), 1u);

  // Once the connection is gone nobody can be resolved, but the notice still reaches the screen.
  party.connection.Reset();
  screen->notices.clear();
  // The ids 3 and 2 cannot be turned into heroes any more, so both pointers are null, while the
  // option index still arrives.
  party.controller->DeliverChoices(screen.Get());
  EXPECT_EQ(screen->notices, (std::vector<Notice>{{2, nullptr, nullptr}}));
}

TEST_F(LocationChoiceControllerTest, ALocationWithoutOwnerIsNotGivenToAHeroWhosePlayerIsNotKnownYet) {
  // The local hero's player id is still the no-player id 0, the same id a location without owner is sent with.
  Party party(0, {2});
  // Here owner 0 equals the id of the local hero. A plain search by id would name that hero as the
  // owner, so 0 has to be treated as nobody before any search.
  party.Receive(NoticeBytes(2, 0, 1), 2);
  StrongRef<RecordingScreen> screen(new RecordingScreen());
  party.controller->DeliverChoices(screen.Get());
  EXPECT_EQ(screen->notices, (std::vector<RecordingScreen::Notice>{{1, party.Remote(0), nullptr}}));
}

TEST_F(LocationChoiceControllerTest, ANoticeArrivingWhileTheScreenHandlesOneWaitsForTheNextDelivery) {
  Party party(1, {2});
  party.Receive(NoticeBytes(2, 0, 1), 2);
  party.Receive(NoticeBytes(2, 0, 2), 2);
  StrongRef<RecordingScreen> screen(new RecordingScreen());
  // Each notice handed over brings in another one. A delivery that also took these new ones would
  // never come to an end.
  screen->onNotice = [&party] { party.Receive(NoticeBytes(2, 0, 9), 2); };
  party.controller->DeliverChoices(screen.Get());
  EXPECT_EQ(screen->notices.size(), 2u);
  // The two notices that arrived meanwhile are kept, one for each call of the hook, and form the
  // whole queue now.
  ASSERT_EQ(party.controller->GetReceivedChoices().size(), 2u);
  EXPECT_EQ(party.controller->GetReceivedChoices()[0].optionIndex, 9);
}

TEST_F(LocationChoiceControllerTest, DeliveryIsTriedAtTheFirstUpdateThenOnceASecondOfUpdateTime) {
  Party party(1, {2});
  party.Receive(NoticeBytes(2, 0, 1), 2);
  // Not-a-number spreads through subtraction and makes every ordered comparison false, so a timer
  // that took it over would never run out again.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Elapsed time and the timer after the update; a try restarts the timer at one second.
  const struct {
    float elapsed;
    // Traced: the timer starts at 0, so the first update tries and sets 1. Then 0.5 and 0.25
    // remain, and the next quarter second reaches 0, which tries again and sets 1. A long step of
    // 3 seconds also leaves 1, because the timer restarts in full and carries no debt over.
    float timer;
  } steps[] = {{0.016f, 1.0f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.25f, 1.0f}, {3.0f, 1.0f}, {nan, 1.0f}};
  for (const auto& step : steps) {
    EXPECT_EQ(party.controller->Update(step.elapsed), 1);
    EXPECT_FLOAT_EQ(party.controller->GetDeliveryTimer(), step.timer) << step.elapsed;
  }
  // No location screen is open: the notice is kept.
  EXPECT_EQ(DskLocationChoiceController::FindLocationScreen(), nullptr);
  // The tries above found no screen, and a failed try costs nothing from the queue.
  EXPECT_EQ(party.controller->GetReceivedChoices().size(), 1u);
}

}  // namespace
