#pragma once
// Whether this copy of the game is older than the newest build in use; the Steam check is in
// steam_game_version_check.h.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/online/steam_api_commands.h"

class DskGameVersionCheck : public Vyr::Object {
  VYR_DECLARE_CLASS(DskGameVersionCheck)
 public:
  // With "Steam_appid.txt" in the working folder (a developer's run) the game is never out of date.
  static constexpr const char* kDeveloperMarker = "Steam_appid.txt";
  using Vyr::Object::Object;
  virtual bool NeedsUpdate() = 0;
};

// Downloads the top score of the version board. onVersion gets the top build (the local one when the
// board is empty); onFailed is called when the board is missing or the download failed.
class DskDownloadGameVersionLeaderboardCommand : public Vyr::SteamAPILeaderboardCommand {
 public:
  DskDownloadGameVersionLeaderboardCommand(std::string leaderboardName, std::function<void(uint32_t)> onVersion,
                                           std::function<void()> onFailed);
  ~DskDownloadGameVersionLeaderboardCommand() override;
  void Run() override;

 private:
  void OnScoresDownloaded(const Steam::LeaderboardScoresDownloaded_t& data, bool ioFailure);

  std::function<void(uint32_t)> onVersion_;
  std::function<void()> onFailed_;
};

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
