#pragma once
// The start of a round: every monster chooses the intent it will carry out in the monster turn.
// Monsters choose several times (six tries in round 1, two in round 2, one afterwards) and the set
// of choices that is predicted to hurt the heroes least is kept; the intents are then revealed one
// class after another.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "game/rules/battle/battle_state.h"

class DskDungeon;
class DskMonsterActionBase;
class DskMonsterObj;

class DskMonsterPrepareBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskMonsterPrepareBattleStateBase)
 public:
  static constexpr const char* kSparkSound = "sound_emw\\summon_spark_hit.ogg";
  static constexpr float kRevealStep = 0.5f;

  struct IntentEntry {
    Vyr::StrongRef<DskMonsterObj> monster;
    Vyr::StrongRef<DskMonsterActionBase> intent;
  };
  // Keyed by the intent's registered class name: one class's entries are adjacent and keep the
  // order in which they were chosen.
  using IntentMap = std::multimap<std::string, IntentEntry>;

  // The tries for a round: 6 in round 1, 2 in round 2, 1 in any other.
  static int32_t TriesForRound(int32_t round);
  // Runs the tries and answers the choices of the try with the lowest predicted damage; the
  // monsters' behaviour memory is left as that try left it and their intents are cleared.
  static IntentMap CreateMonsterIntentMapIteratively(DskDungeon* arena);
  // Queues the intents' reveal on the monsters this machine controls, one class every half second;
  // answers the seconds the reveal takes.
  static float StartIntentReveal(DskDungeon* arena);
  // The pitch of the n-th spark (from 0): rising by 0.1 from 0.6 up to 1.2.
  static float SparkPitch(int32_t sparkCount);

  // Counts the elapsed time and plays the spark of an intent that appeared.
  void Update(float step, DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  // A living monster left without an intent asks its owner for the intent.
  void OnExitState(DskBattleControllerBase* controller) override;

  float duration = -1.0f;
  bool sparkPending = false;
  int32_t sparkCount = 0;
};
