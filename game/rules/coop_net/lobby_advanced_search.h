#pragma once
// The character-select screen's periodic search of open lobbies: which found lobbies its list shows,
// best first, and the hero each is joined with.
#include <memory>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"

#include "engine/online/multiplayer.h"
#include "game/rules/coop_net/lobby_description.h"

class DskCharacterInstanceBase;
class DskLobbyQuickPlayJoin;
class IDskLobbyListView;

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

  // The list shows this many lobbies at most, of at most this many members.
  static constexpr size_t kMaxEntries = 4;
  static constexpr int32_t kMaxMembers = 2;

  // The player's own lobby (hosted by the quick play) is never listed; the others by score, best first,
  // each with the hero it would be joined with.
  void FetchResults(std::vector<std::shared_ptr<Vyr::MultiplayerLobbySearchResult>> found);
  // One of the candidates that suits the lobby, else a new hero made for it; null when none can be made.
  Vyr::StrongRef<DskCharacterInstanceBase> SelectCharacterFor(const Vyr::MultiplayerLobbySearchResult& result) const;
  void ResetCandidates(const std::vector<DskCharacterInstanceBase*>& heroes);

  enum State : int32_t { WAITING = 0, REFRESH_WANTED = 1, READY_TO_SEARCH = 2, SEARCHING = 3 };
  // Seconds between two refreshes of the list.
  static constexpr float kRefreshSeconds = 10.0f;

  // One frame of the screen while the quick-play popup shows the list: every ten seconds, while the
  // quick play hosts, one far search of tormented lobbies refreshes it.
  void UpdateState_Searching(Vyr::VyrTime dt, Vyr::Multiplayer& multiplayer, DskLobbyQuickPlayJoin& join,
                             IDskLobbyListView& popup);

  Vyr::VariantId ownLobbyId = Vyr::NoPeerId();
  std::vector<Entry> results;
  int32_t state = WAITING;
  float timer = 0.0f;
  std::unique_ptr<Vyr::MultiplayerLobbySearch> search;

 private:
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> candidates_;
};

// The list that shows the search's lobbies: the quick-play popup of the character-select screen.
class IDskLobbyListView {
 public:
  virtual ~IDskLobbyListView() = default;
  virtual void SetLobbies(const std::vector<DskLobbyAdvancedSearch::Entry>& entries) = 0;
  // Whether the player may pick a listed lobby now.
  virtual void SetSelectable(bool selectable) = 0;
};
