// Leaderboard commands, the Steam object's command list and its upload queue, run against the
// stand-in; every wait is a bounded poll of the Steam object's Update.
#include "engine/online/steam_api_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/steam_api.h"
#include "platform/xinput/steam_input.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Vyr::SteamAPIDownloadCustomLeaderboardCommand;
using Vyr::SteamAPILeaderboardCommand;
using Vyr::SteamAPILeaderboardEntry;
using Vyr::SteamAPIUploadCustomLeaderboardCommand;
using Vyr::VyrSteamAPI;
using Rows = std::vector<SteamAPILeaderboardEntry>;

// The stored rows spell this number out as "row 4021 ...", so a change here has to be made in
// those strings too.
constexpr uint32_t kAccount = 4021;

// Gives each test its own board store and local account. Boards are plain text files in the store:
// a header "board <order> <display>", then lines "row <account> <score> <detail count>
// <details...> <name>". Tests write and read these files directly to set up or check what the
// platform holds.
class LeaderboardTest : public VyrTest::FreshRootTest {
 protected:
  // The store and account are put in the environment here, before a test calls Start, so they are
  // in place when the Steam object initialises.
  void SetUp() override {
    FreshRootTest::SetUp();
    Steam::ResetStandIn();
    store = VyrTest::MakeScratchFolder("steam_leaderboards");
    ::setenv("VYR_STEAM_STORE", store.c_str(), 1);
    ::setenv("VYR_STEAM_ACCOUNT", std::to_string(kAccount).c_str(), 1);
  }
  void TearDown() override {
    // Deletes through Instance rather than `api`, because a test may already have destroyed the
    // object itself; Instance is then null and the delete does nothing. The object goes before the
    // platform is shut down, since its destructor still has commands to cancel and join.
    delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_STORE");
    ::unsetenv("VYR_STEAM_ACCOUNT");
    FreshRootTest::TearDown();
  }
  // The fixture doesn't own the returned object. It registers itself as the platform instance, and
  // TearDown finds it there.
  VyrSteamAPI* Start() {
    api = new VyrSteamAPI;
    EXPECT_TRUE(api->Init());
    return api;
  }
  // Updates the Steam object until `done` holds; the bound only keeps a fault from hanging.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      api->Update(0.016f);
      // Leaves time for a command's own thread to react to what the Update just delivered.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The command waits on its own thread for answers that only Update delivers, so this thread has
  // to keep pumping until it ends; a plain join here would never return.
  bool RunToEnd(SteamAPILeaderboardCommand& command) {
    command.Start();
    return PumpUntil([&] { return !command.IsRunning(); });
  }
  // Waits for a thread to end without delivering anything.
  static bool WaitWithoutCallbacks(SteamAPILeaderboardCommand& command) {
    // Gives up after 20000 sleeps of at least 1 ms, so after 20 seconds or a little more. With no
    // Update in the loop, a platform answer can't be what ends the command.
    for (int i = 0; i < 20000 && command.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !command.IsRunning();
  }
  void WriteBoard(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the platform can look for the board.
    std::ofstream(store / ("leaderboard_" + name + ".txt")) << text;
  }
  // The "row" lines of a board's file.
  std::vector<std::string> StoredRows(const std::string& name) {
    // A board without a file gives an empty list, because getline fails on the unopened stream at
    // once.
    std::ifstream in(store / ("leaderboard_" + name + ".txt"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("row ", 0) == 0) rows.push_back(line);
    return rows;
  }
  // The level mark of the first line holding `text` (" E. " error, " W. " warning), or "".
  std::string LevelOf(const std::string& text) {
    size_t at = LineIndex(text);
    // Text that was not logged gives "", which differs from each mark, so a comparison with a mark
    // fails as it should.
    if (at == SIZE_MAX) return std::string();
    for (const char* mark : {" E. ", " W. ", " I. "})
      if (log->lines[at].find(mark) != std::string::npos) return mark;
    return std::string();
  }
  size_t LineIndex(const std::string& text) {
    for (size_t i = 0; i < log->lines.size(); ++i)
      if (log->lines[i].find(text) != std::string::npos) return i;
    return SIZE_MAX;
  }

  fs::path store;
  // Null until Start; PumpUntil and RunToEnd use it without a check.
  VyrSteamAPI* api = nullptr;
};

// ---- commands

TEST_F(LeaderboardTest, AnUploadedScoreComesBackWithItsDetails) {
  Start();
  // The optional tells "never called back" apart from a callback that brought zeros.
  std::optional<Vyr::SteamAPILeaderboardUploadResult> uploaded;
  // No board file is written first, so the upload has to create the board, and its single row gets
  // rank 1.
  SteamAPIUploadCustomLeaderboardCommand upload("best_run_singl_knight", 1, 42, 0, {0, 2024, 3, 5},
                                                [&](const Vyr::SteamAPILeaderboardUploadResult& r) { uploaded = r; });
  ASSERT_TRUE(RunToEnd(upload));
  EXPECT_EQ(upload.GetResult(), SteamAPILeaderboardCommand::OK);
  EXPECT_NE(upload.GetLeaderboardHandle(), 0u);
  ASSERT_TRUE(uploaded.has_value());
  EXPECT_EQ(uploaded->globalRank, 1);
  EXPECT_TRUE(uploaded->scoreChanged);
  EXPECT_TRUE(log->Contains("Sent score to leaderboard \"best_run_singl_knight\""));

  // The number of details asked for sets the length of the list that comes back. Four values are
  // stored: asking for 4 returns them as they are, asking for 6 pads them with two zeros, and
  // asking for 0 gives an empty list.
  const struct {
    int32_t detailCount;
    std::vector<int32_t> details;
  } cases[] = {{4, {0, 2024, 3, 5}}, {6, {0, 2024, 3, 5, 0, 0}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detailCount);
    std::optional<Rows> rows;
    // The range 0 to 0 around the user covers just their own row.
    SteamAPIDownloadCustomLeaderboardCommand download("best_run_singl_knight",
                                                      SteamAPIDownloadCustomLeaderboardCommand::AROUND_USER, 0, 0,
                                                      c.detailCount, [&](const Rows& r) { rows = r; });
    ASSERT_TRUE(RunToEnd(download));
    EXPECT_EQ(download.GetResult(), SteamAPILeaderboardCommand::OK);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    const SteamAPILeaderboardEntry& row = rows->front();
    EXPECT_EQ(row.steamId, Steam::CSteamID::FromAccount(kAccount).ConvertToUint64());
    EXPECT_EQ(row.name, "Player");
    EXPECT_EQ(row.score, 42);
    EXPECT_EQ(row.globalRank, 1);
    EXPECT_EQ(row.details, c.details);
  }
  EXPECT_TRUE(log->Contains("Leaderboard \"best_run_singl_knight\" downloaded"));
}

TEST_F(LeaderboardTest, AUserWithoutARowGetsAnEmptyListAroundThem) {
  Start();
  // The one row belongs to account 77, not to the local 4021. It therefore shows up in the global
  // list but not around the user, and not among friends either, as 77 is no friend.
  WriteBoard("wins_multi_knight", "board 2 1\nrow 77 5 0 Other\n");
  const struct {
    int32_t kind;
    size_t rows;
  } cases[] = {{SteamAPIDownloadCustomLeaderboardCommand::AROUND_USER, 0},
               {SteamAPIDownloadCustomLeaderboardCommand::GLOBAL, 1},
               {SteamAPIDownloadCustomLeaderboardCommand::FRIENDS, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::optional<Rows> rows;
    SteamAPIDownloadCustomLeaderboardCommand download("wins_multi_knight", c.kind, 0, 100, 4,
                                                      [&](const Rows& r) { rows = r; });
    ASSERT_TRUE(RunToEnd(download));
    ASSERT_TRUE(rows.has_value()) << "an empty download still calls back";
    EXPECT_EQ(rows->size(), c.rows);
  }
}

TEST_F(LeaderboardTest, FailuresEndWithTheirResultAndLineAndNoCallback) {
  Start();
  WriteBoard("score_singl_knight", "board 2 1\n");
  // Shared by the download and upload callbacks and checked once at the end, so a single call from
  // any of the failures below fails the test.
  int callbacks = 0;
  auto rows = [&](const Rows&) { ++callbacks; };
  auto uploaded = [&](const Vyr::SteamAPILeaderboardUploadResult&) { ++callbacks; };

  // A board the platform cannot read is not found.
  WriteBoard("no_such_board", "board 7 1\n");
  SteamAPIDownloadCustomLeaderboardCommand missing("no_such_board", 1, 0, 10, 4, rows);
  ASSERT_TRUE(RunToEnd(missing));
  EXPECT_EQ(missing.GetResult(), SteamAPILeaderboardCommand::NOT_FOUND);
  // The bracketed number tells the outcomes apart: 001 for a board not found, 002 for a failed
  // download, 003 for a failed upload and 004 for a cancel.
  EXPECT_EQ(LevelOf("Leaderboard \"no_such_board\" could not be found (001)"), " E. ");

  // The board is found, then its download fails.
  SteamAPIDownloadCustomLeaderboardCommand failing("score_singl_knight", 1, 0, 10, 4, rows);
  failing.Start();
  // The handle turns nonzero once the board is found. Stopping there lets the fault below hit the
  // download and not the search, which would end in NOT_FOUND instead.
  ASSERT_TRUE(PumpUntil([&] { return failing.GetLeaderboardHandle() != 0; }));
  Steam::StandIn().failLeaderboardIO = true;
  ASSERT_TRUE(PumpUntil([&] { return !failing.IsRunning(); }));
  EXPECT_EQ(failing.GetResult(), SteamAPILeaderboardCommand::DOWNLOAD_FAILED);
  EXPECT_TRUE(log->Contains("Leaderboard \"score_singl_knight\" dowload failed (002)"));
  Steam::StandIn().failLeaderboardIO = false;

  Steam::StandIn().failLeaderboardUpload = true;
  SteamAPIUploadCustomLeaderboardCommand refused("score_singl_knight", 1, 9, 0, {}, uploaded);
  ASSERT_TRUE(RunToEnd(refused));
  EXPECT_EQ(refused.GetResult(), SteamAPILeaderboardCommand::UPLOAD_FAILED);
  EXPECT_TRUE(log->Contains("Leaderboard \"score_singl_knight\" score upload failed (003)"));

  // The upload fault is still switched on, yet the result is NOT_FOUND: an empty name already
  // fails at the search, before anything is uploaded.
  SteamAPIUploadCustomLeaderboardCommand nameless("", 1, 9, 0, {}, uploaded);
  ASSERT_TRUE(RunToEnd(nameless));
  EXPECT_EQ(nameless.GetResult(), SteamAPILeaderboardCommand::NOT_FOUND);
  EXPECT_TRUE(log->Contains("Leaderboard \"\" could not be found or created (001)"));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(LeaderboardTest, ACancelledCommandStopsWaitingAndNeverCallsBack) {
  Start();
  WriteBoard("speedrun_singl_knight", "board 1 1\nrow 4021 100 0 Player\n");
  int callbacks = 0;
  SteamAPIDownloadCustomLeaderboardCommand download("speedrun_singl_knight", 1, 0, 10, 4,
                                                    [&](const Rows&) { ++callbacks; });
  download.Start();  // nothing delivers its answer: it waits for the board
  download.Cancel();
  // Pumping here could deliver the board before the cancel is seen, and the command might then end
  // with another result.
  ASSERT_TRUE(WaitWithoutCallbacks(download));
  EXPECT_EQ(download.GetResult(), SteamAPILeaderboardCommand::CANCELLED);
  EXPECT_EQ(LevelOf("Leaderboard \"speedrun_singl_knight\" could not be found (004)"), " W. ")
      << "a cancel is no platform fault";
  // These updates deliver the answer to the search that was still under way when the command was
  // cancelled.
  for (int i = 0; i < 5; ++i) api->Update(0.016f);
  EXPECT_EQ(callbacks, 0) << "a late answer calls nobody";

  // Destroying a waiting command cancels and joins it.
  auto* upload = new SteamAPIUploadCustomLeaderboardCommand(
      "speedrun_singl_knight", 0, 50, 1, {}, [&](const Vyr::SteamAPILeaderboardUploadResult&) { ++callbacks; });
  upload->Start();
  delete upload;
  // The command is freed by now, so an answer that arrives late must not reach it.
  for (int i = 0; i < 5; ++i) api->Update(0.016f);
  EXPECT_EQ(callbacks, 0);
  // The row still holds 100, so the score of 50 was never sent.
  EXPECT_EQ(StoredRows("speedrun_singl_knight"), std::vector<std::string>({"row 4021 100 0 Player"}));
}

// ---- the command list

// Counts its deletion and keeps its last result where the test can read it afterwards.
class CountedCommand : public SteamAPIDownloadCustomLeaderboardCommand {
 public:
  // Passes a null callback to the base class; these tests look only at the deletion and the
  // result, and a download without a callback still ends with OK.
  CountedCommand(const char* board, int* deleted, int* lastResult = nullptr)
      : SteamAPIDownloadCustomLeaderboardCommand(board, 1, 0, 1, 0, nullptr),
        deleted_(deleted),
        lastResult_(lastResult) {}
  // Runs before the base class's destructor, so GetResult still reads a complete command.
  ~CountedCommand() override {
    ++*deleted_;
    if (lastResult_) *lastResult_ = GetResult();
  }

 private:
  // Both pointers lead to locals of the test body, so a command has to be deleted before its test
  // returns; leaving that to TearDown would be too late.
  int* deleted_;
  int* lastResult_;
};

TEST_F(LeaderboardTest, FinishedCommandsAreDeletedOnTheNextUpdate) {
  Start();
  int deleted = 0;
  // The Steam object owns the command from here on and deletes it, so the test must not.
  api->AddCommand(new CountedCommand("never_started", &deleted));
  EXPECT_EQ(api->GetCommandCount(), 1u);
  api->Update(0.016f);
  EXPECT_EQ(deleted, 1) << "a command that never started is not running";
  EXPECT_EQ(api->GetCommandCount(), 0u);

  WriteBoard("endless_floor_v2_singl_knight", "board 2 1\n");
  int result = -1;
  auto* running = new CountedCommand("endless_floor_v2_singl_knight", &deleted, &result);
  // No Update may run between adding and starting, or the command would be swept away as not
  // running.
  api->AddCommand(running);
  running->Start();
  // The first command brought the counter to 1, so 2 means this one is gone as well. Asking the
  // command itself whether it has ended could touch freed memory.
  ASSERT_TRUE(PumpUntil([&] { return deleted == 2; }));
  EXPECT_EQ(result, SteamAPILeaderboardCommand::OK);
}

TEST_F(LeaderboardTest, DestroyingTheSteamObjectCancelsAndJoinsItsCommands) {
  Start();
  WriteBoard("wins_singl_knight", "board 2 1\n");
  int deleted = 0;
  auto* waiting = new CountedCommand("wins_singl_knight", &deleted);
  api->AddCommand(waiting);
  waiting->Start();
  // There was no Update since Start, so the command is still waiting for its board. The destructor
  // has to cancel it, which the 004 in the log shows; joining alone would hang.
  delete api;
  api = nullptr;
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(log->Contains("Leaderboard \"wins_singl_knight\" could not be found (004)"));
}

// ---- the upload queue

TEST_F(LeaderboardTest, WithoutSteamNothingIsQueued) {
  Start();
  // Shuts the platform down under a live Steam object, so that queueing finds no Steam and refuses
  // the entry.
  Steam::SteamAPI_Shutdown();
  api->QueueLeaderboardUpload(5, "default_version");
  EXPECT_TRUE(api->GetUploadQueue().empty());
  EXPECT_TRUE(log->Contains("Steam: Cannot upload packet (0)"));
}

TEST_F(LeaderboardTest, QueuedUploadsGoOneAfterTheOtherAndForceTheScore) {
  Start();
  // On this descending board 10 beats 3, so a row of 3 at the end proves that the upload forces
  // the score instead of keeping the better one.
  WriteBoard("second", "board 2 1\nrow 4021 10 0 Player\n");
  api->QueueLeaderboardUpload(5, "first");
  api->QueueLeaderboardUpload(3, "second");
  ASSERT_EQ(api->GetUploadQueue().size(), 2u);
  // One step per Update: the frame that removes the first entry does not start the second.
  bool startedWithRemoval = false;
  // The condition makes its own Update so that it can compare the queue just before and just after
  // a single step.
  ASSERT_TRUE(PumpUntil([&] {
    size_t before = api->GetUploadQueue().size();
    api->Update(0.016f);
    // A shorter queue means the head was removed in this step; any state but IDLE would mean the
    // next entry was started in the same step.
    if (api->GetUploadQueue().size() < before && api->GetUploadState() != VyrSteamAPI::IDLE) startedWithRemoval = true;
    return api->GetUploadQueue().empty();
  }));
  EXPECT_FALSE(startedWithRemoval);
  EXPECT_LT(LineIndex("Leaderboard \"first\": uploading..."),
            LineIndex("Leaderboard \"first\": entry uploaded (done=1)"));
  EXPECT_LT(LineIndex("Leaderboard \"first\": entry uploaded (done=1)"),
            LineIndex("Leaderboard \"second\": uploading..."));
  EXPECT_LT(LineIndex("Leaderboard \"second\": uploading..."),
            LineIndex("Leaderboard \"second\": entry uploaded (done=1)"));
  // A new board is made (descending) and the score uploaded at once; a lower score replaces a row.
  EXPECT_EQ(StoredRows("first"), std::vector<std::string>({"row 4021 5 0 Player"}));
  EXPECT_EQ(StoredRows("second"), std::vector<std::string>({"row 4021 3 0 Player"}));
}

TEST_F(LeaderboardTest, ComparisonsWithTheOwnRowSkipOrUpload) {
  Start();
  // The stored row has score 10 and details 7, 0, 1. Modes 2 and 1 upload only a higher or only a
  // lower score, and 3 leaves an existing row alone. With mode 0, matchDetail and flagDetail are
  // indices into the details, and -1 turns them off. Detail 0 is 7 on both sides, so it is the
  // same match; the stored detail 1 is 0, so 50 is skipped, while the stored detail 2 is 1, so 50
  // is uploaded. An index of 9 is out of range and doesn't hold the upload back.
  const struct {
    const char* name;
    int32_t compareMode, score, matchDetail, flagDetail;
    std::array<int32_t, 5> details;
    int32_t kept;
  } cases[] = {
      {"higher only, lower score", 2, 9, -1, -1, {}, 10},   {"higher only, equal score", 2, 10, -1, -1, {}, 10},
      {"higher only, higher score", 2, 11, -1, -1, {}, 11}, {"lower only, higher score", 1, 11, -1, -1, {}, 10},
      {"lower only, lower score", 1, 9, -1, -1, {}, 9},     {"never over a row", 3, 50, -1, -1, {}, 10},
      {"same match, flag clear", 0, 50, 0, 1, {7, 1}, 10},  {"other match", 0, 50, 0, 1, {8, 1}, 50},
      {"same match, flag set", 0, 50, 0, 2, {7}, 50},       {"match out of range", 0, 50, 9, 1, {7}, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, as an upload in the case before may have replaced the row.
    WriteBoard("compare", "board 2 1\nrow 4021 10 3 7 0 1 Player\n");
    Vyr::LeaderboardUploadEntry entry;
    entry.leaderboardName = "compare";
    entry.score = c.score;
    entry.compareMode = c.compareMode;
    entry.matchDetail = c.matchDetail;
    entry.flagDetail = c.flagDetail;
    entry.details = c.details;
    entry.detailCount = 3;
    api->QueueLeaderboardUpload(entry);
    ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
    std::vector<std::string> rows = StoredRows("compare");
    ASSERT_EQ(rows.size(), 1u);
    // The space after the score ends the number, so an expected 10 doesn't accept a row with 100.
    EXPECT_EQ(rows[0].rfind("row 4021 " + std::to_string(c.kept) + " ", 0), 0u) << rows[0];
  }
}

TEST_F(LeaderboardTest, AQueueHeadWithoutABoardIsDroppedAndTheNextUploads) {
  Start();
  api->QueueLeaderboardUpload(1, "");  // no board can have this name
  api->QueueLeaderboardUpload(2, "after");
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  // Exactly one line: the entry is dropped after its first failure and not tried again.
  EXPECT_EQ(log->Count("Leaderboard could not be found"), 1u);
  EXPECT_EQ(StoredRows("after"), std::vector<std::string>({"row 4021 2 0 Player"}));
}

TEST_F(LeaderboardTest, AQueueEntryKeepsAtMostFiveValuesAndAFailedUploadIsDropped) {
  Start();
  Vyr::LeaderboardUploadEntry entry;
  entry.leaderboardName = "many_values";
  entry.score = 4;
  entry.details = {1, 2, 3, 4, 5};
  // Claims more values than the five the array holds. The queue cuts the count to 5, which is why
  // the stored row reads 5 and then 1 to 5; using 7 would read past the array.
  entry.detailCount = 7;
  api->QueueLeaderboardUpload(entry);
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  EXPECT_TRUE(log->Contains("Sorry, max supported custom data per record in steam leaderboards is 5"));
  EXPECT_EQ(StoredRows("many_values"), std::vector<std::string>({"row 4021 4 5 1 2 3 4 5 Player"}));

  Steam::StandIn().failLeaderboardUpload = true;
  api->QueueLeaderboardUpload(8, "many_values");
  // The queue empties although the upload fails, so a failed entry doesn't block those behind it,
  // and the stored row keeps its score of 4.
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  EXPECT_TRUE(log->Contains("Score could not be uploaded to Steam"));
  EXPECT_EQ(StoredRows("many_values"), std::vector<std::string>({"row 4021 4 5 1 2 3 4 5 Player"}));
}

TEST_F(LeaderboardTest, AFailedOwnRowDownloadNeverComparesWithTheFormerHeadsRow) {
  Start();
  WriteBoard("former", "board 2 1\nrow 4021 10 0 Player\n");
  WriteBoard("latter", "board 2 1\n");
  api->QueueLeaderboardUpload(10, "former");
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  Vyr::LeaderboardUploadEntry entry;
  entry.leaderboardName = "latter";
  // Chosen below the 10 stored on the other board. If that row were still used for the comparison,
  // ONLY_HIGHER would skip the 5 and this board would stay empty.
  entry.score = 5;
  entry.compareMode = Vyr::LeaderboardUploadEntry::ONLY_HIGHER;
  api->QueueLeaderboardUpload(entry);
  // Stops while the request for the own row is out and unanswered, so the fault can be switched on
  // for just that answer.
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadState() == VyrSteamAPI::DOWNLOADING_OWN_ROW; }));
  Steam::StandIn().failLeaderboardIO = true;
  api->Update(0.016f);  // the own row's download fails; the upload is asked for in the same step
  Steam::StandIn().failLeaderboardIO = false;
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  EXPECT_EQ(StoredRows("latter"), std::vector<std::string>({"row 4021 5 0 Player"}))
      << "no own row is known, so the score is uploaded";
}

TEST_F(LeaderboardTest, AnAscendingTimeEntryMakesItsBoardSo) {
  Start();
  Vyr::LeaderboardUploadEntry entry;
  entry.leaderboardName = "timed";
  entry.score = 30;
  // This kind makes a board with order 1, ascending, and display 2, time; the descending numeric
  // boards in the other tests have the header "board 2 1".
  entry.kind = 3;
  api->QueueLeaderboardUpload(entry);
  ASSERT_TRUE(PumpUntil([&] { return api->GetUploadQueue().empty(); }));
  std::ifstream in(store / "leaderboard_timed.txt");
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "board 1 2");
}

// ---- Steam Input

class CountingSteamInput : public Steam::SteamInputFeed {
 public:
  bool Init(bool explicitlyCallRunFrame) override {
    // Keeping the arguments in a list checks two things at once: {false} means one call, made with
    // false.
    inits.push_back(explicitlyCallRunFrame);
    return accept;
  }
  bool Shutdown() override {
    ++shutdowns;
    return true;
  }
  std::vector<bool> inits;
  int shutdowns = 0;
  bool accept = true;
};

TEST_F(LeaderboardTest, SteamInputIsStartedWithTheObjectAndShutAtItsEnd) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    CountingSteamInput input;
    input.accept = accept;
    // Has to be set before Start, because the Steam object looks for Steam Input while it
    // initialises.
    Steam::SetSteamInput(&input);
    Start();
    EXPECT_EQ(input.inits, std::vector<bool>({false}));
    std::vector<Vyr::Object*> sources;
    root->EnumObjects(Vyr::Root::INPUT_SOURCES, sources);
    EXPECT_EQ(sources.size(), accept ? 1u : 0u);
    // The root lives on into the second pass, which expects no source; one left over from the
    // first pass would be counted there.
    for (Vyr::Object* source : sources) root->RemoveObject(source);
    delete api;
    api = nullptr;
    // When Init was refused there is nothing to shut down, so Shutdown must not be called.
    EXPECT_EQ(input.shutdowns, accept ? 1 : 0);
    // `input` ends with this pass, so the platform must not keep its address.
    Steam::SetSteamInput(nullptr);
  }
}

}  // namespace
