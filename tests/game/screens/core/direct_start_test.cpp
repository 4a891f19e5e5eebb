// The direct start from the launcher ("skip_to_game" 1) in the built program, from a fresh user
// folder whose settings record no game version and from a returning player's folder on the same
// version, and the debug battle
// start ("debug_battle" holding a seed) that follows the game's main menu. Each run is a child
// process whose watcher reports through the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/rules/run/character_instance_single.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/app/app.h"
#include "launcher/core/game_base.h"
#include "launcher/menu/main_menu.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSkipToGame = "skip_to_game = \"1\"";

void Report(const std::string& text) { Vyr::Log(Vyr::LOG_INFO, "Direct start: %s", text.c_str()); }

DskMainMenuGUI* GameMenu() {
  OrvApp* app = OrvApp::Instance();
  return app ? Vyr::Cast<DskMainMenuGUI>(app->FindObject("Main Menu", DskMainMenuGUI::StaticClass())) : nullptr;
}

// Notes whether the launcher menu held a changelog, and once the game's menu is up goes back to the
// launcher and quits.
class DirectStartWatcher : public Vyr::Object {
 public:
  DirectStartWatcher() : Vyr::Object("direct start watcher") { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    if (OrvMainMenu* menu = OrvMainMenu::Instance(); menu && !launcherMenuSeen_) {
      launcherMenuSeen_ = true;
      Report("launcher menu, changelog: " + std::to_string(menu->GetShowChangelog()));
    }
    if (DuskvaneGame::Instance() && !gameSeen_) {
      gameSeen_ = true;
      Report("the game started");
    }
    if (!left_) {
      if (DskMainMenuGUI* menu = GameMenu()) {
        Report("the game's main menu is up");
        Vyr::Event back(&Vyr::GUIEventActivated, DskMainMenuGUI::BACK, nullptr);
        menu->ProcessEvent(&back);
        left_ = true;
      }
      return 1;
    }
    if (DuskvaneGame::Instance() || OrvGameBase::Instance() || !OrvMainMenu::Instance()) return 1;
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  bool finished = false;

 private:
  bool launcherMenuSeen_ = false;
  bool gameSeen_ = false;
  bool left_ = false;
};

// Notes every battle state the debug battle enters; at the heroes' first turn reports the board and
// quits.
class DebugBattleWatcher : public Vyr::Object {
 public:
  DebugBattleWatcher() : Vyr::Object("debug battle watcher") { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    DskDebugBattle* battle = DskDebugBattle::Instance();
    if (!battle) return 1;
    if (!started_) {
      started_ = true;
      Report("debug battle, seed " + std::to_string(battle->GetSeed()) + ", hero " +
             battle->GetHero()->GetCharacterClass()->GetName() + ", floor " +
             std::to_string(battle->GetHero()->GetCurrentFloor()) + ", game menu: " + std::to_string(GameMenu() != nullptr));
    }
    DskBattleState* state = battle->GetController()->GetState();
    const std::string name = state ? state->GetClassName() : "none";
    if (name != lastState_) {
      Report("state " + name);
      lastState_ = name;
    }
    if (name == "DskEndBattleState") {
      finished = true;
      Vyr::PostQuit();
    }
    if (name != "DskPlayerTurnBattleStateSingle") return 1;
    DskDungeon* arena = battle->GetArena();
    std::vector<DskMonsterObj*> monsters;
    if (arena) DskMonsterObj::CollectOn(*arena, monsters);
    Report("heroes' turn: heroes " + std::to_string(arena ? arena->GetCharacters().size() : 0) + ", monsters " +
           std::to_string(monsters.size()) + ", round " + std::to_string(battle->GetController()->GetRound()));
    ReportScreens(battle);
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  bool finished = false;

 private:
  // What the application updates and draws (its active layers, front to back) and what it only
  // holds, the screen the navigator records, and the bottom bar of the overlay.
  static void ReportScreens(DskDebugBattle* battle) {
    OrvApp* app = OrvApp::Instance();
    auto names = [](Vyr::AppObjectList& layers) {
      std::string text;
      for (Vyr::AppObject* layer : layers.Members()) text += std::string(text.empty() ? "" : ", ") + layer->GetClassName();
      return text;
    };
    Report("drawn: " + names(app->ActiveLayers()));
    Report("held: " + names(app->IdleLayers()));
    const DskGUINavigator* navigator = DskGUINavigator::Instance();
    Report("screen: " + (navigator ? ScreenIdToString(navigator->GetCurrentScreen()) : std::string("none")));
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    DskGameBottomBar* bar = common ? common->GetBottomBar() : nullptr;
    Report("bottom bar: shown " + std::to_string(bar && bar->IsShown()) + ", hero's section " +
           std::to_string(bar && bar->FindSection(battle->GetHero()) != nullptr));
  }

  bool started_ = false;
  std::string lastState_;
};

std::string Tail(const VyrTest::ProgramResult& result) { return result.Tail(40); }

using GameProgram::ExpectNoErrorLines;

VyrTest::ProgramResult RunDirectStart(const VyrTest::ProgramRun& run) {
  return VyrTest::RunProgramInChild(
      run, [] { return new DirectStartWatcher; },
      [](Vyr::Object* watcher) { return static_cast<DirectStartWatcher*>(watcher)->finished; });
}

TEST(DirectStartTest, AFreshUserFolderGoesStraightToTheGame) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  VyrTest::ProgramRun run{data, VyrTest::MakeScratchFolder("direct_start_fresh"), {}, {kSkipToGame}};
  run.firstStart = true;
  const VyrTest::ProgramResult result = RunDirectStart(run);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.Contains("Direct start: launcher menu, changelog: 0"));
  EXPECT_TRUE(result.Contains("Direct start: the game started"));
  EXPECT_TRUE(result.Contains("Direct start: the game's main menu is up"));
  ExpectNoErrorLines(result);
}

TEST(DirectStartTest, AReturningPlayerOnTheSameVersionGoesStraightToTheGame) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("direct_start_used");
  // The user folder of an earlier run: its saves and logs are there.
  fs::create_directories(scratch / "user");
  const VyrTest::ProgramRun run{data, scratch, {}, {kSkipToGame}};
  ASSERT_TRUE(RunDirectStart(run).exited);
  const VyrTest::ProgramResult result = RunDirectStart(run);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.Contains("Direct start: launcher menu, changelog: 0"));
  EXPECT_TRUE(result.Contains("Direct start: the game started"));
  EXPECT_TRUE(result.Contains("Direct start: the game's main menu is up"));
  ExpectNoErrorLines(result);
}

TEST(DirectStartTest, DebugBattleStartsTheSampleHerosFirstBattleWithTheSeedThroughTheStartStates) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  static_assert(std::string_view(DskDebugBattle::kHeroClass) == Vyr::Content::kSampleHeroClass);
  const VyrTest::ProgramRun run{
      data, VyrTest::MakeScratchFolder("debug_battle"), {}, {kSkipToGame, "debug_battle = \"7\""}};
  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new DebugBattleWatcher; },
      [](Vyr::Object* watcher) { return static_cast<DebugBattleWatcher*>(watcher)->finished; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.Contains("DskDebugBattle: wayfarer enters the battle of floor 1 with seed 7"));
  EXPECT_TRUE(result.Contains("Direct start: debug battle, seed 7, hero wayfarer, floor 1, game menu: 0"));
  // The battle's own start states, entered in order up to the heroes' first turn.
  const std::vector<std::string> entered = result.Matching("DskBattleControllerBase::SetState -> Transitioning");
  const std::vector<std::string> expected = {"from nullptr to DskInitializeBattleStateSingle",
                                             "from DskInitializeBattleStateSingle to DskAppearBattleStateSingle"};
  ASSERT_GE(entered.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(entered[i].find(expected[i]), std::string::npos) << entered[i];
  EXPECT_NE(entered.back().find("to DskPlayerTurnBattleStateSingle"), std::string::npos) << entered.back();
  EXPECT_TRUE(result.Contains("Direct start: state DskPlayerTurnBattleStateSingle"));
  const std::vector<std::string> turn = result.Matching("Direct start: heroes' turn: heroes 1, monsters ");
  ASSERT_EQ(turn.size(), 1u);
  EXPECT_EQ(turn[0].find("monsters 0,"), std::string::npos) << turn[0];
  // As on a player's way in: the menu is gone (neither drawn nor taking the clicks that miss the
  // battle's widgets), the town only held, the board under the battle screen, and the run's bars up.
  const std::vector<std::string> drawn = result.Matching("Direct start: drawn: ");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].find("DskMainMenuGUI"), std::string::npos) << drawn[0];
  EXPECT_EQ(drawn[0].find("DskTown"), std::string::npos) << drawn[0];
  EXPECT_EQ(drawn[0].find("DskDisclaimerWindow"), std::string::npos) << drawn[0];
  // The layers are listed from the front: the battle screen before the board it is drawn over.
  const size_t board = drawn[0].find("DskDebugBattle");
  const size_t screen = drawn[0].find("DskBattleGUI");
  ASSERT_NE(board, std::string::npos) << drawn[0];
  EXPECT_LT(screen, board) << drawn[0];
  const std::vector<std::string> held = result.Matching("Direct start: held: ");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_NE(held[0].find("DskTown"), std::string::npos) << held[0];
  EXPECT_EQ(held[0].find("DskMainMenuGUI"), std::string::npos) << held[0];
  EXPECT_TRUE(result.Contains("Direct start: screen: BattleSingle"));
  EXPECT_TRUE(result.Contains("Direct start: bottom bar: shown 1, hero's section 1"));
  ExpectNoErrorLines(result);
}

}  // namespace
