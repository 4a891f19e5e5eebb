// The files other copies of the program leave for the stand-in's lobby directory, over arbitrary
// bytes: lobby entries, invites and user files. The input is up to four files, each a name and a
// text, all separated by zero bytes. A started user of a directory that reaches between processes
// then lists the lobbies and reads what each entry says, takes its invites and lists the other
// copies' users: every reader of those files runs on what the fuzzer wrote.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/steam/client_impl.h"
#include "platform/steam/lobby_directory.h"

namespace {

std::string g_entries;

struct Watcher {
  std::optional<Steam::LobbyMatchList_t> listed;
  void OnListed(Steam::LobbyMatchList_t* d, bool) { listed = *d; }
  Steam::CCallResult<Watcher, Steam::LobbyMatchList_t> listResult;
};

// A file name of the folder: no separators, no way out of it.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  Steam::SetLogFunction([](const char*) {});
  g_entries = VyrFuzz::ScratchFolder() + "/lobbies";
  ::setenv("VYR_STEAM_STORE", (VyrFuzz::ScratchFolder() + "/store").c_str(), 1);
  ::setenv("VYR_STEAM_ACCOUNT", "1001", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(g_entries, ec);
  std::filesystem::remove_all(g_entries + "-users", ec);
  std::filesystem::create_directories(g_entries, ec);
  std::filesystem::permissions(g_entries, std::filesystem::perms::owner_all, ec);

  // Name, text, name, text...: a name ending in ".user" goes to the user folder.
  std::vector<std::string> parts;
  const char* at = reinterpret_cast<const char*>(data);
  const char* end = at + size;
  while (at <= end && parts.size() < 8) {
    const char* zero = static_cast<const char*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
    const char* stop = zero ? zero : end;
    parts.emplace_back(at, stop);
    at = stop + 1;
  }
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!PlainName(parts[i])) continue;
    const bool user = parts[i].size() > 5 && parts[i].compare(parts[i].size() - 5, 5, ".user") == 0;
    const std::string folder = user ? g_entries + "-users" : g_entries;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    VyrFuzz::WriteFile(folder + "/" + parts[i], reinterpret_cast<const uint8_t*>(parts[i + 1].data()),
                       parts[i + 1].size());
  }

  auto directory = std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, g_entries);
  {
    Steam::Client client;
    client.SetLobbyDirectory(directory);
    Steam::ClientScope scope(client);
    if (!Steam::SteamAPI_Init()) std::abort();
    Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
    Watcher w;
    w.listResult.Set(matchmaking->RequestLobbyList(), &w, &Watcher::OnListed);
    for (int run = 0; run < 8 && !w.listed; ++run) Steam::SteamAPI_RunCallbacks();
    if (w.listed) {
      for (uint32_t i = 0; i < w.listed->m_nLobbiesMatching; ++i) {
        const Steam::CSteamID lobby = matchmaking->GetLobbyByIndex(static_cast<int>(i));
        matchmaking->GetNumLobbyMembers(lobby);
        matchmaking->GetLobbyMemberLimit(lobby);
        matchmaking->GetLobbyData(lobby, "name");
        matchmaking->RequestLobbyData(lobby);
      }
    }
    Steam::SteamAPI_RunCallbacks();
    directory->OtherLocalUsers();
    Steam::ISteamFriends* friends = Steam::SteamFriends();
    const int count = friends->GetFriendCount(Steam::k_EFriendFlagImmediate);
    for (int i = 0; i < count; ++i) friends->GetFriendPersonaName(friends->GetFriendByIndex(i, Steam::k_EFriendFlagImmediate));
    Steam::SteamAPI_Shutdown();
  }
  return 0;
}
