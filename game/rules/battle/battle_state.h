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

// Why a battle ended with an error: the codes the error end state carries.
enum DskBattleErrorCode : int32_t {
  BATTLE_ERROR_NONE = 0,
  BATTLE_ERROR_APPEAR_BARRIER = 200,
  // The co-op battle start: a player's pool, the lobby connection, the peer connections, then the
  // four barriers of the start.
  BATTLE_ERROR_NO_POOL = 202,
  BATTLE_ERROR_CONNECT_TO_LOBBY = 203,
  BATTLE_ERROR_PEER_CONNECTIONS = 204,
  BATTLE_ERROR_ACKNOWLEDGEMENTS = 205,
  BATTLE_ERROR_GENERATED_ARENA = 206,
  BATTLE_ERROR_HERO_PLACEMENTS = 207,
  BATTLE_ERROR_MONSTER_PLACEMENTS = 208,
  BATTLE_ERROR_NO_ARENA_DESCRIPTION = 209,
  BATTLE_ERROR_NO_ARENA = 210,
  // The fifth end-turn barrier time-out of one player turn.
  BATTLE_ERROR_END_TURN_BARRIER = 211,
  // A player left before the co-op battle had started.
  BATTLE_ERROR_PEER_LOST = 212,
  // The barriers of the battle-start conversion, the monster turn, the monster prepare and the
  // influence phases.
  BATTLE_ERROR_ARTIFACT_CONVERT_BARRIER = 213,
  BATTLE_ERROR_MONSTER_TURN_BARRIER = 214,
  BATTLE_ERROR_MONSTER_PREPARE_BARRIER = 215,
  BATTLE_ERROR_INFLUENCE_BARRIER = 216,
};

// The co-op messages of the battle states (types 10 and above), by type byte.
enum DskBattleStateMessage : uint8_t {
  STATE_MESSAGE_BARRIER = 10,
  // Sent by the server only: the arena description, the heroes' and the monsters' placements, the
  // monsters' appear schedule.
  STATE_MESSAGE_ARENA = 11,
  STATE_MESSAGE_HERO_PLACEMENTS = 12,
  STATE_MESSAGE_MONSTER_PLACEMENTS = 13,
  STATE_MESSAGE_APPEAR_SCHEDULE = 14,
  // The player turn's card plays, card shows, forced turn ends and keep-alives.
  STATE_MESSAGE_CARD_PLAY = 17,
  STATE_MESSAGE_KEEP_ALIVE = 21,
  // The influence phases' announcements.
  STATE_MESSAGE_INFLUENCE = 22,
};
constexpr int32_t kErrorNoArenaDescription = BATTLE_ERROR_NO_ARENA_DESCRIPTION;
constexpr int32_t kErrorNoArena = BATTLE_ERROR_NO_ARENA;
