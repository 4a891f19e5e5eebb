// The lobby description: its metadata keys read from a lobby with keys missing, malformed or out of
// range, the party's summary, and writing then reading every field back.
#include "game/rules/coop_net/lobby_description.h"

#include "engine/online/steam_multiplayer_lobby_search.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/run/enter_location_event.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

using Description = DskLobbyDescription;

// Every test gets its own lobby, whose metadata map it fills directly, and a log from the base
// fixture. MissingLines counts one wording only, the one used for number and flag keys; an absent
// version is logged with another text and isn't part of the count.
class LobbyDescriptionTest : public LobbyFixture {
 protected:
  size_t MissingLines() const { return log->Count("properties_container property missing"); }
  VyrTest::RecordingLobby lobby;
};

TEST_F(LobbyDescriptionTest, ALobbyWithoutKeysReadsAsTheDefaults) {
  const Description read(lobby);
  EXPECT_TRUE(read.characters.empty());
  EXPECT_FALSE(read.isQuickPlay);
  EXPECT_EQ(read.version, "");
  EXPECT_EQ(read.region, 0);
  EXPECT_EQ(read.minFloor, 1);
  EXPECT_EQ(read.maxFloor, 1);
  EXPECT_EQ(read.minTorment, 0);
  EXPECT_EQ(read.maxTorment, 0);
  EXPECT_EQ(read.gameVariant, 0);
  EXPECT_EQ(log->Count("DskLobbyDescription::Read -> version property missing (Version)"), 1u);
  // Nine keys are absent from the empty lobby, but Version has its own line, checked above, so
  // eight remain for the shared wording. The loop then pins each of the eight to exactly one line.
  EXPECT_EQ(MissingLines(), 8u);
  for (const char* key :
       {"Num_characters", "Is_quick_play", "Region", "MinFloor", "MaxFloor", "MinTorment", "MaxTorment", "GameVariant"})
    EXPECT_EQ(log->Count(std::string("properties_container property missing (") + key + ")"), 1u) << key;

  // Constructing without a lobby differs from reading an empty one: the version starts as "1.0"
  // here, while a read that finds no Version leaves it as "".
  const Description fresh;
  EXPECT_EQ(fresh.version, "1.0");
  EXPECT_EQ(fresh.minFloor, 1);
  EXPECT_EQ(fresh.maxFloor, 1);
}

// Parsing takes an optional minus and then digits up to the first other character, so "12abc"
// gives 12 and "007" gives 7. At least one digit must follow directly, which rules out "-", "-x1",
// "+5" and " 5". A value outside the 32-bit range gives no value rather than a clamped one:
// 2147483647 is accepted, 2147483648 is not.
TEST_F(LobbyDescriptionTest, NumbersParseAsDecimalWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"12abc", 12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"-x1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Description::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(LobbyDescriptionTest, AMalformedOrOutOfRangeKeyTakesItsDefaultWithOneLine) {
  struct Case {
    const char* key;
    const char* value;
    // A pointer to member lets one loop check a different field in each case.
    int32_t Description::*field;
    int32_t expected;
    // False where the text still parses, even if the number looks odd: "9 floors" reads as 9 and
    // "-3" as -3, both without a line. The default is per key, so a bad MinFloor becomes 1 while a
    // bad MaxTorment becomes 0.
    bool logged;
  } cases[] = {
      {"MaxTorment", "2147483648", &Description::maxTorment, 0, true},
      {"MaxTorment", "-2147483648", &Description::maxTorment, INT32_MIN, false},
      {"MinFloor", "seven", &Description::minFloor, 1, true},
      {"MaxFloor", "", &Description::maxFloor, 1, true},
      {"MaxFloor", "9 floors", &Description::maxFloor, 9, false},
      {"GameVariant", "-", &Description::gameVariant, 0, true},
      {"Region", "-3", &Description::region, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Start each case from a full set of valid keys, so that the one replaced below is the only
    // key that can log. Assigning the whole map also removes the previous case's bad value, and a
    // count of 0 keeps character keys out of the read.
    lobby.metadata = {{"Num_characters", "0"}, {"Is_quick_play", "0"}, {"Version", "v"},
                      {"Region", "0"},         {"GameVariant", "0"},   {"MinFloor", "1"},
                      {"MaxFloor", "1"},       {"MinTorment", "0"},    {"MaxTorment", "0"}};
    lobby.metadata[c.key] = c.value;
    // Drop the lines of earlier cases, since the count below is for this read alone.
    log->Clear();
    const Description read(lobby);
    EXPECT_EQ(read.*(c.field), c.expected);
    EXPECT_EQ(MissingLines(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_TRUE(log->Contains(std::string("property missing (") + c.key + ")"));
    }
  }
}

// The count decides how many entries exist, and each entry is then filled from its own keys.
// Char_1_floor is left out on purpose: the second entry stays in the list with floor 0, and its
// torment 5 is still read.
TEST_F(LobbyDescriptionTest, CharacterEntriesFollowTheCount) {
  lobby.metadata = {{"Num_characters", "2"}, {"Char_0_class", "knight"}, {"Char_0_floor", "4"},
                    {"Char_0_torment", "3"}, {"Char_1_class", "mage"},   {"Char_1_torment", "5"}};
  Description read(lobby);
  ASSERT_EQ(read.characters.size(), 2u);
  EXPECT_EQ(read.characters[0].className, "knight");
  EXPECT_EQ(read.characters[0].floor, 4);
  EXPECT_EQ(read.characters[0].torment, 3);
  EXPECT_EQ(read.characters[1].className, "mage");
  EXPECT_EQ(read.characters[1].floor, 0);
  EXPECT_EQ(read.characters[1].torment, 5);
  EXPECT_EQ(log->Count("properties_container property missing (Char_1_floor)"), 1u);
  EXPECT_EQ(log->Count("Char_"), 1u) << "a missing class name is not logged";

  // The same object is read again while it still holds the two characters from above, so an empty
  // list also shows that a new read discards the old entries. A negative, unparsable, zero or
  // empty count all mean no characters.
  for (const char* count : {"-1", "none", "0", ""}) {
    lobby.metadata["Num_characters"] = count;
    read.ReadProperties(lobby);
    EXPECT_TRUE(read.characters.empty()) << count;
  }
}

// The count comes from the lobby's metadata and may be any number, so it is cut to 3 before
// entries are made. Entries 0 and 1 have no keys here but still take their places, which is why
// "rogue" is found at index 2.
TEST_F(LobbyDescriptionTest, AnotherPlayersCountNeverSizesMoreThanAParty) {
  for (const char* count : {"4", "1000000", "2147483647"}) {
    SCOPED_TRACE(count);
    lobby.metadata = {{"Num_characters", count}, {"Char_2_class", "rogue"}, {"Char_3_class", "beyond"}};
    log->Clear();
    const Description read(lobby);
    ASSERT_EQ(read.characters.size(), 3u);
    EXPECT_EQ(read.characters[2].className, "rogue");
    EXPECT_FALSE(log->Contains("Char_3")) << "entries past the party are never looked at";
    EXPECT_TRUE(log->Contains("characters listed, reading 3"));
  }
}

// The knight's stored floor is 3 and entering the dungeon makes the current one 4, so the
// character entry says 4 while minFloor stays 3. Torment is the sum of the hero's torment points:
// 2 for the knight with pain, 2 + 3 = 5 for the mage with both. The torment range 2 to 5 comes
// from these sums.
TEST_F(LobbyDescriptionTest, ThePartysSummaryUsesCurrentFloorsForHeroesAndStoredFloorsForTheRange) {
  Class("knight");
  Class("mage");
  DskTormentClass* pain = Torment("pain", 2);
  DskTormentClass* dread = Torment("dread", 3);
  auto first = Hero("knight", 3, {pain});
  // Out in a dungeon: the hero's current floor is the next one.
  first->PushEnterLocationEvent(DskEnterLocationEvent::DUNGEON);
  auto second = Hero("mage", 5, {pain, dread});
  const Description party({first.Get(), second.Get()}, true);
  ASSERT_EQ(party.characters.size(), 2u);
  EXPECT_EQ(party.characters[0].className, "knight");
  EXPECT_EQ(party.characters[0].floor, 4);
  EXPECT_EQ(party.characters[0].torment, 2);
  EXPECT_EQ(party.characters[1].floor, 5);
  EXPECT_EQ(party.characters[1].torment, 5);
  EXPECT_TRUE(party.isQuickPlay);
  EXPECT_EQ(party.version, DskLobbyUtils::GetMatchmakingVersion());
  EXPECT_EQ(party.minFloor, 3);
  EXPECT_EQ(party.maxFloor, 5);
  EXPECT_EQ(party.minTorment, 2);
  EXPECT_EQ(party.maxTorment, 5);

  // With a single hero, both ends of the floor range are that hero's floor, 20, and the variant is
  // written as a number.
  auto endless = Hero("knight", 20, {}, GAME_VARIANT_ENDLESS);
  lobby.owner = lobby.local;
  DskLobbyUtils::UpdateLobbyMetadata({endless.Get()}, false, lobby);
  EXPECT_EQ(lobby.metadata["GameVariant"], "1");
  EXPECT_EQ(lobby.metadata["MinFloor"], "20");
  EXPECT_EQ(lobby.metadata["MaxFloor"], "20");
  EXPECT_EQ(lobby.metadata["Num_characters"], "1");
  EXPECT_EQ(lobby.metadata["Is_quick_play"], "0");
}

// The values sit at the edges on purpose: negative floors, the largest and smallest 32-bit
// torments and a version with a space must all survive being turned into text and back. Region is
// never set, so it must come back as 0.
TEST_F(LobbyDescriptionTest, WritingThenReadingGivesEveryFieldBack) {
  Description written;
  written.characters = {{"knight", 12, 7}, {"mage", -3, 0}, {"rogue", 1, 2147483647}};
  written.isQuickPlay = true;
  written.version = "build 7";
  written.gameVariant = 1;
  written.minFloor = -5;
  written.maxFloor = 30;
  // 2147483648 doesn't fit a 32-bit int, so the smallest value is written as a subtraction that
  // stays within range.
  written.minTorment = -2147483647 - 1;
  written.maxTorment = 19;
  written.WriteProperties(lobby);
  EXPECT_EQ(lobby.metadata["Num_characters"], "3");
  EXPECT_EQ(lobby.metadata["Is_quick_play"], "1");
  EXPECT_EQ(lobby.metadata["MinTorment"], "-2147483648");
  EXPECT_EQ(lobby.metadata["Char_1_floor"], "-3");
  EXPECT_EQ(lobby.metadata["Char_2_class"], "rogue");

  // Through a joined lobby and through a search result of the stand-in alike.
  Description read(lobby);
  Steam::Client& owner = AddUser();
  std::shared_ptr<Vyr::MultiplayerLobby> steamLobby;
  {
    Steam::ClientScope scope(owner);
    steamLobby = multiplayer.CreateLobby(Vyr::LobbyCreateParams{});
  }
  // Creating the lobby finishes only through pumping, so wait for JOINED before writing any
  // metadata to it.
  ASSERT_TRUE(PumpUntil([&] { return steamLobby->GetState() == Vyr::MultiplayerLobby::JOINED; }));
  Description searched;
  {
    Steam::ClientScope scope(owner);
    written.WriteProperties(*steamLobby);
    // The search result is a temporary that lives until the end of this statement, which is enough
    // because the constructor reads all it needs.
    searched = Description(*std::make_shared<Vyr::SteamMultiplayerLobbySearchResult>(steamLobby->GetId()));
  }
  for (const Description* d : {&read, &searched}) {
    ASSERT_EQ(d->characters.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(d->characters[i].className, written.characters[i].className);
      EXPECT_EQ(d->characters[i].floor, written.characters[i].floor);
      EXPECT_EQ(d->characters[i].torment, written.characters[i].torment);
    }
    EXPECT_EQ(d->isQuickPlay, written.isQuickPlay);
    EXPECT_EQ(d->region, 0);
    EXPECT_EQ(d->version, written.version);
    EXPECT_EQ(d->gameVariant, written.gameVariant);
    EXPECT_EQ(d->minFloor, written.minFloor);
    EXPECT_EQ(d->maxFloor, written.maxFloor);
    EXPECT_EQ(d->minTorment, written.minTorment);
    EXPECT_EQ(d->maxTorment, written.maxTorment);
  }
  // The log was never cleared, so this covers both reads. It also shows that Region is written
  // even when left at its default, as a missing Region would have logged a line.
  EXPECT_EQ(MissingLines(), 0u);
}

// The first argument picks the kind (0 class, 1 floor, 2 torment) and the second the character's
// index. A kind outside 0 to 2 gives an empty key.
TEST_F(LobbyDescriptionTest, CharacterKeysByKindAndIndex) {
  EXPECT_EQ(Description::GetCharacterKey(0, 0), "Char_0_class");
  EXPECT_EQ(Description::GetCharacterKey(1, 1), "Char_1_floor");
  EXPECT_EQ(Description::GetCharacterKey(2, 2), "Char_2_torment");
  EXPECT_EQ(Description::GetCharacterKey(3, 0), "");
  EXPECT_EQ(Description::GetCharacterKey(-1, 0), "");
}

}  // namespace
}  // namespace CoopTest
