// Whole single-player battles of the sample hero on floor 1, from the battle start to victory
// through the real states, against setting the same battle up (arena generated, heroes and monsters
// placed) and abandoning it: what the rounds of a battle cost on top of its start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/bench_ratios.h"
#include "bench/sample_battle_world.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "tests/game/rules/battle/sample_battle.h"

namespace {

using VyrBench::SampleBattleWorld;

SampleBattleWorld& TheWorld() { return SampleBattleWorld::Get(); }

// The content loaded once, and one battle fought before any is timed: the first battle of the process
// loads the scenes' sounds and textures that the managers keep for the battles after it. False, with
// the state told, when that failed.
bool WarmWorld(benchmark::State& state) {
  static bool warm = false;
  if (!TheWorld().Start()) {
    state.SkipWithError(TheWorld().Error().c_str());
    return false;
  }
  if (!warm && !SampleBattleWorld::BattleToVictory()) {
    state.SkipWithError("the scripted player did not win");
    return false;
  }
  warm = true;
  return true;
}

void BM_BattleToVictory(benchmark::State& state) {
  if (!WarmWorld(state)) return;
  for (auto _ : state) {
    if (!SampleBattleWorld::BattleToVictory()) {
      state.SkipWithError("the scripted player did not win");
      return;
    }
  }
  state.counters["battles_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleToVictory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BattleSetUpAndAbandon(benchmark::State& state) {
  if (!WarmWorld(state)) return;
  for (auto _ : state) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), SampleBattleWorld::kSeed);
    while (auto* start = Vyr::Cast<DskInitializeBattleStateSingle>(battle.Controller()->GetState())) {
      while (start->GetThread() && !start->GetThread()->IsFinished())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      battle.Frame(0.05f);
    }
    battle.Controller()->AbandonBattle();
  }
  state.counters["battles_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleSetUpAndAbandon)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("battle_to_victory_to_set_up", r.Seconds("BM_BattleToVictory"),
                       r.Seconds("BM_BattleSetUpAndAbandon"),
                       "time of a whole won battle / time of setting the same battle up and abandoning it");
  // The benchmark's CPU time is the main thread's: the arena's generation worker is not in it.
  using VyrBench::Goal;
  VyrBench::PrintFigure("battle_won_cpu", r.CpuSeconds("BM_BattleToVictory") * 1e3, "ms", Goal::AT_MOST, 10,
                        "main-thread CPU of a sample battle set up and won, content loaded once");
  VyrBench::PrintFigure("battle_set_up_cpu", r.CpuSeconds("BM_BattleSetUpAndAbandon") * 1e3, "ms", Goal::AT_MOST, 10,
                        "main-thread CPU of the same battle set up and abandoned");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheWorld().Stop(); });
}
