// Quick play: the waves' distance tiers and progress, the grouping of heroes into searches, lobbies
// left out after two failed joins, a wave without searches, a joiner arriving while searching, and two
// quick players finding each other on stand-in users.
#include "game/rules/coop_net/lobby_quick_play_join.h"

#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_advanced_search.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/screens/coop_screens/character_select_quickplay_popup.h"
#include "tests/game/rules/coop_net/lobby_fixture.h"

namespace CoopTest {
namespace {

using QuickPlay = DskLobbyQuickPlayJoin;

// Each test drives one flow by hand: `scripted` records the searches and lobbies the flow asks
// for, and the test moves a search on by setting its results and state. Nothing happens between
// calls to Update, so a check after one call sees exactly what that step did. Only the test with
// two players uses the base fixture's `multiplayer` instead.
class QuickPlayTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    AddHeroClasses();
    // The points matter to the grouping test: one pain makes a hero of 2, two dreads make one of
    // 6.
    pain = Torment("pain", 2);
    dread = Torment("dread", 3);
  }
  void TearDown() override {
    // The members of the fixture are destroyed only after TearDown, so the flow is released here
    // while the base fixture is still up.
    quick.Reset();
    LobbyFixture::TearDown();
  }

  // A regular lobby of one mage that suits a hero of floor 3 without torments.
  std::shared_ptr<ScriptedSearchResult> SuitableLobby(uint64_t id) {
    auto result = std::make_shared<ScriptedSearchResult>(Vyr::VariantId(id));
    // The version comes from the same function the game uses, so the entry does not go stale when
    // the version changes. Floor and torment ranges are single values because the lobby holds one
    // hero.
    result->metadata = {
        {"Num_characters", "1"},  {"Is_quick_play", "0"}, {"Version", DskLobbyUtils::GetMatchmakingVersion()},
        {"Region", "0"},          {"GameVariant", "0"},   {"MinFloor", "3"},
        {"MaxFloor", "3"},        {"MinTorment", "0"},    {"MaxTorment", "0"},
        {"Char_0_class", "mage"}, {"Char_0_floor", "3"},  {"Char_0_torment", "0"}};
    return result;
  }
  // Updates until a search of the flow was started that had not been, and returns it.
  ScriptedSearch* NextStartedSearch(float dt = 0.25f) {
    // The searches are checked before time passes, so one already started is returned without a
    // further update. A search the test has set to FINISHED or FAILED is passed over. 200 steps of
    // 0.25 are 50 seconds, far beyond a host countdown of at most 3; nullptr then lets the
    // caller's assertion fail instead of hanging.
    for (int i = 0; i < 200; ++i) {
      for (ScriptedSearch* search : scripted.searches)
        if (search->starts > 0 && search->state == Vyr::MultiplayerLobbySearch::SEARCHING) return search;
      quick->Update(dt);
    }
    return nullptr;
  }
  // Gives up silently after the same 200 steps, so callers check the outcome themselves.
  void UpdateUntil(const std::function<bool()>& done, float dt = 0.25f) {
    for (int i = 0; i < 200 && !done(); ++i) quick->Update(dt);
  }

  // Declared before `quick`, which was built on it: members are destroyed in reverse order, so the
  // flow goes first.
  ScriptedMultiplayer scripted;
  Vyr::StrongRef<QuickPlay> quick;
  DskTormentClass* pain = nullptr;
  DskTormentClass* dread = nullptr;
};

TEST_F(QuickPlayTest, DistanceTiersAndProgressFollowTheWaves) {
  // The cases sit on both sides of each tier's edge. The progress matches waves * 100 / 81 rounded
  // down: 28 gives 34.5, so 34, and 54 gives 66.6, so 66. From wave 81 on it stays at 100.
  struct Case {
    int32_t waves, tier, progress;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {27, 0, 33}, {28, 1, 34}, {54, 1, 66}, {55, 2, 67}, {81, 2, 100}, {500, 2, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(QuickPlay::DistanceTier(c.waves), c.tier) << c.waves;
    EXPECT_EQ(QuickPlay::ProgressPercent(c.waves), c.progress) << c.waves;
  }
}

TEST_F(QuickPlayTest, HeroesAreGroupedByNeighbouringValues) {
  auto zero = Hero("knight", 3);
  auto two = Hero("mage", 3, {pain});
  auto six = Hero("rogue", 3, {dread, dread});
  // Each call must take the heroes it grouped out of `sorted`, or this loop would not end. The
  // list is sorted upwards and groups are taken from its end, so the highest value comes first in
  // the expected lists.
  auto groups = [](std::vector<DskCharacterInstanceBase*> sorted, int32_t waves, int32_t variant) {
    std::vector<std::vector<DskCharacterInstanceBase*>> all;
    while (!sorted.empty()) all.push_back(GroupQuickPlayCharacters(sorted, waves, variant));
    return all;
  };
  using Groups = std::vector<std::vector<DskCharacterInstanceBase*>>;
  // Wave 12 with torment classes present: a tolerance of 2.
  EXPECT_EQ(groups({zero.Get(), two.Get(), six.Get()}, 12, 0), (Groups{{six.Get()}, {two.Get(), zero.Get()}}));
  // One wave earlier the tolerance does not yet reach from 2 to 0, so all three stay apart.
  EXPECT_EQ(groups({zero.Get(), two.Get(), six.Get()}, 11, 0), (Groups{{six.Get()}, {two.Get()}, {zero.Get()}}));
  // By wave 24 the step of 4 from 6 down to 2 is bridged as well. Neighbours chain, so 6 and 0
  // share a group although they lie further apart.
  EXPECT_EQ(groups({zero.Get(), two.Get(), six.Get()}, 24, 0), (Groups{{six.Get(), two.Get(), zero.Get()}}));
  auto ten = Hero("knight", 10, {}, GAME_VARIANT_ENDLESS);
  auto twelve = Hero("mage", 12, {}, GAME_VARIANT_ENDLESS);
  // The endless variant goes by floor, as neither hero has torments: 12 and 10 are apart at wave 1
  // and together from wave 2, far sooner than torments are.
  EXPECT_EQ(groups({ten.Get(), twelve.Get()}, 1, 1), (Groups{{twelve.Get()}, {ten.Get()}}));
  EXPECT_EQ(groups({ten.Get(), twelve.Get()}, 2, 1), (Groups{{twelve.Get(), ten.Get()}}));
  // A variant the grouping does not know never gets a tolerance, even at a wave where the regular
  // run would have joined 2 and 0.
  EXPECT_EQ(groups({zero.Get(), two.Get()}, 30, 5), (Groups{{two.Get()}, {zero.Get()}}));

  // Without any torment points in the game, the regular run never widens.
  torments->RemoveObject(pain);
  torments->RemoveObject(dread);
  EXPECT_EQ(groups({zero.Get(), two.Get()}, 30, 0), (Groups{{two.Get()}, {zero.Get()}}));
}

TEST_F(QuickPlayTest, ALobbyThatFailedTwiceIsLeftOut) {
  auto hero = Hero("knight", 3);
  // The 0 and the 2 are the open places for friends only and for anyone, as the log line below
  // shows.
  quick = new QuickPlay(scripted, 0, 2, {}, {hero.Get()});
  EXPECT_EQ(quick->GetStatusTextId(), "quickplay_join_idle");
  quick->Start();
  EXPECT_TRUE(log->Contains("DskLobbyQuickPlayJoin::Start (open friends only: 0, open normal: 2)"));
  // The lobby is made in Start itself, before any update, so others can find this player during
  // the countdown to the first search.
  ASSERT_EQ(scripted.created.size(), 1u);
  EXPECT_EQ(scripted.created[0].lock()->access, Vyr::LOBBY_ACCESS_PUBLIC);
  EXPECT_GE(quick->GetHostCountdown(), 1.0f);
  EXPECT_LE(quick->GetHostCountdown(), 3.0f);
  // Every join from here on fails, which sends each round of the loop back to hosting and then to
  // a new search.
  scripted.joinTemplate.state = Vyr::MultiplayerLobby::FAILED;
  for (int failures = 0; failures < 3; ++failures) {
    SCOPED_TRACE(failures);
    ScriptedSearch* search = NextStartedSearch();
    ASSERT_NE(search, nullptr);
    const bool excluded = !search->excludedLobbies.empty();
    // The count is read when a search is made: the first two searches still allow lobby 5, the
    // third follows two failures and leaves it out.
    EXPECT_EQ(excluded, failures >= 2);
    if (excluded) {
      EXPECT_EQ(search->excludedLobbies, std::vector<Vyr::VariantId>{Vyr::VariantId(uint64_t{5})});
    }
    EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_SEARCHING);
    EXPECT_EQ(search->maxResults, 10);
    // Three rounds stay well inside the first 27 waves, which are tier 0, so the nearest distance
    // is asked for.
    EXPECT_EQ(search->distance, Vyr::LOBBY_DISTANCE_CLOSE);
    EXPECT_EQ(quick->GetStatusTextId(), "quickplay_join_searching");
    EXPECT_FALSE(quick->IsStatusPlain());
    // The exclusion is part of the search request. The scripted search ignores it and offers lobby
    // 5 again in the third round, where it is joined once more and its count reaches 3.
    search->results = {SuitableLobby(5)};
    search->state = Vyr::MultiplayerLobbySearch::FINISHED;
    // One update both fetches the results and starts the join; there is no step in between.
    quick->Update(0.25f);
    EXPECT_TRUE(log->Contains("DskLobbyQuickPlayJoin::FetchSearchResults -> Joining 5"));
    ASSERT_EQ(quick->GetPhase(), QuickPlay::PHASE_JOINING);
    EXPECT_EQ(quick->GetOwnLobby(), nullptr) << "the player leaves the lobby it hosted";
    EXPECT_EQ(quick->GetStatusTextId(), "join_joining");
    EXPECT_TRUE(quick->IsAcknowledging());
    UpdateUntil([&] { return quick->GetPhase() != QuickPlay::PHASE_JOINING; });
    EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_HOSTING);
    // Failures are counted by lobby id and survive the return to hosting, otherwise no lobby would
    // ever reach two.
    EXPECT_EQ(quick->GetFailedLobbies().at(Vyr::VariantId(uint64_t{5})), failures + 1);
  }
  EXPECT_EQ(log->Count("DskLobbyQuickPlayJoin::FollowWithId -> Join with id ended with error"), 3u);
  EXPECT_EQ(quick->GetState(), QuickPlay::STATE_RUNNING) << "quick play never fails";
}

TEST_F(QuickPlayTest, AnEmptyOrFailedSearchMovesOnAndAnExhaustedWaveHostsAgain) {
  auto hero = Hero("knight", 3);
  quick = new QuickPlay(scripted, 0, 2, {}, {hero.Get()});
  quick->Start();
  ScriptedSearch* first = NextStartedSearch();
  ASSERT_NE(first, nullptr);
  // The count rises when a wave's searches are made, not when they end.
  EXPECT_EQ(quick->GetWaveCount(), 1);
  first->state = Vyr::MultiplayerLobbySearch::FAILED;
  // A failed search is treated like an empty one. This single update logs the error, finds wave 1
  // used up and starts wave 2 without hosting in between.
  quick->Update(0.25f);
  EXPECT_TRUE(log->Contains("DskLobbyQuickPlayJoin::Update -> Join search ended with error"));
  // One hero, one search a wave: the next search is the next wave's.
  EXPECT_EQ(quick->GetWaveCount(), 2);
  EXPECT_EQ(scripted.searchesMade, 2);
  ASSERT_EQ(scripted.searches.size(), 1u) << "the earlier wave's search is gone";
  ScriptedSearch* second = NextStartedSearch();
  ASSERT_NE(second, nullptr);
  // Finished without results. Wave 2 was already the second in a row, so this time the flow
  // returns to hosting rather than starting a third.
  second->state = Vyr::MultiplayerLobbySearch::FINISHED;
  quick->Update(0.25f);
  EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_HOSTING);
  EXPECT_NE(quick->GetOwnLobby(), nullptr);
}

TEST_F(QuickPlayTest, AWaveWithoutSearchesDoesNotLoop) {
  // Variant 7 is not one the grouping or the searches know, so no wave made of this hero has a
  // search to wait for.
  auto odd = Hero("knight", 3, {}, 7);
  quick = new QuickPlay(scripted, 0, 2, {}, {odd.Get()});
  quick->Start();
  // Both waves pass within one update, so the count is first seen at 2, never at 1. Without that
  // limit Update would go from wave to wave and not return.
  UpdateUntil([&] { return quick->GetWaveCount() > 0; });
  EXPECT_EQ(quick->GetWaveCount(), 2) << "the next wave is tried at once, then the flow hosts on";
  EXPECT_EQ(scripted.searchesMade, 0);
  EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_HOSTING);
  EXPECT_TRUE(log->Contains("No search for these characters"));
  EXPECT_GE(quick->GetHostCountdown(), 1.0f);
  // After a fresh countdown the same pair of waves follows, taking the count from 2 to 4.
  UpdateUntil([&] { return quick->GetWaveCount() > 2; });
  EXPECT_EQ(quick->GetWaveCount(), 4);
}

TEST_F(QuickPlayTest, AListRefreshHoldsTheCountdown) {
  auto hero = Hero("knight", 3);
  quick = new QuickPlay(scripted, 0, 2, {}, {hero.Get()});
  quick->Start();
  // DskLobbyAdvancedSearch sets this flag while it refreshes the list; here the test plays its
  // part.
  quick->listRefreshPending = true;
  quick->Update(0.25f);
  const float held = quick->GetHostCountdown();
  // 40 steps are 10 seconds, more than three times the longest countdown, so a running countdown
  // would have ended.
  for (int i = 0; i < 40; ++i) quick->Update(0.25f);
  EXPECT_EQ(quick->GetHostCountdown(), held);
  EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_HOSTING);
  EXPECT_EQ(quick->GetStatusTextId(), "quickplay_join_interrupted");
  quick->listRefreshPending = false;
  EXPECT_NE(NextStartedSearch(), nullptr);
}

TEST_F(QuickPlayTest, AJoinerArrivingWhileSearchingPausesTheResultsAndWins) {
  auto hero = Hero("knight", 3);
  quick = new QuickPlay(scripted, 0, 2, {}, {hero.Get()});
  quick->Start();
  ScriptedSearch* search = NextStartedSearch();
  ASSERT_NE(search, nullptr);
  std::shared_ptr<VyrTest::RecordingLobby> own = scripted.created.back().lock();
  ASSERT_NE(own, nullptr);
  const Vyr::VariantId joiner(uint64_t{40});
  // The member is listed before the event is posted, so a handler that looks the joiner up in the
  // lobby finds it.
  own->members.push_back(std::make_shared<RecordedMember>(own->id, joiner, false));
  PostMember(*own, &Vyr::LobbyEventMemberJoined, joiner);
  EXPECT_EQ(quick->GetStatusTextId(), "quickplay_join_accepting");
  EXPECT_TRUE(quick->IsStatusPlain());
  search->results = {SuitableLobby(5)};
  // The search is done and has a fitting lobby, but joining it would mean leaving the own lobby
  // while someone is coming in. The result waits.
  search->state = Vyr::MultiplayerLobbySearch::FINISHED;
  quick->Update(0.25f);
  EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_SEARCHING) << "no result is fetched while a joiner is acknowledged";
  EXPECT_FALSE(log->Contains("FetchSearchResults -> Joining"));

  auto joinerHero = Hero("mage", 3);
  Vyr::MultiplayerMessage request(DskLobbyAcceptJoin::MSG_JOIN_REQUEST, joiner);
  // The request is read in the order it is written: message type, the hero's state under the
  // accept flow's mask, then the joiner's open places.
  joinerHero->EncodeState(request.GetStream(), DskLobbyAcceptJoin::kMemberStateMask);
  DskLobbyOpenSlots{0, 2, {}}.Write(request.GetStream());
  PostMessage(*own, joiner, request.GetBytes());
  UpdateUntil([&] { return quick->GetAccept()->GetSubstate() == DskLobbyAcceptJoin::SUBSTATE_ALL_ACCEPTED; });
  // While the joiner is only accepted, the lobby is still listed as a quick-play one; that changes
  // when the party is formed.
  EXPECT_EQ(own->metadata["Is_quick_play"], "1");
  // Acceptance alone does not end the flow. The joiner's own message that it has joined does, on
  // the next update, and the finished search is dropped unused.
  PostMessage(*own, joiner, {DskLobbyAcceptJoin::MSG_JOINED});
  quick->Update(0.25f);
  EXPECT_EQ(quick->GetState(), QuickPlay::STATE_FINISHED);
  EXPECT_EQ(quick->GetPhase(), QuickPlay::PHASE_DONE);
  EXPECT_EQ(quick->GetStatusTextId(), "join_ready");
  DskLobbyJoinResult result = quick->GetResult();
  EXPECT_EQ(result.localCharacter.Get(), hero.Get());
  ASSERT_EQ(result.remoteCharacters.size(), 1u);
  EXPECT_EQ(result.remoteCharacters[0]->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(result.lobby, own);
  EXPECT_EQ(own->metadata["Is_quick_play"], "0") << "a formed party is no longer a quick-play lobby";
}

TEST_F(QuickPlayTest, TwoQuickPlayersFindEachOther) {
  Steam::Client& a = AddUser();
  Steam::Client& b = AddUser();
  auto heroA = HeroOf(a, "knight", 3);
  auto heroB = HeroOf(b, "mage", 3);
  Vyr::StrongRef<QuickPlay> quickA(new QuickPlay(multiplayer, 0, 2, {}, {heroA.Get()}));
  Vyr::StrongRef<QuickPlay> quickB(new QuickPlay(multiplayer, 0, 2, {}, {heroB.Get()}));
  Start({&a, quickA.Get()});
  Start({&b, quickB.Get()});
  std::vector<Run> runs{{&a, quickA.Get()}, {&b, quickB.Get()}};
  // Whoever joins the other announces itself once its with-id flow finished.
  bool announced = false;
  ASSERT_TRUE(StepUntil(
      runs,
      [&] {
        // Which of the two joins depends on whose search finds the other first, so both flows are
        // watched. The host finishes only once it hears that the joiner is in, and the test sends
        // that message for the joiner, once, as soon as its with-id flow has a lobby to send it
        // through.
        for (auto [user, flow] : {std::pair{&a, quickA.Get()}, std::pair{&b, quickB.Get()}}) {
          DskLobbyWithIDJoin* join = flow->GetWithId();
          if (!announced && join && join->GetState() == QuickPlay::STATE_FINISHED) {
            DskLobbyJoinResult peek = join->GetResult();
            SendJoined(*user, *peek.lobby);
            announced = true;
          }
        }
        return quickA->GetState() == QuickPlay::STATE_FINISHED && quickB->GetState() == QuickPlay::STATE_FINISHED;
      },
      0.1f, 2000));
  EXPECT_TRUE(announced);
  DskLobbyJoinResult resultA = quickA->GetResult();
  DskLobbyJoinResult resultB = quickB->GetResult();
  ASSERT_EQ(resultA.remoteCharacters.size(), 1u);
  ASSERT_EQ(resultB.remoteCharacters.size(), 1u);
  // Each side must hold the other's hero, not a copy of its own.
  EXPECT_EQ(resultA.remoteCharacters[0]->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(resultB.remoteCharacters[0]->GetCharacterClass()->GetName(), "knight");
  EXPECT_EQ(resultA.lobby->GetId(), resultB.lobby->GetId());
  EXPECT_TRUE(log->Contains("DskLobbyQuickPlayJoin::FetchSearchResults -> Joining"));
}

}  // namespace
TEST_F(QuickPlayTest, TheLobbyListIsRefreshedEveryTenSecondsWhileHosting) {
  auto hero = Hero("knight", 3);
  quick = new QuickPlay(scripted, 0, 2, {}, {hero.Get()});
  quick->Start();
  ASSERT_EQ(quick->GetPhase(), DskLobbyQuickPlayJoin::PHASE_HOSTING);
  Vyr::StrongRef<DskCharacterSelectQuickplayPopup> popup(new DskCharacterSelectQuickplayPopup);
  DskLobbyAdvancedSearch search;
  search.ResetCandidates({hero.Get()});
  const int32_t before = scripted.searchesMade;
  // `quick` itself is not updated in this test, so every search counted below belongs to the list,
  // not to a wave.
  search.UpdateState_Searching(9.9f, scripted, *quick, *popup);
  EXPECT_EQ(search.state, DskLobbyAdvancedSearch::WAITING);
  EXPECT_FALSE(quick->listRefreshPending);
  // 9.9 and 0.2 add up to 10.1, just past the ten seconds. The flag and the new search appear in
  // the same call.
  search.UpdateState_Searching(0.2f, scripted, *quick, *popup);
  EXPECT_TRUE(quick->listRefreshPending) << "the host countdown waits for the list";
  ASSERT_EQ(search.state, DskLobbyAdvancedSearch::SEARCHING);
  ASSERT_EQ(scripted.searchesMade, before + 1);
  ASSERT_NE(search.search, nullptr);
  // The list looks far and takes 4 lobbies, where an early wave looks close and takes 10.
  EXPECT_EQ(search.search->distance, Vyr::LOBBY_DISTANCE_FAR);
  EXPECT_EQ(search.search->maxResults, 4);
  EXPECT_FALSE(search.search->numberFilters.empty() && search.search->textFilters.empty());

  // Its answer fills the list once, and the pause before the next refresh begins.
  search.search->results = {SuitableLobby(11), SuitableLobby(12)};
  // Set last and through `search.search`, which is null again once the next call has taken the
  // answer.
  search.search->state = Vyr::MultiplayerLobbySearch::FINISHED;
  search.UpdateState_Searching(0.05f, scripted, *quick, *popup);
  EXPECT_EQ(search.state, DskLobbyAdvancedSearch::WAITING);
  EXPECT_EQ(search.search, nullptr);
  EXPECT_FALSE(quick->listRefreshPending);
  EXPECT_EQ(popup->GetSelectors().size(), 2u);

  // A failed search empties the list.
  search.UpdateState_Searching(10.0f, scripted, *quick, *popup);
  // The wait began anew when the last answer came, and a step of exactly 10 seconds is enough to
  // end it.
  ASSERT_EQ(search.state, DskLobbyAdvancedSearch::SEARCHING);
  search.search->state = Vyr::MultiplayerLobbySearch::FAILED;
  search.UpdateState_Searching(0.05f, scripted, *quick, *popup);
  EXPECT_TRUE(log->Contains("DskLobbyAdvancedSearch::UpdateState_Searching -> Error"));
  // The two entries of the earlier answer are gone: a failure does not leave old lobbies on show.
  EXPECT_TRUE(popup->GetSelectors().empty());
}

}  // namespace CoopTest
