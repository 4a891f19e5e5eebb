/*
 * Turns Steam's callbacks into engine events and works off a queue of leaderboard uploads, with
 * all progress driven by the per-frame Update. Init must succeed before there is anything to
 * dispatch. Update then runs the Steam callbacks, whose handlers store flags and answers in
 * members, and afterwards acts on them by dropping finished commands, moving the upload queue one
 * step and asking for global statistics. Stats, lobby and rich-presence handlers wrap their data
 * in a parameter object and pass it to weakly held listeners. Methods that need a Steam interface
 * fetch it on each call and answer false, empty or zero when it is null.
 */
#include "engine/online/steam_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/app/steam_controller.h"
#include "engine/app/steam_input_source.h"
#include "engine/core/log_fail.h"
#include "engine/online/steam_api_commands.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/online/steam_game_invite_rich_presence_event_param.h"
#include "engine/online/steam_stats_event_param.h"
#include "engine/storage/root.h"
#include "platform/win32/process.h"
#include "platform/xinput/steam_input.h"

namespace Vyr {

namespace {
// What the platform layer refuses (a stranger's packet, a flooding member, an idle connection) is said in its own words.
void LogFromPlatform(const char* line) { Log(LOG_WARNING, "%s", line); }

struct LanguageCode {
  const char* steamName;
  const char* code;
};

// A Steam name not listed here is passed on unchanged by GetGameLanguageCode. Several codes differ
// from ISO 639-1 (cz, not cs; jp, not ja), so a standard list can't replace this one.
constexpr LanguageCode kLanguageCodes[] = {
    {"brazilian", "br"}, {"bulgarian", "bu"}, {"czech", "cz"},     {"danish", "da"},   {"dutch", "du"},
    {"english", "en"},   {"finnish", "fi"},   {"french", "fr"},    {"german", "de"},   {"greek", "gr"},
    {"hungarian", "hu"}, {"italian", "it"},   {"japanese", "jp"},  {"koreana", "kr"},  {"norwegian", "no"},
    {"polish", "pl"},    {"portuguese", "po"}, {"romanian", "ro"}, {"russian", "ru"},  {"schinese", "sc"},
    {"spanish", "sp"},   {"swedish", "sw"},   {"tchinese", "tc"},  {"thai", "th"},     {"turkish", "tu"},
    {"ukrainian", "ua"},
};
}  // namespace

// The address of each constant is the event kind, and its value is never read. The header's extern
// declarations give them external linkage, so every source file sees the same three distinct
// addresses.
const char VyrSteamStatsEvent = 0;
const char VyrSteamGameInviteEvent = 0;
const char VyrSteamGameInviteRichPresenceEvent = 0;

VyrSteamAPI::VyrSteamAPI()
    : overlayCallback_(this, &VyrSteamAPI::OnOverlayActivated),
      userStatsCallback_(this, &VyrSteamAPI::OnUserStatsReceived),
      globalStatsCallback_(this, &VyrSteamAPI::OnGlobalStatsCallback),
      gamepadTextCallback_(this, &VyrSteamAPI::OnGamepadTextDismissed),
      lobbyJoinCallback_(this, &VyrSteamAPI::OnLobbyJoinRequested),
      richPresenceJoinCallback_(this, &VyrSteamAPI::OnRichPresenceJoinRequested) {
  // The first platform object keeps the slot; a later one leaves it alone, and the destructor
  // empties it only if it still points to the object being destroyed.
  VyrExtPlatformFeaturesAPI*& instance = VyrExtPlatformFeaturesAPI::Instance();
  if (!instance) instance = this;
}

VyrSteamAPI::~VyrSteamAPI() {
  // Commands stop waiting first, so that joining them never waits for the callbacks that only
  // this object's Update would have delivered.
  for (auto& command : commands_) command->Cancel();
  for (auto& command : commands_)
    if (command->IsRunning()) command->Join();
  // Steam Input is shut down and the statistics stored while the API still runs, since neither
  // interface may be used after SteamAPI_Shutdown. The two flags limit this to what Init really
  // started.
  if (steamInputStarted_) {
    if (Steam::ISteamInput* input = Steam::SteamInput()) input->Shutdown();
  }
  if (started_) {
    if (Steam::ISteamUserStats* stats = Steam::SteamUserStats()) {
      // Progress values set without storing are committed here.
      if (!stats->StoreStats()) Log(LOG_ERROR, "Steam API: failed to store stats (0)");
    }
    Steam::SteamAPI_Shutdown();
    Steam::SetLogFunction(nullptr);
  }
  commands_.clear();
  uploadQueue_.clear();
  // Pending answers are dropped, so none can call into this object once it is gone.
  globalStatsResult_.Cancel();
  leaderboardFindResult_.Cancel();
  leaderboardDownloadResult_.Cancel();
  leaderboardUploadResult_.Cancel();
  leaderboardLookupResult_.Cancel();
  VyrExtPlatformFeaturesAPI*& instance = VyrExtPlatformFeaturesAPI::Instance();
  if (instance == this) instance = nullptr;
}

bool VyrSteamAPI::Init() {
  overlayActive_ = false;
  std::string exe = Win32::GetModuleFileName();
  size_t slash = exe.find_last_of('/');
  // With /opt/game/app the folder becomes /opt/game. A path without a slash, or with its only
  // slash at the front, leaves the working folder as it is. A failed change is logged and start-up
  // goes on.
  if (slash != std::string::npos && slash > 0) {
    std::string folder = exe.substr(0, slash);
    if (::chdir(folder.c_str()) != 0) Log(LOG_WARNING, "Steam API: could not enter %s", folder.c_str());
  }
  Log(LOG_INFO, "Calling Steam, is anybody there?");
  // Set before SteamAPI_Init so that messages from the start-up itself reach the log; taken back
  // if the start fails.
  Steam::SetLogFunction(&LogFromPlatform);
  if (!Steam::SteamAPI_Init()) {
    Steam::SetLogFunction(nullptr);
    Log(LOG_INFO, "Failure!");
    return false;
  }
  Log(LOG_INFO, "Success!");
  started_ = true;
  // Controller support is optional: if Steam Input is absent or refuses, Init still succeeds and
  // no input source is added.
  if (Steam::ISteamInput* input = Steam::SteamInput(); input && input->Init(false)) {
    steamInputStarted_ = true;
    auto* source = new SteamInputSource("steaminput");
    source->Attach();
    Root::Get()->InsertObject(source, Root::INPUT_SOURCES);
  }
  ownRowCount_ = 0;
  detailCountForUpload_ = 0;
  requestInFlight_ = false;
  return true;
}

void VyrSteamAPI::Update(float) {
  // Callbacks run first, so an answer that arrives in this frame is already in the members when
  // the queue takes its step below.
  Steam::SteamAPI_RunCallbacks();
  std::erase_if(commands_, [](const std::unique_ptr<SteamAPICommand>& command) { return !command->IsRunning(); });
  StepUploadQueue();
  // Set by OnUserStatsReceived during the callbacks above. The request goes out from here, once
  // per frame at most, however many notifications came in.
  if (statsReceived_) {
    RequestGlobalStats();
    statsReceived_ = false;
  }
}

// The overlay alone does not stop the game: on an ordinary desktop, or when the utilities
// interface is null, time runs on at 1.0.
float VyrSteamAPI::GetTimeScale() {
  if (!overlayActive_) return 1.0f;
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  if (utils && (utils->IsSteamInBigPictureMode() || utils->IsSteamRunningInVR() || utils->IsSteamRunningOnSteamDeck()))
    return 0.0f;
  return 1.0f;
}

// True asks the caller to open Steam's full-screen keyboard, which takes pad mode, an active Steam
// controller, and Big Picture or VR away from a Steam Deck. This is more than a query: on a Deck
// each call opens the floating keyboard and still answers false, so the text arrives as ordinary
// key input.
bool VyrSteamAPI::ShouldUseGamepadTextInput() {
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  if (!utils) return false;
  Root* root = Root::Instance();
  if (root) {
    InputState& input = root->GetInputState();
    bool steamPadActive = SteamInputSource::Instance() && input.activePad &&
                          Cast<VyrSteamController>(static_cast<Object*>(input.activePad)) != nullptr;
    if (input.padMode && steamPadActive) {
      if ((utils->IsSteamInBigPictureMode() || utils->IsSteamRunningInVR()) && !utils->IsSteamRunningOnSteamDeck())
        return true;
    }
  }
  if (utils->IsSteamRunningOnSteamDeck())
    utils->ShowFloatingGamepadTextInput(Steam::k_EFloatingGamepadTextInputModeSingleLine, 0, 0, 0, 0);
  return false;
}

// The swap leaves the member empty, so a second call returns nothing until another text is
// submitted. The stored length is not touched.
std::string VyrSteamAPI::TakeEnteredText() {
  std::string text;
  text.swap(enteredText_);
  return text;
}

bool VyrSteamAPI::ShowGamepadTextInput(uint8_t inputMode, uint8_t lineMode, uint32_t maxChars,
                                       const std::string& existingText, const std::string&) {
  // Cleared before the keyboard opens, so that a cancelled entry yields an empty text and not the
  // one from last time.
  enteredText_.clear();
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  if (!utils) return false;
  // Kept for OnGamepadTextDismissed, which bounds its copy by this limit.
  enteredMaxChars_ = maxChars;
  return utils->ShowGamepadTextInput(static_cast<Steam::EGamepadTextInputMode>(inputMode),
                                     static_cast<Steam::EGamepadTextInputLineMode>(lineMode), "", maxChars,
                                     existingText.c_str());
}

bool VyrSteamAPI::UsesGamepadTextInput() {
  VyrSteamAPI* api = Instance();
  return api && api->ShouldUseGamepadTextInput();
}

void VyrSteamAPI::ShowGamepadTextInputFor(int mode, bool multiLine, uint32_t maxLength, const std::string& existing,
                                          const std::string& description) {
  if (VyrSteamAPI* api = Instance())
    api->ShowGamepadTextInput(static_cast<uint8_t>(mode), multiLine ? 1 : 0, maxLength, existing, description);
}

std::string VyrSteamAPI::TakeGamepadText() {
  VyrSteamAPI* api = Instance();
  return api ? api->TakeEnteredText() : std::string();
}

bool VyrSteamAPI::SetRichPresenceStatus(uint16_t status) {
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  if (!friends) return false;
  // Status 12 gives "#Status_12". The leading # makes it a localisation token, which Steam looks
  // up in the game's rich-presence texts, so every number in use needs an entry there.
  std::string display = "#Status_" + std::to_string(status);
  bool accepted = friends->SetRichPresence("steam_display", display.c_str());
  // A refused status leaves the former number in place, so GetRichPresenceStatus reports the last
  // one Steam accepted.
  if (accepted) richPresenceStatus_ = status;
  if (!statusLineSet_) {
    friends->SetRichPresence("status", kStatusLine);
    statusLineSet_ = true;
  }
  return accepted;
}

// The format must take two strings, the listener's name and its class. A null listener is refused
// silently, a duplicate with this message; without that check a listener added twice would get
// each event twice.
bool VyrSteamAPI::AddListener(WeakRefVector& listeners, Object* listener, const char* format) {
  if (!listener) return false;
  for (const WeakRef& ref : listeners) {
    if (ref.Get() == listener)
      return Vyr::Fail(RuntimeFormat{format}, listener->GetName().c_str(), listener->GetClassName().c_str());
  }
  listeners.emplace_back(listener);
  return true;
}

bool VyrSteamAPI::AddAchievementListener(Object* listener) {
  return AddListener(achievementListeners_, listener,
                     "Steam API: failed to register achievement listener %s (%s) (already registered)");
}

bool VyrSteamAPI::AddLobbyInviteListener(Object* listener) {
  return AddListener(lobbyInviteListeners_, listener,
                     "Steam API: failed to register game lobby invite listener %s (%s) (already registered)");
}

void VyrSteamAPI::Notify(WeakRefVector& listeners, Event& event) {
  std::erase_if(listeners, [](const WeakRef& ref) { return !ref.IsAlive(); });
  // A listener may register another one while it handles the event: walk a snapshot.
  WeakRefVector snapshot = listeners;
  // A listener destroyed by an earlier one's handler is skipped by the null check. One added
  // during the walk gets its first event at the next notification.
  for (const WeakRef& ref : snapshot) {
    if (Object* object = ref.GetAs<Object>()) object->ProcessEvent(&event);
  }
}

void VyrSteamAPI::SendStatsEvent(uint64_t gameId) {
  // The strong reference keeps the parameter alive while the listeners run and is released on
  // return, so a listener that needs it later must hold its own reference.
  StrongRef<VyrSteamStatsEventParam> param(new VyrSteamStatsEventParam(gameId));
  Event event(&VyrSteamStatsEvent, 1, param.Get());
  Notify(achievementListeners_, event);
}

void VyrSteamAPI::OnOverlayActivated(Steam::GameOverlayActivated_t* data) { overlayActive_ = data->m_bActive != 0; }

void VyrSteamAPI::OnUserStatsReceived(Steam::UserStatsReceived_t* data) {
  SendStatsEvent(data->m_nGameID);
  statsReceived_ = true;
}

// Unlike the user statistics handler, this one does not set statsReceived_, so global statistics
// coming in do not trigger another request for them.
void VyrSteamAPI::OnGlobalStatsCallback(Steam::GlobalStatsReceived_t* data) { SendStatsEvent(data->m_nGameID); }

void VyrSteamAPI::OnGamepadTextDismissed(Steam::GamepadTextInputDismissed_t* data) {
  if (!data->m_bSubmitted) return;
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  if (!utils) return;
  // For a limit of 4 and a text length of 30, the copy size is 5 while enteredLength_ becomes 30.
  // The limit is widened to 64 bits before the one is added, because 4294967295 would otherwise
  // wrap to 0 and drop the text.
  uint32_t length = utils->GetEnteredGamepadTextLength();
  // The copy is at most the smaller of the keyboard's limit (plus its terminator) and the text's
  // length; the buffer is sized by that, never by the limit alone, and always ends in a zero.
  uint32_t size = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{enteredMaxChars_} + 1, length));
  if (size == 0) return;
  std::vector<char> buffer(size_t{size} + 1, '\0');
  if (utils->GetEnteredGamepadTextInput(buffer.data(), size)) {
    enteredText_ = buffer.data();
    enteredLength_ = length;
  }
}

void VyrSteamAPI::OnLobbyJoinRequested(Steam::GameLobbyJoinRequested_t* data) {
  StrongRef<VyrSteamGameInviteEventParam> param(new VyrSteamGameInviteEventParam(
      data->m_steamIDFriend.ConvertToUint64(), data->m_steamIDLobby.ConvertToUint64()));
  Event event(&VyrSteamGameInviteEvent, 1, param.Get());
  Notify(lobbyInviteListeners_, event);
}

void VyrSteamAPI::OnRichPresenceJoinRequested(Steam::GameRichPresenceJoinRequested_t* data) {
  // The length is bounded by the array's size, so a connect string that fills the whole field
  // without a terminator is not read past its end.
  std::string connect(data->m_rgchConnect, strnlen(data->m_rgchConnect, sizeof(data->m_rgchConnect)));
  StrongRef<VyrSteamGameInviteRichPresenceEventParam> param(new VyrSteamGameInviteRichPresenceEventParam(connect));
  Event event(&VyrSteamGameInviteRichPresenceEvent, 1, param.Get());
  Notify(lobbyInviteListeners_, event);
}

void VyrSteamAPI::RequestGlobalStats() {
  Steam::ISteamUser* user = Steam::SteamUser();
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!user || !stats || !user->BLoggedOn()) return;
  // The argument is the number of days of history to fetch along with the totals.
  Steam::SteamAPICall_t call = stats->RequestGlobalStats(1);
  globalStatsResult_.Set(call, this, &VyrSteamAPI::OnGlobalStatsReceived);
}

void VyrSteamAPI::OnGlobalStatsReceived(Steam::GlobalStatsReceived_t* data, bool ioFailure) {
  if (data->m_eResult == Steam::k_EResultOK && !ioFailure)
    Log(LOG_INFO, "Global stats successfully received");
  else
    Log(LOG_ERROR, "Failed to retrieve global stats");
}

bool VyrSteamAPI::IsLeaderboardExcludedUser() const {
  uint32_t account = GetLocalAccountId();
  return std::find(excludedAccounts_.begin(), excludedAccounts_.end(), account) != excludedAccounts_.end();
}

uint32_t VyrSteamAPI::GetLocalAccountId() {
  Steam::ISteamUser* user = Steam::SteamUser();
  return user ? user->GetSteamID().GetAccountID() : 0;
}

std::string VyrSteamAPI::GetPersonaName() {
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  return friends ? std::string(friends->GetPersonaName()) : std::string();
}

bool VyrSteamAPI::IsOverlayEnabled() {
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  return utils && utils->IsOverlayEnabled();
}

bool VyrSteamAPI::IsRunningOnSteamDeck() {
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  return utils && utils->IsSteamRunningOnSteamDeck();
}

// Game 1, index 7, level 2 gives "achiev_1_07_2"; an index above 99 simply takes more digits. Even
// three ten-digit numbers make 39 characters, well inside the buffer. The result must match the
// name set up for the game on Steam, letter for letter.
std::string VyrSteamAPI::AchievementName(uint32_t game, uint32_t index, uint32_t level) {
  char name[64];
  std::snprintf(name, sizeof(name), "achiev_%u_%02u_%u", game, index, level);
  return name;
}

std::string VyrSteamAPI::ProgressStatName(uint32_t game, uint32_t index) {
  char name[64];
  std::snprintf(name, sizeof(name), "achiev_%u_%02u", game, index);
  return name;
}

bool VyrSteamAPI::UnlockAchievement(uint32_t game, uint32_t index, uint32_t level) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!stats) return false;
  std::string name = AchievementName(game, index, level);
  if (!stats->SetAchievement(name.c_str())) {
    Log(LOG_WARNING, "Steam API: failed to unlock achievement (%s)", name.c_str());
    return false;
  }
  // SetAchievement changes just the local state; StoreStats sends it, together with progress
  // values set since the last store. If storing fails the achievement stays set locally, and a
  // later store can still send it.
  if (!stats->StoreStats()) return Vyr::Fail("Steam API: failed to store achievement (%s)", name.c_str());
  return true;
}

bool VyrSteamAPI::SetAchievementProgress(uint32_t game, uint32_t index, uint32_t value) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!stats) return false;
  std::string name = ProgressStatName(game, index);
  int32_t current = 0;
  if (!stats->GetStat(name.c_str(), &current))
    return Vyr::Fail("Steam API: failed to fetch achievement progress (%s)", name.c_str());
  // Progress never goes down: with 30 stored, a value of 25 or 30 returns true without a write.
  if (static_cast<uint32_t>(current) >= value) return true;
  if (!stats->SetStat(name.c_str(), static_cast<int32_t>(value)))
    return Vyr::Fail("Steam API: failed to set achievement progress (%s)", name.c_str());
  return true;
}

std::optional<std::string> VyrSteamAPI::GetGameLanguageCode() {
  Steam::ISteamApps* apps = Steam::SteamApps();
  if (!apps) return std::nullopt;
  const char* language = apps->GetCurrentGameLanguage();
  if (!language || !*language) return std::nullopt;
  for (const LanguageCode& entry : kLanguageCodes)
    if (std::string_view(language) == entry.steamName) return std::string(entry.code);
  return std::string(language);
}

void VyrSteamAPI::AddCommand(SteamAPICommand* command) {
  if (command) commands_.emplace_back(command);
}

void VyrSteamAPI::FindOrCreateLeaderboard(const std::string& leaderboardName) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!stats) return;
  // This has its own call result because one tracks a single call at a time. Sharing the queue's
  // would replace its pending search, and the queue would wait for an answer that never came.
  leaderboardLookupResult_.Set(
      stats->FindOrCreateLeaderboard(leaderboardName.c_str(), Steam::k_ELeaderboardSortMethodDescending,
                                     Steam::k_ELeaderboardDisplayTypeNumeric),
      this, &VyrSteamAPI::OnLeaderboardLookedUp);
}

void VyrSteamAPI::OnLeaderboardLookedUp(Steam::LeaderboardFindResult_t* data, bool ioFailure) {
  if (!data->m_bLeaderboardFound || ioFailure) Log(LOG_INFO, "Leaderboard could not be found\n");
}

void VyrSteamAPI::QueueLeaderboardUpload(int32_t score, const std::string& leaderboardName) {
  LeaderboardUploadEntry entry;
  entry.leaderboardName = leaderboardName;
  entry.score = score;
  QueueLeaderboardUpload(std::move(entry));
}

void VyrSteamAPI::QueueLeaderboardUpload(LeaderboardUploadEntry entry) {
  if (!Steam::SteamUser()) {
    return Vyr::Fail<void>("Steam: Cannot upload packet (0)");
  }
  // Reset in case the caller passes an entry that was used before; a set flag would have the queue
  // drop it without uploading.
  entry.done = false;
  uploadQueue_.push_back(std::move(entry));
}

// Takes at most one step per Update for the front entry: find the board, download the user's row,
// compare and upload, remove the entry. Even with immediate answers an entry needs four updates.
// While an answer is pending the call falls through to the state check further down and returns.
void VyrSteamAPI::StepUploadQueue() {
  if (uploadQueue_.empty()) return;
  LeaderboardUploadEntry& head = uploadQueue_.front();
  const char* name = head.leaderboardName.c_str();
  // Done means no further work, whether the score was sent, skipped or had no board. An entry
  // whose upload is still under way is also done, so the in-flight flag keeps it at the front
  // until the answer. The log line comes before the removal because name points into the entry.
  if (head.done && !requestInFlight_) {
    Log(LOG_INFO, "Leaderboard \"%s\": entry uploaded (done=%d)", name, 1);
    uploadQueue_.pop_front();
    headStarted_ = false;
    uploadState_ = IDLE;
    return;
  }
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!headStarted_) {
    Log(LOG_INFO, "Leaderboard \"%s\": uploading...", name);
    headStarted_ = true;
    boardHandle_ = 0;
    // Kind 0 is descending numeric, 1 ascending numeric, 2 descending time and 3 ascending time;
    // any other value acts like 3.
    bool ascending = head.kind != 0 && head.kind != 2;
    bool seconds = head.kind != 0 && head.kind != 1;
    // State and flag are set before the call, because the handler may run directly below and its
    // results must not be overwritten.
    uploadState_ = FINDING_BOARD;
    requestInFlight_ = true;
    Steam::SteamAPICall_t call =
        stats ? stats->FindOrCreateLeaderboard(
                    name,
                    ascending ? Steam::k_ELeaderboardSortMethodAscending : Steam::k_ELeaderboardSortMethodDescending,
                    seconds ? Steam::k_ELeaderboardDisplayTypeTimeSeconds : Steam::k_ELeaderboardDisplayTypeNumeric)
              : Steam::k_uAPICallInvalid;
    leaderboardFindResult_.Set(call, this, &VyrSteamAPI::OnLeaderboardFound);
    // No answer ever comes for an invalid call, so the handler is run here as for a failed one.
    // Otherwise the in-flight flag would stay set and the queue would stand still. The download
    // and the upload below do the same.
    if (call == Steam::k_uAPICallInvalid) {
      Steam::LeaderboardFindResult_t none;
      OnLeaderboardFound(&none, true);
    }
    return;
  }
  if (uploadState_ == BOARD_FOUND) {
    if (boardHandle_ == 0) {
      head.done = true;
      return;
    }
    if (head.detailCount > LeaderboardUploadEntry::kMaxDetails)
      Log(LOG_ERROR, "Sorry, max supported custom data per record in steam leaderboards is %d",
          LeaderboardUploadEntry::kMaxDetails);
    // A count of 7 is logged and cut to 5, and a negative one becomes 0, so neither the download
    // nor the upload reaches beyond the details arrays.
    detailCountForUpload_ = std::clamp<int32_t>(head.detailCount, 0, LeaderboardUploadEntry::kMaxDetails);
    // A failed download must not leave the former head's row to compare with.
    ownRowCount_ = 0;
    uploadState_ = DOWNLOADING_OWN_ROW;
    requestInFlight_ = true;
    Steam::SteamAPICall_t call =
        stats ? stats->DownloadLeaderboardEntries(boardHandle_, Steam::k_ELeaderboardDataRequestGlobalAroundUser, 0, 0)
              : Steam::k_uAPICallInvalid;
    leaderboardDownloadResult_.Set(call, this, &VyrSteamAPI::OnOwnRowDownloaded);
    if (call == Steam::k_uAPICallInvalid) {
      Steam::LeaderboardScoresDownloaded_t none;
      OnOwnRowDownloaded(&none, true);
    }
    return;
  }
  if (uploadState_ != OWN_ROW_KNOWN) return;  // waiting for an answer
  bool skip = false;
  // Without a stored row there is nothing to compare and the score is sent in any mode. With 500
  // stored, ONLY_HIGHER skips 400 and also 500, since equal scores are not sent again.
  if (ownRowCount_ == 1) {
    const OwnRow& stored = ownRows_[0];
    const int32_t storedScore = stored.entry.m_nScore;
    if (head.compareMode == LeaderboardUploadEntry::ONLY_HIGHER)
      skip = storedScore >= head.score;
    else if (head.compareMode == LeaderboardUploadEntry::ONLY_LOWER)
      skip = storedScore <= head.score;
    else if (head.compareMode != LeaderboardUploadEntry::ALWAYS)
      skip = true;
    // This second rule can skip an upload that the compare mode would allow. With matchDetail 0
    // and flagDetail 1, a stored row {42, 0} blocks a new entry whose first detail is 42, while
    // {42, 1} does not. The default index of -1 in either field turns the rule off.
    auto valid = [](int32_t index) { return index >= 0 && index < LeaderboardUploadEntry::kMaxDetails; };
    if (valid(head.matchDetail) && head.details[head.matchDetail] == stored.details[head.matchDetail] &&
        valid(head.flagDetail) && stored.details[head.flagDetail] == 0)
      skip = true;
  }
  // Set before the skip check, so a skipped entry is removed at the next step, and a sent one as
  // soon as its answer clears the in-flight flag.
  head.done = true;
  if (skip) return;
  requestInFlight_ = true;
  uploadState_ = UPLOADING;
  // Force-update is needed because the choice was made above: Steam's keep-best method would
  // follow the board's sort order and ignore the entry's compare mode.
  Steam::SteamAPICall_t call =
      stats ? stats->UploadLeaderboardScore(boardHandle_, Steam::k_ELeaderboardUploadScoreMethodForceUpdate, head.score,
                                            head.details.data(), detailCountForUpload_)
            : Steam::k_uAPICallInvalid;
  leaderboardUploadResult_.Set(call, this, &VyrSteamAPI::OnScoreUploaded);
  if (call == Steam::k_uAPICallInvalid) {
    Steam::LeaderboardScoreUploaded_t none;
    OnScoreUploaded(&none, true);
  }
}

void VyrSteamAPI::OnLeaderboardFound(Steam::LeaderboardFindResult_t* data, bool ioFailure) {
  // Cleared on both paths; the failure path relies on it, as a done entry is not removed while a
  // request counts as in flight.
  requestInFlight_ = false;
  if (!data->m_bLeaderboardFound || ioFailure) {
    Log(LOG_INFO, "Leaderboard could not be found\n");
    // A head whose board cannot be had would block every upload behind it.
    if (!uploadQueue_.empty()) uploadQueue_.front().done = true;
    return;
  }
  uploadState_ = BOARD_FOUND;
  boardHandle_ = data->m_hSteamLeaderboard;
}

void VyrSteamAPI::OnOwnRowDownloaded(Steam::LeaderboardScoresDownloaded_t* data, bool ioFailure) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (!ioFailure && stats) {
    ownRowCount_ = std::clamp(data->m_cEntryCount, 0, kMaxOwnRows);
    // Rows are rebuilt with zeroed details, so positions beyond the downloaded count read as 0 and
    // hold nothing from an earlier entry.
    ownRows_.assign(static_cast<size_t>(ownRowCount_), OwnRow{});
    for (int32_t i = 0; i < ownRowCount_; ++i) {
      OwnRow& row = ownRows_[static_cast<size_t>(i)];
      stats->GetDownloadedLeaderboardEntry(data->m_hSteamLeaderboardEntries, i, &row.entry, row.details.data(),
                                           detailCountForUpload_);
    }
  }
  // The state moves on after a failure too, or the queue would wait here for good.
  uploadState_ = OWN_ROW_KNOWN;
  requestInFlight_ = false;
}

// The entry was marked done when it was sent, so success and failure both lead to its removal at
// the next step, and a failed upload is not retried.
void VyrSteamAPI::OnScoreUploaded(Steam::LeaderboardScoreUploaded_t* data, bool ioFailure) {
  if (!data->m_bSuccess || ioFailure) Log(LOG_INFO, "Score could not be uploaded to Steam");
  requestInFlight_ = false;
  uploadState_ = UPLOAD_ANSWERED;
}

}  // namespace Vyr
