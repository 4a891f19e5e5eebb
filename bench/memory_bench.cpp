// Resident memory of the built program at the screens a player sits on: the launcher menu, the game's
// main menu and a battle at the heroes' first turn (1280 × 720 and 1920 × 1080). Each is a fresh run
// of the program in a child process on OpenGL under SDL's offscreen driver, as the roads run it; once
// the screen has been up for a while (its pictures loaded and drawn) the child reads its own resident
// size and peak from /proc and reports them through the log. The figures depend on the GL driver
// (Mesa's llvmpipe keeps every texture in this process) and are shown, never judged: each ratio line
// sets a screen's resident size against its budget. The child also notes how long after its start
// the screen first stood: the game's main menu gives the start-up time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/app/app_window.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/program/game_layer_binding.h"
#include "launcher/app/app.h"
#include "launcher/menu/main_menu.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/launcher/app/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Memory watch: ";
// Frames the screen stays up before it is measured: its first frames load and upload what it shows.
constexpr int kSettleFrames = 90;
constexpr double kLauncherBudgetMb = 150;
constexpr double kBattleBudgetMb = 300;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

// Seconds since this process started, from its start tick in /proc (field 22 of its stat line) and
// the time since boot.
double SecondsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The command's name, in brackets, may hold blanks: the fields are counted after its close.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // The state is field 3; the start tick is field 22.
  for (int index = 3; index < 22 && fields >> field;) ++index;
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  std::ifstream uptime("/proc/uptime");
  double sinceBoot = 0;
  if (!(uptime >> sinceBoot)) return 0;
  return sinceBoot - double(startTicks) / double(::sysconf(_SC_CLK_TCK));
}

// A "Vm...:" line of /proc/self/status in kilobytes; 0 when it cannot be read.
unsigned long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
  return 0;
}

enum class Screen { LAUNCHER_MENU, GAME_MENU, BATTLE };

bool GameMenuUp() {
  OrvApp* app = OrvApp::Instance();
  return app && app->FindObject("Main Menu", DskMainMenuGUI::StaticClass());
}

bool BattleAtFirstTurn() {
  DskDebugBattle* battle = DskDebugBattle::Instance();
  DskBattleState* state = battle && battle->GetController() ? battle->GetController()->GetState() : nullptr;
  return state && std::string(state->GetClassName()) == "DskPlayerTurnBattleStateSingle";
}

// Waits for the screen, lets it settle, reports the figures and quits.
class MemoryWatcher : public Vyr::Object {
 public:
  explicit MemoryWatcher(Screen screen) : Vyr::Object("memory watcher"), screen_(screen) { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    bool up = false;
    switch (screen_) {
      case Screen::LAUNCHER_MENU: up = OrvMainMenu::Instance() != nullptr; break;
      case Screen::GAME_MENU: up = GameMenuUp(); break;
      case Screen::BATTLE: up = BattleAtFirstTurn(); break;
    }
    if (!up) return 1;
    if (framesUp_ == 0) upAfter_ = SecondsSinceStart();
    if (++framesUp_ < kSettleFrames) return 1;
    Report("resident %lu kB, peak %lu kB, up after %.3f s", StatusKb("VmRSS"), StatusKb("VmHWM"), upAfter_);
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  bool finished = false;

 private:
  Screen screen_;
  int framesUp_ = 0;
  double upAfter_ = 0;
};

// Runs the program to the screen once per iteration; the counters are the last run's figures in MB.
void MeasureScreen(benchmark::State& state, Screen screen, const char* resolution) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) {
    state.SkipWithError("no game packages beside the program");
    return;
  }
  const fs::path scratch = fs::temp_directory_path() / ("vyr_memory_bench_" + std::to_string(::getpid()));
  double residentMb = 0, peakMb = 0, upSeconds = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    VyrTest::ProgramRun run;
    run.data = data;
    run.scratch = scratch;
    run.resolution = resolution;
    if (screen != Screen::LAUNCHER_MENU) run.customSettings.push_back("skip_to_game = \"1\"");
    if (screen == Screen::BATTLE) run.customSettings.push_back("debug_battle = \"9\"");
    const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
        run, [screen] { return new MemoryWatcher(screen); },
        [](Vyr::Object* watcher) { return static_cast<MemoryWatcher*>(watcher)->finished; });
    const std::vector<std::string> reports = result.Reported(kTag, "resident ");
    unsigned long resident = 0, peak = 0;
    double up = 0;
    if (!result.exited || result.exitCode != 0 || reports.empty() ||
        std::sscanf(reports.back().c_str(), "resident %lu kB, peak %lu kB, up after %lf s", &resident, &peak, &up) != 3) {
      state.SkipWithError(("the run did not reach the screen:\n" + result.Tail(20)).c_str());
      break;
    }
    residentMb = double(resident) / 1024, peakMb = double(peak) / 1024, upSeconds = up;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  state.counters["resident_MB"] = residentMb;
  state.counters["peak_MB"] = peakMb;
  // From the program's start to the screen's first frame up.
  state.counters["up_after_s"] = upSeconds;
}

void BM_LauncherMenu720(benchmark::State& state) { MeasureScreen(state, Screen::LAUNCHER_MENU, "1280x720"); }
void BM_GameMenu720(benchmark::State& state) { MeasureScreen(state, Screen::GAME_MENU, "1280x720"); }
void BM_Battle720(benchmark::State& state) { MeasureScreen(state, Screen::BATTLE, "1280x720"); }
void BM_Battle1080(benchmark::State& state) { MeasureScreen(state, Screen::BATTLE, "1920x1080"); }
// A run takes some seconds on the software renderer: one gives the figure.
BENCHMARK(BM_LauncherMenu720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_GameMenu720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Battle720)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Battle1080)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("battle_720_resident_to_budget", r.Counter("BM_Battle720", "resident_MB"), kBattleBudgetMb,
                       "resident MB of a battle at 1280x720 / the battle's 300 MB budget");
  VyrBench::PrintRatio("game_menu_resident_to_launcher_menu", r.Counter("BM_GameMenu720", "resident_MB"),
                       r.Counter("BM_LauncherMenu720", "resident_MB"),
                       "resident MB of the game's main menu / of the launcher menu, both at 1280x720");
  using VyrBench::Goal;
  VyrBench::PrintFigure("launcher_menu_resident", r.Counter("BM_LauncherMenu720", "resident_MB"), "MB", Goal::AT_MOST,
                        kLauncherBudgetMb, "resident memory at the launcher menu, 1280x720");
  VyrBench::PrintFigure("battle_1080_resident", r.Counter("BM_Battle1080", "resident_MB"), "MB", Goal::AT_MOST,
                        kBattleBudgetMb, "resident memory in a battle at 1920x1080");
  VyrBench::PrintFigure("start_up_to_game_menu", r.Counter("BM_GameMenu720", "up_after_s"), "s", Goal::AT_MOST, 5,
                        "from the program's start (launcher skipped) to the game's main menu up");
}

}  // namespace

int main(int argc, char** argv) {
  // As scripts/bench runs it: no display, no sound device.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  return VyrBench::RunWithRatios(argc, argv, PrintRatios);
}
