#pragma once
// The three points of a round at which influences act: before the heroes' turn (phase 0), after it
// (phase 1) and after the monsters' turn (phase 2). The state runs every influence of every group,
// one after another, each over as many frames as it needs, then moves the round on.
#include <cstdint>
#include <vector>

#include "game/rules/battle/battle_state.h"

class DskInfluenceGroup;
class DskInfluenceInstanceBase;

class DskInfluenceBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskInfluenceBattleStateBase)
 public:
  enum Phase : int32_t { PHASE_BEFORE_PLAYERS = 0, PHASE_AFTER_PLAYERS = 1, PHASE_AFTER_MONSTERS = 2 };
  // A global influence of this name keeps the monsters' block through the end of the heroes' turn.
  static constexpr const char* kKeepMonsterBlockInfluence = "stone_skin";
  static constexpr uint32_t kBlockResetMs = 500;

  explicit DskInfluenceBattleStateBase(int32_t phase_ = PHASE_BEFORE_PLAYERS) : phase(phase_) {}

  bool IsPlayerSide() override { return phase != PHASE_AFTER_MONSTERS; }
  // After the heroes' turn the monsters lose their block and their stun counters advance.
  void OnExitState(DskBattleControllerBase* controller) override;

  const int32_t phase;

 protected:
  // The state that follows the phase, of the battle's kind.
  void MoveOn(DskBattleControllerBase* controller);
  static DskInfluenceInstanceBase* FindById(DskInfluenceGroup* group, int32_t id);
  // The group's ids not yet run in this phase, in group order.
  static std::vector<int32_t> Candidates(DskInfluenceGroup* group, const std::vector<int32_t>& executed);
};
