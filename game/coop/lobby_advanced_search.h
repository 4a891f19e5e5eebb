#pragma once
// The character-select screen's periodic search of open lobbies; so far how one found lobby becomes
// an entry of its list.
#include <memory>
#include <vector>

#include "engine/online/multiplayer.h"
#include "game/coop/lobby_description.h"

class DskCharacterInstanceBase;

class DskLobbyAdvancedSearch {
 public:
  // One listed lobby: the hero summaries it shows and the search result.
  struct Entry {
    std::vector<DskLobbyDescription::Character> characters;
    std::shared_ptr<Vyr::MultiplayerLobbySearchResult> result;
  };

  // A quick-play lobby shows the one hero that suits `hero` best (within 4 torment points, scoring
  // above 0), else its first; any other lobby shows all its heroes.
  static Entry MakeEntry(DskCharacterInstanceBase* hero,
                         const std::shared_ptr<Vyr::MultiplayerLobbySearchResult>& result);
};
