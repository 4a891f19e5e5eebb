#pragma once
// Whether this copy of the game is older than the newest build in use; the Steam check is in
// steam_game_version_check.h.
#include <cstdint>
#include <functional>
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
