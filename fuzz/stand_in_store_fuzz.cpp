// The stand-in platform's files in its store folder over arbitrary bytes: the user's statistics
// and achievements file and a leaderboard file, shared by every user of the folder. The bytes up
// to the first zero are the statistics file, the rest the board. A user is started (reading the
// statistics), asks for its statistics and the board, downloads every row and reads each one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/steam/client_impl.h"
#include "platform/steam/lobby_directory.h"

namespace {

std::string g_store;

struct Watcher {
  std::optional<Steam::LeaderboardFindResult_t> found;
  std::optional<Steam::LeaderboardScoresDownloaded_t> downloaded;
  void OnFound(Steam::LeaderboardFindResult_t* d, bool) { found = *d; }
  void OnDownloaded(Steam::LeaderboardScoresDownloaded_t* d, bool) { downloaded = *d; }
  Steam::CCallResult<Watcher, Steam::LeaderboardFindResult_t> findResult;
  Steam::CCallResult<Watcher, Steam::LeaderboardScoresDownloaded_t> downloadResult;
};

// Answers come on the callback run after the request; a few runs are plenty.
template <class Done>
bool Pump(Done done) {
  for (int run = 0; run < 8 && !done(); ++run) Steam::SteamAPI_RunCallbacks();
  return done();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  Steam::SetLogFunction([](const char*) {});
  g_store = VyrFuzz::ScratchFolder() + "/store";
  ::setenv("VYR_STEAM_STORE", g_store.c_str(), 1);
  ::setenv("VYR_STEAM_ACCOUNT", "1001", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(g_store, ec);
  std::filesystem::create_directories(g_store, ec);
  const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t stats = zero ? static_cast<size_t>(zero - data) : size;
  VyrFuzz::WriteFile(g_store + "/stats_1001.txt", data, stats);
  if (zero) VyrFuzz::WriteFile(g_store + "/leaderboard_fuzz.txt", zero + 1, size - stats - 1);

  // A directory of this process alone: the target opens no socket.
  static auto directory = std::make_shared<Steam::LobbyDirectory>();
  Steam::Client client;
  client.SetLobbyDirectory(directory);
  Steam::ClientScope scope(client);
  if (!Steam::SteamAPI_Init()) std::abort();
  Steam::ISteamUserStats* userStats = Steam::SteamUserStats();
  int32_t value = 0;
  bool achieved = false;
  userStats->GetStat("wins", &value);
  userStats->GetAchievement("first_win", &achieved);

  Watcher w;
  w.findResult.Set(userStats->FindLeaderboard("fuzz"), &w, &Watcher::OnFound);
  if (Pump([&] { return w.found.has_value(); }) && w.found->m_bLeaderboardFound) {
    const uint64_t board = w.found->m_hSteamLeaderboard;
    w.downloadResult.Set(userStats->DownloadLeaderboardEntries(board, Steam::k_ELeaderboardDataRequestGlobal, 1, 1 << 20),
                         &w, &Watcher::OnDownloaded);
    if (Pump([&] { return w.downloaded.has_value(); })) {
      int32_t details[8];
      for (int i = 0; i < w.downloaded->m_cEntryCount; ++i) {
        Steam::LeaderboardEntry_t entry;
        if (!userStats->GetDownloadedLeaderboardEntry(w.downloaded->m_hSteamLeaderboardEntries, i, &entry, details, 8))
          std::abort();
      }
    }
  }
  Steam::SteamAPI_Shutdown();
  return 0;
}
