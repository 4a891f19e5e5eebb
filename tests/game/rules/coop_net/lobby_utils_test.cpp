// The matchmaking rules: hero and lobby scores, the quick-play and torment-lobby searches, the choice
// of a hero for a lobby or a joiner, and the host's test of a joining hero.
#include "game/rules/coop_net/lobby_utils.h"

#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

using Filter = Vyr::LobbySearchNumberFilter;
using DskLobbyUtils::Characters;

// Sets up three hero classes and three torments worth 2, 3 and 5 points. A hero's torment is the
// sum of what it carries, so pain twice makes 4. Lobbies are built as descriptions and reach the
// scoring code as search results.
class LobbyUtilsTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    Class("knight");
    Class("mage");
    Class("rogue");
    pain = Torment("pain", 2);
    dread = Torment("dread", 3);
    // 10 points in all.
    Torment("gloom", 5);
  }

  // Gives null when the query has no filter for the key, which a test can use to prove a filter
  // absent. The pointer leads into the query, so it must not outlive it.
  static const Filter* Find(const DskLobbySearchQuery& query, const std::string& key) {
    for (const Filter& filter : query.numberFilters)
      if (filter.key == key) return &filter;
    return nullptr;
  }
  static void ExpectFilter(const DskLobbySearchQuery& query, const std::string& key, int32_t comparison,
                           int32_t value) {
    const Filter* filter = Find(query, key);
    // A failed assertion leaves this helper only, which keeps the lines below from using a null
    // pointer; the calling test goes on.
    ASSERT_NE(filter, nullptr) << key;
    EXPECT_EQ(filter->comparison, comparison) << key;
    EXPECT_EQ(filter->value, value) << key;
  }
  std::shared_ptr<ScriptedSearchResult> Result(uint64_t id, const DskLobbyDescription& description,
                                               int32_t members = 1) {
    // The description is written to a recording lobby and its metadata copied, so the scorer reads
    // the same keys a real owner would publish. The member count is set apart from the listed
    // heroes, which lets a lobby of two describe just one.
    VyrTest::RecordingLobby written;
    description.WriteProperties(written);
    auto result = std::make_shared<ScriptedSearchResult>(Vyr::VariantId(id));
    result->metadata = written.metadata;
    result->members = members;
    return result;
  }
  static DskLobbyDescription Lobby(std::vector<DskLobbyDescription::Character> heroes, bool quickPlay) {
    DskLobbyDescription description;
    description.version = DskLobbyUtils::GetMatchmakingVersion();
    description.characters = heroes;
    description.isQuickPlay = quickPlay;
    // The ranges start from the first hero, so a default value cannot pass for a minimum. Torments
    // 7 and 9 on floors 4 and 5 give 7 to 9 and 4 to 5. With no heroes the ranges keep their
    // defaults.
    if (!heroes.empty()) {
      description.minTorment = description.maxTorment = heroes[0].torment;
      description.minFloor = description.maxFloor = heroes[0].floor;
    }
    for (const auto& hero : heroes) {
      description.minTorment = std::min(description.minTorment, hero.torment);
      description.maxTorment = std::max(description.maxTorment, hero.torment);
      description.minFloor = std::min(description.minFloor, hero.floor);
      description.maxFloor = std::max(description.maxFloor, hero.floor);
    }
    return description;
  }

  DskTormentClass* pain = nullptr;
  DskTormentClass* dread = nullptr;
};

// Zero means no match at all. A perfect pairing earns 360 + 24 = 384, and sharing a class costs 12
// of that. One torment point costs 36, more than the whole 24 that floor and class can bring, so
// torment closeness decides first.
TEST_F(LobbyUtilsTest, CharacterScores) {
  auto knight5 = Hero("knight", 5, {pain});
  auto knight12 = Hero("knight", 12, {pain});
  auto bare = Hero("knight", 5);
  // Endless heroes are compared by floor distance alone: 20 against 16 still matches, 20 against
  // 15 does not, and floor 12 plays no special part.
  auto endless = Hero("knight", 20, {}, GAME_VARIANT_ENDLESS);
  struct Case {
    const char* label;
    DskLobbyDescription::Character member;
    DskCharacterInstanceBase* hero;
    int32_t score;
  } cases[] = {
      {"same floor and torment, other class", {"mage", 5, 2}, knight5.Get(), 10 * 36 + 24},
      {"same floor and torment, same class", {"knight", 5, 2}, knight5.Get(), 10 * 36 + 12},
      {"two floors apart, one point apart", {"mage", 3, 3}, knight5.Get(), 9 * 36 + 12 - 2},
      {"final floor against a floor below it", {"mage", 11, 2}, knight12.Get(), 0},
      {"a floor below against the final floor", {"mage", 12, 2}, knight5.Get(), 0},
      {"both on the final floor", {"mage", 12, 2}, knight12.Get(), 10 * 36 + 24},
      {"torments against none", {"mage", 5, 0}, knight5.Get(), 0},
      {"none against none", {"mage", 5, 0}, bare.Get(), 10 * 36 + 24},
      {"endless five floors apart", {"mage", 15, 0}, endless.Get(), 0},
      {"endless four floors apart", {"mage", 16, 0}, endless.Get(), 10 * 36 + 12 - 4},
  };
  for (const Case& c : cases) EXPECT_EQ(DskLobbyUtils::GetCharacterScore(c.member, c.hero), c.score) << c.label;
}

TEST_F(LobbyUtilsTest, LobbyScoresAndTheBestLobby) {
  auto hero = Hero("knight", 5, {pain});
  const Characters heroes{hero.Get()};
  const Vyr::VariantId own(uint64_t{50});
  const DskLobbyDescription plain = Lobby({{"mage", 5, 2}}, false);
  // The 2 is the largest member count a lobby may already have. One mage on the same floor with
  // the same torment gives 384, and the bonus for a lobby of one makes 394.
  const float alone = DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(10, plain, 1), own);
  const float pair = DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(11, plain, 2), own);
  EXPECT_EQ(alone, 10 * 36 + 24 + 10);
  EXPECT_EQ(alone - pair, 10) << "a lobby of one earns 10 more";
  EXPECT_EQ(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(50, plain), own), -1) << "the own lobby";
  EXPECT_EQ(DskLobbyUtils::GetLobbyScore(heroes, 1, *Result(12, plain, 2), own), -1) << "too many members";
  EXPECT_EQ(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(13, Lobby({{"mage", 5, 8}}, false)), own), -1)
      << "a party 6 torment points away";
  // The mage stands on the final floor and the hero does not, so their pairing scores 0, which
  // turns into -1 for the lobby.
  EXPECT_EQ(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(14, Lobby({{"mage", 12, 2}}, false)), own), -1)
      << "nobody suits";

  // Of two players alone in quick-play lobbies, only the one with the larger lobby moves.
  const DskLobbyDescription quick = Lobby({{"mage", 5, 2}}, true);
  // Seen from lobby 50, lobby 40 is worth joining and lobby 60 is not. The owner of 40 would
  // refuse 50 by the same rule, so two lone players cannot swap lobbies and miss each other.
  EXPECT_GT(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(40, quick), own), 0);
  EXPECT_EQ(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(60, quick), own), -1);
  EXPECT_GT(DskLobbyUtils::GetLobbyScore(heroes, 2, *Result(60, quick), Vyr::VariantId()), 0) << "no own lobby";

  // The scores are 384, 394 and 394. The tie goes to the earlier index, so 1 is chosen and not 2.
  DskLobbyUtils::SearchResults results{Result(20, plain, 2), Result(21, plain, 1), Result(22, plain, 1)};
  EXPECT_EQ(DskLobbyUtils::SelectBestLobbyIdx(heroes, results, 2, own), 1) << "the first of the best";
  EXPECT_TRUE(log->Contains("DskLobbyUtils::SelectBestLobbyIdx -> Best score: 394.000000"));
  EXPECT_EQ(DskLobbyUtils::SelectBestLobby(heroes, results, 2, own), 1);
  // The first is the own lobby and the second has three members where two are allowed. With
  // nothing above -1 the index is -1, the same as for an empty list.
  DskLobbyUtils::SearchResults refused{Result(50, plain), Result(23, plain, 3)};
  EXPECT_EQ(DskLobbyUtils::SelectBestLobbyIdx(heroes, refused, 2, own), -1);
  EXPECT_EQ(DskLobbyUtils::SelectBestLobbyIdx(heroes, {}, 2, own), -1);
}

TEST_F(LobbyUtilsTest, QuickPlayQueriesWidenByStage) {
  auto low = Hero("knight", 3, {pain});
  auto high = Hero("mage", 6, {pain, dread});
  // The party spans torments 2 to 5 and floors 3 to 6.
  const Characters party{low.Get(), high.Get()};
  struct Case {
    int32_t stage;
    // The bounds are crossed on purpose: a lobby's minimum is held against the party's maximum and
    // its maximum against the party's minimum, so any overlap of the two ranges passes. At stage
    // 3, floors reach from 3 - 4, clamped to 1, up to 6 + 2 = 8. At stage 30, torments reach from
    // 2 - 4, clamped to 0, up to 5 + 4 = 9.
    int32_t minTormentAtMost, maxTormentAtLeast, minFloorAtMost, maxFloorAtLeast;
  } cases[] = {
      {0, 5, 2, 6, 3},                       // the party's own ranges
      {3, 5, 2, 8, 1},                       // floors 4 below (clamped to 1) and 2 above
      {1, 5, 2, 6, 1},   {12, 7, 0, 12, 1},  // torment slack of 2 from stage 12
      {30, 9, 0, 12, 1},                     // slack at most 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    std::vector<DskLobbySearchQuery> queries = DskLobbyUtils::CreateQuickPlaySearchQueries(party, c.stage);
    ASSERT_EQ(queries.size(), 1u);
    const DskLobbySearchQuery& q = queries[0];
    ASSERT_EQ(q.textFilters.size(), 1u);
    EXPECT_EQ(q.textFilters[0].key, "Version");
    EXPECT_EQ(q.textFilters[0].value, DskLobbyUtils::GetMatchmakingVersion());
    ExpectFilter(q, "Region", Filter::EQUAL, 0);
    ExpectFilter(q, "GameVariant", Filter::EQUAL, 0);
    ExpectFilter(q, "MinTorment", Filter::LESS_OR_EQUAL, c.minTormentAtMost);
    ExpectFilter(q, "MaxTorment", Filter::GREATER_OR_EQUAL, c.maxTormentAtLeast);
    ExpectFilter(q, "MinFloor", Filter::LESS_OR_EQUAL, c.minFloorAtMost);
    ExpectFilter(q, "MaxFloor", Filter::GREATER_OR_EQUAL, c.maxFloorAtLeast);
  }

  // At stage 2 an endless hero on floor 20 looks for floors 18 to 22, past the 12 that limits the
  // normal game. Torment plays no part, so its filters are left out.
  auto deep = Hero("knight", 20, {}, GAME_VARIANT_ENDLESS);
  std::vector<DskLobbySearchQuery> endless = DskLobbyUtils::CreateQuickPlaySearchQueries({deep.Get()}, 2);
  ASSERT_EQ(endless.size(), 1u);
  ExpectFilter(endless[0], "GameVariant", Filter::EQUAL, 1);
  ExpectFilter(endless[0], "MinFloor", Filter::LESS_OR_EQUAL, 22);
  ExpectFilter(endless[0], "MaxFloor", Filter::GREATER_OR_EQUAL, 18);
  EXPECT_EQ(Find(endless[0], "MinTorment"), nullptr);

  // Variant 2 is neither the normal game, 0, nor endless, 1. The list comes back empty, so callers
  // must not count on a first query.
  auto odd = Hero("knight", 2, {}, 2);
  EXPECT_TRUE(DskLobbyUtils::CreateQuickPlaySearchQueries({odd.Get()}, 0).empty());
}

TEST_F(LobbyUtilsTest, TheTormentLobbySearchReachesFourAboveTheCap) {
  // A best win of 3 puts the cap at 4, and the search adds 4 more.
  game->GetDuskvaneData().unlockData.maxWonTorment = 3;
  const DskLobbySearchQuery q = DskLobbyUtils::CreateTormentLobbySearchQuery();
  ExpectFilter(q, "Region", Filter::EQUAL, 0);
  // Strictly greater than 0, so lobbies without any torment are left out.
  ExpectFilter(q, "MaxTorment", Filter::GREATER, 0);
  ExpectFilter(q, "MinTorment", Filter::LESS_OR_EQUAL, 4 + 4);
  ExpectFilter(q, "GameVariant", Filter::EQUAL, 0);
  // A win far beyond what exists is held to the 10 points the fixture's torments add up to, which
  // gives 14 and not 55.
  game->GetDuskvaneData().unlockData.maxWonTorment = 50;
  ExpectFilter(DskLobbyUtils::CreateTormentLobbySearchQuery(), "MinTorment", Filter::LESS_OR_EQUAL, 10 + 4);
}

TEST_F(LobbyUtilsTest, TheHostsTestOfAJoiningHero) {
  // The party's torments are 2 and 4. A joiner with 3 falls inside, while 3 + 5 = 8 would stretch
  // the range to 6, past the limit of 4.
  auto two = Hero("knight", 4, {pain});
  auto four = Hero("mage", 4, {pain, pain});
  const Characters party{two.Get(), four.Get()};
  struct Case {
    const char* label;
    std::vector<DskTormentClass*> torments;
    int32_t floor;
    bool accepted;
    const char* line;
  } cases[] = {
      {"torment 3 inside the range", {dread}, 4, true, nullptr},
      {"torment 8: spread 6",
       {dread, Torment("extra", 5, false)},
       4,
       false,
       "Difference between torments: (2, 4) and 8 is greater than limit (4)"},
      {"torment 0 against a tormented party", {}, 4, false, "Cannot match torments: (2, 4) and 0"},
      {"on the final floor while the party is not",
       {dread},
       12,
       false,
       "One or more character on final floor, cannot match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto incoming = Hero("rogue", c.floor, c.torments);
    // Cleared for each case, so a line left by an earlier refusal cannot satisfy this one.
    log->Clear();
    EXPECT_EQ(DskLobbyUtils::ShouldAcknowledgeCharacter(party, incoming.Get()), c.accepted);
    if (c.line) {
      EXPECT_TRUE(log->Contains(c.line)) << c.line;
    }
  }
  // The log now holds only the last case, the joiner on floor 12. Its report has one lobby line
  // per party member, and both stand on floor 4, hence two.
  EXPECT_TRUE(log->Contains("Matchmaking max floor mismatch -> Scope opened"));
  EXPECT_TRUE(log->Contains("Incoming: 12"));
  EXPECT_EQ(log->Count("Lobby: 4"), 2u);

  // Apart from its version this hero equals the first accepted case, so the refusal can only come
  // from the version.
  auto stranger = Hero("rogue", 4, {dread});
  stranger->gameVersion = "another build";
  log->Clear();
  EXPECT_FALSE(DskLobbyUtils::ShouldAcknowledgeCharacter(party, stranger.Get()));
  EXPECT_TRUE(log->Contains("DskLobbyUtils::ShouldAcknowledgeCharacter -> Game version mismatch: " +
                            DskLobbyUtils::GetMatchmakingVersion() + ", another build"));

  auto endlessJoiner = Hero("rogue", 9, {}, GAME_VARIANT_ENDLESS);
  EXPECT_FALSE(DskLobbyUtils::ShouldAcknowledgeCharacter(party, endlessJoiner.Get()));
  EXPECT_TRUE(log->Contains("Game variant mismatch"));
  // Against a host on floor 14, a joiner on 18 is four floors away and accepted; the one on 9 is
  // five away and refused.
  auto endlessHost = Hero("knight", 14, {}, GAME_VARIANT_ENDLESS);
  EXPECT_TRUE(DskLobbyUtils::ShouldAcknowledgeCharacter({endlessHost.Get()}, Hero("mage", 18, {}, 1).Get()));
  EXPECT_FALSE(DskLobbyUtils::ShouldAcknowledgeCharacter({endlessHost.Get()}, endlessJoiner.Get()));
  EXPECT_TRUE(log->Contains("Endless floor spread to wide"));
}

TEST_F(LobbyUtilsTest, TheClosestHeroToTheMembers) {
  auto three = Hero("knight", 3);
  auto five = Hero("mage", 5);
  auto seven = Hero("rogue", 7);
  auto last = Hero("rogue", 12);
  const Characters heroes{three.Get(), five.Get(), seven.Get(), last.Get()};
  // Without members there is no mean floor: no hero rather than a division by zero.
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter(heroes, {}), nullptr);
  // The mean floor is (6 + 4) / 2 = 5, an exact hit for the mage. Class x belongs to no hero, so
  // class has no say here.
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter(heroes, {{"x", 6, 0}, {"x", 4, 0}}), five.Get());
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter(heroes, {{"x", 12, 0}}), last.Get()) << "final floor with its like";
  // One floor apart, yet null: a hero on the final floor is not offered to a party that is not
  // there, even when it is the only one.
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter({last.Get()}, {{"x", 11, 0}}), nullptr);
  // Equally close: a later hero replaces one whose class the party already has.
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter({three.Get(), seven.Get()}, {{"knight", 5, 0}}), seven.Get());
  // Both heroes are two floors from 5 and neither is a mage, so nothing favours the later one and
  // the first stays.
  EXPECT_EQ(DskLobbyUtils::PickClosestCharacter({three.Get(), seven.Get()}, {{"mage", 5, 0}}), three.Get());
}

TEST_F(LobbyUtilsTest, AHeroForALobbyAndForAJoiner) {
  // The torments are 2 for light and 2 + 3 + 3 = 8 for heavy.
  auto light = Hero("knight", 4, {pain});
  auto heavy = Hero("mage", 4, {pain, dread, dread});
  const Characters heroes{light.Get(), heavy.Get()};
  DskLobbyDescription lobby = Lobby({{"rogue", 4, 7}, {"rogue", 5, 9}}, false);
  // The lobby spans 7 to 9. Heavy lies inside it, while light would widen the range to 2 to 9, a
  // spread of 7.
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForLobby(heroes, lobby), heavy.Get());
  lobby.version = "another build";
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForLobby(heroes, lobby), nullptr);
  EXPECT_EQ(DskLobbyUtils::SelectCharacterByTormentRange(heroes, Lobby({{"rogue", 4, 2}, {"rogue", 4, 9}}, false)),
            nullptr)
      << "a party spread wider than 4";
  // A lobby without torment takes neither hero, since none and some do not mix; the bare hero
  // below is the one that fits.
  EXPECT_EQ(DskLobbyUtils::SelectCharacterByTormentRange(heroes, Lobby({{"rogue", 4, 0}}, false)), nullptr);
  auto bare = Hero("rogue", 4);
  EXPECT_EQ(DskLobbyUtils::SelectCharacterByTormentRange({light.Get(), bare.Get()}, Lobby({{"mage", 4, 0}}, false)),
            bare.Get());
  // Light is 1 point from the lobby's 3 and heavy is 5 away, over the limit of 4.
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForLobby(heroes, Lobby({{"rogue", 4, 3}}, true)), light.Get());

  auto joiner = Hero("rogue", 4, {dread});
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForMember(heroes, joiner.Get()), light.Get());
  // The last argument is the largest distance allowed, itself included. The joiner has 3, so light
  // at 2 is out at limit 0 and in at limit 1.
  EXPECT_EQ(DskLobbyUtils::FilterCharactersByTorment(heroes, joiner.Get(), 0), Characters{});
  EXPECT_EQ(DskLobbyUtils::FilterCharactersByTorment(heroes, joiner.Get(), 1), Characters{light.Get()});
  auto bareJoiner = Hero("rogue", 4);
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForMember(heroes, bareJoiner.Get()), nullptr);
  auto deep = Hero("knight", 10, {}, GAME_VARIANT_ENDLESS);
  // The endless limit holds here too: floors 10 and 14 match, 10 and 15 do not.
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForMember({deep.Get()}, Hero("mage", 14, {}, 1).Get()), deep.Get());
  EXPECT_EQ(DskLobbyUtils::SelectCharacterForMember({deep.Get()}, Hero("mage", 15, {}, 1).Get()), nullptr);
}

TEST_F(LobbyUtilsTest, MetadataIsWrittenByTheOwnerOnly) {
  auto hero = Hero("knight", 4, {pain});
  VyrTest::RecordingLobby lobby;
  // The recording lobby's owner is someone other than its local user, so the update must warn and
  // write nothing.
  lobby.owner = Vyr::VariantId(uint64_t{99});
  DskLobbyUtils::UpdateLobbyMetadata({hero.Get()}, true, lobby);
  EXPECT_TRUE(lobby.metadata.empty());
  EXPECT_TRUE(log->Contains("W. ") &&
              log->Contains("DskLobbyUtils::UpdateLobbyMetadata -> Trying to update metadata not being lobby owner"));
  // With the local user as owner, the same call goes through.
  lobby.owner = lobby.local;
  DskLobbyUtils::UpdateLobbyMetadata({hero.Get()}, true, lobby);
  EXPECT_EQ(lobby.metadata["Is_quick_play"], "1");
  EXPECT_FALSE(DskLobbyUtils::AreAllMembersOnFinalFloor(lobby));
  // The hero was written with floor 4. Setting the value by hand shows that the answer comes from
  // the metadata and not from the hero.
  lobby.metadata["Char_0_floor"] = "12";
  EXPECT_TRUE(DskLobbyUtils::AreAllMembersOnFinalFloor(lobby));
  // Floor 12 counts as final only in the normal game, so the same floor in an endless lobby gives
  // false.
  lobby.metadata["GameVariant"] = "1";
  EXPECT_FALSE(DskLobbyUtils::AreAllMembersOnFinalFloor(lobby));
}

}  // namespace
}  // namespace CoopTest
