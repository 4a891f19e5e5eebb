// A run of the built program played by the scripted player in a child process until its hero dies;
// the hero file it left is then read back here, as the statistics screen's workers read it, over the
// built content: the run counts in the general statistics, has its row in the run history and opens
// its details with the battle it lost. The boards the run uploaded to, in the platform stand-in's
// store the child used, list its score in the leaderboards frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/save_manager2.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/general_statistics_widget.h"
#include "game/screens/almanac/leaderboard_entry_widget.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/combo_widget.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/scalable_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/storage/save_test_classes.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "platform/steam/steam_api.h"
#include "tests/game/screens/almanac/leaderboards_fill.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/game/screens/common/game_content_gl.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

class StatisticsEndToEnd : public GameContentGl::Frame<1280, 720> {
 public:
  const char* ScratchArea() const override { return "statistics_e2e"; }
  // The child is forked before this process has a root, a device or content of its own.
  static void SetUpTestSuite() {
    if (GameProgram::Folder().empty()) return;
    // No test is current yet: the folder is named here.
    const char* tmp = std::getenv("VYR_TEST_TMP");
    runScratch = new fs::path((tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path() / "vyr_test_tmp") /
                              "statistics_e2e_run");
    fs::remove_all(*runScratch);
    fs::create_directories(*runScratch);
    ScriptedRun::Options options;
    options.seed = 20261218;
    options.plan = ScriptedRun::Plan::EndTurnsOnly;
    // The child's leaderboards live in the run's scratch, where this process reads them back.
    ::setenv("VYR_STEAM_STORE", StoreFolder().c_str(), 1);
    played = new VyrTest::ProgramResult(ScriptedRun::Run(GameProgram::Folder(), *runScratch, options));
    ::unsetenv("VYR_STEAM_STORE");
  }
  static fs::path StoreFolder() { return *runScratch / "steam_store"; }
  static void TearDownTestSuite() {
    delete played;
    played = nullptr;
    delete runScratch;
    runScratch = nullptr;
  }
  void TearDown() override {
    if (saves) {
      saves->WaitForSaveThread();
      Vyr::Root::Get()->RemoveObject(saves);
    }
    profile.Reset();
    GameContentGl::Frame<1280, 720>::TearDown();
  }
  // The dead hero file the run left, copied into a fresh profile of this process in its slot.
  bool AdoptHeroFile(const fs::path& user) {
    fs::path hero;
    for (const auto& entry : fs::recursive_directory_iterator(user))
      if (entry.is_regular_file() && entry.path().extension() == ".dat_dead") hero = entry.path();
    if (hero.empty()) {
      ADD_FAILURE() << "no dead hero file below " << user;
      return false;
    }
    const fs::path saveFolder = VyrTest::MakeScratchFolder("statistics_e2e_saves");
    saves = Vyr::SaveManager2::Get();
    saves->SetSaveOnDelete(false);
    saves->SetSavePath(saveFolder.string());
    profile = new SaveTest::TestProfile("Player");
    saves->InsertObject(profile.Get(), Vyr::SaveManager2::PROFILES);
    saves->SetCurProfile(profile.Get());
    std::string files = saves->GetCurrentProfileFilesPath();
    for (char& c : files)
      if (c == '\\') c = '/';
    const fs::path slot = fs::path(files) / hero.parent_path().filename();
    fs::create_directories(slot);
    fs::copy_file(hero, slot / hero.filename());
    // Beside it a hero file whose bytes are no hero: the reader refuses it with its name logged.
    std::ofstream(slot / "19700101000000.dat_dead", std::ios::binary) << "not a hero file";
    return true;
  }
  template <class Worker>
  void Finish(Worker* worker, Vyr::GUIWidget* widget) {
    ASSERT_NE(worker, nullptr);
    worker->Join();
    widget->UpdateWidget(1.0f / 60, {});
  }

  // The boards the run uploaded to list its score in the leaderboards frame, read as the child's user.
  void CheckLeaderboards() {
    // A lost run uploads only its torment level, 0 for a run without torments, to the highest-torment board.
    const fs::path board = StoreFolder() / "leaderboard_highest_torment_singl_wayfarer.txt";
    ASSERT_TRUE(fs::exists(board)) << "the run's upload reached the store";
    // This process plays as the child's user, on the store it used.
    ::setenv("VYR_STEAM_STORE", StoreFolder().c_str(), 1);
    ::setenv("VYR_STEAM_ACCOUNT", VyrTest::ProgramRun().account.c_str(), 1);
    Steam::ResetStandIn();
    ASSERT_TRUE(Steam::SteamAPI_Init());
    {
      StrongRef<DuskvaneGame> game(new DuskvaneGame(DuskvaneGame::kInstanceName));
      StrongRef<DskLeaderboardsFrame> frame(new DskLeaderboardsFrame("Leaderboard"));
      frame->GetCombo(DskLeaderboardsFrame::BOARD_COMBO)->SetChoice(DskLeaderboardsFrame::HIGHEST_TORMENT, true);
      ASSERT_TRUE(LeaderboardsTest::Fill(frame.Get(), game->GetLeaderboards())) << "the download never ended";
      std::vector<Vyr::Object*> entries = DskStatisticsHelpers::ListItems(frame->GetEntries());
      ASSERT_EQ(entries.size(), 1u) << "the played run's entry";
      auto* entry = Vyr::Cast<DskLeaderboardEntryWidget>(entries[0]);
      ASSERT_NE(entry->GetContent(), nullptr);
      std::vector<std::string> cells;
      uint32_t colour = 0;
      for (Vyr::GUIWidget* cell : entry->GetContent()->Widgets().Members()) {
        auto* text = Vyr::Cast<Vyr::GUITextWidget>(cell);
        if (!text && Vyr::Cast<DskScalableWidget>(cell))
          text = Vyr::Cast<Vyr::GUITextWidget>(cell->Widgets().Members().front());
        if (!text) text = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(cell, "name"));
        cells.push_back(text ? text->GetLabel() : std::string());
        if (text) colour = text->GetColor().argb;
      }
      ASSERT_EQ(cells.size(), 5u) << "rank, player, class, date, score";
      EXPECT_EQ(cells[0], "1.");
      EXPECT_EQ(cells[1], "Player");
      EXPECT_EQ(cells[2], "wayfarer_disp_name");
      EXPECT_EQ(cells[3].size(), 10u) << "the upload's day as dd.mm.yyyy: " << cells[3];
      EXPECT_EQ(cells[4], "0");
      EXPECT_EQ(colour, DskLeaderboardsFrame::kRelationColours[2]) << "the user's own row";
    }
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_STORE");
    ::unsetenv("VYR_STEAM_ACCOUNT");
}

  Vyr::SaveManager2* saves = nullptr;
  StrongRef<SaveTest::TestProfile> profile;
  static inline VyrTest::ProgramResult* played = nullptr;
  static inline fs::path* runScratch = nullptr;
};

TEST_F(StatisticsEndToEnd, APlayedRunThatEndsInDeathShowsInTheStatisticsTheHistoryItsDetailsAndTheLeaderboards) {
  if (!played) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const VyrTest::ProgramResult& result = *played;
  const fs::path& scratch = *runScratch;
  ASSERT_TRUE(result.exited) << ScriptedRun::Tail(result);
  ASSERT_FALSE(ScriptedRun::Reports(result, "the run summary is up: defeated").empty()) << ScriptedRun::Tail(result);
  ASSERT_TRUE(AdoptHeroFile(scratch / "user"));

  StrongRef<DskGeneralStatisticsFrame> general(new DskGeneralStatisticsFrame("General Statistics"));
  Finish(general->GetWorker(), general.Get());
  ASSERT_EQ(general->GetRuns()->Heroes().size(), 1u) << "the bounded reader took the played hero";
  EXPECT_TRUE(log->Contains("19700101000000.dat_dead")) << "the refused file is skipped with its line";
  DskCharacterInstanceBase* hero = general->GetRuns()->Heroes().front();
  EXPECT_EQ(hero->GetCharacterClass()->GetName(), "wayfarer");
  DskGeneralStatisticsWidget* all = general->GetBlocks(0)[0].Get();
  EXPECT_EQ(all->GetLabel(DskGeneralStatistics::DEFEATS)->GetLabel(), "Defeats: 1");
  EXPECT_EQ(all->GetLabel(DskGeneralStatistics::VICTORIES)->GetLabel(), "Victories: 0");
  EXPECT_NE(all->GetLabel(DskGeneralStatistics::TIME_PLAYED)->GetLabel(), "Time played: 00:00:00")
      << "the played run took time";

  StrongRef<DskRunHistoryFrame> history(new DskRunHistoryFrame("Run History"));
  Finish(history->GetList()->GetWorker(), history->GetList());
  ASSERT_EQ(history->GetList()->GetRuns(0).size(), 1u);
  DskRunHistoryWidget* row = history->GetList()->GetRuns(0).front().row.Get();
  auto* floor = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(row->GetLayout(), "Floor value"));
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->GetLabel(), "1");

  StrongRef<DskRunDetailsFrame> details(new DskRunDetailsFrame("Run Summary"));
  details->Init(DskRunDetailsData::FromCharacter(row->GetHero()));
  ASSERT_NE(details->GetFloorList(), nullptr);
  std::vector<Vyr::Object*> floors = DskStatisticsHelpers::ListItems(details->GetFloorList()->GetRowList());
  ASSERT_EQ(floors.size(), 1u) << "the battle of floor 1";
  EXPECT_EQ(Vyr::Cast<DskFloorWidget>(floors[0])->GetGroupColour()->GetColor().argb, DskFloorWidget::kLostColour);
  EXPECT_FALSE(DskStatisticsHelpers::ListItems(details->GetCardList()->GetList()).empty()) << "the hero's deck";

  CheckLeaderboards();
}

}  // namespace
