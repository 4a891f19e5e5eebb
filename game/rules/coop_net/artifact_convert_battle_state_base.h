#pragma once
// The battle-start state of the heroes' artifacts: the icons of visible artifacts shrink away from
// the bottom bar one step at a time, then the influences the artifacts grant are pushed, paced so
// the sequence takes about a second and a half at most; then the torments act.
#include <cstdint>
#include <vector>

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
