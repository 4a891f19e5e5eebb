#pragma once
// The sample content loaded once on the recording root for the benchmarks that fight the sample
// battle, and that battle: the sample hero on floor 1 against a fixed seed, to victory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/recording_root.h"
#include "engine/storage/root.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/support/built_content.h"

namespace VyrBench {

class SampleBattleWorld {
 public:
  static constexpr uint32_t kSeed = 20261215;
  static constexpr int32_t kMaxFrames = 40000;

  static SampleBattleWorld& Get() {
    static SampleBattleWorld world;
    return world;
  }

  // Starts the root and loads the content once; false (with Error()) when that failed.
  bool Start() {
    if (started_) return ok_;
    started_ = true;
    StartRecordingRoot(1280, 720);
    folder_ = std::filesystem::temp_directory_path() / ("vyr_battle_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "lang_en");
    // The game's battles find their fonts in the packages the start-up mounts, as the program's do.
    if (!VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder_, error_)) return ok_ = false;
    if (!content_.Load(folder_.string(), error_)) return ok_ = false;
    Vyr::Root* root = Vyr::Root::Get();
    if (!root->LoadPackage("common", false, true) || !root->LoadPackage("common_shared_dsk", false, true) ||
        !root->LoadPackage("common_memstr", true, true)) {
      error_ = "cannot mount the start-up packages";
      return ok_ = false;
    }
    return ok_ = true;
  }
  void Stop() {
    content_.Clear();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  const std::string& Error() const { return error_; }

  // One whole sample battle to victory; false when the scripted player did not win it.
  static bool BattleToVictory() {
    auto hero = SampleBattle::MakeHero(1);
    // Each battle's hero is the same hero, saved before: its save goes over its own file, as a run's
    // hero's does after its first battle. A new hero each time would look for a free save id past
    // every battle's file before it, a cost growing with the battles run.
    hero->saveId = hero->GetSaveId();
    SampleBattle::Battle battle(hero.Get(), kSeed);
    return battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames).endKind == END_VICTORY;
  }

 private:
  bool started_ = false, ok_ = false;
  std::string error_;
  std::filesystem::path folder_;
  SampleBattle::Content content_;
};

}  // namespace VyrBench
