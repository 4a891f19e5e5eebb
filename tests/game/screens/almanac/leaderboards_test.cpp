// The game's boards against the Steam stand-in: uploads run as platform upload commands, and two
// users of one store folder see each other's entries in the downloads.
#include "game/screens/almanac/leaderboard_collection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/steam_api.h"
#include "engine/online/steam_api_commands.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/steam_standin.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

class LeaderboardUploadTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The working folder is saved before Init, because Init changes it. Relative paths used later
    // in the test would otherwise resolve against another folder.
    previous = fs::current_path();
    api = new Vyr::VyrSteamAPI;
    ASSERT_TRUE(api->Init());
    fs::current_path(previous);  // the start enters the executable's folder
    boards = new DskLeaderboardCollection("Leaderboards");
    knight = new DskCharacterClass("knight");
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharacterClass(knight.Get());
  }
  // The boards go first, while the API object still exists, because destroying them cancels the
  // uploads that are still waiting. A test may already have reset them, in which case this Reset
  // has nothing left to release.
  void TearDown() override {
    boards.Reset();
    delete api;
    FreshRootTest::TearDown();
  }
  // Alternates API and board updates until the condition holds, and returns false after 20 seconds
  // instead of hanging the test run. The condition is checked before the first update, so one that
  // is already true costs no update. The short sleep gives worker threads time to run.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      api->Update(0.016f);
      boards->Update(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Reads a board's file line by line: the first line is the board header, the rows follow. A
  // missing file yields an empty list, because getline fails on a stream that did not open; the
  // cancel test relies on that.
  std::vector<std::string> BoardLines(const std::string& name) {
    std::ifstream in(fs::path(Steam::StandIn().storeFolder) / ("leaderboard_" + name + ".txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Builds the line expected for the current account. The details text starts with the number of
  // words that follow it: "5 0 2024 3 5 5" is five words, the last being the torment, and "4 0
  // 2024 3 5" is four.
  std::string Row(int32_t score, const std::string& details) {
    return "row " + std::to_string(Steam::StandIn().account) + " " + std::to_string(score) + " " + details + " Player";
  }

  VyrTest::SteamStandInScope steam;
  fs::path previous;
  // Owned by the fixture through a raw pointer; TearDown deletes it.
  Vyr::VyrSteamAPI* api = nullptr;
  StrongRef<DskLeaderboardCollection> boards;
  StrongRef<DskCharacterClass> knight;
  StrongRef<DskCharacterInstanceBase> hero;
};

TEST_F(LeaderboardUploadTest, ScoresReachTheirBoardAndTheBetterOneStays) {
  // The time 10:11:12 is given on purpose: the stored rows below contain just 2024 3 5, so it does
  // not reach the board.
  const DskLeaderboardDate date{2024, 3, 5, 10, 11, 12};
  DskSteamLeaderboardBase* speedrun = boards->GetBoard(DskLeaderboardCollection::SPEEDRUN);
  speedrun->UploadScore(hero.Get(), 3725, date, {5});
  // UploadScore merely queues a command; the entry stays pending until the pumping below delivers
  // the answers.
  ASSERT_EQ(speedrun->PendingUploads().size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return speedrun->PendingUploads().empty(); })) << "ended uploads are dropped";
  EXPECT_EQ(BoardLines("speedrun_singl_knight"), std::vector<std::string>({"board 1 1", Row(3725, "5 0 2024 3 5 5")}))
      << "a lower-is-better board sorts ascending";

  // 4000 seconds is worse than the stored 3725 on an ascending board. The upload itself still
  // completes and leaves the pending list, but the old row stays, including its torment 5 instead
  // of the new 6.
  speedrun->UploadScore(hero.Get(), 4000, date, {6});
  ASSERT_TRUE(PumpUntil([&] { return speedrun->PendingUploads().empty(); }));
  EXPECT_EQ(BoardLines("speedrun_singl_knight")[1], Row(3725, "5 0 2024 3 5 5")) << "a slower run is not kept";

  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  // This board passes no extra words, so its row has four detail words. Its header starts with 2
  // where the speedrun header starts with 1, since here the higher score is the better one.
  wins->UploadScore(hero.Get(), 3, date);
  ASSERT_TRUE(PumpUntil([&] { return wins->PendingUploads().empty(); }));
  EXPECT_EQ(BoardLines("wins_singl_knight"), std::vector<std::string>({"board 2 1", Row(3, "4 0 2024 3 5")}));
}

TEST_F(LeaderboardUploadTest, AnExcludedAccountUploadsNothing) {
  // The local account is excluded before the upload, so UploadScore must refuse at once: the list
  // is checked without any pumping, and a queued command would still be in it.
  api->AddLeaderboardExcludedAccount(Vyr::VyrSteamAPI::GetLocalAccountId());
  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->UploadScore(hero.Get(), 3, DskLeaderboardDate{2024, 3, 5});
  EXPECT_TRUE(wins->PendingUploads().empty());
}

TEST_F(LeaderboardUploadTest, DestroyingTheBoardsCancelsUploadsStillWaiting) {
  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->UploadScore(hero.Get(), 3, DskLeaderboardDate{2024, 3, 5});
  // A weak pointer watches the command without keeping it alive. It has to be taken before the
  // Reset below, while the board still lists the upload.
  std::weak_ptr<Vyr::SteamAPIUploadCustomLeaderboardCommand> command = wins->PendingUploads()[0].command;
  boards.Reset();  // nothing delivered its answers: the upload still waits for the board
  EXPECT_TRUE(command.expired());
  // A few more updates give a late callback the chance to arrive after the board is gone; one that
  // still reached for the board would show up here.
  for (int i = 0; i < 5; ++i) api->Update(0.016f);
  EXPECT_TRUE(BoardLines("wins_singl_knight").empty());
  // The cancelled command ends as a failed one, so the log carries the error line although no
  // board is left to receive it.
  EXPECT_TRUE(log->Contains("Leaderboard \"wins_singl_knight\" could not be found or created (004)"));
}

// Two users (and a stranger) of one store folder, each a stand-in client with its own persona.
class LeaderboardUsersTest : public VyrTest::FreshRootTest {
 protected:
  using Common = DskLeaderboards::DskCommonEntryDetails;
  using Speedrun = DskLeaderboards::DskSpeedrunEntryDetails;
  using BestRun = DskLeaderboards::DskBestRunEntryDetails;

  // The store folder is put in the environment before any user is added, so clients started later
  // share it. The two classes get fixed indices that Hero() uses: 0 is knight, 1 is warden.
  void SetUp() override {
    FreshRootTest::SetUp();
    store = VyrTest::MakeScratchFolder("leaderboard_users");
    ::setenv("VYR_STEAM_STORE", store.c_str(), 1);
    characters = new DskCharacterManager("Characters");
    for (const char* name : {"knight", "warden"}) {
      StrongRef<DskCharacterClass> cls(new DskCharacterClass(name));
      characters->InsertObject(cls.Get(), 0, 1);
      // The extra reference keeps the class usable by index even after a test drops the character
      // manager.
      classes.push_back(cls);
    }
    boards = new DskLeaderboardCollection("Leaderboards");
  }
  // Boards go first so that their commands are cancelled while the clients still run. Each client
  // is then shut down inside its own scope, since the shutdown call acts on the current client,
  // and the objects are freed after that.
  void TearDown() override {
    boards.Reset();
    for (auto& client : clients) {
      Steam::ClientScope scope(*client);
      Steam::SteamAPI_Shutdown();
    }
    clients.clear();
    characters.Reset();
    // The variables belong to the whole process, so leaving them set would leak this test's user
    // and store into later tests.
    for (const char* name : {"VYR_STEAM_STORE", "VYR_STEAM_ACCOUNT", "VYR_STEAM_PERSONA"}) ::unsetenv(name);
    FreshRootTest::TearDown();
  }

  // Starts another client with its own account and persona. Both are written to the environment
  // before SteamAPI_Init, and the next call overwrites them. The returned reference stays valid
  // when more users are added, because the vector holds pointers and growing it does not move the
  // clients.
  Steam::Client& AddUser(Steam::AccountID_t account, const char* persona) {
    clients.push_back(std::make_unique<Steam::Client>());
    ::setenv("VYR_STEAM_ACCOUNT", std::to_string(account).c_str(), 1);
    ::setenv("VYR_STEAM_PERSONA", persona, 1);
    Steam::ClientScope scope(*clients.back());
    Steam::SteamAPI_Init();
    return *clients.back();
  }
  // Runs the user's callbacks and the boards until `done`; worker threads act as the user meanwhile.
  bool PumpAs(Steam::Client& user, const std::function<bool()>& done) {
    // Callbacks are run for the current client, so the user has to be made current for the whole
    // loop. Callers that already opened a scope for the same user simply nest a second one.
    Steam::ClientScope scope(user);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Steam::SteamAPI_RunCallbacks();
      boards->Update(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Looks at every board and not just the one uploaded to, so a score that queued work elsewhere
  // is waited for as well.
  bool UploadsDone() {
    for (int i = 0; i < DskLeaderboardCollection::COUNT; ++i)
      if (!boards->GetBoard(i)->PendingUploads().empty()) return false;
    return true;
  }
  template <class T>
  DskSteamLeaderboard<T>* Board(int index) {
    // The cast is unchecked: T must be the detail record of the board at that index, such as
    // Common for WINS, Speedrun for SPEEDRUN and BestRun for BEST_RUN.
    return static_cast<DskSteamLeaderboard<T>*>(boards->GetBoard(index));
  }
  template <class T>
  // The user stays current from the start to the end: a command's worker asks the current client when it runs, and
  // between two scopes another user would be asked, who is never pumped for it.
  void Upload(Steam::Client& user, int index, DskCharacterInstanceBase* hero, int32_t score, T details) {
    Steam::ClientScope scope(user);
    Board<T>(index)->UploadScore(hero, score, details);
    // A failed ASSERT leaves this helper but not the calling test, which goes on and may then
    // report follow-up failures.
    ASSERT_TRUE(PumpAs(user, [&] { return UploadsDone(); }));
  }
  // Downloads the board as seen by this user and waits for it to become idle. As in Upload, the
  // scope covers both the start and the pumping, so that the workers ask the right client.
  void SyncAs(Steam::Client& user, int index) {
    Steam::ClientScope scope(user);
    boards->GetBoard(index)->Sync();
    ASSERT_TRUE(PumpAs(user, [&] { return boards->GetBoard(index)->IsIdle(); }));
  }
  template <class T>
  static T Dated() {
    T details;
    details.date = DskLeaderboardDate{2024, 3, 5, 10, 11, 12};
    return details;
  }
  // Takes a freshly created hero and returns the reference that keeps it alive. The caller has to
  // hold that reference as long as the hero is used.
  StrongRef<DskCharacterInstanceBase> Hero(DskCharacterInstanceBase* hero, int classIndex) {
    hero->SetCharacterClass(classes[static_cast<size_t>(classIndex)].Get());
    return StrongRef<DskCharacterInstanceBase>(hero);
  }
  // "name class score relation texts..." of each row.
  static std::vector<std::string> Lines(const std::vector<DskLeaderboardRow>& rows) {
    // A row reads like "Bob knight 7 1 [05.03.2024]". The relation is 2 for the viewing user, 1
    // for a friend and 0 for a stranger.
    std::vector<std::string> lines;
    for (const DskLeaderboardRow& row : rows) {
      std::string line = row.playerName + " " + row.className + " " + std::to_string(row.score) + " " +
                         std::to_string(row.relation);
      for (const std::string& text : row.detailTexts) line += " [" + text + "]";
      lines.push_back(line);
    }
    return lines;
  }

  std::filesystem::path store;
  StrongRef<DskCharacterManager> characters;
  std::vector<StrongRef<DskCharacterClass>> classes;
  StrongRef<DskLeaderboardCollection> boards;
  std::vector<std::unique_ptr<Steam::Client>> clients;
};

TEST_F(LeaderboardUsersTest, TwoUsersOfOneStoreSeeEachOthersEntriesMergedFilteredAndDated) {
  Steam::Client& alice = AddUser(1001, "Alice");
  Steam::Client& bob = AddUser(1002, "Bob");
  Steam::Client& carol = AddUser(1003, "Carol %s%n");  // a persona name that looks like a format stays text
  // The friendship is entered for Alice alone, which is enough here: the friends filter is checked
  // from her side.
  alice.State().friends.insert(1002);

  StrongRef<DskCharacterInstanceBase> aliceKnight = Hero(new DskCharacterInstanceSingle("a1"), 0);
  StrongRef<DskCharacterInstanceBase> aliceWarden = Hero(new DskCharacterInstanceSingle("a2"), 1);
  StrongRef<DskCharacterInstanceBase> bobKnight = Hero(new DskCharacterInstanceSingle("b1"), 0);
  StrongRef<DskCharacterInstanceBase> bobCoop = Hero(new DskCharacterInstanceMultiLocal("b2"), 0);
  StrongRef<DskCharacterInstanceBase> bobCompanion = Hero(new DskCharacterInstanceCompanion("b3"), 1);
  StrongRef<DskCharacterInstanceBase> carolKnight = Hero(new DskCharacterInstanceSingle("c1"), 0);
  StrongRef<DskCharacterInstanceBase> skipper = Hero(new DskCharacterInstanceSingle("s1"), 1);
  skipper->gameVariant = GAME_VARIANT_ENDLESS;
  StrongRef<DskEndlessModifierInstance> skip(new DskEndlessModifierInstance(nullptr, 2, 0));
  skipper->InsertObject(skip.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // Confirms that the setup produces a hero with a skipped modifier. Otherwise the refused uploads
  // further down would prove nothing.
  ASSERT_FALSE(skipper->HasNoSkippedEndlessModifier());

  using B = DskLeaderboardCollection;
  Upload(alice, B::WINS, aliceKnight.Get(), 5, Dated<Common>());
  Upload(alice, B::WINS, aliceWarden.Get(), 9, Dated<Common>());
  Upload(bob, B::WINS, bobKnight.Get(), 7, Dated<Common>());
  Upload(bob, B::WINS, bobCoop.Get(), 2, Dated<Common>());
  Upload(bob, B::WINS, bobCompanion.Get(), 4, Dated<Common>());
  Upload(carol, B::WINS, carolKnight.Get(), 6, Dated<Common>());
  // A run time of 3725.9 s is uploaded in whole seconds.
  BestRun best = Dated<BestRun>();
  best.torment = 3;
  // The cast drops the fraction, giving 3725 seconds, which the table below expects as 1:02:05.
  // The same value is reused as Alice's speedrun score.
  best.runTime = static_cast<int32_t>(3725.9f);
  Upload(alice, B::BEST_RUN, aliceKnight.Get(), 900, best);
  Speedrun fast = Dated<Speedrun>();
  fast.torment = 3;
  Upload(alice, B::SPEEDRUN, aliceKnight.Get(), best.runTime, fast);
  // Bob gets another torment than Alice, so the table shows that detail texts stay with their own
  // row when sorted.
  fast.torment = 1;
  Upload(bob, B::SPEEDRUN, bobKnight.Get(), 3000, fast);
  // A hero that skipped an endless modifier reaches no board at all (Alice's warden keeps its 9 below).
  for (int index : {int(B::HIGHEST_TORMENT), int(B::SCORE), int(B::WINS)}) {
    Steam::ClientScope scope(alice);
    // The score of 99 would beat Alice's stored 9 on the wins board, so an upload that slipped
    // through would change the first row of the table.
    boards->GetBoard(index)->UploadScore(skipper.Get(), 99, DskLeaderboardDate{2024, 3, 5});
    EXPECT_TRUE(boards->GetBoard(index)->PendingUploads().empty()) << index;
  }

  // Rows come from what a sync has downloaded, so the three boards must be synced before the
  // comparison.
  for (int index : {int(B::WINS), int(B::BEST_RUN), int(B::SPEEDRUN)}) SyncAs(alice, index);

  // The default filter covers single-player entries of all classes and all users; the filters
  // below change one field each.
  DskLeaderboardFilter single;
  DskLeaderboardFilter knightOnly;
  knightOnly.classNames = {"knight"};
  DskLeaderboardFilter nobody;
  nobody.classNames = {"archer"};
  DskLeaderboardFilter coop;
  coop.singlePlayer = false;
  DskLeaderboardFilter mine;
  mine.range = DskLeaderboardRange::Mine;
  DskLeaderboardFilter friends;
  friends.range = DskLeaderboardRange::Friends;
  const std::string date = " [05.03.2024]";
  // Each case names its board, the filter and the full expected list, so order, missing rows and
  // extra rows are all checked by one comparison.
  const struct {
    const char* what;
    int board;
    DskLeaderboardFilter filter;
    std::vector<std::string> rows;
  } cases[] = {
      // Both classes' downloads merge into one list, best first; the companion plays single.
      {"merged over classes, best first", B::WINS, single,
       {"Alice warden 9 2" + date, "Bob knight 7 1" + date, "Carol %s%n knight 6 0" + date,
        "Alice knight 5 2" + date, "Bob warden 4 1" + date}},
      {"one class keeps the order", B::WINS, knightOnly,
       {"Bob knight 7 1" + date, "Carol %s%n knight 6 0" + date, "Alice knight 5 2" + date}},
      {"a class nobody plays", B::WINS, nobody, {}},
      {"co-op heroes are on the _multi boards", B::WINS, coop, {"Bob knight 2 1" + date}},
      {"mine: the own entry of every class, best first", B::WINS, mine,
       {"Alice warden 9 2" + date, "Alice knight 5 2" + date}},
      {"friends: the user and its friends", B::WINS, friends,
       {"Alice warden 9 2" + date, "Bob knight 7 1" + date, "Alice knight 5 2" + date, "Bob warden 4 1" + date}},
      {"speedrun is ascending", B::SPEEDRUN, single, {"Bob knight 3000 1" + date + " [1]", "Alice knight 3725 2" + date + " [3]"}},
      {"a best run reads its time with space-padded hours", B::BEST_RUN, single,
       {"Alice knight 900 2" + date + " [3] [ 1:02:05]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Steam::ClientScope scope(alice);
    EXPECT_EQ(Lines(boards->GetRows(c.board, c.filter)), c.rows);
  }

  // Maximum 0 is the whole list, a maximum cuts it; the entries keep ids, ranks and details.
  DskSteamLeaderboard<Common>* wins = Board<Common>(B::WINS);
  // Five single-player entries: two of Alice, two of Bob and one of Carol. Bob's co-op score is
  // left out.
  EXPECT_EQ(wins->GetEntries(single, 0).size(), 5u);
  ASSERT_EQ(wins->GetEntries(single, 2).size(), 2u);
  const DskLeaderboardEntry<Common> top = wins->GetEntries(single, 1)[0];
  EXPECT_EQ(top.userId, Steam::CSteamID::FromAccount(1001).ConvertToUint64());
  EXPECT_EQ(top.globalRank, 1);
  EXPECT_EQ(top.details.date.year, 2024);
  EXPECT_EQ(top.details.date.hour, 0) << "the time of day is not uploaded";
  // The filter works before the maximum is applied. The best entry overall is Alice's warden with
  // 9, so cutting to one row first would leave no knight at all.
  EXPECT_EQ(wins->GetEntries(knightOnly, 1).size(), 1u);
  EXPECT_EQ(wins->GetEntries(knightOnly, 1)[0].playerName, "Bob") << "filtering never reorders";

  // Bob sees the same board with his own relations.
  SyncAs(bob, B::WINS);
  Steam::ClientScope scope(bob);
  // The entries that had relation 1 in Alice's lists now have 2, because Bob is the viewer. His
  // co-op score of 2 is missing since this filter is for single player.
  EXPECT_EQ(Lines(boards->GetRows(B::WINS, mine)), (std::vector<std::string>{"Bob knight 7 2" + date, "Bob warden 4 2" + date}));
  // Neither 7 nor -1 names a board; both give an empty list.
  EXPECT_EQ(boards->GetRows(7, single).size(), 0u);
  EXPECT_EQ(boards->GetRows(-1, single).size(), 0u);
}

TEST_F(LeaderboardUsersTest, DownloadsMergeInArrivalOrderAndAreCutToTheirRange) {
  Steam::Client& alice = AddUser(1001, "Alice");
  Steam::ClientScope scope(alice);
  DskSteamLeaderboard<Speedrun>* board = Board<Speedrun>(DskLeaderboardCollection::SPEEDRUN);
  // Makes download answers by hand, so the test controls arrival order, ties and row counts
  // without a store. The three detail words reach as far as the month; day and torment are left
  // out.
  auto rows = [](std::initializer_list<std::pair<int32_t, const char*>> scores) {
    std::vector<Vyr::SteamAPILeaderboardEntry> out;
    for (const auto& [score, name] : scores) {
      Vyr::SteamAPILeaderboardEntry row;
      row.name = name;
      row.score = score;
      row.details = {0, 2024, 12};  // fewer words than the record has
      out.push_back(row);
    }
    return out;
  };
  DskLeaderboardFilter all;
  // Neither answer is sorted. Merged by ascending score they give k2 with 10, then w2 and k1 with
  // 20 each, then w1 with 40; w2 leads the tie because the warden answer came first.
  board->OnEntriesDownloaded(true, DskLeaderboardRange::Global, "warden", rows({{40, "w1"}, {20, "w2"}}));
  board->OnEntriesDownloaded(true, DskLeaderboardRange::Global, "knight", rows({{20, "k1"}, {10, "k2"}}));
  std::vector<std::string> order;
  for (const auto& entry : board->GetEntries(all, 0)) order.push_back(entry.playerName + "/" + entry.className);
  EXPECT_EQ(order, (std::vector<std::string>{"k2/knight", "w2/warden", "k1/knight", "w1/warden"}))
      << "ascending; the equal score that arrived first stays in front";
  const DskLeaderboardEntry<Speedrun> first = board->GetEntries(all, 1)[0];
  EXPECT_EQ(first.details.date.day, 0) << "a missing word reads 0";
  EXPECT_EQ(first.details.torment, 0);

  // A download that brings more than its range asked for is cut to the range.
  std::vector<Vyr::SteamAPILeaderboardEntry> many = rows({{1, "a"}, {2, "b"}, {3, "c"}});
  DskLeaderboardFilter mine;
  mine.range = DskLeaderboardRange::Mine;
  // Three rows arrive, but the Mine range holds one entry per class.
  board->OnEntriesDownloaded(true, DskLeaderboardRange::Mine, "knight", many);
  EXPECT_EQ(board->GetEntries(mine, 0).size(), 1u);
  // Grows the three rows to 150 by appending copies of the first, to go past the 100 that the
  // friends range keeps.
  many.resize(150, many[0]);
  DskLeaderboardFilter friends;
  friends.range = DskLeaderboardRange::Friends;
  board->OnEntriesDownloaded(true, DskLeaderboardRange::Friends, "knight", many);
  EXPECT_EQ(board->GetEntries(friends, 0).size(), 100u);

  // The titles match the detail texts of a row in number and order, so a board with only a date
  // has one title. Index 7 has no board and therefore no titles.
  const struct {
    int index;
    std::vector<std::string> titles;
  } titles[] = {{0, {"leaderboard_date", "leaderboard_torment", "leaderboard_time"}},
                {1, {"leaderboard_date"}},
                {4, {"leaderboard_date", "leaderboard_torment"}},
                {6, {"leaderboard_date"}},
                {7, {}}};
  for (const auto& t : titles) EXPECT_EQ(DskLeaderboardCollection::GetColumnTitles(t.index), t.titles) << t.index;
}

// Covers the life of a sync: a second start is refused while the first runs, destruction cancels
// everything, and a sync with no classes ends at once.
TEST_F(LeaderboardUsersTest, ASecondSyncInTheSameFrameIsRefusedAndDestructionCancelsEveryDownload) {
  Steam::Client& alice = AddUser(1001, "Alice");
  {
    Steam::ClientScope scope(alice);
    DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
    wins->Sync();
    EXPECT_FALSE(wins->IsIdle());
    // One download per combination: 2 modes times 3 ranges times 2 classes is 12. The refused
    // second Sync must leave that number unchanged.
    EXPECT_EQ(wins->PendingDownloadCount(), 12u) << "two modes, three ranges, two classes";
    wins->Sync();
    EXPECT_EQ(log->Count("DskSteamLeaderboard::Sync -> previous operation not finished"), 1u);
    EXPECT_EQ(wins->PendingDownloadCount(), 12u);
    // Destroyed before any answer came: every download is cancelled and none calls back.
    boards.Reset();
    // The callbacks run after the boards are gone, still as Alice, so an answer that was not
    // cancelled would surface here.
    for (int i = 0; i < 5; ++i) Steam::SteamAPI_RunCallbacks();
  }
  // Each cancelled download logs one failure, hence 12 lines, and none may report success.
  EXPECT_EQ(log->Count("could not be found (004)"), 12u);
  EXPECT_EQ(log->Count("downloaded"), 0u);

  // Without classes a sync starts nothing and the board is idle at once.
  boards = new DskLeaderboardCollection("Leaderboards");
  // Without the manager a sync finds no classes, even though the fixture still holds references to
  // both class objects.
  characters.Reset();
  Steam::ClientScope scope(alice);
  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->Sync();
  EXPECT_TRUE(wins->IsIdle());
  EXPECT_TRUE(wins->GetRows(DskLeaderboardFilter{}, 0).empty());
}

}  // namespace
