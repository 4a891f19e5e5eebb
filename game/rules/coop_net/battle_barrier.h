#pragma once
// Where the co-op battle's peers wait for each other: every peer announces that it reached the
// barrier, the server confirms once every connected peer has, and then each one passes. A peer whose
// time runs out passes too when a teammate's hero figure shows that the teammate already passed.
#include <cstdint>
#include <set>

#include "engine/online/multiplayer.h"

class DskBattleControllerMulti;

class DskBattleBarrier {
 public:
  enum Result : int32_t { NOT_SENT = 0, WAITING = 1, PASSED = 2, TIMED_OUT = 3 };
  enum Subtype : uint32_t { REACHED = 0, CONFIRMED = 1 };
  static constexpr float kResendInterval = 1.0f;
  // Added to the time-out clock on the frame the barrier becomes ready.
  static constexpr float kReadyPenalty = 1.0f;

  DskBattleBarrier(float timeout, int32_t id) : timeout(timeout), id(id) {}

  // Announces that this peer reached the barrier.
  void Send(DskBattleControllerMulti* controller);
  // One frame of waiting: NOT_SENT, WAITING, PASSED or TIMED_OUT.
  int32_t Update(DskBattleControllerMulti* controller, float dt);
  // A barrier message, its read position after the type byte. Messages of other barriers change
  // nothing; a confirmation is taken only from the server.
  void ProcessMessage(const Vyr::MultiplayerMessage& message, DskBattleControllerMulti* controller);
  void Broadcast(DskBattleControllerMulti* controller, uint32_t subtype);

  float elapsed = 0;
  float resendTimer = 0;
  float timeout;
  std::set<Vyr::VariantId> received;
  int32_t id;
  bool sent = false;
  bool ready = false;
  bool confirmationSent = false;
  bool confirmed = false;
};
