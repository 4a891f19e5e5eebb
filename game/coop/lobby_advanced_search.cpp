/*
 * Decides which heroes a found lobby shows in the list, choosing a single one for quick play by
 * torment distance and score.
 */
#include "game/coop/lobby_advanced_search.h"

#include <cstdlib>

#include "game/coop/lobby_utils.h"
#include "game/run/character_instance.h"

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
  int32_t bestScore = 0;
  for (const DskLobbyDescription::Character& member : description.characters) {
    // With a spread of 4, a hero of 10 torment points admits members from 6 to 14. Without a hero
    // every member is skipped and the first one is shown.
    if (!hero || std::abs(member.torment - hero->SumTormentPoints()) > DskLobbyUtils::kTormentSpread) continue;
    const int32_t score = DskLobbyUtils::GetCharacterScore(member, hero);
    // The strict comparison keeps the earlier member on a tie.
    if (score > bestScore) {
      bestScore = score;
      best = &member;
    }
  }
  if (!best && !description.characters.empty()) best = &description.characters.front();
  if (best) entry.characters.push_back(*best);
  return entry;
}
