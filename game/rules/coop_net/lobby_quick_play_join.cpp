/*
 * Runs quick play as a small state machine driven by Update. Hosting waits for joiners through
 * accept_, and when the countdown ends NextSearch works through a shuffled wave of searches while
 * the own lobby stays open. A fitting result moves the flow to withId_, which gives up the own
 * lobby; if that join fails, the flow returns to hosting and continues with the rest of the wave.
 * Both ways of forming a party end in PHASE_DONE with result_ filled. Start has to be called
 * first, as Update advances the phases only in STATE_RUNNING.
 */
#include "game/rules/coop_net/lobby_quick_play_join.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/torment_manager.h"

namespace {

// What the heroes of one search group are alike in.
int32_t GroupingValue(DskCharacterInstanceBase* hero, int32_t gameVariant) {
  if (gameVariant == GAME_VARIANT_ENDLESS) return static_cast<int16_t>(hero->GetCharParam(CP_FLOOR));
  return static_cast<int16_t>(hero->SumTormentPoints());
}

}  // namespace

std::vector<DskCharacterInstanceBase*> GroupQuickPlayCharacters(std::vector<DskCharacterInstanceBase*>& sorted,
                                                                int32_t waveCount, int32_t gameVariant) {
  std::vector<DskCharacterInstanceBase*> group;
  if (sorted.empty()) return group;
  group.push_back(sorted.back());
  sorted.pop_back();
  int32_t tolerance = 0;
  if (gameVariant == GAME_VARIANT_STANDARD) {
    DskTormentManager* torments = DskTormentManager::Instance();
    // Regular heroes must match exactly through wave 11. From then on the tolerance grows with the
    // wave: 12 / 6 gives 2, 18 / 6 gives 3, and from wave 24 it stays at 4. Without any torment
    // points in the game it remains 0.
    if (waveCount > 11 && torments && torments->GetTotalTormentPoints() > 0) tolerance = std::min(4, waveCount / 6);
  } else if (gameVariant == GAME_VARIANT_ENDLESS) {
    // Wave 0 asks for equal floors, wave 3 allows a difference of 3, and from wave 4 on the limit
    // is 4.
    tolerance = std::min(waveCount, 4);
  } else {
    return group;
  }
  int32_t previous = GroupingValue(group.back(), gameVariant);
  // Each hero is compared with the one taken just before it, not with the first of the group. With
  // a tolerance of 2, the values 10, 8 and 6 form one group although its ends are 4 apart.
  while (!sorted.empty() && std::abs(GroupingValue(sorted.back(), gameVariant) - previous) <= tolerance) {
    previous = GroupingValue(sorted.back(), gameVariant);
    group.push_back(sorted.back());
    sorted.pop_back();
  }
  return group;
}

DskLobbyQuickPlayJoin::DskLobbyQuickPlayJoin(Vyr::Multiplayer& multiplayer, int32_t openFriendsOnly, int32_t openNormal,
                                             const std::vector<Vyr::VariantId>& reconnectIds,
                                             const std::vector<DskCharacterInstanceBase*>& localCandidates,
                                             std::shared_ptr<Vyr::MultiplayerLobby> ownLobby)
    : DskLobbyJoin(multiplayer, "Quick Play Join"),
      localCandidates_(localCandidates.begin(), localCandidates.end()),
      ownLobby_(std::move(ownLobby)),
      openFriendsOnly_(openFriendsOnly),
      openNormal_(openNormal),
      reconnectIds_(reconnectIds) {
  Vyr::Shuffle(Vyr::SharedRandomEngine(), localCandidates_.begin(), localCandidates_.end());
}

DskLobbyQuickPlayJoin::~DskLobbyQuickPlayJoin() = default;

int32_t DskLobbyQuickPlayJoin::DistanceTier(int32_t waveCount) {
  // Wave 27 gives 100 and is still close, wave 28 gives 103 and takes the default distance, and
  // wave 55 gives 203 and searches far.
  const int32_t q = static_cast<int32_t>(static_cast<float>(waveCount) / kWavesPerTier * 100.0f);
  return q <= 100 ? Vyr::LOBBY_DISTANCE_CLOSE : q <= 200 ? Vyr::LOBBY_DISTANCE_DEFAULT : Vyr::LOBBY_DISTANCE_FAR;
}

int32_t DskLobbyQuickPlayJoin::ProgressPercent(int32_t waveCount) {
  const int32_t p = static_cast<int32_t>(static_cast<float>(waveCount) / kWavesPerTier * 100.0f);
  // Dividing by 3 spreads the percentage over three tiers: wave 27 shows 33 and wave 81 shows 100,
  // where the clamp holds it.
  return std::clamp(p / 3, 0, 100);
}

void DskLobbyQuickPlayJoin::Start() {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyQuickPlayJoin::Start (open friends only: %d, open normal: %d)",
           openFriendsOnly_, openNormal_);
  Host();
  state_ = STATE_RUNNING;
}

// Also the way back after a wave without a result or a failed join. It draws a new countdown each
// time, but creates a lobby only when none is held, so joiners of an open one are not disturbed.
void DskLobbyQuickPlayJoin::Host() {
  phase_ = PHASE_HOSTING;
  // Dividing by 2^32 scales the draw to a fraction below 1, so the wait is at least 1 and at most
  // 3; a fraction of 0.5 gives 2.
  const double u = static_cast<double>(Vyr::SharedRandomEngine().Next()) / 4294967296.0;
  hostCountdown_ = static_cast<float>(1.0 + 2.0 * u);
  if (!ownLobby_) {
    Vyr::LobbyCreateParams params;
    params.memberLimit = 3;
    params.access = Vyr::LOBBY_ACCESS_PUBLIC;
    ownLobby_ = multiplayer_.CreateLobby(params);
  }
}

int DskLobbyQuickPlayJoin::Update(Vyr::VyrTime elapsed) {
  DropReleasedLobbies();
  // The two sub-flows are updated before the state check, so they keep running whatever the state
  // of this flow is.
  if (accept_) accept_->Update(elapsed);
  if (withId_) withId_->Update(elapsed);
  if (state_ != STATE_RUNNING) return 1;
  switch (phase_) {
    case PHASE_HOSTING:
      HostStep(elapsed);
      break;
    case PHASE_SEARCHING: {
      HostStep(elapsed);
      // HostStep may just have finished the flow, so the phase is read again. While a joiner is
      // being acknowledged the search results are left waiting, since acting on them would release
      // the lobby that joiner is entering.
      if (phase_ != PHASE_SEARCHING || (accept_ && accept_->IsAcknowledging())) break;
      if (searchIndex_ < 0 || searchIndex_ >= static_cast<int32_t>(searches_.size())) break;
      const int32_t searchState = searches_[static_cast<size_t>(searchIndex_)]->state;
      if (searchState == Vyr::MultiplayerLobbySearch::FINISHED) {
        FetchSearchResults();
      } else if (searchState == Vyr::MultiplayerLobbySearch::FAILED) {
        Vyr::Log(Vyr::LOG_WARNING, "DskLobbyQuickPlayJoin::Update -> Join search ended with error");
        NextSearch();
      }
      break;
    }
    case PHASE_JOINING:
      FollowWithId();
      break;
    default:
      break;
  }
  return 1;
}

// Looks after the own lobby in both the hosting and the searching phase. Nothing happens, and the
// countdown does not run, until the lobby is joined; the accept flow is then created once and its
// state is polled here.
void DskLobbyQuickPlayJoin::HostStep(Vyr::VyrTime elapsed) {
  if (!ownLobby_ || ownLobby_->GetState() != Vyr::MultiplayerLobby::JOINED) return;
  if (!accept_) {
    accept_ = new DskLobbyAcceptJoin(multiplayer_, Candidates(), {}, openFriendsOnly_, openNormal_, reconnectIds_, true,
                                     ownLobby_);
    accept_->Start();
  }
  const int32_t acceptState = accept_->GetState();
  if (acceptState == STATE_FINISHED) {
    state_ = STATE_FINISHED;
    phase_ = PHASE_DONE;
    result_ = accept_->GetResult();
    accept_.Reset();
    return;
  }
  if (acceptState == STATE_FAILED) {
    // The failed accept flow is kept while a list refresh is pending, so this branch is reached
    // again and handled once the flag is cleared.
    if (listRefreshPending) return;
    accept_.Reset();
    ReleaseLobby(ownLobby_);
    // During a search the current one simply goes on without an own lobby. A later Host creates a
    // new one.
    if (phase_ != PHASE_SEARCHING) NextSearch();
    return;
  }
  if (accept_->IsAcknowledging() || listRefreshPending) return;
  hostCountdown_ -= elapsed;
  // Searching starts while the own lobby stays open.
  if (hostCountdown_ <= 0 && phase_ != PHASE_SEARCHING) NextSearch();
}

// Moves on to the next search of the wave and builds a new wave when the current one is used up.
// On the first call searches_ is empty, so any index is past its end and wave 0 is built.
void DskLobbyQuickPlayJoin::NextSearch() {
  ++searchIndex_;
  if (searchIndex_ >= static_cast<int32_t>(searches_.size())) {
    BuildWave();
    // A wave without searches (heroes of no known variant) is followed by the next one at once; when
    // that finds none either, the flow hosts on rather than looping.
    if (searches_.empty()) BuildWave();
    if (searches_.empty()) {
      Vyr::Log(Vyr::LOG_WARNING, "DskLobbyQuickPlayJoin::NextSearch -> No search for these characters");
      Host();
      return;
    }
  }
  // The list is made anew for each search, so a lobby that reached its second failure since the
  // last search is already left out.
  std::vector<Vyr::VariantId> excluded;
  for (const auto& [lobby, failures] : failedLobbies_)
    if (failures >= kFailuresToExclude) excluded.push_back(lobby);
  Vyr::MultiplayerLobbySearch& search = *searches_[static_cast<size_t>(searchIndex_)];
  search.excludedLobbies = excluded;
  search.Start(true);
  phase_ = PHASE_SEARCHING;
}

void DskLobbyQuickPlayJoin::BuildWave() {
  searches_.clear();
  const int32_t tier = DistanceTier(waveCount_);
  std::vector<DskCharacterInstanceBase*> sorted = Candidates();
  // The first candidate's variant decides the sorting and grouping for all of them.
  const int32_t variant = sorted.empty() ? GAME_VARIANT_STANDARD : sorted.front()->gameVariant;
  // Grouping takes heroes from the end and compares neighbours, so the list must be ascending. The
  // stable sort keeps the shuffled order among heroes of equal value.
  if (variant == GAME_VARIANT_STANDARD || variant == GAME_VARIANT_ENDLESS)
    std::stable_sort(sorted.begin(), sorted.end(), [variant](DskCharacterInstanceBase* a, DskCharacterInstanceBase* b) {
      return GroupingValue(a, variant) < GroupingValue(b, variant);
    });
  std::vector<std::vector<DskCharacterInstanceBase*>> groups;
  // Without candidates one empty group still goes through the query building below.
  if (sorted.empty()) groups.emplace_back();
  while (!sorted.empty()) groups.push_back(GroupQuickPlayCharacters(sorted, waveCount_, variant));
  for (const auto& group : groups) {
    for (const DskLobbySearchQuery& query : DskLobbyUtils::CreateQuickPlaySearchQueries(group, waveCount_)) {
      std::unique_ptr<Vyr::MultiplayerLobbySearch> search = multiplayer_.CreateLobbySearch();
      if (!search) continue;
      search->distance = tier;
      search->maxResults = kMaxSearchResults;
      search->textFilters = query.textFilters;
      search->numberFilters = query.numberFilters;
      searches_.push_back(std::move(search));
    }
  }
  Vyr::Shuffle(Vyr::SharedRandomEngine(), searches_.begin(), searches_.end());
  // Counted after the tier, groups and queries have used it, so the first wave is built as wave 0.
  ++waveCount_;
  searchIndex_ = 0;
}

void DskLobbyQuickPlayJoin::FetchSearchResults() {
  const auto& results = searches_[static_cast<size_t>(searchIndex_)]->results;
  const Vyr::VariantId ownId = ownLobby_ ? ownLobby_->GetId() : Vyr::VariantId();
  // The own lobby's id is passed along because that lobby is public and open during the search, so
  // it can turn up among the results.
  const int32_t best =
      results.empty() ? -1
                      : DskLobbyUtils::SelectBestLobby(Candidates(), results, openFriendsOnly_ + openNormal_, ownId);
  if (best < 0) {
    // Within a wave the next search starts at once. After the last one the flow hosts again, and
    // its new countdown puts a pause between waves.
    if (searchIndex_ < static_cast<int32_t>(searches_.size()) - 1)
      NextSearch();
    else
      Host();
    return;
  }
  const Vyr::VariantId lobbyId = results[static_cast<size_t>(best)]->lobbyId;
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyQuickPlayJoin::FetchSearchResults -> Joining %s",
           Vyr::PeerIdToString(lobbyId).c_str());
  JoinLobby(Candidates(), lobbyId);
}

void DskLobbyQuickPlayJoin::JoinSelectedLobby(DskCharacterInstanceBase* hero, const Vyr::VariantId& lobbyId) {
  JoinLobby({hero}, lobbyId);
}

void DskLobbyQuickPlayJoin::JoinLobby(const std::vector<DskCharacterInstanceBase*>& candidates,
                                      const Vyr::VariantId& lobbyId) {
  withId_ = new DskLobbyWithIDJoin(multiplayer_, candidates, openFriendsOnly_, openNormal_, reconnectIds_, lobbyId);
  withId_->Start();
  // The player leaves the lobby it hosted.
  accept_.Reset();
  // The accept flow was created with this lobby, so it is dropped before the lobby is released.
  ReleaseLobby(ownLobby_);
  phase_ = PHASE_JOINING;
}

void DskLobbyQuickPlayJoin::FollowWithId() {
  if (!withId_) return;
  if (withId_->GetState() == STATE_FINISHED) {
    state_ = STATE_FINISHED;
    phase_ = PHASE_DONE;
    result_ = withId_->GetResult();
  } else if (withId_->GetState() == STATE_FAILED) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyQuickPlayJoin::FollowWithId -> Join with id ended with error");
    // A lobby not yet in the map starts at 0, so its first failure gives 1 and its second reaches
    // kFailuresToExclude. The id must be read before withId_ is reset.
    ++failedLobbies_[withId_->GetLobbyId()];
    withId_.Reset();
    Host();
  }
}

// A join by id counts as acknowledging for as long as withId_ exists, including after it has
// finished.
bool DskLobbyQuickPlayJoin::IsAcknowledging() const { return (accept_ && accept_->IsAcknowledging()) || withId_; }

std::string DskLobbyQuickPlayJoin::GetStatusTextId() const {
  switch (state_) {
    case STATE_IDLE:
      return "quickplay_join_idle";
    case STATE_RUNNING:
      if (listRefreshPending && phase_ == PHASE_HOSTING) return "quickplay_join_interrupted";
      if (accept_ && accept_->IsAcknowledging()) return "quickplay_join_accepting";
      if (withId_) return "join_joining";
      return "quickplay_join_searching";
    case STATE_FINISHED:
      return "join_ready";
    case STATE_FAILED:
      return "quickplay_join_error";
    default:
      return std::string();
  }
}

bool DskLobbyQuickPlayJoin::IsStatusPlain() const {
  // False only while the flow is running with neither a joiner being acknowledged nor a join by id
  // under way.
  return !(state_ == STATE_RUNNING && !(accept_ && accept_->IsAcknowledging()) && !withId_);
}

std::optional<std::string> DskLobbyQuickPlayJoin::GetProgressText() const {
  return std::to_string(ProgressPercent(waveCount_));
}

// Moves the result out, so it is meant to be taken once, after the flow has finished.
DskLobbyJoinResult DskLobbyQuickPlayJoin::GetResult() { return std::move(result_); }

std::vector<DskCharacterInstanceBase*> DskLobbyQuickPlayJoin::Candidates() const { return HeroList(localCandidates_); }
