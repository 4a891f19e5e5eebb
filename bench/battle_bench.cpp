// Whole single-player battles of the sample hero on floor 1, from the battle start to victory
// through the real states, against setting the same battle up (arena generated, heroes and monsters
// placed) and abandoning it: what the rounds of a battle cost on top of its start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/bench_ratios.h"
#include "bench/recording_root.h"
#include "engine/render/graphics.h"
#include "engine/storage/root.h"
#include "game/battle/battle_start_states.h"
#include "platform/d3d9/recording_device.h"
#include "tests/game/battle/sample_battle.h"

namespace {

constexpr uint32_t kSeed = 20261215;
constexpr int32_t kMaxFrames = 40000;

struct World {
  bool Start() {
    if (started) return ok;
    started = true;
    VyrBench::StartRecordingRoot(1280, 720);
    folder = std::filesystem::temp_directory_path() / ("vyr_battle_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "lang_en");
    return ok = content.Load(folder.string(), error);
  }
  void Stop() {
    content.Clear();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  bool started = false, ok = false;
  std::string error;
  std::filesystem::path folder;
  SampleBattle::Content content;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_BattleToVictory(benchmark::State& state) {
  if (!TheWorld().Start()) {
    state.SkipWithError(TheWorld().error.c_str());
    return;
  }
  for (auto _ : state) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), kSeed);
    const SampleBattle::Result result = battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames);
    if (result.endKind != END_VICTORY) {
      state.SkipWithError("the scripted player did not win");
      return;
    }
  }
  state.counters["battles_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleToVictory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BattleSetUpAndAbandon(benchmark::State& state) {
  if (!TheWorld().Start()) {
    state.SkipWithError(TheWorld().error.c_str());
    return;
  }
  for (auto _ : state) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), kSeed);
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
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheWorld().Stop(); });
}
