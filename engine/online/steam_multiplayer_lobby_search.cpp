/*
 * Runs a Steam lobby search and reads details of the lobbies it finds. Start turns the caller's
 * filters into a Steam request; OnLobbyMatchList later moves the state from SEARCHING to FINISHED
 * or FAILED and fills the results. Searches share one process-wide flag, raised while a request is
 * out and lowered by the answer or by the destructor. Results keep no lobby data, so their getters
 * ask Steam again at the time of the call.
 */
#include "engine/online/steam_multiplayer_lobby_search.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/log_fail.h"
#include "engine/online/steam_multiplayer.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {

// Set while any search of the process waits for its answer.
bool searchRunning = false;

// The value is cast straight to Steam's own enum, so the range check has to come first: 0 to 3 are
// kept, while -1 or 4 become the default distance.
Steam::ELobbyDistanceFilter DistanceFilterOf(int32_t distance) {
  if (distance < LOBBY_DISTANCE_CLOSE || distance > LOBBY_DISTANCE_WORLDWIDE)
    return Steam::k_ELobbyDistanceFilterDefault;
  return static_cast<Steam::ELobbyDistanceFilter>(distance);
}

}  // namespace

SteamMultiplayerLobbySearchResult::SteamMultiplayerLobbySearchResult(const VariantId& lobby)
    : MultiplayerLobbySearchResult(lobby), client_(&Steam::CurrentClient()) {}

// The scope has to be opened before the matchmaking interface is fetched, so that the call goes to
// the client this result holds. A missing interface or a null value reads as an empty string.
std::string SteamMultiplayerLobbySearchResult::GetMetadata(const std::string& key) const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  const char* value =
      matchmaking ? matchmaking->GetLobbyData(Steam::CSteamID(lobbyId.GetNumber()), key.c_str()) : nullptr;
  return value ? std::string(value) : std::string();
}

int32_t SteamMultiplayerLobbySearchResult::GetMemberCount() const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  return matchmaking ? matchmaking->GetNumLobbyMembers(Steam::CSteamID(lobbyId.GetNumber())) : 0;
}

int32_t SteamMultiplayerLobbySearchResult::GetMemberLimit() const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  return matchmaking ? matchmaking->GetLobbyMemberLimit(Steam::CSteamID(lobbyId.GetNumber())) : 0;
}

SteamMultiplayerLobbySearch::SteamMultiplayerLobbySearch() : client_(&Steam::CurrentClient()) {}

SteamMultiplayerLobbySearch::~SteamMultiplayerLobbySearch() {
  // The answer that would clear the flag is dropped with the search.
  if (matchListResult_.IsActive()) searchRunning = false;
}

bool SteamMultiplayerLobbySearch::Start(bool force) {
  if (!force && searchRunning)
    return Vyr::Fail("MultiplayerLobbySearch - there can be only one active search at the time");
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  // Cleared after the refusal above, so a refused call keeps the earlier results and state.
  results.clear();
  if (!matchmaking) {
    state = FAILED;
    return Vyr::Fail("MultiplayerLobbySearch - IO failure");
  }
  state = SEARCHING;
  searchRunning = true;
  // Steam gathers filters for the next list request, so they must all be added before
  // RequestLobbyList below.
  for (const LobbySearchNumberFilter& filter : numberFilters) {
    const char* key = filter.key.c_str();
    switch (filter.comparison) {
      case LobbySearchNumberFilter::NEAR:
        // Orders the answer by closeness to the value, where the numerical filters below drop
        // lobbies that do not match.
        matchmaking->AddRequestLobbyListNearValueFilter(key, filter.value);
        break;
      case LobbySearchNumberFilter::LESS:
        matchmaking->AddRequestLobbyListNumericalFilter(key, filter.value, Steam::k_ELobbyComparisonLessThan);
        break;
      case LobbySearchNumberFilter::LESS_OR_EQUAL:
        matchmaking->AddRequestLobbyListNumericalFilter(key, filter.value, Steam::k_ELobbyComparisonEqualToOrLessThan);
        break;
      case LobbySearchNumberFilter::EQUAL:
        matchmaking->AddRequestLobbyListNumericalFilter(key, filter.value, Steam::k_ELobbyComparisonEqual);
        break;
      case LobbySearchNumberFilter::GREATER_OR_EQUAL:
        matchmaking->AddRequestLobbyListNumericalFilter(key, filter.value,
                                                        Steam::k_ELobbyComparisonEqualToOrGreaterThan);
        break;
      case LobbySearchNumberFilter::GREATER:
        matchmaking->AddRequestLobbyListNumericalFilter(key, filter.value, Steam::k_ELobbyComparisonGreaterThan);
        break;
      default:
        break;  // no such comparison: no filter
    }
  }
  for (const LobbySearchTextFilter& filter : textFilters)
    matchmaking->AddRequestLobbyListStringFilter(filter.key.c_str(), filter.value.c_str(),
                                                 Steam::k_ELobbyComparisonEqual);
  // Added in 64 bits and clamped because the sum may leave the int range: 10 wanted with 3
  // excluded asks for 13, while -5 with 2 excluded gives -3 and asks for 0.
  const int64_t wanted = int64_t{maxResults} + static_cast<int64_t>(excludedLobbies.size());
  matchmaking->AddRequestLobbyListResultCountFilter(static_cast<int>(std::clamp<int64_t>(wanted, 0, INT_MAX)));
  matchmaking->AddRequestLobbyListDistanceFilter(DistanceFilterOf(distance));
  matchListResult_.Set(matchmaking->RequestLobbyList(), this, &SteamMultiplayerLobbySearch::OnLobbyMatchList);
  return true;
}

void SteamMultiplayerLobbySearch::OnLobbyMatchList(Steam::LobbyMatchList_t* answer, bool ioFailure) {
  // Lowered before the outcome is looked at, so a failed request does not block later searches.
  searchRunning = false;
  if (ioFailure) {
    state = FAILED;
    return Vyr::Fail<void>("MultiplayerLobbySearch - IO failure");
  }
  state = FINISHED;
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  for (uint32_t i = 0; matchmaking && i < answer->m_nLobbiesMatching; ++i) {
    // Excluded lobbies missing from the answer leave room for more: the maximum still holds.
    if (results.size() >= static_cast<size_t>(std::max(maxResults, 0))) break;
    const VariantId lobby(matchmaking->GetLobbyByIndex(static_cast<int>(i)).ConvertToUint64());
    // A skipped lobby does not count towards the maximum. With 10 wanted and 3 excluded, an answer
    // of 13 that holds one excluded lobby leaves 12 usable, and the check above stops at 10.
    if (std::find(excludedLobbies.begin(), excludedLobbies.end(), lobby) != excludedLobbies.end()) continue;
    results.push_back(std::make_shared<SteamMultiplayerLobbySearchResult>(lobby));
  }
}

std::unique_ptr<MultiplayerLobbySearch> SteamMultiplayer::CreateLobbySearch() {
  return std::make_unique<SteamMultiplayerLobbySearch>();
}

}  // namespace Vyr
