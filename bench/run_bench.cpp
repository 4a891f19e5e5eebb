// Whole seeded runs of the built program to victory, played by the run test's scripted player in a
// child process from the game's main menu, against one sample battle (the battle benchmark's) in
// this process: how many battles' worth of work a whole run is. A run that is not won (a screen it
// needs is missing, the hero fell) counts no victory: its ratio is not given, and its label says where
// it ended.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/sample_battle_world.h"
#include "tests/game/rules/run/scripted_run.h"

namespace {

namespace fs = std::filesystem;
using VyrBench::SampleBattleWorld;

bool runWon = false;

void BM_RunToVictory(benchmark::State& state) {
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty() || !fs::exists(data / "dsk.pac")) {
    state.SkipWithError("no game packages beside the program");
    return;
  }
  const fs::path scratch = fs::temp_directory_path() / ("vyr_run_bench_" + std::to_string(::getpid()));
  ScriptedRun::Options options;
  // The run of the end-to-end test's whole won run: its torments, its location kinds.
  options.seed = ScriptedRun::kWholeRunSeed;
  options.fastMonsterTurns = true;
  options.torments = true;
  options.locationKinds = ScriptedRun::SampleLocationKinds();
  int64_t won = 0, floors = 0;
  std::string end;
  for (auto _ : state) {
    // A fresh user folder each time: every run starts from the main menu with no hero.
    std::error_code ec;
    fs::remove_all(scratch, ec);
    const VyrTest::ProgramResult result = ScriptedRun::Run(data, scratch, options);
    if (!result.exited || result.exitCode != 0) {
      state.SkipWithError("the run's program failed");
      break;
    }
    if (!ScriptedRun::Reports(result, "the run is won").empty()) ++won;
    floors += static_cast<int64_t>(ScriptedRun::Reports(result, "battle of floor ").size() / 2);
    const std::vector<std::string> stops = ScriptedRun::Reports(result, "nothing follows ");
    end = stops.empty() ? "" : stops.back();
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  runWon = won > 0 && won == static_cast<int64_t>(state.iterations());
  if (!runWon) state.SetLabel("not won: " + (end.empty() ? std::string("the hero fell") : end));
  state.counters["runs_won_per_s"] = benchmark::Counter(double(won), benchmark::Counter::kIsRate);
  state.counters["battles_per_run"] =
      benchmark::Counter(double(floors), benchmark::Counter::kAvgIterations);
}
// A run takes a minute or so: one gives the figure (repetitions give more).
BENCHMARK(BM_RunToVictory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SampleBattleToVictory(benchmark::State& state) {
  if (!SampleBattleWorld::Get().Start()) {
    state.SkipWithError(SampleBattleWorld::Get().Error().c_str());
    return;
  }
  for (auto _ : state)
    if (!SampleBattleWorld::BattleToVictory()) {
      state.SkipWithError("the scripted player did not win");
      return;
    }
  state.counters["battles_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// After the runs: the child processes start from a process without a root.
BENCHMARK(BM_SampleBattleToVictory)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("run_to_victory_to_battle", runWon ? r.Seconds("BM_RunToVictory") : 0.0,
                       r.Seconds("BM_SampleBattleToVictory"),
                       "time of a whole seeded run won from the main menu / time of one sample battle won");
  VyrBench::PrintFigure("whole_seeded_run", runWon ? r.Seconds("BM_RunToVictory") : 0.0, "s", VyrBench::Goal::AT_MOST,
                        30, "a whole seeded run won from the main menu, the program in a child process");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { SampleBattleWorld::Get().Stop(); });
}
