#pragma once
// Quick play: hosts a quick-play lobby of its own and accepts joiners there, and after a short random
// wait searches other lobbies in waves whose criteria widen as waves pass, joining the best fitting
// one. Whichever way a party forms first gives the result; lobbies that failed to take the player
// twice are left out of later searches. It never fails: it runs until a party forms or it is let go.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/coop_net/lobby_join.h"

class DskLobbyAcceptJoin;
class DskLobbyWithIDJoin;

// One group of a wave's searches taken from the end of `sorted` (ascending by torment level in the
// regular run, by stored floor in the endless one): heroes whose neighbouring values differ by at
// most the wave's tolerance; a single hero in any other variant. Repeat until `sorted` is empty.
std::vector<DskCharacterInstanceBase*> GroupQuickPlayCharacters(std::vector<DskCharacterInstanceBase*>& sorted,
                                                                int32_t waveCount, int32_t gameVariant);

class DskLobbyQuickPlayJoin : public DskLobbyJoin {
 public:
  enum Phase : int32_t { PHASE_HOSTING = 0, PHASE_SEARCHING = 1, PHASE_JOINING = 2, PHASE_DONE = 3 };
  static constexpr int32_t kMaxSearchResults = 10;
  // Waves per distance tier; the progress shown reaches 100 after three tiers.
  static constexpr float kWavesPerTier = 27.0f;
  // A lobby that failed to take the player this often is searched no more.
  static constexpr int32_t kFailuresToExclude = 2;

  // Shuffles the candidates; an existing lobby, when given, is hosted instead of a new one.
  DskLobbyQuickPlayJoin(Vyr::Multiplayer& multiplayer, int32_t openFriendsOnly, int32_t openNormal,
                        const std::vector<Vyr::VariantId>& reconnectIds,
                        const std::vector<DskCharacterInstanceBase*>& localCandidates,
                        std::shared_ptr<Vyr::MultiplayerLobby> ownLobby = nullptr);
  ~DskLobbyQuickPlayJoin() override;

  void Start() override;
  int Update(Vyr::VyrTime elapsed) override;

  int32_t GetState() const override { return state_; }
  bool IsAcknowledging() const override;
  std::string GetStatusTextId() const override;
  bool IsStatusPlain() const override;
  // The search's progress in percent, from the number of waves built.
  std::optional<std::string> GetProgressText() const override;
  DskLobbyJoinResult GetResult() override;

  // The player picked a listed lobby: it is joined with that hero alone.
  void JoinSelectedLobby(DskCharacterInstanceBase* hero, const Vyr::VariantId& lobbyId);

  // The distance tier of a wave: close for waves 0 to 27, farther up to 54, then farthest.
  static int32_t DistanceTier(int32_t waveCount);
  static int32_t ProgressPercent(int32_t waveCount);

  // Set by the advanced search while it wants a fresh lobby list: the host countdown stands still.
  bool listRefreshPending = false;

  int32_t GetPhase() const { return phase_; }
  int32_t GetWaveCount() const { return waveCount_; }
  float GetHostCountdown() const { return hostCountdown_; }
  const Vyr::MultiplayerLobby* GetOwnLobby() const { return ownLobby_.get(); }
  DskLobbyAcceptJoin* GetAccept() const { return accept_.Get(); }
  DskLobbyWithIDJoin* GetWithId() const { return withId_.Get(); }
  const std::vector<std::unique_ptr<Vyr::MultiplayerLobbySearch>>& GetSearches() const { return searches_; }
  int32_t GetSearchIndex() const { return searchIndex_; }
  const std::map<Vyr::VariantId, int32_t>& GetFailedLobbies() const { return failedLobbies_; }

 private:
  void Host();
  void HostStep(Vyr::VyrTime elapsed);
  void NextSearch();
  void BuildWave();
  void FetchSearchResults();
  void JoinLobby(const std::vector<DskCharacterInstanceBase*>& candidates, const Vyr::VariantId& lobbyId);
  void FollowWithId();
  std::vector<DskCharacterInstanceBase*> Candidates() const;

  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> localCandidates_;
  std::shared_ptr<Vyr::MultiplayerLobby> ownLobby_;
  std::vector<std::unique_ptr<Vyr::MultiplayerLobbySearch>> searches_;
  int32_t searchIndex_ = 0;
  int32_t waveCount_ = 0;
  float hostCountdown_ = 0;
  Vyr::StrongRef<DskLobbyAcceptJoin> accept_;
  Vyr::StrongRef<DskLobbyWithIDJoin> withId_;
  DskLobbyJoinResult result_;
  int32_t openFriendsOnly_ = 0;
  int32_t openNormal_ = 0;
  std::vector<Vyr::VariantId> reconnectIds_;
  int32_t state_ = STATE_IDLE;
  int32_t phase_ = PHASE_HOSTING;
  std::map<Vyr::VariantId, int32_t> failedLobbies_;
};
