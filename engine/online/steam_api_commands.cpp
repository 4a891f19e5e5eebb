/*
 * Runs a leaderboard download or upload as a plain sequence on a worker thread, while Steam's
 * answers arrive through a registered call result. Run first gets the board's handle through
 * FindBoard and then makes the actual request; both steps go through Await, which arms the one
 * Pending receiver and sleeps until its waiting flag drops. The result code is the shared verdict:
 * it starts at OK, a failing step overwrites it, and the work goes on only while it is still OK.
 * Cancelling just sets a flag that is polled, so the destructors set it and then join the worker.
 */
#include "engine/online/steam_api_commands.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/storage/root.h"

namespace Vyr {

void SteamAPILeaderboardCommand::Pending::Arm(int callbackId, Steam::SteamAPICall_t pendingCall,
                                              SteamAPILeaderboardCommand* command,
                                              std::function<void(const void*, bool)> fn) {
  callbackId_ = callbackId;
  call = pendingCall;
  owner = command;
  handler = std::move(fn);
  // Raised before the registration, after all other fields are filled: the answer is handled on
  // another thread, and a flag raised later could overwrite the release already done by Run and
  // leave the worker waiting.
  waiting.store(true);
  Steam::SteamAPI_RegisterCallResult(this, pendingCall);
}

void SteamAPILeaderboardCommand::Pending::Run(const void* data, bool ioFailure, Steam::SteamAPICall_t answered) {
  // One receiver serves the find request and then the download or upload, so the handle tells the
  // armed call's answer from one belonging to an earlier call.
  if (answered != call) return;
  // A handler arriving after the cancel changes nothing and calls nobody.
  if (!owner->IsCancelled() && handler) handler(data, ioFailure);
  // Released only now: the worker reads what the handler wrote once it sees this.
  waiting.store(false);
}

SteamAPILeaderboardCommand::SteamAPILeaderboardCommand(std::string leaderboardName)
    : leaderboardName_(std::move(leaderboardName)) {}

// The derived destructors cancel and join first, because their members are already gone when this
// one runs. Unregistering comes after the join, when the worker can no longer arm the receiver
// again.
SteamAPILeaderboardCommand::~SteamAPILeaderboardCommand() {
  Cancel();
  Join();
  Steam::SteamAPI_UnregisterCallResult(&pending_, pending_.call);
}

int SteamAPILeaderboardCommand::FailureLevel() const { return GetResult() == CANCELLED ? LOG_WARNING : LOG_ERROR; }

// True means only that an answer was handled; the handler reports a failed answer through
// SetResult. An invalid call returns false and leaves the result untouched, which is how callers
// tell it from a cancel.
bool SteamAPILeaderboardCommand::Await(Steam::SteamAPICall_t call, int callbackId,
                                       std::function<void(const void*, bool)> handler) {
  if (call == Steam::k_uAPICallInvalid) return false;
  pending_.Arm(callbackId, call, this, std::move(handler));
  // Answer and cancel are both noticed at the next wake-up: with a 17 ms sleep, an answer arriving
  // 5 ms into it is seen about 12 ms later.
  while (pending_.waiting.load()) {
    if (IsCancelled()) {
      Steam::SteamAPI_UnregisterCallResult(&pending_, call);
      SetResult(CANCELLED);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  }
  return true;
}

// Sort and display are used only when creating; a plain find passes just the name. The return
// value is read from the shared result, so this has to run while the result is still OK.
bool SteamAPILeaderboardCommand::FindBoard(bool create, Steam::ELeaderboardSortMethod sort,
                                           Steam::ELeaderboardDisplayType display) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  Steam::SteamAPICall_t call = Steam::k_uAPICallInvalid;
  // Without the stats interface the call stays invalid, Await returns at once and the result
  // becomes NOT_FOUND below.
  if (stats)
    call = create ? stats->FindOrCreateLeaderboard(leaderboardName_.c_str(), sort, display)
                  : stats->FindLeaderboard(leaderboardName_.c_str());
  bool answered = Await(call, Steam::LeaderboardFindResult_t::k_iCallback, [this](const void* data, bool ioFailure) {
    const auto& found = *static_cast<const Steam::LeaderboardFindResult_t*>(data);
    if (found.m_bLeaderboardFound && !ioFailure)
      SetLeaderboardHandle(found.m_hSteamLeaderboard);
    else
      SetResult(NOT_FOUND);
  });
  if (!answered && GetResult() == OK) SetResult(NOT_FOUND);  // the request could not be made
  return GetResult() == OK;
}

SteamAPIDownloadCustomLeaderboardCommand::SteamAPIDownloadCustomLeaderboardCommand(std::string leaderboardName,
                                                                                   int32_t rangeKind,
                                                                                   int32_t rangeStart, int32_t rangeEnd,
                                                                                   int32_t detailCount,
                                                                                   RowsCallback onRows)
    : SteamAPILeaderboardCommand(std::move(leaderboardName)),
      rangeKind_(rangeKind),
      rangeStart_(rangeStart),
      rangeEnd_(rangeEnd),
      // A row never holds more values than the platform keeps.
      detailCount_(std::clamp<int32_t>(detailCount, 0, Steam::k_cLeaderboardDetailsMax)),
      onRows_(std::move(onRows)) {}

SteamAPIDownloadCustomLeaderboardCommand::~SteamAPIDownloadCustomLeaderboardCommand() {
  // The worker uses this object's members: it ends before they go.
  Cancel();
  Join();
}

void SteamAPIDownloadCustomLeaderboardCommand::Run() {
  const char* name = GetLeaderboardName().c_str();
  if (!FindBoard(false)) {
    Log(FailureLevel(), "Leaderboard \"%s\" could not be found (%03d)", name, GetResult());
    return;
  }
  // Any kind other than AROUND_USER and FRIENDS asks for the global list, so 1 and an unknown 7
  // act alike.
  Steam::ELeaderboardDataRequest request = rangeKind_ == AROUND_USER ? Steam::k_ELeaderboardDataRequestGlobalAroundUser
                                           : rangeKind_ == FRIENDS   ? Steam::k_ELeaderboardDataRequestFriends
                                                                     : Steam::k_ELeaderboardDataRequestGlobal;
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  Steam::SteamAPICall_t call =
      stats ? stats->DownloadLeaderboardEntries(GetLeaderboardHandle(), request, rangeStart_, rangeEnd_)
            : Steam::k_uAPICallInvalid;
  bool answered = Await(call, Steam::LeaderboardScoresDownloaded_t::k_iCallback, [this](const void* data, bool io) {
    OnDownloaded(*static_cast<const Steam::LeaderboardScoresDownloaded_t*>(data), io);
  });
  // Still OK here means the request was never made. A cancel has already stored CANCELLED, which
  // must survive so that FailureLevel logs a warning instead of an error.
  if (!answered && GetResult() == OK) SetResult(DOWNLOAD_FAILED);
  if (GetResult() != OK)
    Log(FailureLevel(), "Leaderboard \"%s\" dowload failed (%03d)", name, GetResult());
  else
    Log(LOG_INFO, "Leaderboard \"%s\" downloaded", name);
}

// Runs on the main thread while the worker is held in Await. All rows are gathered first and
// handed over in one call, which also happens with an empty list when there are no entries.
void SteamAPIDownloadCustomLeaderboardCommand::OnDownloaded(const Steam::LeaderboardScoresDownloaded_t& data,
                                                            bool ioFailure) {
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  if (ioFailure || !stats) {
    SetResult(DOWNLOAD_FAILED);
    return;
  }
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  std::vector<SteamAPILeaderboardEntry> rows;
  for (int i = 0; i < data.m_cEntryCount; ++i) {
    SteamAPILeaderboardEntry row;
    // Steam writes straight into this buffer, so it must have its full size before the call. Slots
    // Steam does not fill stay 0: with a count of 4 and two stored values the row ends in two
    // zeros.
    row.details.assign(static_cast<size_t>(detailCount_), 0);
    Steam::LeaderboardEntry_t entry;
    // A row the client cannot hand over is left out rather than passed on as zeros.
    if (!stats->GetDownloadedLeaderboardEntry(data.m_hSteamLeaderboardEntries, i, &entry, row.details.data(),
                                              detailCount_))
      continue;
    row.steamId = entry.m_steamIDUser.ConvertToUint64();
    // A missing friends interface or name costs only the name; the row is kept with an empty one.
    const char* persona = friends ? friends->GetFriendPersonaName(entry.m_steamIDUser) : nullptr;
    row.name = persona ? persona : "";
    row.score = entry.m_nScore;
    row.globalRank = entry.m_nGlobalRank;
    rows.push_back(std::move(row));
  }
  // Asked again because the cancel may have come while the rows were being gathered.
  if (!IsCancelled() && onRows_) onRows_(rows);
}

SteamAPIUploadCustomLeaderboardCommand::SteamAPIUploadCustomLeaderboardCommand(std::string leaderboardName,
                                                                               int32_t descending, int32_t score,
                                                                               int32_t uploadMethod,
                                                                               std::vector<int32_t> details,
                                                                               UploadedCallback onUploaded)
    : SteamAPILeaderboardCommand(std::move(leaderboardName)),
      descending_(descending),
      score_(score),
      uploadMethod_(uploadMethod),
      details_(std::move(details)),
      onUploaded_(std::move(onUploaded)) {}

SteamAPIUploadCustomLeaderboardCommand::~SteamAPIUploadCustomLeaderboardCommand() {
  Cancel();
  Join();
}

// Unlike the download, this creates a missing board, and any nonzero descending_ selects the
// descending order for it.
void SteamAPIUploadCustomLeaderboardCommand::Run() {
  const char* name = GetLeaderboardName().c_str();
  if (!FindBoard(true,
                 descending_ ? Steam::k_ELeaderboardSortMethodDescending : Steam::k_ELeaderboardSortMethodAscending,
                 Steam::k_ELeaderboardDisplayTypeNumeric)) {
    Log(FailureLevel(), "Leaderboard \"%s\" could not be found or created (%03d)", name, GetResult());
    return;
  }
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  Steam::ELeaderboardUploadScoreMethod method = uploadMethod_ == kForceUpdate
                                                    ? Steam::k_ELeaderboardUploadScoreMethodForceUpdate
                                                    : Steam::k_ELeaderboardUploadScoreMethodKeepBest;
  Steam::SteamAPICall_t call = stats ? stats->UploadLeaderboardScore(GetLeaderboardHandle(), method, score_,
                                                                     details_.data(), static_cast<int>(details_.size()))
                                     : Steam::k_uAPICallInvalid;
  bool answered = Await(call, Steam::LeaderboardScoreUploaded_t::k_iCallback, [this](const void* data, bool io) {
    const auto& uploaded = *static_cast<const Steam::LeaderboardScoreUploaded_t*>(data);
    // An unchanged score is still a success: with keep-best on a descending board, sending 50
    // against a stored 80 ends in OK and reports scoreChanged as false.
    if (!uploaded.m_bSuccess || io) {
      SetResult(UPLOAD_FAILED);
      return;
    }
    if (!IsCancelled() && onUploaded_)
      onUploaded_(SteamAPILeaderboardUploadResult{uploaded.m_nGlobalRankNew, uploaded.m_bScoreChanged != 0});
  });
  if (!answered && GetResult() == OK) SetResult(UPLOAD_FAILED);
  if (GetResult() != OK)
    Log(FailureLevel(), "Leaderboard \"%s\" score upload failed (%03d)", name, GetResult());
  else
    Log(LOG_INFO, "Sent score to leaderboard \"%s\"", name);
}

}  // namespace Vyr
