#pragma once
// The version check on Steam: every copy reports its build id on a leaderboard named after its
// beta branch; the board's top score is the newest build anyone runs. It compares once per result
// and asks Steam to validate the files the first time it finds the local build older.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/screens/services/game_version_check.h"

class DskSteamGameVersionCheck : public DskGameVersionCheck {
  VYR_DECLARE_CLASS(DskSteamGameVersionCheck)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum State : int32_t { IDLE = 0, RESULT_READY = 2 };
  static constexpr float kCheckInterval = 60.0f;

  // Queues the local build for the board (not in a developer's run) and starts the first check.
  explicit DskSteamGameVersionCheck(std::string name = "unnamed");

  bool NeedsUpdate() override;
  int Update(Vyr::VyrTime elapsed) override;
  // Starts one download of the board's top score; the Steam object owns the command.
  void StartCheck();

  // The beta branch's name, "default" on the default branch or without Steam, then "_version".
  static std::string LeaderboardName();
  // The installed build's id; 0 without Steam.
  static uint32_t GetLocalVersion();

  // What a download reports (on any thread): the top score, or a failure, which counts as the local
  // build so that it never makes the game out of date.
  void OnVersion(uint32_t buildId);
  void OnFailed();

  int32_t GetState() const { return result_->state.load(); }
  uint32_t GetCurrentVersion() const { return result_->currentVersion.load(); }
  float GetTimer() const { return timer_; }

 private:
  // Written by the commands' callbacks, which hold it weakly: a check gone before its command ends
  // is never touched.
  struct Result {
    std::atomic<int32_t> state{IDLE};
    std::atomic<uint32_t> currentVersion{0};
    void Set(uint32_t version) {
      currentVersion.store(version);
      state.store(RESULT_READY);
    }
  };
  std::shared_ptr<Result> result_ = std::make_shared<Result>();
  float timer_ = 0.0f;
  bool needsUpdate_ = false;
};
