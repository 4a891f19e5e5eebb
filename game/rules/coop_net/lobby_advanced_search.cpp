/*
 * Keeps a list of joinable lobbies fresh, pairing each with a hero that suits it.
 * UpdateState_Searching is called repeatedly and walks state from waiting through a wanted refresh
 * and a running search back to waiting. FetchResults ranks what was found, SelectCharacterFor
 * picks the hero and MakeEntry builds the row. The quick-play join shares listRefreshPending with
 * this class: a search starts, and its results are shown, only while that flag is set and the join
 * is hosting.
 */
#include "game/rules/coop_net/lobby_advanced_search.h"

#include <cstdlib>

#include "engine/online/multiplayer.h"
#include "game/rules/coop_net/lobby_quick_play_join.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "engine/storage/root.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"

DskLobbyAdvancedSearch::Entry DskLobbyAdvancedSearch::MakeEntry(
    DskCharacterInstanceBase* hero, const std::shared_ptr<Vyr::MultiplayerLobbySearchResult>& result) {
  Entry entry;
  entry.result = result;
  if (!result) return entry;
  DskLobbyDescription description(*result);
  if (!description.isQuickPlay) {
    entry.characters = std::move(description.characters);
    return entry;
  }
  const DskLobbyDescription::Character* best = nullptr;
  // Only a score above 0 can win, and the strict comparison keeps the first of equals: scores 3,
  // 5, 5 pick the second member.
  int32_t bestScore = 0;
  for (const DskLobbyDescription::Character& member : description.characters) {
    if (!hero || std::abs(member.torment - hero->SumTormentPoints()) > DskLobbyUtils::kTormentSpread) continue;
    const int32_t score = DskLobbyUtils::GetCharacterScore(member, hero);
    if (score > bestScore) {
      bestScore = score;
      best = &member;
    }
  }
  // With no hero, or nobody near enough in torment with a positive score, the first listed member
  // represents the lobby.
  if (!best && !description.characters.empty()) best = &description.characters.front();
  if (best) entry.characters.push_back(*best);
  return entry;
}

void DskLobbyAdvancedSearch::ResetCandidates(const std::vector<DskCharacterInstanceBase*>& heroes) {
  // Entries already in results keep their pairing until the next search is fetched.
  candidates_.assign(heroes.begin(), heroes.end());
}

Vyr::StrongRef<DskCharacterInstanceBase> DskLobbyAdvancedSearch::SelectCharacterFor(
    const Vyr::MultiplayerLobbySearchResult& result) const {
  const DskLobbyDescription lobby(result);
  std::vector<DskCharacterInstanceBase*> heroes;
  for (const auto& hero : candidates_) heroes.push_back(hero.Get());
  if (!heroes.empty())
    if (DskCharacterInstanceBase* chosen = DskLobbyUtils::SelectCharacterForLobby(heroes, lobby)) return chosen;
  // None of the player's heroes suits the lobby, so one is made to fit it. If that yields nothing
  // the result is null, and FetchResults leaves the lobby out.
  IDskGame* game = DskGameEdges::Game();
  Vyr::Multiplayer* multiplayer = game ? game->GetMultiplayer() : nullptr;
  const Vyr::VariantId local = multiplayer ? multiplayer->GetLocalPeerId() : Vyr::NoPeerId();
  Vyr::StrongRef<DskCharacterInstanceMultiLocal> made = lobby.CreateFittingCharacter(local);
  return Vyr::StrongRef<DskCharacterInstanceBase>(made.Get());
}

void DskLobbyAdvancedSearch::FetchResults(std::vector<std::shared_ptr<Vyr::MultiplayerLobbySearchResult>> found) {
  results.clear();
  // Null results go now because the loop below dereferences each one; the player's own lobby is no
  // place to join.
  std::erase_if(found, [this](const auto& result) { return !result || result->lobbyId == ownLobbyId; });
  std::vector<DskCharacterInstanceBase*> heroes;
  for (const auto& hero : candidates_) heroes.push_back(hero.Get());
  // Takes the best remaining lobby each round, so results run from best to worst. A lobby without
  // a hero still uses up its round, so the list can end shorter than kMaxEntries.
  for (size_t pick = 0; pick < kMaxEntries && !found.empty(); ++pick) {
    int32_t best = DskLobbyUtils::SelectBestLobbyIdx(heroes, found, kMaxMembers, Vyr::NoPeerId());
    // When no lobby is preferred, the first remaining one is taken, so the rest follow in the
    // order found.
    if (best < 0) best = 0;
    std::shared_ptr<Vyr::MultiplayerLobbySearchResult> result = found[static_cast<size_t>(best)];
    found.erase(found.begin() + best);
    if (Vyr::StrongRef<DskCharacterInstanceBase> hero = SelectCharacterFor(*result))
      results.push_back(MakeEntry(hero.Get(), result));
  }
}

void DskLobbyAdvancedSearch::UpdateState_Searching(Vyr::VyrTime dt, Vyr::Multiplayer& multiplayer,
                                                   DskLobbyQuickPlayJoin& join,
                                                   IDskLobbyListView& popup) {
  if (state == WAITING) {
    timer += static_cast<float>(dt);
    // The clock runs only while waiting, so the interval counts from the end of a search, not from
    // its start.
    if (timer >= kRefreshSeconds) {
      state = REFRESH_WANTED;
      timer = 0.0f;
    }
  }
  if (state == SEARCHING && search && search->state != Vyr::MultiplayerLobbySearch::SEARCHING) {
    if (search->state == Vyr::MultiplayerLobbySearch::FINISHED) {
      FetchResults(search->results);
    } else {
      Vyr::Log(Vyr::LOG_WARNING, "DskLobbyAdvancedSearch::UpdateState_Searching -> Error");
      // A failed search empties the list, so outdated lobbies are not offered.
      results.clear();
    }
    search.reset();
    state = WAITING;
  }
  const Vyr::MultiplayerLobby* own = join.GetOwnLobby();
  // Renewed on each call, so that FetchResults can leave out the lobby this player has joined.
  ownLobbyId = own && own->GetState() == Vyr::MultiplayerLobby::JOINED ? own->GetId() : Vyr::NoPeerId();
  // The checks are ordered so that one call can go from the expired timer to a started search if
  // the join is already hosting.
  if (state == REFRESH_WANTED) {
    join.listRefreshPending = true;
    state = READY_TO_SEARCH;
  }
  if (state == READY_TO_SEARCH && join.listRefreshPending && join.GetPhase() == DskLobbyQuickPlayJoin::PHASE_HOSTING) {
    search = multiplayer.CreateLobbySearch();
    // If no search could be created, the state stays ready and the next call tries again.
    if (search) {
      state = SEARCHING;
      search->distance = Vyr::LOBBY_DISTANCE_FAR;
      search->maxResults = static_cast<int32_t>(kMaxEntries);
      const DskLobbySearchQuery query = DskLobbyUtils::CreateTormentLobbySearchQuery();
      search->textFilters = query.textFilters;
      search->numberFilters = query.numberFilters;
      search->Start(false);
    }
  }
  // Clearing the flag makes each finished search reach the popup once; a search that ended above
  // is shown in the same call.
  if (state == WAITING && join.listRefreshPending && join.GetPhase() == DskLobbyQuickPlayJoin::PHASE_HOSTING) {
    join.listRefreshPending = false;
    popup.SetLobbies(results);
  }
  popup.SetSelectable(!join.IsAcknowledging());
}
