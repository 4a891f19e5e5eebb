/*
 * Reads the game version published as the top score of a Steam leaderboard. Run finds the board,
 * requests that entry and waits; the answer goes to OnScoresDownloaded, which hands the version to
 * onVersion_, while failures end in onFailed_. Either callback may be empty.
 */
#include "game/screens/services/game_version_check.h"

#include "engine/core/property.h"
#include "game/screens/services/steam_game_version_check.h"
#include "platform/steam/steam_api.h"

VYR_CLASS(DskGameVersionCheck, Vyr::Object)

DskDownloadGameVersionLeaderboardCommand::DskDownloadGameVersionLeaderboardCommand(
    std::string leaderboardName, std::function<void(uint32_t)> onVersion, std::function<void()> onFailed)
    : SteamAPILeaderboardCommand(std::move(leaderboardName)),
      onVersion_(std::move(onVersion)),
      onFailed_(std::move(onFailed)) {}

// Stops the work and waits for it here, while the callbacks it uses still exist; the base
// destructor runs after these members are gone.
DskDownloadGameVersionLeaderboardCommand::~DskDownloadGameVersionLeaderboardCommand() {
  Cancel();
  Join();
}

void DskDownloadGameVersionLeaderboardCommand::Run() {
  const char* name = GetLeaderboardName().c_str();
  if (!FindBoard(false)) {
    Vyr::Log(FailureLevel(), "Leaderboard \"%s\" could not be found (%03d)", name, GetResult());
    if (onFailed_) onFailed_();
    return;
  }
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  Steam::SteamAPICall_t call =
      stats ? stats->DownloadLeaderboardEntries(GetLeaderboardHandle(), Steam::k_ELeaderboardDataRequestGlobal, 0, 1)
            : Steam::k_uAPICallInvalid;
  bool answered = Await(call, Steam::LeaderboardScoresDownloaded_t::k_iCallback, [this](const void* data, bool io) {
    OnScoresDownloaded(*static_cast<const Steam::LeaderboardScoresDownloaded_t*>(data), io);
  });
  // An unanswered call must not pass for success, but a more specific result set earlier is kept.
  if (!answered && GetResult() == OK) SetResult(DOWNLOAD_FAILED);
  if (GetResult() == OK) {
    Vyr::Log(Vyr::LOG_TRACE, "Game version leaderboard \"%s\" downloaded", name);
  } else {
    Vyr::Log(FailureLevel(), "Leaderboard \"%s\" dowload failed (%03d)", name, GetResult());
    if (onFailed_) onFailed_();
  }
}

void DskDownloadGameVersionLeaderboardCommand::OnScoresDownloaded(const Steam::LeaderboardScoresDownloaded_t& data,
                                                                  bool ioFailure) {
  if (ioFailure) {
    SetResult(DOWNLOAD_FAILED);
    return;
  }
  // The local version stands in when the board is empty or its entry cannot be read, so these
  // cases count as an answer and not as a failure.
  uint32_t version = DskSteamGameVersionCheck::GetLocalVersion();
  Steam::LeaderboardEntry_t top;
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  // The score is signed, and the cast restores versions above 2147483647: a score of -1 gives
  // 4294967295.
  if (data.m_cEntryCount >= 1 && stats &&
      stats->GetDownloadedLeaderboardEntry(data.m_hSteamLeaderboardEntries, 0, &top, nullptr, 0))
    version = static_cast<uint32_t>(top.m_nScore);
  if (onVersion_) onVersion_(version);
}
