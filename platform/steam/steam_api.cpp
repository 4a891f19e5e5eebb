#include "platform/steam/steam_api.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <utility>

#include "platform/win32/known_folders.h"

namespace Steam {
namespace {

struct Pending {
  bool isResult = false;
  int callbackId = 0;
  SteamAPICall_t call = k_uAPICallInvalid;
  std::shared_ptr<const void> data;
  bool ioFailure = false;
};

// Callbacks and call results may be registered and posted from worker threads (leaderboard
// commands); the queue and the registrations share one lock, never held while a receiver runs.
struct Dispatcher {
  std::mutex mutex;
  std::deque<Pending> queue;
  std::vector<std::pair<CCallbackBase*, int>> callbacks;
  std::vector<std::pair<CCallbackBase*, SteamAPICall_t>> results;
  SteamAPICall_t nextCall = 1;
};

Dispatcher& GetDispatcher() {
  static Dispatcher* dispatcher = new Dispatcher;
  return *dispatcher;
}

StandInState& State() {
  static StandInState* state = new StandInState;
  return *state;
}

SteamAPICall_t NewCall() {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.nextCall++;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

AccountID_t ParseAccount(const char* text) {
  if (!text || !*text) return 0;
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || text[0] == '-' || value > 0xffffffffull) return 0;
  return static_cast<AccountID_t>(value);
}

std::string DefaultStoreFolder() {
  std::string base = Win32::GetDataHomeFolder();
  return base.empty() ? std::string() : base + "/duskvane/steam";
}

// Names travel through a line-based store: anything empty, over-long or holding blanks or
// control characters is refused, as the client refuses names its schema does not know.
bool ValidName(const char* name) {
  if (!name || !*name) return false;
  size_t n = std::strlen(name);
  if (n > 127) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::stringstream parts(path);
  std::string part;
  if (path[0] == '/') partial = "/";
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    partial += part;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    partial += "/";
  }
  return true;
}

// A number of this machine's user, for when none can be kept: stable for the user, never 0.
AccountID_t UserFallbackAccount() { return static_cast<AccountID_t>(::getuid()) + 1u; }

AccountID_t ReadKeptAccount(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return ParseAccount(line.c_str());
}

// Without an account from the environment, every user of the machine is an account of their own:
// a number drawn once and kept in the store folder, which is the user's own. Statistics kept for
// the former shared account 0 go with it.
AccountID_t LocalAccount(const std::string& folder) {
  if (folder.empty()) return UserFallbackAccount();
  const std::string path = folder + "/account.txt";
  if (AccountID_t kept = ReadKeptAccount(path)) return kept;
  if (!MakeFolders(folder)) return UserFallbackAccount();
  std::random_device random;
  AccountID_t drawn = 0;
  while (drawn == 0) drawn = static_cast<AccountID_t>(random());
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << drawn << "\n";
    out.flush();
    if (!out) {
      std::remove(tmp.c_str());
      return UserFallbackAccount();
    }
  }
  // Another copy of the program may draw at the same moment: the first number in place wins. A
  // damaged number is replaced.
  bool placed = ::link(tmp.c_str(), path.c_str()) == 0;
  if (!placed && ReadKeptAccount(path) == 0) placed = std::rename(tmp.c_str(), path.c_str()) == 0;
  std::remove(tmp.c_str());
  AccountID_t account = ReadKeptAccount(path);
  if (account == 0) return UserFallbackAccount();
  if (placed) {
    const std::string shared = folder + "/stats_0.txt", own = folder + "/stats_" + std::to_string(account) + ".txt";
    struct stat info;
    if (::stat(shared.c_str(), &info) == 0 && ::stat(own.c_str(), &info) != 0) std::rename(shared.c_str(), own.c_str());
  }
  return account;
}

std::string StoreFile(const StandInState& s) {
  if (s.storeFolder.empty()) return std::string();
  return s.storeFolder + "/stats_" + std::to_string(s.account) + ".txt";
}

void LoadStore(StandInState& s) {
  std::string path = StoreFile(s);
  if (path.empty()) return;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, name;
    fields >> kind >> name;
    if (!ValidName(name.c_str())) continue;
    if (kind == "achievement") {
      s.achievements.insert(name);
    } else if (kind == "stat") {
      long long value = 0;
      if (!(fields >> value) || value < INT32_MIN || value > INT32_MAX) continue;
      s.stats[name] = static_cast<int32_t>(value);
    }
  }
}

// Written beside the old file and renamed over it, so a crash never leaves half a store.
bool SaveStore(const StandInState& s) {
  std::string path = StoreFile(s);
  if (path.empty()) return true;  // no folder to keep it in: the values live for this run
  if (!MakeFolders(s.storeFolder)) return false;
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (const std::string& name : s.achievements) out << "achievement " << name << "\n";
    for (const auto& [name, value] : s.stats) out << "stat " << name << " " << value << "\n";
    out.flush();
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

class User : public ISteamUser {
 public:
  CSteamID GetSteamID() override { return CSteamID::FromAccount(State().account); }
  bool BLoggedOn() override { return State().loggedOn; }
};

class Utils : public ISteamUtils {
 public:
  bool IsOverlayEnabled() override { return false; }
  bool IsSteamInBigPictureMode() override { return State().bigPicture; }
  bool IsSteamRunningInVR() override { return State().vr; }
  bool IsSteamRunningOnSteamDeck() override { return State().steamDeck; }
  bool ShowGamepadTextInput(EGamepadTextInputMode, EGamepadTextInputLineMode, const char*, uint32_t maxChars,
                            const char* existingText) override {
    StandInState& s = State();
    ++s.gamepadInputsShown;
    s.lastMaxChars = maxChars;
    s.lastExistingText = existingText ? existingText : "";
    // The on-screen keyboard exists only where Steam draws one.
    return s.bigPicture || s.vr || s.steamDeck;
  }
  bool ShowFloatingGamepadTextInput(EFloatingGamepadTextInputMode, int, int, int, int) override {
    StandInState& s = State();
    ++s.floatingInputsShown;
    return s.steamDeck;
  }
  uint32_t GetEnteredGamepadTextLength() override {
    return static_cast<uint32_t>(State().enteredText.size() + 1);
  }
  bool GetEnteredGamepadTextInput(char* text, uint32_t size) override {
    StandInState& s = State();
    if (s.failGetEnteredText || !text || size == 0) return false;
    size_t n = std::min<size_t>(s.enteredText.size(), size - 1);
    std::memcpy(text, s.enteredText.data(), n);
    text[n] = '\0';
    return true;
  }
};

class Friends : public ISteamFriends {
 public:
  const char* GetPersonaName() override { return State().persona.c_str(); }
  const char* GetFriendPersonaName(CSteamID id) override {
    StandInState& s = State();
    return id == CSteamID::FromAccount(s.account) ? s.persona.c_str() : "";
  }
  EFriendRelationship GetFriendRelationship(CSteamID) override { return k_EFriendRelationshipNone; }
  bool SetRichPresence(const char* key, const char* value) override {
    StandInState& s = State();
    if (s.failRichPresence || !key || !*key || std::strlen(key) > 63) return false;
    std::string text = value ? value : "";
    if (text.size() > 255) return false;
    if (text.empty())
      s.richPresence.erase(key);
    else
      s.richPresence[key] = text;
    return true;
  }
  void ActivateGameOverlayToWebPage(const char*) override {}
  void ActivateGameOverlayInviteDialog(CSteamID) override {}
};

class Apps : public ISteamApps {
 public:
  const char* GetCurrentGameLanguage() override { return State().language.c_str(); }
  int GetAppBuildId() override { return State().buildId; }
  bool GetCurrentBetaName(char* name, int size) override {
    const std::string& beta = State().betaName;
    if (beta.empty() || !name || size <= 0) return false;
    const size_t copied = std::min(beta.size(), static_cast<size_t>(size - 1));
    beta.copy(name, copied);
    name[copied] = '\0';
    return true;
  }
  bool MarkContentCorrupt(bool missingFilesOnly) override {
    ++State().contentCorruptRequests;
    State().lastCorruptMissingOnly = missingFilesOnly;
    return true;
  }
};

class UserStats : public ISteamUserStats {
 public:
  bool RequestCurrentStats() override {
    UserStatsReceived_t data;
    data.m_nGameID = State().appId;
    data.m_steamIDUser = CSteamID::FromAccount(State().account);
    PostCallback(data);
    return true;
  }
  bool SetAchievement(const char* name) override {
    StandInState& s = State();
    if (s.failSetAchievement || !ValidName(name)) return false;
    s.achievements.insert(name);
    return true;
  }
  bool GetAchievement(const char* name, bool* achieved) override {
    if (!ValidName(name) || !achieved) return false;
    *achieved = State().achievements.count(name) != 0;
    return true;
  }
  bool GetStat(const char* name, int32_t* value) override {
    StandInState& s = State();
    if (s.failGetStat || !ValidName(name) || !value) return false;
    auto it = s.stats.find(name);
    *value = it == s.stats.end() ? 0 : it->second;
    return true;
  }
  bool SetStat(const char* name, int32_t value) override {
    StandInState& s = State();
    if (s.failSetStat || !ValidName(name)) return false;
    s.stats[name] = value;
    return true;
  }
  bool StoreStats() override {
    StandInState& s = State();
    if (s.failStoreStats) return false;
    ++s.storeCount;
    return SaveStore(s);
  }
  SteamAPICall_t RequestGlobalStats(int) override {
    StandInState& s = State();
    SteamAPICall_t call = NewCall();
    GlobalStatsReceived_t data;
    data.m_nGameID = s.appId;
    data.m_eResult = s.failGlobalStats ? k_EResultFail : k_EResultOK;
    PostCallResult(call, GlobalStatsReceived_t::k_iCallback, std::make_shared<GlobalStatsReceived_t>(data), false);
    PostCallback(data);
    return call;
  }
};

class NetworkingUtils : public ISteamNetworkingUtils {
 public:
  void SetDebugOutputFunction(ESteamNetworkingSocketsDebugOutputType level,
                              FSteamNetworkingSocketsDebugOutput fn) override {
    State().debugLevel = level;
    State().debugOutput = fn;
  }
  bool CheckPingDataUpToDate(float) override {
    ++State().pingChecks;
    return true;
  }
  ESteamNetworkingAvailability GetRelayNetworkStatus(SteamRelayNetworkStatus_t* status) override {
    ++State().relayStatusQueries;
    if (status) {
      *status = SteamRelayNetworkStatus_t{};
      status->m_eAvail = State().relayAvailability;
      status->m_eAvailNetworkConfig = State().relayNetworkConfig;
      status->m_eAvailAnyRelay = State().relayAvailability;
    }
    return State().relayAvailability;
  }
};

class NetworkingSockets : public ISteamNetworkingSockets {
 public:
  HSteamListenSocket CreateListenSocketP2P(int, int optionCount, const SteamNetworkingConfigValue_t* options) override {
    StandInState& s = State();
    if (s.failListenSocket) return k_HSteamListenSocket_Invalid;
    const HSteamListenSocket socket = ++s.listenSocketsCreated;
    s.openListenSockets.insert(socket);
    s.lastListenOptions.assign(options, options + (options && optionCount > 0 ? optionCount : 0));
    return socket;
  }
  bool CloseListenSocket(HSteamListenSocket socket) override { return State().openListenSockets.erase(socket) != 0; }
};

User g_user;
Utils g_utils;
Friends g_friends;
Apps g_apps;
UserStats g_userStats;
NetworkingUtils g_networkingUtils;
NetworkingSockets g_networkingSockets;

}  // namespace

StandInState& StandIn() { return State(); }

void ResetStandIn() {
  State() = StandInState{};
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.queue.clear();
  d.callbacks.clear();
  d.results.clear();
}

bool SteamAPI_Init() {
  StandInState& s = State();
  s.storeFolder = EnvOr("VYR_STEAM_STORE", DefaultStoreFolder());
  s.account = ParseAccount(std::getenv("VYR_STEAM_ACCOUNT"));
  if (s.account == 0) s.account = LocalAccount(s.storeFolder);
  s.persona = EnvOr("VYR_STEAM_PERSONA", "Player");
  s.language = EnvOr("VYR_STEAM_LANGUAGE", "english");
  s.achievements.clear();
  s.stats.clear();
  LoadStore(s);
  s.initialised = true;
  // The client hands the user's statistics over right after the start.
  g_userStats.RequestCurrentStats();
  return true;
}

void SteamAPI_Shutdown() {
  State().initialised = false;
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.queue.clear();
}

void SteamAPI_RunCallbacks() {
  if (!State().initialised) return;
  Dispatcher& d = GetDispatcher();
  std::deque<Pending> batch;
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    batch.swap(d.queue);
  }
  for (Pending& p : batch) {
    if (p.isResult) {
      CCallbackBase* target = nullptr;
      {
        std::lock_guard<std::mutex> lock(d.mutex);
        auto it = std::find_if(d.results.begin(), d.results.end(), [&](auto& r) { return r.second == p.call; });
        if (it != d.results.end()) {
          target = it->first;
          d.results.erase(it);
        }
      }
      if (target && target->GetICallback() == p.callbackId) target->Run(p.data.get(), p.ioFailure, p.call);
      continue;
    }
    std::vector<CCallbackBase*> targets;
    {
      std::lock_guard<std::mutex> lock(d.mutex);
      for (auto& [cb, id] : d.callbacks)
        if (id == p.callbackId) targets.push_back(cb);
    }
    for (CCallbackBase* cb : targets) {
      bool stillRegistered;
      {
        // A receiver may have gone during an earlier receiver's run.
        std::lock_guard<std::mutex> lock(d.mutex);
        stillRegistered = std::any_of(d.callbacks.begin(), d.callbacks.end(),
                                      [&](auto& r) { return r.first == cb && r.second == p.callbackId; });
      }
      if (stillRegistered) cb->Run(p.data.get(), false, k_uAPICallInvalid);
    }
  }
}

void SteamAPI_RegisterCallback(CCallbackBase* callback, int callbackId) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.callbacks.emplace_back(callback, callbackId);
}

void SteamAPI_UnregisterCallback(CCallbackBase* callback) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  std::erase_if(d.callbacks, [&](auto& r) { return r.first == callback; });
}

void SteamAPI_RegisterCallResult(CCallbackBase* callback, SteamAPICall_t call) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.results.emplace_back(callback, call);
}

void SteamAPI_UnregisterCallResult(CCallbackBase* callback, SteamAPICall_t call) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  std::erase_if(d.results, [&](auto& r) { return r.first == callback && r.second == call; });
}

void SteamAPI_SetMiniDumpComment(const char* comment) { State().miniDumpComment = comment ? comment : ""; }

void SteamAPI_WriteMiniDump(uint32_t, void*, uint32_t buildId) {
  ++State().miniDumpsWritten;
  State().lastMiniDumpBuildId = buildId;
}

ISteamUser* SteamUser() { return State().initialised ? &g_user : nullptr; }
ISteamUtils* SteamUtils() { return State().initialised ? &g_utils : nullptr; }
ISteamFriends* SteamFriends() { return State().initialised ? &g_friends : nullptr; }
ISteamApps* SteamApps() { return State().initialised ? &g_apps : nullptr; }
ISteamUserStats* SteamUserStats() { return State().initialised ? &g_userStats : nullptr; }
ISteamNetworkingUtils* SteamNetworkingUtils() { return State().initialised ? &g_networkingUtils : nullptr; }
ISteamNetworkingSockets* SteamNetworkingSockets() { return State().initialised ? &g_networkingSockets : nullptr; }

void PostCallback(int callbackId, std::shared_ptr<const void> data) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.queue.push_back(Pending{false, callbackId, k_uAPICallInvalid, std::move(data), false});
}

void PostCallResult(SteamAPICall_t call, int callbackId, std::shared_ptr<const void> data, bool ioFailure) {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.queue.push_back(Pending{true, callbackId, call, std::move(data), ioFailure});
}

size_t PendingCallbackCount() {
  Dispatcher& d = GetDispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.queue.size();
}

void SimulateOverlay(bool active) {
  GameOverlayActivated_t data;
  data.m_bActive = active ? 1 : 0;
  PostCallback(data);
}

void SimulateGamepadTextSubmitted(const std::string& text) {
  StandInState& s = State();
  s.enteredText = s.lastMaxChars > 0 && text.size() > s.lastMaxChars ? text.substr(0, s.lastMaxChars) : text;
  GamepadTextInputDismissed_t data;
  data.m_bSubmitted = true;
  data.m_unSubmittedText = static_cast<uint32_t>(s.enteredText.size());
  data.m_unAppID = s.appId;
  PostCallback(data);
}

void SimulateGamepadTextDismissed() {
  GamepadTextInputDismissed_t data;
  data.m_unAppID = State().appId;
  PostCallback(data);
}

void SimulateLobbyInvite(CSteamID lobby, CSteamID fromFriend) {
  GameLobbyJoinRequested_t data;
  data.m_steamIDLobby = lobby;
  data.m_steamIDFriend = fromFriend;
  PostCallback(data);
}

void SimulateRichPresenceInvite(CSteamID fromFriend, const std::string& connect) {
  GameRichPresenceJoinRequested_t data;
  data.m_steamIDFriend = fromFriend;
  std::snprintf(data.m_rgchConnect, sizeof(data.m_rgchConnect), "%s", connect.c_str());
  PostCallback(data);
}

void SimulateNetworkingDebugOutput(ESteamNetworkingSocketsDebugOutputType level, const std::string& text) {
  StandInState& s = State();
  if (s.debugOutput && level <= s.debugLevel) s.debugOutput(level, text.c_str());
}

}  // namespace Steam
