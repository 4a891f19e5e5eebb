#pragma once
// A state of the battle state machine. The controller holds the current one, ticks it, shows it
// every battle event and, in co-op, every state message; each state decides when the battle moves
// on and creates its successor through the controller's SetState.
#include <cstdint>

#include "engine/core/object.h"

class DskBattleControllerBase;

namespace Vyr {
class MultiplayerMessage;
}

enum DskBattleSide : uint8_t { SIDE_NONE = 0, SIDE_PLAYERS = 1, SIDE_MONSTERS = 2 };
enum DskRoundTransitionKind : uint8_t {
  TRANSITION_MONSTER_PREPARE = 1,
  TRANSITION_MONSTER_TURN = 2,
  TRANSITION_VICTORY = 3,
  TRANSITION_DEFEAT = 4,
};
enum DskEndBattleKind : uint8_t { END_VICTORY = 0, END_DEFEAT = 1, END_ERROR = 2, END_ABANDONED = 3 };

class DskBattleState : public Vyr::RefObj {
  VYR_DECLARE_CLASS(DskBattleState)
 public:
  // Answers of ProcessMessage.
  enum MessageResult : int32_t { MESSAGE_KEEP = 0, MESSAGE_HANDLED = 1, MESSAGE_NOT_MINE = 2 };

  virtual void OnEnterState(DskBattleControllerBase* controller) {}
  // `step` is the frame time times the controller's time scale; the base counts it as elapsed.
  virtual void Update(float step, DskBattleControllerBase* controller) { elapsed += step; }
  virtual void OnExitState(DskBattleControllerBase* controller) {}
  virtual void OnBecameServer(DskBattleControllerBase* controller) {}
  virtual void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) {}
  virtual int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) {
    return MESSAGE_NOT_MINE;
  }
  virtual bool IsPlayerSide() { return false; }

  // The registered class name.
  const char* GetClassName() const;

  float elapsed = 0;
};

// The first state of a single-player battle; its set-up is the battle start's.
class DskInitializeBattleStateSingle : public DskBattleState {
  VYR_DECLARE_CLASS(DskInitializeBattleStateSingle)
};

// The round banner between the sides' turns; it carries where the battle goes next.
class DskTransitionRoundBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskTransitionRoundBattleState)
 public:
  DskTransitionRoundBattleState(uint8_t side_ = SIDE_NONE, uint8_t kind_ = TRANSITION_MONSTER_PREPARE)
      : side(side_), kind(kind_) {}
  // Messages wait for the next state.
  int32_t ProcessMessage(Vyr::MultiplayerMessage*, DskBattleControllerBase*) override { return MESSAGE_KEEP; }
  uint8_t side;
  uint8_t kind;
};

// The terminal state: victory, defeat, error (with its code) or abandonment.
class DskEndBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskEndBattleState)
 public:
  explicit DskEndBattleState(uint8_t kind_ = END_VICTORY, int32_t errorCode_ = 0) : kind(kind_), errorCode(errorCode_) {}
  uint8_t kind;
  int32_t errorCode;
};
