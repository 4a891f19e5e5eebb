// Leaderboards of the stand-in: boards in the shared store, ranges, keep-best and force-update,
// and requests answered only once their receiver waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/steam/client_impl.h"
#include "tests/support/stand_in_users.h"

namespace {

namespace fs = std::filesystem;
using Steam::CSteamID;

// Waits for one call result of each kind.
struct BoardWatcher {
  std::optional<Steam::LeaderboardFindResult_t> found;
  std::optional<Steam::LeaderboardScoresDownloaded_t> downloaded;
  std::optional<Steam::LeaderboardScoreUploaded_t> uploaded;
  bool ioFailure = false;
  void OnFound(Steam::LeaderboardFindResult_t* d, bool io) { found = *d, ioFailure = io; }
  void OnDownloaded(Steam::LeaderboardScoresDownloaded_t* d, bool io) { downloaded = *d, ioFailure = io; }
  void OnUploaded(Steam::LeaderboardScoreUploaded_t* d, bool io) { uploaded = *d, ioFailure = io; }
  Steam::CCallResult<BoardWatcher, Steam::LeaderboardFindResult_t> findResult;
  Steam::CCallResult<BoardWatcher, Steam::LeaderboardScoresDownloaded_t> downloadResult;
  Steam::CCallResult<BoardWatcher, Steam::LeaderboardScoreUploaded_t> uploadResult;
};

struct Row {
  Steam::AccountID_t account;
  int32_t score;
  int32_t rank;
  std::vector<int32_t> details;
  std::string name;
  bool operator==(const Row&) const = default;
};

class StandInLeaderboardTest : public VyrTest::StandInUsers {
 protected:
  // The board's handle, 0 when it was not found.
  uint64_t Find(Steam::Client& user, const std::string& name, bool create = false,
                Steam::ELeaderboardSortMethod sort = Steam::k_ELeaderboardSortMethodDescending) {
    BoardWatcher w;
    {
      Steam::ClientScope scope(user);
      Steam::ISteamUserStats* stats = Steam::SteamUserStats();
      w.findResult.Set(create
                           ? stats->FindOrCreateLeaderboard(name.c_str(), sort, Steam::k_ELeaderboardDisplayTypeNumeric)
                           : stats->FindLeaderboard(name.c_str()),
                       &w, &BoardWatcher::OnFound);
    }
    EXPECT_TRUE(PumpUntil([&] { return w.found.has_value(); }));
    return w.found && w.found->m_bLeaderboardFound ? w.found->m_hSteamLeaderboard : 0;
  }

  Steam::LeaderboardScoreUploaded_t Upload(
      Steam::Client& user, uint64_t board, int32_t score, std::vector<int32_t> details = {},
      Steam::ELeaderboardUploadScoreMethod method = Steam::k_ELeaderboardUploadScoreMethodKeepBest) {
    BoardWatcher w;
    {
      Steam::ClientScope scope(user);
      w.uploadResult.Set(Steam::SteamUserStats()->UploadLeaderboardScore(board, method, score, details.data(),
                                                                         static_cast<int>(details.size())),
                         &w, &BoardWatcher::OnUploaded);
    }
    EXPECT_TRUE(PumpUntil([&] { return w.uploaded.has_value(); }));
    return w.uploaded.value_or(Steam::LeaderboardScoreUploaded_t{});
  }

  std::vector<Row> Download(Steam::Client& user, uint64_t board, Steam::ELeaderboardDataRequest request, int start,
                            int end, int detailsMax = 4) {
    BoardWatcher w;
    Steam::ClientScope scope(user);
    w.downloadResult.Set(Steam::SteamUserStats()->DownloadLeaderboardEntries(board, request, start, end), &w,
                         &BoardWatcher::OnDownloaded);
    EXPECT_TRUE(PumpUntil([&] { return w.downloaded.has_value(); }));
    std::vector<Row> rows;
    if (!w.downloaded) return rows;
    for (int i = 0; i < w.downloaded->m_cEntryCount; ++i) {
      Steam::LeaderboardEntry_t entry;
      std::vector<int32_t> details(static_cast<size_t>(detailsMax), -1);
      EXPECT_TRUE(Steam::SteamUserStats()->GetDownloadedLeaderboardEntry(w.downloaded->m_hSteamLeaderboardEntries, i,
                                                                         &entry, details.data(), detailsMax));
      details.resize(static_cast<size_t>(std::min(detailsMax, entry.m_cDetails)));
      rows.push_back({entry.m_steamIDUser.GetAccountID(), entry.m_nScore, entry.m_nGlobalRank, details,
                      Steam::SteamFriends()->GetFriendPersonaName(entry.m_steamIDUser)});
    }
    EXPECT_FALSE(Steam::SteamUserStats()->GetDownloadedLeaderboardEntry(
        w.downloaded->m_hSteamLeaderboardEntries, w.downloaded->m_cEntryCount, nullptr, nullptr, 0));
    return rows;
  }

  static fs::path Store() { return std::getenv("VYR_STEAM_STORE"); }
};

// Every board of a game is the platform's from the start: one nobody made yet is found and downloads empty, and is
// made, with its sort, by the first find-or-create, under the same handle.
TEST_F(StandInLeaderboardTest, BoardsAreFoundFromTheStartAndMadeOnceKeepingTheirHandle) {
  Steam::Client& user = AddUser();
  const uint64_t declared = Find(user, "wins_singl_knight");
  EXPECT_NE(declared, 0u);
  EXPECT_TRUE(Download(user, declared, Steam::k_ELeaderboardDataRequestGlobal, 1, 10).empty());
  EXPECT_FALSE(fs::exists(Store() / "leaderboard_wins_singl_knight.txt")) << "finding makes nothing";
  uint64_t created = Find(user, "wins_singl_knight", true);
  EXPECT_EQ(created, declared);
  EXPECT_EQ(Find(user, "wins_singl_knight"), created);
  EXPECT_EQ(Find(user, "wins_singl_knight", true), created) << "an existing board is found, not made again";
  EXPECT_TRUE(fs::exists(Store() / "leaderboard_wins_singl_knight.txt"));
  // No sort method, an empty or over-long name: nothing is made.
  EXPECT_EQ(Find(user, "unsorted", true, Steam::k_ELeaderboardSortMethodNone), 0u);
  EXPECT_EQ(Find(user, "", true), 0u);
  EXPECT_EQ(Find(user, ""), 0u);
  EXPECT_EQ(Find(user, std::string(129, 'a'), true), 0u);
}

TEST_F(StandInLeaderboardTest, ABoardNameNeverReachesOutsideTheStore) {
  Steam::Client& user = AddUser();
  EXPECT_NE(Find(user, "../../escape/x y", true), 0u);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(Store())) files.push_back(entry.path().filename().string());
  EXPECT_NE(std::find(files.begin(), files.end(), "leaderboard_%2E%2E%2F%2E%2E%2Fescape%2Fx%20y.txt"), files.end());
  EXPECT_FALSE(fs::exists(Store().parent_path().parent_path() / "escape"));
}

TEST_F(StandInLeaderboardTest, UploadsKeepTheBetterScoreUnlessForced) {
  Steam::Client& user = AddUser();
  const struct {
    const char* board;
    Steam::ELeaderboardSortMethod sort;
    int32_t first, second;
    Steam::ELeaderboardUploadScoreMethod method;
    int32_t kept;
    bool changed;
  } cases[] = {
      {"higher_better", Steam::k_ELeaderboardSortMethodDescending, 10, 20,
       Steam::k_ELeaderboardUploadScoreMethodKeepBest, 20, true},
      {"higher_worse", Steam::k_ELeaderboardSortMethodDescending, 10, 5, Steam::k_ELeaderboardUploadScoreMethodKeepBest,
       10, false},
      {"lower_better", Steam::k_ELeaderboardSortMethodAscending, 10, 5, Steam::k_ELeaderboardUploadScoreMethodKeepBest,
       5, true},
      {"lower_worse", Steam::k_ELeaderboardSortMethodAscending, 10, 20, Steam::k_ELeaderboardUploadScoreMethodKeepBest,
       10, false},
      {"forced", Steam::k_ELeaderboardSortMethodDescending, 10, 5, Steam::k_ELeaderboardUploadScoreMethodForceUpdate, 5,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    uint64_t board = Find(user, c.board, true, c.sort);
    Steam::LeaderboardScoreUploaded_t first = Upload(user, board, c.first, {1, 2});
    EXPECT_TRUE(first.m_bSuccess);
    EXPECT_TRUE(first.m_bScoreChanged);
    EXPECT_EQ(first.m_nGlobalRankNew, 1);
    Steam::LeaderboardScoreUploaded_t second = Upload(user, board, c.second, {3, 4}, c.method);
    EXPECT_TRUE(second.m_bSuccess);
    EXPECT_EQ(second.m_bScoreChanged != 0, c.changed);
    EXPECT_EQ(second.m_nGlobalRankPrevious, 1);
    auto rows = Download(user, board, Steam::k_ELeaderboardDataRequestGlobalAroundUser, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, c.kept);
    EXPECT_EQ(rows[0].details, c.changed ? std::vector<int32_t>({3, 4}) : std::vector<int32_t>({1, 2}));
  }
}

TEST_F(StandInLeaderboardTest, UploadFailuresAnswerWithoutSuccess) {
  Steam::Client& user = AddUser();
  uint64_t board = Find(user, "score", true);
  EXPECT_FALSE(Upload(user, board + 7, 1).m_bSuccess) << "unknown board";
  EXPECT_FALSE(Upload(user, board, 1, std::vector<int32_t>(65, 1)).m_bSuccess) << "more values than a row keeps";
  {
    Steam::ClientScope scope(user);
    Steam::StandIn().failLeaderboardUpload = true;
  }
  EXPECT_FALSE(Upload(user, board, 1).m_bSuccess);
  EXPECT_TRUE(Download(user, board, Steam::k_ELeaderboardDataRequestGlobal, 1, 10).empty()) << "nothing was kept";
}

TEST_F(StandInLeaderboardTest, UsersOfOneStoreShareBoardsAndDownloadTheirRanges) {
  Steam::Client& a = AddUser(1001);
  Steam::Client& b = AddUser(1002);
  Steam::Client& c = AddUser(1003);
  {
    Steam::ClientScope scope(b);
    Steam::StandIn().persona = "Bea";
  }
  {
    Steam::ClientScope scope(a);
    Steam::StandIn().friends = {1003};
  }
  uint64_t atA = Find(a, "best_run", true);
  Upload(a, atA, 50, {0, 2024, 3, 5});
  uint64_t atB = Find(b, "best_run");
  ASSERT_NE(atB, 0u) << "b finds the board a made";
  Upload(b, atB, 70, {0, 2024, 3, 6});
  uint64_t atC = Find(c, "best_run");
  Upload(c, atC, 60, {0, 2024, 3, 7});

  const std::vector<Row> all = {{1002, 70, 1, {0, 2024, 3, 6}, "Bea"},
                                {1003, 60, 2, {0, 2024, 3, 7}, "Player"},
                                {1001, 50, 3, {0, 2024, 3, 5}, "Player"}};
  EXPECT_EQ(Download(a, atA, Steam::k_ELeaderboardDataRequestGlobal, 0, 100), all) << "from 0 reads as from 1";
  EXPECT_EQ(Download(a, atA, Steam::k_ELeaderboardDataRequestGlobal, 2, 2), std::vector<Row>({all[1]}));
  EXPECT_EQ(Download(a, atA, Steam::k_ELeaderboardDataRequestGlobalAroundUser, 0, 0), std::vector<Row>({all[2]}));
  EXPECT_EQ(Download(a, atA, Steam::k_ELeaderboardDataRequestGlobalAroundUser, -1, 5),
            std::vector<Row>({all[1], all[2]}));
  EXPECT_EQ(Download(a, atA, Steam::k_ELeaderboardDataRequestFriends, 0, 100), std::vector<Row>({all[1], all[2]}));
  // Fewer values asked than kept: the copy is cut, the row tells how many it holds.
  auto cut = Download(a, atA, Steam::k_ELeaderboardDataRequestGlobal, 1, 1, 2);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].details, std::vector<int32_t>({0, 2024}));
  EXPECT_TRUE(Download(a, atA, Steam::k_ELeaderboardDataRequestGlobal, 1, 1, 0)[0].details.empty());

  // A user without a row has nobody around them.
  Steam::Client& d = AddUser(1004);
  EXPECT_TRUE(Download(d, Find(d, "best_run"), Steam::k_ELeaderboardDataRequestGlobalAroundUser, 0, 0).empty());
}

TEST_F(StandInLeaderboardTest, ARequestIsAnsweredOnceItsReceiverWaits) {
  Steam::Client& user = AddUser();
  Steam::ClientScope scope(user);
  Steam::SteamAPICall_t call = Steam::SteamUserStats()->FindOrCreateLeaderboard(
      "late", Steam::k_ELeaderboardSortMethodDescending, Steam::k_ELeaderboardDisplayTypeNumeric);
  for (int i = 0; i < 3; ++i) Steam::SteamAPI_RunCallbacks();
  EXPECT_EQ(Steam::StandIn().leaderboardRequestsAnswered, 0u);
  BoardWatcher w;
  w.findResult.Set(call, &w, &BoardWatcher::OnFound);
  Steam::SteamAPI_RunCallbacks();
  ASSERT_TRUE(w.found.has_value());
  EXPECT_TRUE(w.found->m_bLeaderboardFound);

  // An input/output failure answers every kind of request, flagged.
  Steam::StandIn().failLeaderboardIO = true;
  w.found.reset();
  w.findResult.Set(Steam::SteamUserStats()->FindLeaderboard("late"), &w, &BoardWatcher::OnFound);
  Steam::SteamAPI_RunCallbacks();
  ASSERT_TRUE(w.found.has_value());
  EXPECT_TRUE(w.ioFailure);
  EXPECT_FALSE(w.found->m_bLeaderboardFound);
}

TEST_F(StandInLeaderboardTest, DamagedStoreLinesAreSkipped) {
  Steam::Client& user = AddUser(1001);
  std::ofstream(Store() / "leaderboard_old.txt") << "board 2 1\n"
                                                 << "row 1002 30 2 7 8 Ann Lee\n"
                                                 << "row 0 99 0 zero account\n"
                                                 << "row 1003 10 3 1 2\n"
                                                 << "row 1004 10 70 1\n"
                                                 << "row 1005 99999999999 0 x\n"
                                                 << "row 1002 90 0 duplicate\n"
                                                 << "garbage\n"
                                                 << "row 1006 20 0\n";
  uint64_t board = Find(user, "old");
  ASSERT_NE(board, 0u);
  auto rows = Download(user, board, Steam::k_ELeaderboardDataRequestGlobal, 1, 100);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{1002, 30, 1, {7, 8}, "Ann Lee"}));
  EXPECT_EQ(rows[1], (Row{1006, 20, 2, {}, ""}));

  std::ofstream(Store() / "leaderboard_broken.txt") << "board 7 1\nrow 1002 1 0\n";
  EXPECT_EQ(Find(user, "broken"), 0u) << "a board without a valid sort is no board";
}

TEST_F(StandInLeaderboardTest, ABoardFileIsReadToItsRowAndSizeBounds) {
  Steam::Client& user = AddUser(1001);
  constexpr size_t kRows = Steam::kStandInBoardRowsMax;
  {
    // Every account twice, then more accounts than the bound holds: the duplicates are dropped and
    // the rows past the bound are not read.
    std::ofstream out(Store() / "leaderboard_crowd.txt");
    out << "board 2 1\n";
    for (size_t i = 0; i < 2 * kRows; ++i) out << "row " << 2000 + i % kRows << " " << i << " 0 p\n";
    for (size_t i = 0; i < 100; ++i) out << "row " << 900000 + i << " 5 0 late\n";
  }
  uint64_t crowd = Find(user, "crowd");
  ASSERT_NE(crowd, 0u);
  auto rows = Download(user, crowd, Steam::k_ELeaderboardDataRequestGlobal, 1, static_cast<int>(kRows) + 200, 0);
  ASSERT_EQ(rows.size(), kRows);
  const auto best = static_cast<Steam::AccountID_t>(2000 + kRows - 1);
  EXPECT_EQ(rows.front(), (Row{best, static_cast<int32_t>(kRows - 1), 1, {}, "p"}));
  EXPECT_EQ(rows.back().score, 0) << "the first row of each account counts";
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r.account >= 900000; }));
  // The full board keeps its rows and takes no new account.
  EXPECT_FALSE(Upload(user, crowd, 7).m_bSuccess);
  EXPECT_EQ(Download(user, crowd, Steam::k_ELeaderboardDataRequestGlobal, 1, static_cast<int>(kRows) + 200, 0).size(),
            kRows);

  // A row longer than any the store writes is skipped; bytes past the size bound are not read.
  {
    std::ofstream out(Store() / "leaderboard_long.txt");
    out << "board 2 1\nrow 3001 4 0 first\n";
    out << "row 3002 8 0 " << std::string(5000, 'n') << "\n";
    out << "row 3003 6 0 " << std::string(kRows * 128, 'm') << "\n";
    out << "row 3004 2 0 after\n";
  }
  uint64_t longBoard = Find(user, "long");
  ASSERT_NE(longBoard, 0u);
  EXPECT_EQ(Download(user, longBoard, Steam::k_ELeaderboardDataRequestGlobal, 1, 10),
            (std::vector<Row>{{3001, 4, 1, {}, "first"}}));
  // The reader's own row joins below the bounds.
  EXPECT_TRUE(Upload(user, longBoard, 3).m_bSuccess);
}

}  // namespace
