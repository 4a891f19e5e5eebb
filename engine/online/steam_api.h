#pragma once
// The online platform object on Steam: start-up and shutdown of the Steam API, the per-frame
// callback dispatch, the Steam notifications turned into engine events for registered listeners,
// the overlay's game-time scale, the gamepad keyboard, achievements, statistics, rich presence,
// the game language, the leaderboard exclusion list, the leaderboard commands it owns and its queue
// of simple score uploads.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/storage/platform_features.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamAPICommand;

// One waiting score upload of the queue.
struct LeaderboardUploadEntry {
  static constexpr int32_t kMaxDetails = 5;
  // compareMode: 0 always upload, 1 only a lower score, 2 only a higher one, else never over a row.
  enum CompareMode : int32_t { ALWAYS = 0, ONLY_LOWER = 1, ONLY_HIGHER = 2 };
  // kind: bit 0 ascending sort, bit 1 time in seconds; 0 descending numeric.
  std::string leaderboardName;
  std::array<int32_t, kMaxDetails> details{};
  int32_t detailCount = 0;
  int32_t score = 0;
  int32_t matchDetail = -1;
  int32_t flagDetail = -1;
  int32_t compareMode = ALWAYS;
  int32_t kind = 0;
  bool done = false;
};

// Event kinds sent to the listeners; the record is a Vyr::Event whose param is 1 and whose third
// field (`sender`) carries the parameter object of the kind.
extern const char VyrSteamStatsEvent;
extern const char VyrSteamGameInviteEvent;
extern const char VyrSteamGameInviteRichPresenceEvent;

// The Steam platform object. Creating it makes it the process-wide platform instance
// (VyrExtPlatformFeaturesAPI::Instance) and registers its callbacks; the engine root ticks and
// finally deletes it.
class VyrSteamAPI : public VyrExtPlatformFeaturesAPI, public SingletonEx<VyrSteamAPI> {
 public:
  VyrSteamAPI();
  ~VyrSteamAPI() override;
  // The Steam object, or null when none exists.
  static VyrSteamAPI* Instance() { return SingletonEx<VyrSteamAPI>::Instance(); }
  VyrSteamAPI(const VyrSteamAPI&) = delete;
  VyrSteamAPI& operator=(const VyrSteamAPI&) = delete;

  // Makes the executable's folder the working folder and starts the Steam API; false when it
  // does not start.
  bool Init() override;
  bool IsAvailable() override { return true; }
  // Runs the Steam callbacks, deletes finished commands, advances the upload queue by one step and
  // requests the global statistics once user statistics arrived.
  void Update(float dt) override;
  // 0.0 while the overlay covers the game in Big Picture, VR or on a Steam Deck, else 1.0.
  float GetTimeScale() override;
  void ReservedSlot6(uint32_t) override {}
  bool ShouldUseGamepadTextInput() override;
  uint32_t GetEnteredTextLength() override { return enteredLength_; }
  // The last submitted gamepad text; emptied by the call.
  std::string TakeEnteredText() override;
  int32_t ReservedSlot10() override { return 0; }
  int32_t ReservedSlot11(int32_t, int32_t) override { return 0; }
  void ReservedSlot12() override {}
  bool ReservedSlot13() override { return true; }
  // Sets "steam_display" to "#Status_<status>" (and the "status" line once per process).
  bool SetRichPresenceStatus(uint16_t status) override;
  uint16_t GetRichPresenceStatus() override { return richPresenceStatus_; }
  bool ShowGamepadTextInput(uint8_t inputMode, uint8_t lineMode, uint32_t maxChars, const std::string& existingText,
                            const std::string& description) override;

  // Takes over a leaderboard command (started or not); the first Update after its thread stopped
  // deletes it, and the destructor cancels and joins it.
  void AddCommand(SteamAPICommand* command);
  size_t GetCommandCount() const { return commands_.size(); }

  // Finds the board, made (descending, numeric) when missing, apart from the queue, whose own work it
  // never disturbs.
  void FindOrCreateLeaderboard(const std::string& leaderboardName);
  // Queues the score for the board with force-update and no details; refused without Steam.
  void QueueLeaderboardUpload(int32_t score, const std::string& leaderboardName);
  void QueueLeaderboardUpload(LeaderboardUploadEntry entry);
  const std::deque<LeaderboardUploadEntry>& GetUploadQueue() const { return uploadQueue_; }
  enum UploadState : int32_t {
    FINDING_BOARD = 0,
    BOARD_FOUND = 1,
    UPLOADING = 2,
    UPLOAD_ANSWERED = 3,
    DOWNLOADING_OWN_ROW = 4,
    OWN_ROW_KNOWN = 5,
    IDLE = 6,
  };
  int32_t GetUploadState() const { return uploadState_; }

  // Listeners receive the statistics event, or the two invite events; held by weak reference.
  bool AddAchievementListener(Object* listener);
  bool AddLobbyInviteListener(Object* listener);

  // The leaderboard exclusion list: uploads are skipped while the local account is listed.
  void AddLeaderboardExcludedAccount(uint32_t account) { excludedAccounts_.push_back(account); }
  void SetLeaderboardExcludedAccounts(std::vector<uint32_t> accounts) { excludedAccounts_ = std::move(accounts); }
  const std::vector<uint32_t>& GetLeaderboardExcludedAccounts() const { return excludedAccounts_; }
  bool IsLeaderboardExcludedUser() const;

  bool IsOverlayActive() const { return overlayActive_; }

  // The local user's 32-bit account number (low half of the Steam id); 0 without Steam.
  static uint32_t GetLocalAccountId();
  // The local user's persona name; empty without Steam.
  static std::string GetPersonaName();
  // Whether Steam's overlay is available to open pages in.
  static bool IsOverlayEnabled();
  // Whether the program runs on a handheld (Steam Deck); false without Steam.
  static bool IsRunningOnSteamDeck();
  // Steam achievement "achiev_<game>_<index, 2 digits>_<level>" and progress statistic
  // "achiev_<game>_<index, 2 digits>".
  static std::string AchievementName(uint32_t game, uint32_t index, uint32_t level);
  static std::string ProgressStatName(uint32_t game, uint32_t index);
  static bool UnlockAchievement(uint32_t game, uint32_t index, uint32_t level);
  // Raises the progress statistic to `value`; a lower value leaves it unchanged. Not stored until
  // the next unlock or the shutdown.
  static bool SetAchievementProgress(uint32_t game, uint32_t index, uint32_t value);
  // The two-letter code of Steam's game language, an unlisted Steam name as it is, or nothing.
  static std::optional<std::string> GetGameLanguageCode();

  // Plain-function forms of the gamepad keyboard for the input box's keyboard hooks; each asks the
  // current Steam object and answers "no keyboard" without one.
  static bool UsesGamepadTextInput();
  static void ShowGamepadTextInputFor(int mode, bool multiLine, uint32_t maxLength, const std::string& existing,
                                      const std::string& description);
  static std::string TakeGamepadText();

  // The "status" line shown beside the rich-presence display.
  static constexpr const char* kStatusLine = "Shuffling the deck";

 private:
  void OnOverlayActivated(Steam::GameOverlayActivated_t* data);
  void OnUserStatsReceived(Steam::UserStatsReceived_t* data);
  void OnGlobalStatsCallback(Steam::GlobalStatsReceived_t* data);
  void OnGamepadTextDismissed(Steam::GamepadTextInputDismissed_t* data);
  void OnLobbyJoinRequested(Steam::GameLobbyJoinRequested_t* data);
  void OnRichPresenceJoinRequested(Steam::GameRichPresenceJoinRequested_t* data);
  void OnGlobalStatsReceived(Steam::GlobalStatsReceived_t* data, bool ioFailure);
  void StepUploadQueue();
  void OnLeaderboardFound(Steam::LeaderboardFindResult_t* data, bool ioFailure);
  void OnOwnRowDownloaded(Steam::LeaderboardScoresDownloaded_t* data, bool ioFailure);
  void OnScoreUploaded(Steam::LeaderboardScoreUploaded_t* data, bool ioFailure);
  void OnLeaderboardLookedUp(Steam::LeaderboardFindResult_t* data, bool ioFailure);
  void RequestGlobalStats();
  void SendStatsEvent(uint64_t gameId);
  static void Notify(WeakRefVector& listeners, Event& event);
  static bool AddListener(WeakRefVector& listeners, Object* listener, const char* format);

  bool started_ = false;
  bool steamInputStarted_ = false;
  bool overlayActive_ = false;
  bool statsReceived_ = false;
  bool statusLineSet_ = false;
  WeakRefVector achievementListeners_;
  WeakRefVector lobbyInviteListeners_;
  std::vector<uint32_t> excludedAccounts_;
  std::string enteredText_;
  uint32_t enteredMaxChars_ = 0;
  uint32_t enteredLength_ = 0;
  uint16_t richPresenceStatus_ = 0;

  std::vector<std::unique_ptr<SteamAPICommand>> commands_;
  // The upload queue, worked from the front one step per Update.
  struct OwnRow {
    Steam::LeaderboardEntry_t entry;
    std::array<int32_t, LeaderboardUploadEntry::kMaxDetails> details{};
  };
  static constexpr int32_t kMaxOwnRows = 100;
  std::deque<LeaderboardUploadEntry> uploadQueue_;
  uint64_t boardHandle_ = 0;
  int32_t uploadState_ = IDLE;
  std::atomic<bool> headStarted_{false};
  std::atomic<bool> requestInFlight_{false};
  std::vector<OwnRow> ownRows_;
  int32_t ownRowCount_ = 0;
  int32_t detailCountForUpload_ = 0;

  Steam::CCallback<VyrSteamAPI, Steam::GameOverlayActivated_t> overlayCallback_;
  Steam::CCallback<VyrSteamAPI, Steam::UserStatsReceived_t> userStatsCallback_;
  Steam::CCallback<VyrSteamAPI, Steam::GlobalStatsReceived_t> globalStatsCallback_;
  Steam::CCallback<VyrSteamAPI, Steam::GamepadTextInputDismissed_t> gamepadTextCallback_;
  Steam::CCallback<VyrSteamAPI, Steam::GameLobbyJoinRequested_t> lobbyJoinCallback_;
  Steam::CCallback<VyrSteamAPI, Steam::GameRichPresenceJoinRequested_t> richPresenceJoinCallback_;
  Steam::CCallResult<VyrSteamAPI, Steam::GlobalStatsReceived_t> globalStatsResult_;
  Steam::CCallResult<VyrSteamAPI, Steam::LeaderboardFindResult_t> leaderboardFindResult_;
  Steam::CCallResult<VyrSteamAPI, Steam::LeaderboardScoresDownloaded_t> leaderboardDownloadResult_;
  Steam::CCallResult<VyrSteamAPI, Steam::LeaderboardScoreUploaded_t> leaderboardUploadResult_;
  Steam::CCallResult<VyrSteamAPI, Steam::LeaderboardFindResult_t> leaderboardLookupResult_;
};

}  // namespace Vyr
