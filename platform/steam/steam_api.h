#pragma once
// Our own Steam API: the calls, interfaces and callback structures the program uses, answered
// locally. There is no Steam client here, so SteamAPI_Init always succeeds; identity and language
// come from the environment, achievements and statistics live in a small local file, the overlay
// never opens. Callbacks and call results queue up and are delivered by SteamAPI_RunCallbacks on
// the thread that calls it (the engine's per-frame tick), as the program expects.
//
// Each `Client` is one user with its own state, callback queue, lobbies and peer-to-peer host; the
// accessors and SteamAPI_* calls answer the current client, which a `ClientScope` switches, so
// several clients in one process act as several users. The program uses its one default client.
//
// Environment (read by SteamAPI_Init):
//   VYR_STEAM_ACCOUNT   the local user's 32-bit account number, decimal; unset, 0 or invalid: the
//                       number kept in the store's "account.txt", drawn at random the first time
//                       (each user of the machine has a store, so each is an account of its own)
//   VYR_STEAM_PERSONA   the local user's persona name; unset: "Player"
//   VYR_STEAM_LANGUAGE  the current game language (a Steam language name); unset: "english"
//   VYR_STEAM_STORE     the folder of the local achievement and statistics store; unset:
//                       $XDG_DATA_HOME/duskvane/steam (when absolute), else ~/.local/share/duskvane/steam
//   VYR_STEAM_P2P_ADDRESS the IPv4 address peer-to-peer connections are bound to; unset: 127.0.0.1
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Steam {

// Interface versions the program is built against.
constexpr const char* STEAMUTILS_INTERFACE_VERSION = "SteamUtils010";
constexpr const char* STEAMUSER_INTERFACE_VERSION = "SteamUser023";
constexpr const char* STEAMFRIENDS_INTERFACE_VERSION = "SteamFriends017";
constexpr const char* STEAMAPPS_INTERFACE_VERSION = "STEAMAPPS_INTERFACE_VERSION008";
constexpr const char* STEAMUSERSTATS_INTERFACE_VERSION = "STEAMUSERSTATS_INTERFACE_VERSION012";
constexpr const char* STEAMNETWORKINGUTILS_INTERFACE_VERSION = "SteamNetworkingUtils004";
constexpr const char* STEAMMATCHMAKING_INTERFACE_VERSION = "SteamMatchMaking009";
constexpr const char* STEAMNETWORKINGSOCKETS_INTERFACE_VERSION = "SteamNetworkingSockets012";

using SteamAPICall_t = uint64_t;
using AppId_t = uint32_t;
using AccountID_t = uint32_t;
constexpr SteamAPICall_t k_uAPICallInvalid = 0;

enum EResult : int32_t {
  k_EResultOK = 1,
  k_EResultFail = 2,
  k_EResultNoConnection = 3,
  k_EResultInvalidParam = 8,
  k_EResultInvalidState = 11,
  k_EResultAccessDenied = 15,
  k_EResultTimeout = 16,
  k_EResultLimitExceeded = 25,
};

// A 64-bit Steam id; an individual account's id carries universe 1, type 1 and instance 1 above
// the 32-bit account number.
class CSteamID {
 public:
  static constexpr uint64_t kIndividualBase = 0x0110000100000000ull;
  CSteamID() = default;
  explicit CSteamID(uint64_t id) : id_(id) {}
  static CSteamID FromAccount(AccountID_t account) { return CSteamID(kIndividualBase | account); }
  uint64_t ConvertToUint64() const { return id_; }
  AccountID_t GetAccountID() const { return static_cast<AccountID_t>(id_ & 0xffffffffu); }
  bool IsValid() const { return GetAccountID() != 0; }
  bool operator==(const CSteamID& other) const { return id_ == other.id_; }
  bool operator<(const CSteamID& other) const { return id_ < other.id_; }

 private:
  uint64_t id_ = 0;
};

// Callback structures with their numeric identifiers.
struct GameOverlayActivated_t {
  static constexpr int k_iCallback = 331;
  uint8_t m_bActive = 0;
};
struct GameLobbyJoinRequested_t {
  static constexpr int k_iCallback = 333;
  CSteamID m_steamIDLobby;
  CSteamID m_steamIDFriend;
};
struct GameRichPresenceJoinRequested_t {
  static constexpr int k_iCallback = 337;
  CSteamID m_steamIDFriend;
  char m_rgchConnect[256] = {};
};
struct GamepadTextInputDismissed_t {
  static constexpr int k_iCallback = 714;
  bool m_bSubmitted = false;
  uint32_t m_unSubmittedText = 0;
  AppId_t m_unAppID = 0;
};
struct UserStatsReceived_t {
  static constexpr int k_iCallback = 1101;
  uint64_t m_nGameID = 0;
  EResult m_eResult = k_EResultOK;
  CSteamID m_steamIDUser;
};
struct GlobalStatsReceived_t {
  static constexpr int k_iCallback = 1112;
  uint64_t m_nGameID = 0;
  EResult m_eResult = k_EResultOK;
};

// Lobbies.
enum ELobbyType : int {
  k_ELobbyTypePrivate = 0,
  k_ELobbyTypeFriendsOnly = 1,
  k_ELobbyTypePublic = 2,
  k_ELobbyTypeInvisible = 3,
};
enum EChatEntryType : int { k_EChatEntryTypeInvalid = 0, k_EChatEntryTypeChatMsg = 1 };
enum EChatRoomEnterResponse : int {
  k_EChatRoomEnterResponseSuccess = 1,
  k_EChatRoomEnterResponseDoesntExist = 2,
  k_EChatRoomEnterResponseNotAllowed = 3,
  k_EChatRoomEnterResponseFull = 4,
  k_EChatRoomEnterResponseError = 5,
};
enum EChatMemberStateChange : uint32_t {
  k_EChatMemberStateChangeEntered = 0x1,
  k_EChatMemberStateChangeLeft = 0x2,
  k_EChatMemberStateChangeDisconnected = 0x4,
};
enum ELobbyComparison : int {
  k_ELobbyComparisonEqualToOrLessThan = -2,
  k_ELobbyComparisonLessThan = -1,
  k_ELobbyComparisonEqual = 0,
  k_ELobbyComparisonGreaterThan = 1,
  k_ELobbyComparisonEqualToOrGreaterThan = 2,
  k_ELobbyComparisonNotEqual = 3,
};
enum ELobbyDistanceFilter : int {
  k_ELobbyDistanceFilterClose = 0,
  k_ELobbyDistanceFilterDefault = 1,
  k_ELobbyDistanceFilterFar = 2,
  k_ELobbyDistanceFilterWorldwide = 3,
};
// Lobby data limits: key and value lengths, and the size of one chat entry.
constexpr size_t k_nMaxLobbyKeyLength = 255;
constexpr size_t k_cubChatMetadataMax = 8192;
constexpr size_t k_cubLobbyChatEntryMax = 4096;

struct LobbyInvite_t {
  static constexpr int k_iCallback = 503;
  uint64_t m_ulSteamIDUser = 0;
  uint64_t m_ulSteamIDLobby = 0;
  uint64_t m_ulGameID = 0;
};
struct LobbyEnter_t {
  static constexpr int k_iCallback = 504;
  uint64_t m_ulSteamIDLobby = 0;
  uint32_t m_rgfChatPermissions = 0;
  bool m_bLocked = false;
  uint32_t m_EChatRoomEnterResponse = 0;
};
struct LobbyDataUpdate_t {
  static constexpr int k_iCallback = 505;
  uint64_t m_ulSteamIDLobby = 0;
  // The lobby itself when the lobby's data changed, else the member whose data changed.
  uint64_t m_ulSteamIDMember = 0;
  uint8_t m_bSuccess = 0;
};
struct LobbyChatUpdate_t {
  static constexpr int k_iCallback = 506;
  uint64_t m_ulSteamIDLobby = 0;
  uint64_t m_ulSteamIDUserChanged = 0;
  uint64_t m_ulSteamIDMakingChange = 0;
  uint32_t m_rgfChatMemberStateChange = 0;
};
struct LobbyChatMsg_t {
  static constexpr int k_iCallback = 507;
  uint64_t m_ulSteamIDLobby = 0;
  uint64_t m_ulSteamIDUser = 0;
  uint8_t m_eChatEntryType = 0;
  uint32_t m_iChatID = 0;
};
struct LobbyMatchList_t {
  static constexpr int k_iCallback = 510;
  uint32_t m_nLobbiesMatching = 0;
};
struct LobbyKicked_t {
  static constexpr int k_iCallback = 512;
  uint64_t m_ulSteamIDLobby = 0;
  uint64_t m_ulSteamIDAdmin = 0;
  uint8_t m_bKickedDueToDisconnect = 0;
};
struct LobbyCreated_t {
  static constexpr int k_iCallback = 513;
  EResult m_eResult = k_EResultOK;
  uint64_t m_ulSteamIDLobby = 0;
};

// Peer-to-peer connections.
using HSteamNetConnection = uint32_t;
constexpr HSteamNetConnection k_HSteamNetConnection_Invalid = 0;
using HSteamListenSocket = uint32_t;
constexpr HSteamListenSocket k_HSteamListenSocket_Invalid = 0;
using SteamNetworkingMicroseconds = int64_t;

enum ESteamNetworkingIdentityType : int {
  k_ESteamNetworkingIdentityType_Invalid = 0,
  k_ESteamNetworkingIdentityType_SteamID = 16,
};
struct SteamNetworkingIdentity {
  ESteamNetworkingIdentityType m_eType = k_ESteamNetworkingIdentityType_Invalid;
  uint64_t m_steamID64 = 0;
  void SetSteamID(CSteamID id) {
    m_eType = k_ESteamNetworkingIdentityType_SteamID;
    m_steamID64 = id.ConvertToUint64();
  }
  CSteamID GetSteamID() const {
    return m_eType == k_ESteamNetworkingIdentityType_SteamID ? CSteamID(m_steamID64) : CSteamID();
  }
};

enum ESteamNetworkingConnectionState : int {
  k_ESteamNetworkingConnectionState_None = 0,
  k_ESteamNetworkingConnectionState_Connecting = 1,
  k_ESteamNetworkingConnectionState_FindingRoute = 2,
  k_ESteamNetworkingConnectionState_Connected = 3,
  k_ESteamNetworkingConnectionState_ClosedByPeer = 4,
  k_ESteamNetworkingConnectionState_ProblemDetectedLocally = 5,
};
enum ESteamNetConnectionEnd : int {
  k_ESteamNetConnectionEnd_Invalid = 0,
  k_ESteamNetConnectionEnd_App_Generic = 1000,
  k_ESteamNetConnectionEnd_Misc_Generic = 5001,
  k_ESteamNetConnectionEnd_Misc_Timeout = 5002,
};
constexpr int k_nSteamNetworkingSend_Unreliable = 0;
constexpr int k_nSteamNetworkingSend_NoNagle = 1;
constexpr int k_nSteamNetworkingSend_Reliable = 8;
// The largest message a connection carries.
constexpr uint32_t k_cbMaxSteamNetworkingSocketsMessageSizeSend = 512 * 1024;

struct SteamNetConnectionInfo_t {
  SteamNetworkingIdentity m_identityRemote;
  int64_t m_nUserData = -1;
  // The listen socket an incoming connection came in on; invalid for outgoing connections.
  HSteamListenSocket m_hListenSocket = k_HSteamListenSocket_Invalid;
  ESteamNetworkingConnectionState m_eState = k_ESteamNetworkingConnectionState_None;
  int m_eEndReason = k_ESteamNetConnectionEnd_Invalid;
  char m_szEndDebug[128] = {};
};
struct SteamNetConnectionStatusChangedCallback_t {
  static constexpr int k_iCallback = 1221;
  HSteamNetConnection m_hConn = k_HSteamNetConnection_Invalid;
  SteamNetConnectionInfo_t m_info;
  ESteamNetworkingConnectionState m_eOldState = k_ESteamNetworkingConnectionState_None;
};
struct SteamNetConnectionRealTimeStatus_t {
  ESteamNetworkingConnectionState m_eState = k_ESteamNetworkingConnectionState_None;
  int m_nPing = 0;
};
struct SteamNetConnectionRealTimeLaneStatus_t;

// One received message; the receiver gives it back with Release.
struct SteamNetworkingMessage_t {
  void* m_pData = nullptr;
  int m_cbSize = 0;
  HSteamNetConnection m_conn = k_HSteamNetConnection_Invalid;
  SteamNetworkingIdentity m_identityPeer;
  SteamNetworkingMicroseconds m_usecTimeReceived = 0;
  int64_t m_nMessageNumber = 0;
  int m_nChannel = 0;
  void Release();
};

// A registered receiver of one callback id, or of the result of one call.
class CCallbackBase {
 public:
  virtual ~CCallbackBase() = default;
  // `data` points to the callback structure of the receiver's id.
  virtual void Run(const void* data, bool ioFailure, SteamAPICall_t call) = 0;
  int GetICallback() const { return callbackId_; }

 protected:
  int callbackId_ = 0;
};

bool SteamAPI_Init();
void SteamAPI_Shutdown();
// Delivers every queued callback and call result of the moment, in the order they were queued.
void SteamAPI_RunCallbacks();
void SteamAPI_RegisterCallback(CCallbackBase* callback, int callbackId);
void SteamAPI_UnregisterCallback(CCallbackBase* callback);
void SteamAPI_RegisterCallResult(CCallbackBase* callback, SteamAPICall_t call);
void SteamAPI_UnregisterCallResult(CCallbackBase* callback, SteamAPICall_t call);
// The crash dump's comment and a dump request; both are kept for inspection, nothing is written.
void SteamAPI_SetMiniDumpComment(const char* comment);
void SteamAPI_WriteMiniDump(uint32_t exceptionCode, void* exceptionPointers, uint32_t buildId);

// Receives one callback id for as long as it lives; `Fn` is a member of `P` taking the structure.
template <class P, class T>
class CCallback : public CCallbackBase {
 public:
  using Fn = void (P::*)(T*);
  CCallback(P* object, Fn fn) : object_(object), fn_(fn) {
    callbackId_ = T::k_iCallback;
    SteamAPI_RegisterCallback(this, T::k_iCallback);
  }
  ~CCallback() override { SteamAPI_UnregisterCallback(this); }
  CCallback(const CCallback&) = delete;
  CCallback& operator=(const CCallback&) = delete;
  void Run(const void* data, bool, SteamAPICall_t) override {
    T copy = *static_cast<const T*>(data);
    (object_->*fn_)(&copy);
  }

 private:
  P* object_;
  Fn fn_;
};

// Receives the result of one pending call at a time.
template <class P, class T>
class CCallResult : public CCallbackBase {
 public:
  using Fn = void (P::*)(T*, bool ioFailure);
  CCallResult() { callbackId_ = T::k_iCallback; }
  ~CCallResult() override { Cancel(); }
  CCallResult(const CCallResult&) = delete;
  CCallResult& operator=(const CCallResult&) = delete;
  void Set(SteamAPICall_t call, P* object, Fn fn) {
    Cancel();
    call_ = call;
    object_ = object;
    fn_ = fn;
    if (call_ != k_uAPICallInvalid) SteamAPI_RegisterCallResult(this, call_);
  }
  bool IsActive() const { return call_ != k_uAPICallInvalid; }
  void Cancel() {
    if (call_ != k_uAPICallInvalid) SteamAPI_UnregisterCallResult(this, call_);
    call_ = k_uAPICallInvalid;
  }
  void Run(const void* data, bool ioFailure, SteamAPICall_t call) override {
    if (call != call_) return;
    call_ = k_uAPICallInvalid;
    T copy = *static_cast<const T*>(data);
    (object_->*fn_)(&copy, ioFailure);
  }

 private:
  SteamAPICall_t call_ = k_uAPICallInvalid;
  P* object_ = nullptr;
  Fn fn_ = nullptr;
};

class ISteamUser {
 public:
  virtual ~ISteamUser() = default;
  virtual CSteamID GetSteamID() = 0;
  virtual bool BLoggedOn() = 0;
};

enum EGamepadTextInputMode : int { k_EGamepadTextInputModeNormal = 0, k_EGamepadTextInputModePassword = 1 };
enum EGamepadTextInputLineMode : int { k_EGamepadTextInputLineModeSingleLine = 0,
                                       k_EGamepadTextInputLineModeMultipleLines = 1 };
enum EFloatingGamepadTextInputMode : int { k_EFloatingGamepadTextInputModeSingleLine = 0 };

class ISteamUtils {
 public:
  virtual ~ISteamUtils() = default;
  virtual bool IsOverlayEnabled() = 0;
  virtual bool IsSteamInBigPictureMode() = 0;
  virtual bool IsSteamRunningInVR() = 0;
  virtual bool IsSteamRunningOnSteamDeck() = 0;
  virtual bool ShowGamepadTextInput(EGamepadTextInputMode mode, EGamepadTextInputLineMode lineMode,
                                    const char* description, uint32_t maxChars, const char* existingText) = 0;
  virtual bool ShowFloatingGamepadTextInput(EFloatingGamepadTextInputMode mode, int x, int y, int width,
                                            int height) = 0;
  // Length of the submitted text including its terminating zero.
  virtual uint32_t GetEnteredGamepadTextLength() = 0;
  // Copies the text, cut to `size` bytes including a terminating zero; false when it cannot.
  virtual bool GetEnteredGamepadTextInput(char* text, uint32_t size) = 0;
};

enum EFriendRelationship : int { k_EFriendRelationshipNone = 0, k_EFriendRelationshipFriend = 3 };
enum EFriendFlags : int { k_EFriendFlagImmediate = 0x04 };

class ISteamFriends {
 public:
  virtual ~ISteamFriends() = default;
  virtual const char* GetPersonaName() = 0;
  virtual const char* GetFriendPersonaName(CSteamID id) = 0;
  virtual EFriendRelationship GetFriendRelationship(CSteamID id) = 0;
  // Whether the user is a friend of the kinds `flags` names; only immediate friends exist here.
  virtual bool HasFriend(CSteamID id, int flags) = 0;
  // Records that the local user played with that user.
  virtual void SetPlayedWith(CSteamID id) = 0;
  virtual bool SetRichPresence(const char* key, const char* value) = 0;
  // The immediate friends: those the state names and the users of the other copies of the program on this
  // machine. A count, then each by its index (an invalid id past the count).
  virtual int GetFriendCount(int flags) = 0;
  virtual CSteamID GetFriendByIndex(int index, int flags) = 0;
  // The web page overlay never opens here. The invite dialog's lobby is recorded in the state, and the overlay
  // bound by the program (SetOverlay) shows the dialog.
  virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
  virtual void ActivateGameOverlayInviteDialog(CSteamID lobby) = 0;
};

class ISteamApps {
 public:
  virtual ~ISteamApps() = default;
  virtual const char* GetCurrentGameLanguage() = 0;
  // The installed build's id.
  virtual int GetAppBuildId() = 0;
  // Copies the beta branch's name, cut to `size` bytes with its terminating zero; false on the
  // default branch.
  virtual bool GetCurrentBetaName(char* name, int size) = 0;
  // Asks the client to validate the installed files (only missing ones when told so).
  virtual bool MarkContentCorrupt(bool missingFilesOnly) = 0;
};

// Leaderboards.
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
enum ELeaderboardDataRequest : int {
  k_ELeaderboardDataRequestGlobal = 0,
  k_ELeaderboardDataRequestGlobalAroundUser = 1,
  k_ELeaderboardDataRequestFriends = 2,
};
enum ELeaderboardSortMethod : int {
  k_ELeaderboardSortMethodNone = 0,
  k_ELeaderboardSortMethodAscending = 1,
  k_ELeaderboardSortMethodDescending = 2,
};
enum ELeaderboardDisplayType : int {
  k_ELeaderboardDisplayTypeNone = 0,
  k_ELeaderboardDisplayTypeNumeric = 1,
  k_ELeaderboardDisplayTypeTimeSeconds = 2,
};
enum ELeaderboardUploadScoreMethod : int {
  k_ELeaderboardUploadScoreMethodNone = 0,
  k_ELeaderboardUploadScoreMethodKeepBest = 1,
  k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};
// Most custom values one row keeps.
constexpr int k_cLeaderboardDetailsMax = 64;

struct LeaderboardEntry_t {
  CSteamID m_steamIDUser;
  int32_t m_nGlobalRank = 0;
  int32_t m_nScore = 0;
  // Custom values the row holds (the copy may hold fewer).
  int32_t m_cDetails = 0;
};
struct LeaderboardFindResult_t {
  static constexpr int k_iCallback = 1104;
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  uint8_t m_bLeaderboardFound = 0;
};
struct LeaderboardScoresDownloaded_t {
  static constexpr int k_iCallback = 1105;
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  SteamLeaderboardEntries_t m_hSteamLeaderboardEntries = 0;
  int m_cEntryCount = 0;
};
struct LeaderboardScoreUploaded_t {
  static constexpr int k_iCallback = 1106;
  uint8_t m_bSuccess = 0;
  SteamLeaderboard_t m_hSteamLeaderboard = 0;
  int32_t m_nScore = 0;
  uint8_t m_bScoreChanged = 0;
  int m_nGlobalRankNew = 0;
  int m_nGlobalRankPrevious = 0;
};

class ISteamUserStats {
 public:
  virtual ~ISteamUserStats() = default;
  virtual bool RequestCurrentStats() = 0;
  virtual bool SetAchievement(const char* name) = 0;
  virtual bool GetAchievement(const char* name, bool* achieved) = 0;
  virtual bool GetStat(const char* name, int32_t* value) = 0;
  virtual bool SetStat(const char* name, int32_t value) = 0;
  // Writes the achievements and statistics set so far to the local store.
  virtual bool StoreStats() = 0;
  virtual SteamAPICall_t RequestGlobalStats(int historyDays) = 0;
  // Leaderboard requests may come from any thread; each is answered by the SteamAPI_RunCallbacks
  // after its call result was registered. LeaderboardFindResult_t call results.
  virtual SteamAPICall_t FindOrCreateLeaderboard(const char* name, ELeaderboardSortMethod sort,
                                                 ELeaderboardDisplayType display) = 0;
  virtual SteamAPICall_t FindLeaderboard(const char* name) = 0;
  // LeaderboardScoresDownloaded_t call result. Global ranges are ranks (from 1); around the user they
  // are offsets from the user's row (0, 0: that row alone, none without one); friends take no range.
  virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request,
                                                    int rangeStart, int rangeEnd) = 0;
  // Main thread, in the download's call result: copies row `index` and up to `detailsMax` values.
  virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                             int32_t* details, int detailsMax) = 0;
  // LeaderboardScoreUploaded_t call result.
  virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                                int32_t score, const int32_t* details, int detailCount) = 0;
};

enum ESteamNetworkingSocketsDebugOutputType : int {
  k_ESteamNetworkingSocketsDebugOutputType_None = 0,
  k_ESteamNetworkingSocketsDebugOutputType_Bug = 1,
  k_ESteamNetworkingSocketsDebugOutputType_Error = 2,
  k_ESteamNetworkingSocketsDebugOutputType_Important = 3,
  k_ESteamNetworkingSocketsDebugOutputType_Warning = 4,
  k_ESteamNetworkingSocketsDebugOutputType_Msg = 5,
  k_ESteamNetworkingSocketsDebugOutputType_Verbose = 6,
};
using FSteamNetworkingSocketsDebugOutput = void (*)(ESteamNetworkingSocketsDebugOutputType level, const char* text);

// Availability of a networking service, as the client reports it.
enum ESteamNetworkingAvailability : int {
  k_ESteamNetworkingAvailability_CannotTry = -102,
  k_ESteamNetworkingAvailability_Failed = -101,
  k_ESteamNetworkingAvailability_Previously = -100,
  k_ESteamNetworkingAvailability_Retrying = -10,
  k_ESteamNetworkingAvailability_NeverTried = 1,
  k_ESteamNetworkingAvailability_Waiting = 2,
  k_ESteamNetworkingAvailability_Attempting = 3,
  k_ESteamNetworkingAvailability_Current = 100,
  k_ESteamNetworkingAvailability_Unknown = 0,
};

struct SteamRelayNetworkStatus_t {
  ESteamNetworkingAvailability m_eAvail = k_ESteamNetworkingAvailability_Unknown;
  int m_bPingMeasurementInProgress = 0;
  ESteamNetworkingAvailability m_eAvailNetworkConfig = k_ESteamNetworkingAvailability_Unknown;
  ESteamNetworkingAvailability m_eAvailAnyRelay = k_ESteamNetworkingAvailability_Unknown;
  char m_debugMsg[256] = {};
};

class ISteamNetworkingUtils {
 public:
  virtual ~ISteamNetworkingUtils() = default;
  virtual void SetDebugOutputFunction(ESteamNetworkingSocketsDebugOutputType level,
                                      FSteamNetworkingSocketsDebugOutput fn) = 0;
  virtual bool CheckPingDataUpToDate(float maxAgeSeconds) = 0;
  // Fills the status (when given) and returns the overall availability.
  virtual ESteamNetworkingAvailability GetRelayNetworkStatus(SteamRelayNetworkStatus_t* status) = 0;
  // Microseconds of a steady clock.
  virtual SteamNetworkingMicroseconds GetLocalTimestamp() = 0;
};

// Per-socket configuration: the connection time-outs (milliseconds) of listen sockets and
// connections.
enum ESteamNetworkingConfigValue : int {
  k_ESteamNetworkingConfig_TimeoutInitial = 24,
  k_ESteamNetworkingConfig_TimeoutConnected = 25,
};
enum ESteamNetworkingConfigDataType : int { k_ESteamNetworkingConfig_Int32 = 1 };
struct SteamNetworkingConfigValue_t {
  ESteamNetworkingConfigValue m_eValue = k_ESteamNetworkingConfig_TimeoutInitial;
  ESteamNetworkingConfigDataType m_eDataType = k_ESteamNetworkingConfig_Int32;
  int32_t m_int32 = 0;
  void SetInt32(ESteamNetworkingConfigValue value, int32_t data) {
    m_eValue = value;
    m_eDataType = k_ESteamNetworkingConfig_Int32;
    m_int32 = data;
  }
};
// Peer-to-peer sockets. Opening a listen socket is also what makes the client set up its access to
// the relay network.
class ISteamNetworkingSockets {
 public:
  virtual ~ISteamNetworkingSockets() = default;
  // k_HSteamListenSocket_Invalid when the client refuses.
  virtual HSteamListenSocket CreateListenSocketP2P(int localVirtualPort, int optionCount,
                                                   const SteamNetworkingConfigValue_t* options) = 0;
  virtual bool CloseListenSocket(HSteamListenSocket socket) = 0;
  // Starts a connection to the peer; k_HSteamNetConnection_Invalid when the peer is unknown.
  virtual HSteamNetConnection ConnectP2P(const SteamNetworkingIdentity& identity, int remoteVirtualPort,
                                         int optionCount, const SteamNetworkingConfigValue_t* options) = 0;
  // Accepts an incoming connection waiting in the connecting state.
  virtual EResult AcceptConnection(HSteamNetConnection connection) = 0;
  // Ends the connection (telling the peer the reason) and frees the handle; with `linger`, messages
  // already queued still go out first.
  virtual bool CloseConnection(HSteamNetConnection connection, int reason, const char* debug, bool linger) = 0;
  virtual EResult SendMessageToConnection(HSteamNetConnection connection, const void* data, uint32_t size,
                                          int sendFlags, int64_t* messageNumber) = 0;
  // Takes up to `maxMessages` received messages; -1 for an invalid handle.
  virtual int ReceiveMessagesOnConnection(HSteamNetConnection connection, SteamNetworkingMessage_t** messages,
                                          int maxMessages) = 0;
  virtual bool GetConnectionInfo(HSteamNetConnection connection, SteamNetConnectionInfo_t* info) = 0;
  virtual EResult GetConnectionRealTimeStatus(HSteamNetConnection connection,
                                              SteamNetConnectionRealTimeStatus_t* status, int laneCount,
                                              SteamNetConnectionRealTimeLaneStatus_t* lanes) = 0;
};

// Lobbies: created, joined and left, with data of the lobby and of each member, lobby chat and
// invites. Only the owner changes the lobby's data, type, limit, joinability and owner; a member
// changes its own member data only.
class ISteamMatchmaking {
 public:
  virtual ~ISteamMatchmaking() = default;
  // LobbyCreated_t call result; the creator is the lobby's first member and owner.
  virtual SteamAPICall_t CreateLobby(ELobbyType type, int maxMembers) = 0;
  // LobbyEnter_t call result.
  virtual SteamAPICall_t JoinLobby(CSteamID lobby) = 0;
  virtual void LeaveLobby(CSteamID lobby) = 0;
  virtual bool InviteUserToLobby(CSteamID lobby, CSteamID invitee) = 0;
  virtual int GetNumLobbyMembers(CSteamID lobby) = 0;
  virtual CSteamID GetLobbyMemberByIndex(CSteamID lobby, int index) = 0;
  // The value, "" when absent; valid until the next call of this client.
  virtual const char* GetLobbyData(CSteamID lobby, const char* key) = 0;
  // An empty value removes the key.
  virtual bool SetLobbyData(CSteamID lobby, const char* key, const char* value) = 0;
  virtual const char* GetLobbyMemberData(CSteamID lobby, CSteamID member, const char* key) = 0;
  virtual void SetLobbyMemberData(CSteamID lobby, const char* key, const char* value) = 0;
  virtual bool SendLobbyChatMsg(CSteamID lobby, const void* body, int size) = 0;
  // Copies the entry, cut to `size`; returns the bytes copied, 0 for an unknown entry.
  virtual int GetLobbyChatEntry(CSteamID lobby, int chatId, CSteamID* user, void* data, int size,
                                EChatEntryType* type) = 0;
  // Posts LobbyDataUpdate_t for the lobby; false when there is no such lobby.
  virtual bool RequestLobbyData(CSteamID lobby) = 0;
  virtual bool SetLobbyMemberLimit(CSteamID lobby, int maxMembers) = 0;
  virtual int GetLobbyMemberLimit(CSteamID lobby) = 0;
  virtual bool SetLobbyType(CSteamID lobby, ELobbyType type) = 0;
  virtual bool SetLobbyJoinable(CSteamID lobby, bool joinable) = 0;
  virtual CSteamID GetLobbyOwner(CSteamID lobby) = 0;
  virtual bool SetLobbyOwner(CSteamID lobby, CSteamID newOwner) = 0;
  // Filters for the next RequestLobbyList; the search uses them up.
  virtual void AddRequestLobbyListStringFilter(const char* key, const char* value, ELobbyComparison comparison) = 0;
  virtual void AddRequestLobbyListNumericalFilter(const char* key, int value, ELobbyComparison comparison) = 0;
  virtual void AddRequestLobbyListNearValueFilter(const char* key, int value) = 0;
  virtual void AddRequestLobbyListDistanceFilter(ELobbyDistanceFilter filter) = 0;
  virtual void AddRequestLobbyListResultCountFilter(int maxResults) = 0;
  // LobbyMatchList_t call result: the public, joinable lobbies of this process and, for a directory
  // reaching between processes, those listed by entries of live hosts.
  virtual SteamAPICall_t RequestLobbyList() = 0;
  virtual CSteamID GetLobbyByIndex(int index) = 0;
};

// The interfaces; null until SteamAPI_Init and after SteamAPI_Shutdown.
ISteamUser* SteamUser();
ISteamUtils* SteamUtils();
ISteamFriends* SteamFriends();
ISteamApps* SteamApps();
ISteamUserStats* SteamUserStats();
ISteamNetworkingUtils* SteamNetworkingUtils();
ISteamNetworkingSockets* SteamNetworkingSockets();
ISteamMatchmaking* SteamMatchmaking();

// One stored leaderboard row, and a board: rows in upload order; the sort orders them when read.
struct StandInLeaderboardRow {
  AccountID_t account = 0;
  int32_t score = 0;
  std::vector<int32_t> details;
  std::string persona;
  int32_t globalRank = 0;
};
struct StandInLeaderboard {
  ELeaderboardSortMethod sort = k_ELeaderboardSortMethodDescending;
  ELeaderboardDisplayType display = k_ELeaderboardDisplayTypeNumeric;
  std::vector<StandInLeaderboardRow> rows;
};

// The stand-in's state, for the program's headless runs and the tests: what the client reports,
// what it was told, and switches that make single calls fail the way the client's refusals do.
struct StandInState {
  bool initialised = false;
  AccountID_t account = 0;
  std::string persona = "Player";
  std::string language = "english";
  std::string storeFolder;
  // The installed build and its beta branch (empty: the default branch); validation requests.
  int buildId = 0;
  std::string betaName;
  uint32_t contentCorruptRequests = 0;
  bool lastCorruptMissingOnly = false;
  AppId_t appId = 0;
  bool loggedOn = true;
  bool bigPicture = false;
  bool vr = false;
  bool steamDeck = false;
  // The local user's immediate friends, and the users it played with, in the order told.
  std::set<AccountID_t> friends;
  std::vector<CSteamID> playedWith;
  // The lobbies the invite dialog was opened for, and the distance filters lobby searches asked for, in order.
  std::vector<CSteamID> inviteDialogLobbies;
  std::vector<ELobbyDistanceFilter> lobbyDistanceFilters;
  // Rich presence as set by the program.
  std::map<std::string, std::string> richPresence;
  // Gamepad text input: the text the player submitted, and the last keyboard request.
  std::string enteredText;
  uint32_t gamepadInputsShown = 0;
  uint32_t floatingInputsShown = 0;
  std::string lastExistingText;
  uint32_t lastMaxChars = 0;
  // Achievements and statistics as held by the client (and written to the store by StoreStats).
  std::set<std::string> achievements;
  std::map<std::string, int32_t> stats;
  uint32_t storeCount = 0;
  // Every accepted SetAchievement and SetStat, in the order told.
  std::vector<std::string> achievementsSet;
  std::vector<std::pair<std::string, int32_t>> statsSet;
  // Refusals.
  bool failRichPresence = false;
  bool failSetAchievement = false;
  bool failStoreStats = false;
  bool failGetStat = false;
  bool failSetStat = false;
  bool failGetEnteredText = false;
  bool failGlobalStats = false;
  // Networking debug output as set by the program.
  ESteamNetworkingSocketsDebugOutputType debugLevel = k_ESteamNetworkingSocketsDebugOutputType_None;
  FSteamNetworkingSocketsDebugOutput debugOutput = nullptr;
  uint32_t pingChecks = 0;
  // The relay network as the client reports it: up unless a test says otherwise.
  ESteamNetworkingAvailability relayAvailability = k_ESteamNetworkingAvailability_Current;
  ESteamNetworkingAvailability relayNetworkConfig = k_ESteamNetworkingAvailability_Current;
  uint32_t relayStatusQueries = 0;
  // Listen sockets: how many were opened, which are open, the options of the last one, and a
  // refusal.
  uint32_t listenSocketsCreated = 0;
  std::set<HSteamListenSocket> openListenSockets;
  std::vector<SteamNetworkingConfigValue_t> lastListenOptions;
  bool failListenSocket = false;
  std::string miniDumpComment;
  uint32_t miniDumpsWritten = 0;
  uint32_t lastMiniDumpBuildId = 0;
  // The address this client's peer-to-peer host is bound to.
  std::string p2pAddress = "127.0.0.1";
  // Leaderboards: the boards as last read from (or, without a store folder, kept instead of) the
  // store, found boards by handle - 1, downloaded rows by entries handle, persona names learned from
  // rows, and refusals: an input/output failure of the request, a failed upload.
  std::map<std::string, StandInLeaderboard> leaderboards;
  std::vector<std::string> leaderboardHandles;
  std::map<SteamLeaderboardEntries_t, std::vector<StandInLeaderboardRow>> downloadedEntries;
  SteamLeaderboardEntries_t nextEntriesHandle = 1;
  std::map<AccountID_t, std::string> knownPersonas;
  bool failLeaderboardIO = false;
  bool failLeaderboardUpload = false;
  uint32_t leaderboardRequestsAnswered = 0;
  // Lobby creation, join and list requests answer with an input/output failure.
  bool failLobbyIO = false;
  // The last connection close the program asked for: reason, text and linger flag.
  int lastCloseReason = 0;
  std::string lastCloseText;
  bool lastCloseLinger = false;
  // ReceiveMessagesOnConnection answers -1 on connections to this account, as for an invalid handle.
  AccountID_t failReceiveFrom = 0;
  // Added to the ping of every connection, as for peers far away.
  int extraPingMs = 0;
};

class LobbyDirectory;

// One user of the stand-in: its state, its queue of callbacks and call results with their
// registrations, its lobby directory and its peer-to-peer host.
class Client {
 public:
  // Uses the process's lobby directory until told otherwise.
  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  StandInState& State();
  // The directory this client's lobbies live in; it leaves the lobbies of the former one.
  void SetLobbyDirectory(std::shared_ptr<LobbyDirectory> directory);
  LobbyDirectory& Directory();
  // Queues a callback or call result for this client's next SteamAPI_RunCallbacks.
  void PostCallback(int callbackId, std::shared_ptr<const void> data);
  void PostCallResult(SteamAPICall_t call, int callbackId, std::shared_ptr<const void> data, bool ioFailure);
  SteamAPICall_t NewCall();
  AccountID_t Account();
  // Leaves every lobby, drops the peer-to-peer host, and clears state, queue and registrations.
  void Reset();

  struct Impl;
  Impl& GetImpl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// The program's own client, current unless a scope says otherwise.
Client& DefaultClient();
Client& CurrentClient();

// Makes `client` the current one for its lifetime; scopes nest.
class ClientScope {
 public:
  explicit ClientScope(Client& client);
  ~ClientScope();
  ClientScope(const ClientScope&) = delete;
  ClientScope& operator=(const ClientScope&) = delete;

 private:
  Client* previous_;
};

// Receives the stand-in's log lines (refusals of lobby and peer-to-peer requests); none: dropped.
using LogFunction = void (*)(const char* line);
void SetLogFunction(LogFunction fn);

// The current client's state; it has no lock of its own, so touch it on the main thread only.
StandInState& StandIn();
// Resets the current client; the next SteamAPI_Init reads the environment again.
void ResetStandIn();
// Queues a callback for the current client as Steam would send it; delivered by its next
// SteamAPI_RunCallbacks.
void PostCallback(int callbackId, std::shared_ptr<const void> data);
template <class T>
void PostCallback(const T& data) {
  PostCallback(T::k_iCallback, std::make_shared<T>(data));
}
// Queues the result of `call`.
void PostCallResult(SteamAPICall_t call, int callbackId, std::shared_ptr<const void> data, bool ioFailure);
// The client's overlay, which the stand-in has no drawing of its own for: the program binds one that plays its part.
class Overlay {
 public:
  virtual ~Overlay() = default;
  // The invite dialog for `lobby`: it lists the friends and invites the one picked (InviteUserToLobby).
  virtual void ShowInviteDialog(CSteamID lobby) = 0;
  // An invitation that reached the user (LobbyInvite_t); following it is AcceptLobbyInvite.
  virtual void ShowLobbyInvite(CSteamID lobby, CSteamID fromFriend) = 0;
};
// Binds the current client's overlay; null unbinds it. Without one, what it would show is only logged.
void SetOverlay(Overlay* overlay);
// What the overlay does when the user follows an invitation or closes the overlay: the program hears of it as
// the client's callbacks (GameLobbyJoinRequested_t, GameOverlayActivated_t).
void AcceptLobbyInvite(CSteamID lobby, CSteamID fromFriend);
void CloseOverlay();
// Client-side events the tests act out: the overlay opening or closing, the player submitting
// (or dismissing) the gamepad keyboard, an invite being accepted, a networking debug line.
void SimulateOverlay(bool active);
void SimulateGamepadTextSubmitted(const std::string& text);
void SimulateGamepadTextDismissed();
void SimulateLobbyInvite(CSteamID lobby, CSteamID fromFriend);
void SimulateRichPresenceInvite(CSteamID fromFriend, const std::string& connect);
void SimulateNetworkingDebugOutput(ESteamNetworkingSocketsDebugOutputType level, const std::string& text);
// The current client's peer-to-peer host vanishes without telling its peers, as when the program
// is killed; its peers' connections time out.
void SimulateP2PHostLost();
// Received messages waiting on the current client's connections, not yet taken by the program.
size_t PendingP2PMessages();
// Number of callbacks and call results waiting for delivery.
size_t PendingCallbackCount();

}  // namespace Steam
