// The general statistics over 2,000 saved finished runs: the figures of every block that the main
// thread computes once the runs are in, against loading the runs' hero files, which the frame's
// worker does off the main thread. The ratio says how much of the opening stays on the main thread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/run_events.h"
#include "game/screens/almanac/general_statistics.h"
#include "launcher/core/profile.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 2000;
constexpr int kClasses = 3;

// A save id: 14 digits.
std::string Id(int i) {
  char id[16];
  std::snprintf(id, sizeof(id), "2026%010d", i);
  return id;
}

struct Scene {
  bool Start() {
    if (started) return ok;
    started = true;
    Vyr::Root* root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    folder = fs::temp_directory_path() / ("vyr_statistics_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    saves = Vyr::SaveManager2::Get();
    saves->SetSaveOnDelete(false);
    saves->SetSavePath(folder.string());
    if (!OrvProfile::CreateProfile("Bench")) return ok = false;
    characters = new DskCharacterManager("Characters");
    for (int c = 0; c < kClasses; ++c) {
      auto* cls = new DskCharacterClass("class_" + std::to_string(c));
      cls->utfPrefix = cls->GetName();
      characters->InsertObject(cls, 0, 1);
      classes.push_back(cls);
    }
    // One hero of every finished-run kind saved through the game's writer, then its file copied on
    // disk under further names: the queued writer takes a long time per file.
    const int kinds[] = {2, 4, 10, 12};
    for (int k = 0; k < 4; ++k) {
      const int kind = kinds[k];
      Vyr::StrongRef<DskCharacterInstanceBase> hero;
      // Kinds 2 and 10 hold co-op heroes, 4 and 12 single-player ones.
      if (kind == 2 || kind == 10)
        hero = new DskCharacterInstanceMultiLocal("hero");
      else
        hero = new DskCharacterInstanceSingle("hero");
      hero->SetCharacterClass(classes[k % kClasses]);
      hero->gameVariant = kind >= 10 ? GAME_VARIANT_ENDLESS : GAME_VARIANT_STANDARD;
      hero->SetCharParam(CP_FLOOR, 1 + 3 * k);
      hero->SetCharParam(CP_XP, 100 * k);
      hero->battleTime = float(60 + k);
      for (int e = 0; e < 8; ++e) hero->PushRunEvent(new DskMarkerRunEvent("floor " + std::to_string(e)));
      hero->PushRunEvent(new DskCloseRunEvent(k % 2 ? DskCloseRunEvent::DEATH : DskCloseRunEvent::WIN));
      if (!DskLoaderSaver::SaveCharacter(hero.Get(), kind, Id(k))) return ok = false;
    }
    saves->WaitForSaveThread();
    std::string files = saves->GetCurrentProfileFilesPath();
    for (char& c : files)
      if (c == '\\') c = '/';
    for (int i = 4; i < kRuns; ++i) {
      const int kind = kinds[i % 4];
      const fs::path slot = fs::path(files) / DskLoaderSaver::SlotFolder(kind);
      std::error_code ec;
      fs::copy_file(slot / DskLoaderSaver::FileName(kind, Id(i % 4)), slot / DskLoaderSaver::FileName(kind, Id(i)),
                    ec);
      if (ec) return ok = false;
    }
    saves->WaitForSaveThread();
    Load();
    return ok = static_cast<int>(runs->Heroes().size()) == kRuns;
  }
  // What the frame's worker does.
  void Load() {
    runs = new DskSavedRuns;
    runs->LoadFinished();
  }
  // What the frame computes on the main thread once the runs are in: both views' all-classes block
  // and one block per class.
  void Fill() {
    const std::vector<DskCharacterInstanceBase*> heroes = runs->Heroes();
    for (int32_t view : {0, 1}) {
      benchmark::DoNotOptimize(DskGeneralStatistics::ComputeStatistics(heroes, -1, view, nullptr));
      for (DskCharacterClass* cls : classes)
        benchmark::DoNotOptimize(DskGeneralStatistics::ComputeStatistics(heroes, -1, view, cls));
    }
  }
  void Stop() {
    runs.Reset();
    characters.Reset();
    classes.clear();
    if (saves) saves->WaitForSaveThread();
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
    started = ok = false;
  }
  bool started = false, ok = false;
  fs::path folder;
  Vyr::SaveManager2* saves = nullptr;
  Vyr::StrongRef<DskCharacterManager> characters;
  std::vector<DskCharacterClass*> classes;
  Vyr::StrongRef<DskSavedRuns> runs;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_FillGeneralStatistics(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the saved runs did not load");
    return;
  }
  for (auto _ : state) scene.Fill();
}
BENCHMARK(BM_FillGeneralStatistics)->Unit(benchmark::kMillisecond);

void BM_LoadSavedRuns(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.Start()) {
    state.SkipWithError("the saved runs did not load");
    return;
  }
  for (auto _ : state) scene.Load();
}
BENCHMARK(BM_LoadSavedRuns)->Unit(benchmark::kMillisecond);

void PrintRatios(const VyrBench::Results& r) {
  VyrBench::PrintRatio("statistics_fill_to_load", r.Seconds("BM_FillGeneralStatistics"), r.Seconds("BM_LoadSavedRuns"),
                       "the general statistics' figures over 2,000 runs on the main thread / loading the runs on "
                       "the worker");
}

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, PrintRatios, [] { TheScene().Stop(); });
}
