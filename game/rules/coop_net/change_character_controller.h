#pragma once
// A player's change of hero between floors, agreed by the party: the player asks every other member, each checks
// the proposed hero against the party and answers, and only when all accepted in time is the new hero announced
// and put in place of the old one. Every member's connection holds one, so each asks for its own changes and answers
// the others'. Lobby-controller channel 3.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/online/peer_id.h"
#include "game/rules/coop_net/lobby_controller.h"

class DskCharacterInstanceBase;
class DskLobbyConnection;

enum DskCharacterChangeState : int32_t { CHANGE_IDLE = 0, CHANGE_WAITING_FOR_ANSWERS = 1, CHANGE_ACCEPTED = 2,
                                         CHANGE_FAILED = 3 };
enum DskCharacterChangeFailReason : int32_t { CHANGE_FAIL_NONE = 0, CHANGE_FAIL_TIMEOUT = 1, CHANGE_FAIL_REFUSED = 2,
                                              CHANGE_FAIL_PARTY_GREW = 3 };

// The heroes of the connection's three places, in place order, skipping places no member occupies and, when
// `exclude` is set, the hero of that player.
std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> CollectSlotCharacters(DskLobbyConnection* connection,
                                                                            bool exclude,
                                                                            const Vyr::VariantId& playerId);

class DskChangeCharacterController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskChangeCharacterController)
 public:
  static constexpr uint8_t kChannel = 3;
  enum Kind : uint8_t { KIND_REQUEST = 0, KIND_ANSWER = 1, KIND_COMMIT = 2 };
  static constexpr float kAnswerTimeout = 8.0f;
  // The hero parts of a request and of a commit; the owner adds the further run maps to its commit.
  static constexpr uint32_t kHeroMask = 0x17;
  static constexpr uint32_t kOwnerHeroMask = 0x1F;

  explicit DskChangeCharacterController(std::string name = "unnamed");
  ~DskChangeCharacterController() override;

  // Asks the party to accept the local player's change to `hero`; refused with an error line while a change runs.
  void BeginCharacterChange(DskCharacterInstanceBase* hero);
  // The time-out, a grown party and completion, in that order; an outcome lasts one update. Returns 1.
  int Update(Vyr::VyrTime elapsed) override;
  void OnLobbyMessage(const Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannel() const override { return kChannel; }

  // The candidates the change screen may offer: not the hero in use, none with a pending screen, none the other
  // members would refuse.
  std::vector<DskCharacterInstanceBase*> FilterChangeCandidates(
      const std::vector<DskCharacterInstanceBase*>& candidates) const;
  void SendAnswer(bool accepted, const Vyr::VariantId& requester);
  void SendCommit();
  bool IsMessageFromLocalPlayer(const Vyr::MultiplayerMessage& message) const;

  int32_t GetState() const { return state_; }
  int32_t GetFailReason() const { return failReason_; }
  float GetTimer() const { return timer_; }
  int32_t GetAcceptedCount() const { return acceptedCount_; }
  int32_t GetExpectedCount() const { return expectedCount_; }
  DskCharacterInstanceBase* GetNewCharacter() const { return newCharacter_.Get(); }

 private:
  void OnRequest(const Vyr::MultiplayerMessage& message);
  void OnAnswer(const Vyr::MultiplayerMessage& message);
  void OnCommit(const Vyr::MultiplayerMessage& message);
  int32_t CountOtherMembers() const;
  void Fail(int32_t reason);

  int32_t state_ = CHANGE_IDLE;
  float timer_ = 0;
  int32_t acceptedCount_ = 0;
  int32_t expectedCount_ = 0;
  int32_t failReason_ = CHANGE_FAIL_NONE;
  Vyr::StrongRef<DskCharacterInstanceBase> newCharacter_;
  // The members whose answer to the current request counted: each counts once.
  std::set<Vyr::VariantId> answered_;
  // The members whose request this player accepted: only they may commit a change.
  std::set<Vyr::VariantId> acceptedRequesters_;
};
