#pragma once
// Leaderboard commands: one worker thread per download or upload. The worker makes the Steam
// request and polls until its call result arrived; the result is handled on the main thread inside
// SteamAPI_RunCallbacks, which is also where the rows or the upload result reach the callback.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/thread.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamAPICommand : public Thread {
 public:
  // Asks a running command to stop waiting; it ends without calling its callback.
  virtual void Cancel() = 0;
};

// One downloaded row.
struct SteamAPILeaderboardEntry {
  uint64_t steamId = 0;
  std::string name;
  int32_t score = 0;
  int32_t globalRank = 0;
  std::vector<int32_t> details;
};

struct SteamAPILeaderboardUploadResult {
  int32_t globalRank = 0;
  bool scoreChanged = false;
};

class SteamAPILeaderboardCommand : public SteamAPICommand {
 public:
  enum Result : int32_t { OK = 0, NOT_FOUND = 1, DOWNLOAD_FAILED = 2, UPLOAD_FAILED = 3, CANCELLED = 4 };
  // How often a waiting worker looks for its call result.
  static constexpr int kPollMilliseconds = 17;

  explicit SteamAPILeaderboardCommand(std::string leaderboardName);
  // Cancels and waits for the worker.
  ~SteamAPILeaderboardCommand() override;
  void Cancel() override { cancelled_.store(true); }

  const std::string& GetLeaderboardName() const { return leaderboardName_; }
  uint64_t GetLeaderboardHandle() const { return leaderboardHandle_.load(); }
  int32_t GetResult() const { return result_.load(); }
  bool IsCancelled() const { return cancelled_.load(); }

 protected:
  // Worker side. Find the board (created with `sort` and `display` when `create`), waiting for the
  // answer; true when its handle is known.
  bool FindBoard(bool create, Steam::ELeaderboardSortMethod sort = Steam::k_ELeaderboardSortMethodDescending,
                 Steam::ELeaderboardDisplayType display = Steam::k_ELeaderboardDisplayTypeNumeric);
  // Waits for the call result of `call`; `handler` runs on the main thread with the result structure
  // of `callbackId` and the input/output failure flag, and not at all once the command was
  // cancelled. False (result CANCELLED) when the command was cancelled while waiting.
  bool Await(Steam::SteamAPICall_t call, int callbackId, std::function<void(const void*, bool)> handler);
  void SetResult(int32_t result) { result_.store(result); }
  // Level of the line telling how the command ended without success: a cancel (the owner going away,
  // as at exit) is no fault of the platform's, so it is a warning.
  int FailureLevel() const;
  void SetLeaderboardHandle(uint64_t handle) { leaderboardHandle_.store(handle); }

 private:
  // The registered receiver; a member, so that a late answer never finds it gone while the
  // command lives.
  class Pending : public Steam::CCallbackBase {
   public:
    void Run(const void* data, bool ioFailure, Steam::SteamAPICall_t call) override;
    void Arm(int callbackId, Steam::SteamAPICall_t call, SteamAPILeaderboardCommand* owner,
             std::function<void(const void*, bool)> handler);
    std::atomic<bool> waiting{false};
    Steam::SteamAPICall_t call = Steam::k_uAPICallInvalid;
    SteamAPILeaderboardCommand* owner = nullptr;
    std::function<void(const void*, bool)> handler;
  };

  std::string leaderboardName_;
  std::atomic<uint64_t> leaderboardHandle_{0};
  std::atomic<int32_t> result_{OK};
  std::atomic<bool> cancelled_{false};
  Pending pending_;
};

class SteamAPIDownloadCustomLeaderboardCommand : public SteamAPILeaderboardCommand {
 public:
  enum RangeKind : int32_t { AROUND_USER = 0, GLOBAL = 1, FRIENDS = 2 };
  using RowsCallback = std::function<void(const std::vector<SteamAPILeaderboardEntry>&)>;

  SteamAPIDownloadCustomLeaderboardCommand(std::string leaderboardName, int32_t rangeKind, int32_t rangeStart,
                                           int32_t rangeEnd, int32_t detailCount, RowsCallback onRows);
  ~SteamAPIDownloadCustomLeaderboardCommand() override;
  void Run() override;

 private:
  void OnDownloaded(const Steam::LeaderboardScoresDownloaded_t& data, bool ioFailure);

  int32_t rangeKind_;
  int32_t rangeStart_;
  int32_t rangeEnd_;
  int32_t detailCount_;
  RowsCallback onRows_;
};

class SteamAPIUploadCustomLeaderboardCommand : public SteamAPILeaderboardCommand {
 public:
  // Upload method 1 forces the new score; any other keeps the better one.
  static constexpr int32_t kForceUpdate = 1;
  using UploadedCallback = std::function<void(const SteamAPILeaderboardUploadResult&)>;

  SteamAPIUploadCustomLeaderboardCommand(std::string leaderboardName, int32_t descending, int32_t score,
                                         int32_t uploadMethod, std::vector<int32_t> details,
                                         UploadedCallback onUploaded);
  ~SteamAPIUploadCustomLeaderboardCommand() override;
  void Run() override;

 private:
  int32_t descending_;
  int32_t score_;
  int32_t uploadMethod_;
  std::vector<int32_t> details_;
  UploadedCallback onUploaded_;
};

}  // namespace Vyr
