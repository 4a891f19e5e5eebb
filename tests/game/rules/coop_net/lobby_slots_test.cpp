// A party's three places as one member sees them: how they are laid out, how newcomers are placed (friends first),
// how open places are handed out, the acknowledgement lock, and place changes agreed through the lobby's owner.
#include "game/rules/coop_net/lobby_slots.h"

#include "engine/storage/file.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "engine/storage/vector_file.h"
#include "game/rules/run/character_variants.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

using States = std::vector<uint8_t>;
using Remotes = DskLobbySlots::Remotes;

// Gives each test one local hero and a list that keeps remote heroes alive. The tests drive
// DskLobbySlots directly, with no connection in between, so a place's state was either laid by
// hand or produced by the call being checked.
class LobbySlotsTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    // The classes are added before the hero is made, since Hero asks for one of them by name.
    AddHeroClasses();
    local = Hero("knight", 3);
  }
  void TearDown() override {
    // Heroes are let go before the base fixture is torn down, the reverse of the order in SetUp.
    remotes.clear();
    local.Reset();
    LobbyFixture::TearDown();
  }
  // The list holds the reference and the caller gets a bare pointer. The pointer survives later
  // calls, because a growing vector moves the references and not the heroes; it is good until
  // TearDown clears the list.
  DskCharacterInstanceMultiRemote* Remote(const Vyr::VariantId& player) {
    remotes.emplace_back(DskCharacterInstanceMultiRemote::CreateForPlayer(player));
    return remotes.back().Get();
  }
  // Places set by hand, as a member's connection would hold them.
  void Lay(DskLobbySlots& slots, const States& states) {
    // The caller must pass a state for each of the kCount places, as the index is not checked. Old
    // heroes are dropped, so a place laid as occupied or reserved has nobody behind it, apart from
    // place 0, until the test puts someone there.
    for (int i = 0; i < DskLobbySlots::kCount; ++i) {
      slots.slots[i].state = states[i];
      slots.slots[i].instance.Reset();
    }
    slots.slots[0].instance = local.Get();
  }

  Vyr::StrongRef<DskCharacterInstanceMultiLocal> local;
  std::vector<Vyr::StrongRef<DskCharacterInstanceMultiRemote>> remotes;
};

TEST_F(LobbySlotsTest, TheLayoutFillsFriendsOnlyThenOpenThenReservedPlaces) {
  const Vyr::VariantId a(uint64_t{501}), b(uint64_t{502});
  DskLobbySlots slots;
  // Before Init, each place is closed and locked, the local one included.
  EXPECT_EQ(slots.States(), (States{SLOT_CLOSED_LOCKED, SLOT_CLOSED_LOCKED, SLOT_CLOSED_LOCKED}));

  // The counts are friends-only places first, then open ones. The local hero takes place 0, so 1
  // and 1 use up the other two.
  slots.Init(1, 1, {}, local.Get(), {});
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OPEN}));
  EXPECT_EQ(slots.slots[0].instance.Get(), local.Get());
  EXPECT_EQ(slots.slots[1].instance.Get(), nullptr);
  EXPECT_TRUE(slots.changed);

  // Reserved ids are taken from the back: b first.
  slots.Init(0, 0, {a, b}, local.Get(), {});
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_RESERVED, SLOT_RESERVED}));
  EXPECT_EQ(slots.slots[1].instance->GetPlayerId(), b);
  EXPECT_EQ(slots.slots[2].instance->GetPlayerId(), a);
  // The ids come back in place order, so b from place 1 precedes a from place 2, although a was
  // passed first.
  EXPECT_EQ(slots.GetReservedIds(), (std::vector<Vyr::VariantId>{b, a}));
  // Init was given ids and no heroes, so it made the placeholder for a reserved place itself.
  EXPECT_NE(Vyr::Cast<DskCharacterInstanceMultiRemote>(slots.slots[1].instance.Get()), nullptr);

  // Remote heroes come first; what is left closes.
  DskCharacterInstanceMultiRemote* c = Remote(Vyr::VariantId(uint64_t{503}));
  // With no open or reserved places asked for, c takes place 1 and place 2 has nothing left to
  // become but closed.
  slots.Init(0, 0, {}, local.Get(), {c});
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_CLOSED}));
  EXPECT_EQ(slots.slots[1].instance.Get(), c);
  EXPECT_TRUE(slots.GetReservedIds().empty());
}

TEST_F(LobbySlotsTest, FriendsTakeFriendsOnlyPlacesAndStrangersFallBackOnThem) {
  Steam::Client& me = AddUser();
  Steam::Client& pal = AddUser();
  Steam::Client& stranger = AddUser();
  Steam::Client& other = AddUser();
  MakeFriends(me, pal);
  // FillEmptyRemoteSlots is not told whose friends count, so the scope makes me the current user.
  // Only pal is a friend of that user.
  Steam::ClientScope scope(me);

  DskLobbySlots slots;
  Lay(slots, {SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN_FRIENDS_ONLY});
  DskCharacterInstanceMultiRemote* friendHero = Remote(PeerOf(pal));
  // Place 1 is open and comes earlier, so landing in place 2 shows that friendship outweighs place
  // order.
  slots.FillEmptyRemoteSlots({friendHero});
  EXPECT_EQ(slots.slots[2].instance.Get(), friendHero) << "a friend takes the friends-only place";
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OPEN, SLOT_OCCUPIED}));

  Lay(slots, {SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN_FRIENDS_ONLY});
  DskCharacterInstanceMultiRemote* strangerHero = Remote(PeerOf(stranger));
  slots.FillEmptyRemoteSlots({strangerHero});
  EXPECT_EQ(slots.slots[1].instance.Get(), strangerHero) << "a stranger takes the open place";

  // With the open place taken, friends-only places are the fallback for anyone.
  DskCharacterInstanceMultiRemote* secondStranger = Remote(PeerOf(other));
  // The first stranger is passed again and keeps place 1, so only the newcomer needs a place, and
  // place 2 is the last one left.
  slots.FillEmptyRemoteSlots({strangerHero, secondStranger});
  EXPECT_EQ(slots.slots[2].instance.Get(), secondStranger);
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OCCUPIED, SLOT_OCCUPIED}));

  // Nowhere to go: logged, left without a place.
  DskCharacterInstanceMultiRemote* fourth = Remote(Vyr::VariantId(uint64_t{77}));
  slots.FillEmptyRemoteSlots({fourth});
  EXPECT_TRUE(log->Contains("DskLobbySlots::FillEmptyRemoteSlots -> Failed to assign slot"));

  // A player's new hero takes the place of its placeholder.
  Lay(slots, {SLOT_OCCUPIED, SLOT_RESERVED, SLOT_CLOSED});
  // The placeholder and the hero that returns are different objects with the same player id. That
  // id is what ties the hero to the reserved place, which then turns occupied.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> placeholder(DskCharacterInstanceMultiRemote::CreateForPlayer(PeerOf(pal)));
  slots.slots[1].instance = placeholder.Get();
  DskCharacterInstanceMultiRemote* back = Remote(PeerOf(pal));
  slots.FillEmptyRemoteSlots({back});
  EXPECT_EQ(slots.slots[1].instance.Get(), back);
  EXPECT_EQ(slots.slots[1].state, SLOT_OCCUPIED);
}

TEST_F(LobbySlotsTest, OpenPlacesGoToFreePlacesAndTooFewAskForAReinitialisation) {
  DskLobbySlots slots;
  Lay(slots, {SLOT_OCCUPIED, SLOT_CLOSED, SLOT_OPEN});
  slots.UpdateEmptySlots(1, 1, {});
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OPEN})) << "the open one stays";
  EXPECT_TRUE(log->Contains("DskLobbySlots::UpdateEmptySlots (open friends only: 1, open normal: 1, reconnect: 0)"));
  // Lowering both counts to zero closes the places that were open. Two free places are enough for
  // zero requests, so no reinitialisation is asked for.
  slots.UpdateEmptySlots(0, 0, {});
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_CLOSED}));
  EXPECT_FALSE(slots.reinitRequested);

  // A reserved place is never handed out.
  Lay(slots, {SLOT_OCCUPIED, SLOT_RESERVED, SLOT_CLOSED});
  // Three open places are wanted, but place 0 is the local hero's and place 1 is reserved, which
  // leaves only place 2. The shortfall is logged and flagged, and the reservation is not
  // sacrificed to cover it.
  slots.UpdateEmptySlots(2, 1, {Vyr::VariantId(uint64_t{9})});
  EXPECT_TRUE(log->Contains("DskLobbySlots::UpdateEmptySlots -> Too few non-occupied slots!"));
  EXPECT_TRUE(slots.reinitRequested);
  EXPECT_EQ(slots.slots[1].state, SLOT_RESERVED);
}

TEST_F(LobbySlotsTest, TheLockMarksTheLocalPlaceAloneAndTheUnlockFreesIt) {
  DskLobbySlots slots;
  Lay(slots, {SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN_FRIENDS_ONLY});
  slots.Lock();
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED_LOCKED, SLOT_OPEN, SLOT_OPEN_FRIENDS_ONLY}));
  slots.Unlock();
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN_FRIENDS_ONLY}));
  // Unlock is not limited to the local place: a closed and locked place 1 becomes plain closed,
  // while states without a lock stay as they are.
  Lay(slots, {SLOT_OCCUPIED, SLOT_CLOSED_LOCKED, SLOT_OPEN});
  slots.Unlock();
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_OPEN}));
}

TEST_F(LobbySlotsTest, TheRequesterChangesItsOwnIndexAndTheOthersTheirFirstPlaceInTheFromState) {
  const Vyr::VariantId me(uint64_t{1}), requester(uint64_t{2}), keptFor(uint64_t{3});
  DskLobbySlotChange change;
  change.index = 2;
  change.fromState = SLOT_OPEN;
  change.toState = SLOT_CLOSED;
  DskLobbySlots slots;
  Lay(slots, {SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN});
  // The first argument is the player who asked and the last is the local player. When they are the
  // same, the index is used as given: place 2 closes although place 1 is open too.
  EXPECT_TRUE(slots.ChangeState(me, change, me));
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_OPEN, SLOT_CLOSED}));
  Lay(slots, {SLOT_OCCUPIED, SLOT_OPEN, SLOT_OPEN});
  // For someone else's request, index 2 is ignored and the first open place, 1, closes. Members
  // may hold the same party in a different order, so an index means something only to its sender.
  EXPECT_TRUE(slots.ChangeState(requester, change, me));
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_OPEN}));

  // A target keeps the changed place for that player; a reserved place let go loses its placeholder.
  change.toState = SLOT_RESERVED;
  change.fromState = SLOT_OPEN;
  change.hasTarget = true;
  change.target = keptFor;
  // Place 1 was closed by the previous change, so the first open place is now 2.
  EXPECT_TRUE(slots.ChangeState(requester, change, me));
  EXPECT_EQ(slots.States(), (States{SLOT_OCCUPIED, SLOT_CLOSED, SLOT_RESERVED}));
  EXPECT_EQ(slots.GetReservedIds(), std::vector<Vyr::VariantId>{keptFor});
  slots.SetState(SLOT_OPEN, 2);
  EXPECT_EQ(slots.slots[2].instance.Get(), nullptr);

  change.fromState = SLOT_OPEN_FRIENDS_ONLY;
  change.hasTarget = false;
  // No place is friends-only by now, so the change is refused. The 0 in the log line is the number
  // of SLOT_OPEN_FRIENDS_ONLY.
  EXPECT_FALSE(slots.ChangeState(requester, change, me));
  EXPECT_TRUE(log->Contains("DskLobbySlots::ChangeState -> slot in state 0 not found"));
}

TEST_F(LobbySlotsTest, AChangeOutOfRangeIsRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  // Index (u32), from-state, to-state, has-target, target (8 bytes).
  auto change = [](uint32_t index, uint8_t from, uint8_t to, uint8_t hasTarget, size_t targetBytes = 8) {
    // The index goes out lowest byte first, so 3 becomes 3, 0, 0, 0. The target bytes follow even
    // when has-target is 0, and targetBytes can cut them short.
    std::vector<uint8_t> bytes{uint8_t(index), uint8_t(index >> 8), uint8_t(index >> 16), uint8_t(index >> 24), from,
                               to, hasTarget};
    bytes.insert(bytes.end(), targetBytes, 0);
    return bytes;
  };
  // The largest index would be -1 if it were read as signed and could slip under an upper bound;
  // the expected text shows it handled as unsigned. A has-target byte other than 0 or 1 is
  // malformed, and the last row ends inside the index itself.
  const Case cases[] = {
      {"index 3", change(3, 1, 2, 0), "slot index 3 out of range"},
      {"the largest index", change(0xFFFFFFFFu, 1, 2, 0), "slot index 4294967295 out of range"},
      {"from-state 7", change(1, 7, 2, 0), "slot state out of range (7, 2)"},
      {"to-state 200", change(1, 1, 200, 0), "slot state out of range (1, 200)"},
      {"has-target 2", change(1, 1, 2, 2), "malformed slot change"},
      {"target cut short", change(1, 1, 2, 1, 5), "malformed slot change"},
      {"fields cut short", {1, 0, 0}, "malformed slot change"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log->Clear();
    Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile);
    stream->Bytes() = c.bytes;
    DskLobbySlotChange read;
    // A valid index is set beforehand, so a read that stored a field before finishing its checks
    // would show up as a changed value.
    read.index = 1;
    EXPECT_FALSE(read.Read(stream.Get(), "reader"));
    EXPECT_TRUE(log->Contains(std::string("reader -> Ignoring, ") + c.line)) << c.line;
    EXPECT_EQ(read.index, 1u) << "nothing was taken";
  }
  Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile);
  // The accepted counterpart: from-state 6 passes where 7 was refused, and all eight target bytes
  // are there.
  stream->Bytes() = change(2, 6, 0, 1);
  DskLobbySlotChange read;
  ASSERT_TRUE(read.Read(stream.Get(), "reader"));
  EXPECT_EQ(read.index, 2u);
  EXPECT_EQ(read.fromState, SLOT_RESERVED);
  EXPECT_TRUE(read.hasTarget);
}

}  // namespace
}  // namespace CoopTest
