#pragma once
// Base of the contraptions that act on monsters in one battle phase, or when a card sets them off. The
// peer that runs the influence pays for each activation, chooses its targets and queues them; every
// peer carries out the queued activations, the others receiving them through the influence's state.
#include <cstdint>
#include <deque>
#include <vector>

#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskMonsterObj;

class DskModifyMonstersOnTurnBeginInfluence : public DskContraptionInfluence, public ICardActivable {
  VYR_DECLARE_CLASS(DskModifyMonstersOnTurnBeginInfluence)
 public:
  // Seconds between two activations.
  static constexpr float kActivationDelay = 0.3f;
  // The hits of the family: 250 ms at normal monster speed.
  static constexpr uint32_t kHitMs = 250;
  // The influence class tag that names the hits' source.
  static constexpr const char* kContraptionTag = "contraption";

  // One activation chosen and not yet carried out.
  struct Activation {
    std::vector<uint32_t> targets;
    int32_t sequence = 0;
  };

  using DskContraptionInfluence::DskContraptionInfluence;

  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // In the phase of "Battle phase" the counter becomes the activations to try; any other phase
  // clears the timer.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Holds its phase while activations are pending, the last one's delay runs or the board is busy.
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // A card adds counter activations that start without waiting for an idle board.
  void Activate(DskCardContext context) override;
  // Carries out the queued activations, then, where the influence runs, starts the next one.
  void Tick(IDskRunningBattle* controller) override;
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // A contraption marked by a failed activation finishes the running ones first.
  bool IsMarkedForRemoval() override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool EncodeState(Vyr::File* stream) override;
  // Queues only the activations newer than the last one received; false on a short or oversized
  // record.
  bool DecodeState(Vyr::File* stream) override;

  // One activation on the monsters of the selection.
  virtual void Execute(DskDungeon* arena) = 0;
  // Fills the selection with the next activation's targets.
  virtual void SelectTargets(DskDungeon* arena) = 0;

  // "Battle phase", 0 without the parameter.
  int32_t GetBattlePhase() const;
  const std::vector<uint32_t>& GetSelection() const { return selection_; }
  const std::deque<Activation>& GetQueue() const { return queue_; }
  int32_t GetPendingActivations() const { return pending_; }
  int32_t GetActivationSequence() const { return sequence_; }
  float GetActivationTimer() const { return timer_; }
  bool IsCardActivated() const { return cardActivated_; }

 protected:
  // The monster figure of that id on the board, or null.
  static DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id);
  // Queues the family's hit on the monster (where it is decided), after its last controller.
  void QueueHit(DskMonsterObj* monster, int32_t damage, uint8_t damageFlags, uint32_t swooshKind);
  // Queues a stun to follow the monster's controllers (where it is decided).
  static void QueueStun(DskMonsterObj* monster);
  // The target effects on the monster.
  void TriggerOn(DskDungeon* arena, DskMonsterObj* monster);
  // Appends the ids of the first `count` monsters to the selection; a negative count adds none.
  void AppendTargets(const std::vector<DskMonsterObj*>& monsters, int32_t count);
  // Orders the monsters by their distance from the arena centre (ties in any order).
  static void SortByCentreDistance(DskDungeon* arena, std::vector<DskMonsterObj*>& monsters, bool nearestFirst);

  std::vector<uint32_t> selection_;

 private:
  float timer_ = 0.0f;
  int32_t pending_ = 0;
  int32_t sequence_ = 0;
  std::deque<Activation> queue_;
  bool cardActivated_ = false;
  uint32_t lastClock_ = 0;
};
