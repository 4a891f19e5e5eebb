#pragma once
// The joiner's side of a lobby acknowledgement: enters a given lobby, picks (or makes) a hero that
// fits it, sends the hero to the members and collects every member's answer with that member's hero.
// A failed entry, a rejection or a slow acknowledgement is retried twice, half a second later; after
// that the flow fails with a reason the join popup shows. A lobby that turns the joiner away for now
// (busy with another joiner, or full) is asked again every half second for up to 5 seconds first.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/rules/coop_net/lobby_join.h"

class DskLobbyWithIDJoin : public DskLobbyJoin {
 public:
  enum ErrorCode : int32_t {
    ERROR_NONE = 0,
    ERROR_NO_LOBBY = 100,
    ERROR_NO_CHARACTER_BOSS = 101,
    ERROR_NO_CHARACTER_TORMENT = 102,
    ERROR_VERSION_MISMATCH = 103,
    ERROR_OTHER = 104
  };
  static constexpr int32_t kMaxRetries = 2;
  static constexpr float kRetryDelay = 0.5f;

  DskLobbyWithIDJoin(Vyr::Multiplayer& multiplayer, const std::vector<DskCharacterInstanceBase*>& localCandidates,
                     int32_t openFriendsOnly, int32_t openNormal, const std::vector<Vyr::VariantId>& reconnectIds,
                     const Vyr::VariantId& lobbyId);
  ~DskLobbyWithIDJoin() override;

  void Start() override;
  int Update(Vyr::VyrTime elapsed) override;
  // The members' answers.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  int32_t GetState() const override { return state_; }
  bool IsAcknowledging() const override { return acknowledging_; }
  std::string GetStatusTextId() const override;
  DskLobbyJoinResult GetResult() override;
  bool IsStatusPlain() const override { return state_ != STATE_FAILED; }
  // The lobby's torment range: one number when both ends are equal, else "[low, high]".
  std::optional<std::string> GetProgressText() const override;

  int32_t GetErrorCode() const { return errorCode_; }
  int32_t GetRetryCount() const { return retryCount_; }
  const Vyr::VariantId& GetLobbyId() const { return lobbyId_; }
  DskCharacterInstanceBase* GetSelectedLocal() const { return selectedLocal_.Get(); }
  size_t GetRemoteCount() const { return remoteCharacters_.size(); }

 private:
  void Enter();
  void OnEntered();
  void OnAcknowledgeMessageReceived(const Vyr::VariantId& sender, Vyr::File* stream);
  void ScheduleRetry();
  void UpdateRetry(Vyr::VyrTime elapsed);
  // Enters again after a refusal for now, without spending a retry.
  void UpdateReentry(Vyr::VyrTime elapsed);
  // Sets the reason of a rejection from the lobby's description and the candidates.
  void Diagnose();
  std::vector<DskCharacterInstanceBase*> Candidates() const;

  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> localCandidates_;
  Vyr::StrongRef<DskCharacterInstanceBase> selectedLocal_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> remoteCharacters_;
  DskLobbyOpenSlots hostSlots_;
  DskLobbyOpenSlots slots_;
  Vyr::VariantId lobbyId_;
  bool acknowledging_ = false;
  bool retryPending_ = false;
  int32_t retryCount_ = 0;
  float retryTimer_ = 0;
  float ackTimer_ = 0;
  bool reentryPending_ = false;
  float reentryTimer_ = 0;
  // How long entering has been refused for now in this attempt.
  float refusedFor_ = 0;
  std::shared_ptr<Vyr::MultiplayerLobby> lobby_;
  int32_t state_ = STATE_IDLE;
  int32_t errorCode_ = ERROR_NONE;
  int32_t rangeLow_ = 0;
  int32_t rangeHigh_ = 99;
  // The members whose answer counted in this attempt: each counts once.
  std::set<Vyr::VariantId> answered_;
};
