#pragma once
// Whether this copy of the game is older than the newest build in use. On Steam every copy reports
// its build id on a leaderboard named after its beta branch; the board's top score is the newest
// build anyone runs. The check compares once per result and asks Steam to validate the files the
// first time it finds the local build older.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class DskGameVersionCheck : public Vyr::Object {
  VYR_DECLARE_CLASS(DskGameVersionCheck)
 public:
  // With "Steam_appid.txt" in the working folder (a developer's run) the game is never out of date.
  static constexpr const char* kDeveloperMarker = "Steam_appid.txt";
  using Vyr::Object::Object;
  virtual bool NeedsUpdate() = 0;
};

class DskSteamGameVersionCheck : public DskGameVersionCheck {
  VYR_DECLARE_CLASS(DskSteamGameVersionCheck)
 public:
  enum State : int32_t { IDLE = 0, RESULT_READY = 2 };
  static constexpr float kCheckInterval = 60.0f;

  // Reports the local build and starts the first check.
  explicit DskSteamGameVersionCheck(std::string name = "unnamed");

  bool NeedsUpdate() override;
  int Update(Vyr::VyrTime elapsed) override;
  // Starts one download of the board's top score.
  void StartCheck();

  // The beta branch's name, "default" on the default branch or without Steam, then "_version".
  static std::string LeaderboardName();
  // The installed build's id; 0 without Steam.
  static uint32_t GetLocalVersion();

  // What a download reports (on its own thread): the top score, or a failure, which counts as the
  // local build so that it never makes the game out of date.
  void OnVersion(uint32_t buildId);
  void OnFailed();

  int32_t GetState() const { return state_.load(); }
  uint32_t GetCurrentVersion() const { return currentVersion_.load(); }
  float GetTimer() const { return timer_; }

 private:
  std::atomic<int32_t> state_{IDLE};
  std::atomic<uint32_t> currentVersion_{0};
  float timer_ = 0.0f;
  bool needsUpdate_ = false;
  bool downloadMissingLogged_ = false;
};
