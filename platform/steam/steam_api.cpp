#include "platform/steam/steam_api.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

#include "platform/steam/client_impl.h"
#include "platform/steam/lobby_directory.h"
#include "platform/win32/known_folders.h"

namespace Steam {
namespace {

LogFunction& Logger() {
  static LogFunction fn = nullptr;
  return fn;
}

std::atomic<Client*>& Current() {
  static std::atomic<Client*> current{nullptr};
  return current;
}

// Every live client, so that a receiver going away is unregistered wherever it was registered.
std::mutex& ClientsMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}
std::vector<Client::Impl*>& Clients() {
  static std::vector<Client::Impl*>* clients = new std::vector<Client::Impl*>;
  return *clients;
}

Client::Impl& Cur() { return CurrentClient().GetImpl(); }
StandInState& State() { return Cur().state; }

// An interface answered for one client.
class Part {
 public:
  explicit Part(Client::Impl& client) : c_(client) {}

 protected:
  StandInState& State() { return c_.state; }
  Client::Impl& c_;
};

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

class User : public ISteamUser, Part {
 public:
  using Part::Part;
  CSteamID GetSteamID() override { return CSteamID::FromAccount(State().account); }
  bool BLoggedOn() override { return State().loggedOn; }
};

class Utils : public ISteamUtils, Part {
 public:
  using Part::Part;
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

class Friends : public ISteamFriends, Part {
 public:
  using Part::Part;
  const char* GetPersonaName() override { return State().persona.c_str(); }
  const char* GetFriendPersonaName(CSteamID id) override {
    StandInState& s = State();
    if (id == CSteamID::FromAccount(s.account)) return s.persona.c_str();
    // Others are known by name once a leaderboard row of theirs was read.
    auto known = s.knownPersonas.find(id.GetAccountID());
    return known != s.knownPersonas.end() && id == CSteamID::FromAccount(id.GetAccountID()) ? known->second.c_str()
                                                                                            : "";
  }
  EFriendRelationship GetFriendRelationship(CSteamID id) override {
    return IsFriend(id) ? k_EFriendRelationshipFriend : k_EFriendRelationshipNone;
  }
  bool HasFriend(CSteamID id, int flags) override { return (flags & k_EFriendFlagImmediate) != 0 && IsFriend(id); }
  void SetPlayedWith(CSteamID id) override {
    if (id.IsValid()) State().playedWith.push_back(id);
  }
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
  int GetFriendCount(int flags) override {
    if ((flags & k_EFriendFlagImmediate) == 0) return 0;
    listed_ = FriendList();
    return static_cast<int>(listed_.size());
  }
  CSteamID GetFriendByIndex(int index, int flags) override {
    if ((flags & k_EFriendFlagImmediate) == 0 || index < 0 || static_cast<size_t>(index) >= listed_.size())
      return CSteamID();
    return CSteamID::FromAccount(listed_[static_cast<size_t>(index)]);
  }
  void ActivateGameOverlayToWebPage(const char*) override {}
  void ActivateGameOverlayInviteDialog(CSteamID lobby) override {
    State().inviteDialogLobbies.push_back(lobby);
    if (!c_.overlay) {
      LogLine("Steam overlay: no overlay is bound to show the invite dialog");
      return;
    }
    GameOverlayActivated_t opened;
    opened.m_bActive = 1;
    c_.Post(opened);
    c_.overlay->ShowInviteDialog(lobby);
  }

 private:
  // The state's friends and the other local users, whose names become known by it.
  std::vector<AccountID_t> FriendList() {
    StandInState& s = State();
    std::set<AccountID_t> accounts(s.friends.begin(), s.friends.end());
    for (const LobbyDirectory::LocalUser& user : c_.directory->OtherLocalUsers()) {
      if (user.account == s.account) continue;
      accounts.insert(user.account);
      if (!user.persona.empty()) s.knownPersonas[user.account] = user.persona;
    }
    accounts.erase(s.account);
    return std::vector<AccountID_t>(accounts.begin(), accounts.end());
  }
  bool IsFriend(CSteamID id) {
    if (id != CSteamID::FromAccount(id.GetAccountID())) return false;
    if (State().friends.count(id.GetAccountID())) return true;
    const std::vector<AccountID_t> all = FriendList();
    return std::find(all.begin(), all.end(), id.GetAccountID()) != all.end();
  }

  std::vector<AccountID_t> listed_;
};

class Apps : public ISteamApps, Part {
 public:
  using Part::Part;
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

class UserStats : public ISteamUserStats, Part {
 public:
  using Part::Part;
  bool RequestCurrentStats() override {
    UserStatsReceived_t data;
    data.m_nGameID = State().appId;
    data.m_steamIDUser = CSteamID::FromAccount(State().account);
    c_.Post(data);
    return true;
  }
  bool SetAchievement(const char* name) override {
    StandInState& s = State();
    if (s.failSetAchievement || !ValidName(name)) return false;
    s.achievements.insert(name);
    s.achievementsSet.emplace_back(name);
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
    s.statsSet.emplace_back(name, value);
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
    SteamAPICall_t call = c_.self.NewCall();
    GlobalStatsReceived_t data;
    data.m_nGameID = s.appId;
    data.m_eResult = s.failGlobalStats ? k_EResultFail : k_EResultOK;
    c_.self.PostCallResult(call, GlobalStatsReceived_t::k_iCallback, std::make_shared<GlobalStatsReceived_t>(data),
                           false);
    c_.Post(data);
    return call;
  }
  SteamAPICall_t FindOrCreateLeaderboard(const char* name, ELeaderboardSortMethod sort,
                                         ELeaderboardDisplayType display) override {
    LeaderboardRequest request;
    request.kind = LeaderboardRequest::FIND_OR_CREATE;
    request.name = name ? name : "";
    request.sort = sort;
    request.display = display;
    return QueueLeaderboardRequest(c_, std::move(request));
  }
  SteamAPICall_t FindLeaderboard(const char* name) override {
    LeaderboardRequest request;
    request.kind = LeaderboardRequest::FIND;
    request.name = name ? name : "";
    return QueueLeaderboardRequest(c_, std::move(request));
  }
  SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest kind, int rangeStart,
                                            int rangeEnd) override {
    LeaderboardRequest request;
    request.kind = LeaderboardRequest::DOWNLOAD;
    request.board = board;
    request.request = kind;
    request.rangeStart = rangeStart;
    request.rangeEnd = rangeEnd;
    return QueueLeaderboardRequest(c_, std::move(request));
  }
  bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                     int32_t* details, int detailsMax) override {
    return ReadDownloadedLeaderboardEntry(c_, entries, index, entry, details, detailsMax);
  }
  SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method, int32_t score,
                                        const int32_t* details, int detailCount) override {
    LeaderboardRequest request;
    request.kind = LeaderboardRequest::UPLOAD;
    request.board = board;
    request.method = method;
    request.score = score;
    // The client takes at most its row size of values, and needs them when it is told a count.
    request.validDetails = detailCount >= 0 && detailCount <= k_cLeaderboardDetailsMax && (details || !detailCount);
    if (request.validDetails && detailCount > 0) request.details.assign(details, details + detailCount);
    return QueueLeaderboardRequest(c_, std::move(request));
  }
};

class NetworkingUtils : public ISteamNetworkingUtils, Part {
 public:
  using Part::Part;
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
  SteamNetworkingMicroseconds GetLocalTimestamp() override { return LocalTimestamp(); }
};

}  // namespace

Client::Client() : impl_(std::make_unique<Impl>(*this)) {
  Impl& c = *impl_;
  c.directory = LobbyDirectory::Process();
  c.user = std::make_unique<User>(c);
  c.utils = std::make_unique<Utils>(c);
  c.friends = std::make_unique<Friends>(c);
  c.apps = std::make_unique<Apps>(c);
  c.userStats = std::make_unique<UserStats>(c);
  c.networkingUtils = std::make_unique<NetworkingUtils>(c);
  c.networkingSockets = MakeNetworkingSockets(c);
  c.matchmaking = MakeMatchmaking(c);
  c.directory->Attach(*this);
  std::lock_guard<std::mutex> lock(ClientsMutex());
  Clients().push_back(&c);
}

Client::~Client() {
  Client* self = this;
  Current().compare_exchange_strong(self, nullptr);
  impl_->directory->Detach(*this);
  DropP2PHost(*impl_, true);
  std::lock_guard<std::mutex> lock(ClientsMutex());
  std::erase(Clients(), impl_.get());
}

StandInState& Client::State() { return impl_->state; }

void Client::SetLobbyDirectory(std::shared_ptr<LobbyDirectory> directory) {
  if (!directory || directory == impl_->directory) return;
  impl_->directory->Detach(*this);
  impl_->directory = std::move(directory);
  impl_->directory->Attach(*this);
}

LobbyDirectory& Client::Directory() { return *impl_->directory; }

void Client::PostCallback(int callbackId, std::shared_ptr<const void> data) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->queue.push_back(PendingCallback{false, callbackId, k_uAPICallInvalid, std::move(data), false});
}

void Client::PostCallResult(SteamAPICall_t call, int callbackId, std::shared_ptr<const void> data, bool ioFailure) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->queue.push_back(PendingCallback{true, callbackId, call, std::move(data), ioFailure});
}

SteamAPICall_t Client::NewCall() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->nextCall++;
}

AccountID_t Client::Account() { return impl_->state.account; }

void Client::Reset() {
  impl_->directory->LeaveAll(*this);
  DropP2PHost(*impl_, true);
  impl_->state = StandInState{};
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->queue.clear();
  impl_->callbacks.clear();
  impl_->results.clear();
  impl_->leaderboardRequests.clear();
}

Client& DefaultClient() {
  static Client* client = new Client;
  return *client;
}

Client& CurrentClient() {
  Client* current = Current().load();
  return current ? *current : DefaultClient();
}

ClientScope::ClientScope(Client& client) : previous_(Current().exchange(&client)) {}
ClientScope::~ClientScope() { Current().store(previous_); }

void SetLogFunction(LogFunction fn) { Logger() = fn; }

void LogLine(const std::string& line) {
  if (LogFunction fn = Logger()) fn(line.c_str());
}

SteamNetworkingMicroseconds LocalTimestamp() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool ValidStoreName(const char* name) { return ValidName(name); }
bool MakeStoreFolders(const std::string& path) { return MakeFolders(path); }

StandInState& StandIn() { return State(); }

void ResetStandIn() { CurrentClient().Reset(); }

bool SteamAPI_Init() {
  StandInState& s = State();
  s.storeFolder = EnvOr("VYR_STEAM_STORE", DefaultStoreFolder());
  s.account = ParseAccount(std::getenv("VYR_STEAM_ACCOUNT"));
  if (s.account == 0) s.account = LocalAccount(s.storeFolder);
  s.persona = EnvOr("VYR_STEAM_PERSONA", "Player");
  s.language = EnvOr("VYR_STEAM_LANGUAGE", "english");
  s.p2pAddress = EnvOr("VYR_STEAM_P2P_ADDRESS", "127.0.0.1");
  s.achievements.clear();
  s.stats.clear();
  s.achievementsSet.clear();
  s.statsSet.clear();
  LoadStore(s);
  s.initialised = true;
  // The client hands the user's statistics over right after the start.
  Cur().userStats->RequestCurrentStats();
  return true;
}

void SteamAPI_Shutdown() {
  Client::Impl& c = Cur();
  c.directory->LeaveAll(c.self);
  DropP2PHost(c, true);
  c.state.initialised = false;
  std::lock_guard<std::mutex> lock(c.mutex);
  c.queue.clear();
  c.leaderboardRequests.clear();
}

void SteamAPI_RunCallbacks() {
  Client::Impl& d = Cur();
  if (!d.state.initialised) return;
  d.directory->Service();
  ServiceP2P(d);
  AnswerLeaderboardRequests(d);
  std::deque<PendingCallback> batch;
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    batch.swap(d.queue);
  }
  for (PendingCallback& p : batch) {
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
    // The client's overlay shows every invitation, whoever else listens.
    if (p.callbackId == LobbyInvite_t::k_iCallback) {
      const auto* invite = static_cast<const LobbyInvite_t*>(p.data.get());
      if (d.overlay)
        d.overlay->ShowLobbyInvite(CSteamID(invite->m_ulSteamIDLobby), CSteamID(invite->m_ulSteamIDUser));
      else
        LogLine("Steam overlay: no overlay is bound to show the invite to lobby " +
                std::to_string(invite->m_ulSteamIDLobby));
    }
  }
}

void SteamAPI_RegisterCallback(CCallbackBase* callback, int callbackId) {
  Client::Impl& d = Cur();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.callbacks.emplace_back(callback, callbackId);
}

// A receiver may be destroyed while another client is current: it leaves every client.
void SteamAPI_UnregisterCallback(CCallbackBase* callback) {
  std::lock_guard<std::mutex> clients(ClientsMutex());
  for (Client::Impl* d : Clients()) {
    std::lock_guard<std::mutex> lock(d->mutex);
    std::erase_if(d->callbacks, [&](auto& r) { return r.first == callback; });
  }
}

void SteamAPI_RegisterCallResult(CCallbackBase* callback, SteamAPICall_t call) {
  Client::Impl& d = Cur();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.results.emplace_back(callback, call);
}

void SteamAPI_UnregisterCallResult(CCallbackBase* callback, SteamAPICall_t call) {
  std::lock_guard<std::mutex> clients(ClientsMutex());
  for (Client::Impl* d : Clients()) {
    std::lock_guard<std::mutex> lock(d->mutex);
    std::erase_if(d->results, [&](auto& r) { return r.first == callback && r.second == call; });
  }
}

void SteamAPI_SetMiniDumpComment(const char* comment) { State().miniDumpComment = comment ? comment : ""; }

void SteamAPI_WriteMiniDump(uint32_t, void*, uint32_t buildId) {
  ++State().miniDumpsWritten;
  State().lastMiniDumpBuildId = buildId;
}

template <class T>
static T* Answer(const std::unique_ptr<T>& part) {
  return Cur().state.initialised ? part.get() : nullptr;
}

ISteamUser* SteamUser() { return Answer(Cur().user); }
ISteamUtils* SteamUtils() { return Answer(Cur().utils); }
ISteamFriends* SteamFriends() { return Answer(Cur().friends); }
ISteamApps* SteamApps() { return Answer(Cur().apps); }
ISteamUserStats* SteamUserStats() { return Answer(Cur().userStats); }
ISteamNetworkingUtils* SteamNetworkingUtils() { return Answer(Cur().networkingUtils); }
ISteamNetworkingSockets* SteamNetworkingSockets() { return Answer(Cur().networkingSockets); }
ISteamMatchmaking* SteamMatchmaking() { return Answer(Cur().matchmaking); }

void PostCallback(int callbackId, std::shared_ptr<const void> data) {
  CurrentClient().PostCallback(callbackId, std::move(data));
}

void PostCallResult(SteamAPICall_t call, int callbackId, std::shared_ptr<const void> data, bool ioFailure) {
  CurrentClient().PostCallResult(call, callbackId, std::move(data), ioFailure);
}

size_t PendingCallbackCount() {
  Client::Impl& d = Cur();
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

void SetOverlay(Overlay* overlay) { Cur().overlay = overlay; }

void AcceptLobbyInvite(CSteamID lobby, CSteamID fromFriend) {
  GameLobbyJoinRequested_t data;
  data.m_steamIDLobby = lobby;
  data.m_steamIDFriend = fromFriend;
  PostCallback(data);
}

void CloseOverlay() { SimulateOverlay(false); }

void SimulateLobbyInvite(CSteamID lobby, CSteamID fromFriend) { AcceptLobbyInvite(lobby, fromFriend); }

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

void SimulateP2PHostLost() { DropP2PHost(Cur(), false); }

}  // namespace Steam
