#pragma once
// The battle-start state of the heroes' artifacts: the icons of visible artifacts shrink away from
// the bottom bar one step at a time, then the influences the artifacts grant are pushed, paced so
// the sequence takes about a second and a half at most; then the torments act.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskArtifactInstance;
class DskCharacterInstanceBase;
class DskInfluenceInstanceBase;

class DskArtifactConvertBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskArtifactConvertBattleStateBase)
 public:
  struct DisappearEntry {
    int32_t step;
    DskCharacterInstanceBase* hero;
    Vyr::StrongRef<DskArtifactInstance> artifact;
  };
  struct PushEntry {
    int32_t step;
    DskCharacterInstanceBase* hero;
    Vyr::StrongRef<DskInfluenceInstanceBase> influence;
  };
  static constexpr float kBaseInterval = 0.1f;
  static constexpr float kLongestSequence = 1.5f;
  static constexpr float kPushDelay = 0.5f;

  void OnEnterState(DskBattleControllerBase* controller) override;
  // Names the influences left unpushed when the state is left early; gives the influence bars their
  // sizes back and lets the bottom bar's artifact grids arrange their icons again.
  void OnExitState(DskBattleControllerBase* controller) override;
  // Keeps the influence bars' item sizes: the local hero's and the teammates'.
  void StoreBarSizes(DskBattleControllerBase* controller);
  void RestoreBarSizes(DskBattleControllerBase* controller);
  static void UnlockArtifactBars(DskBattleControllerBase* controller);
  // Every battle-deck behaviour of every hero's active artifacts acts on that hero's piles.
  static void ApplyBattleDeckModifiers(DskBattleControllerBase* controller);
  // Collects the entries of every hero's active artifacts, freezes the heroes' artifact grids and
  // sets the pacing.
  void InitArtifactDisappear(DskBattleControllerBase* controller);
  // Sets the step interval and the duration from the step counts.
  void SetPacing();
  // Advances the two phases; true once every push step is done.
  bool UpdateSteps(float step, DskBattleControllerBase* controller);

  int32_t disappearSteps = 0;
  int32_t pushSteps = 0;
  std::vector<DisappearEntry> disappearEntries;
  std::vector<PushEntry> pushEntries;
  float duration = 0;
  float stepInterval = 0;
  float stepTimer = 0;
  float pushDelayTimer = 0;
  int32_t disappearStepsDone = 0;
  int32_t pushStepsDone = 0;
  float localBarItemSize = 65.0f;
  float teammatesBarItemSize = 45.0f;
  // Artifact instance ids whose icons were told to disappear, in order.
  std::vector<int16_t> disappeared;
};

class DskArtifactConvertBattleStateSingle : public DskArtifactConvertBattleStateBase {
  VYR_DECLARE_CLASS(DskArtifactConvertBattleStateSingle)
 public:
  // Waits for an idle arena, then steps; the torment state follows when done.
  void Update(float step, DskBattleControllerBase* controller) override;
};

// The co-op conversion: it starts once every peer is here and the board is still, pauses while a lost
// peer is being decided about, and the peers meet at a barrier before the torments act.
class DskArtifactConvertBattleStateMulti : public DskArtifactConvertBattleStateBase {
  VYR_DECLARE_CLASS(DskArtifactConvertBattleStateMulti)
 public:
  static constexpr int32_t kBarrierId = 9;
  static constexpr float kBarrierTimeout = 15.0f;

  DskArtifactConvertBattleStateMulti();
  ~DskArtifactConvertBattleStateMulti() override;

  void OnEnterState(DskBattleControllerBase* controller) override;
  // The barrier once the sequence had its time: passed, the torments; timed out, error 213.
  void Update(float step, DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

  bool started = false;

 private:
  std::unique_ptr<DskBattleBarrier> barrier_;
  bool ended_ = false;
};
