#pragma once
// The monster's battle figure: id, class, stats, the dead test, the chosen intent, the memory its
// behaviour tree keeps (sequence counters and finished actions) and the stun and freeze tests; its
// controllers run on the shared figure queue. Its presentation, action queue and co-op state come with the rest of the monster
// battle object.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "game/battle/battle_figures.h"
#include "game/content/monster_class.h"

#include "game/monsters/monster_controllers.h"

class DskMonsterObj : public DskMultiplayerObj {
  VYR_DECLARE_CLASS(DskMonsterObj)
 public:
  static constexpr uint8_t kStateDying = 7;
  static constexpr uint8_t kStateRemoved = 9;
  static constexpr int32_t kNeverStunned = 2147483647;

  // Hit points at 0 or below, or dying, or removed.
  bool IsDead() override { return hitPoints <= 0 || state == kStateDying || state >= kStateRemoved; }

  // Summoned during the battle by another monster.
  bool IsSummoned() const { return summonerId != 0; }

  // The monster's class, or null. Setting it gives the monster a fresh counter per sequence-counter
  // index of the class, each -1.
  DskMonsterClass* GetMonsterClass() const { return monsterClass_.Get(); }
  void SetMonsterClass(DskMonsterClass* monsterClass);
  // A boss class: a boss of floor 12 only, else a miniboss.
  bool IsBoss() const { return monsterClass_ && monsterClass_->boss; }

  // The chosen intent (the root action of its action tree), counted; null for none.
  Vyr::Object* GetIntent() const { return intent_.Get(); }
  // Replaces the intent (the old one released) and refreshes the intent display.
  void SetIntent(Vyr::Object* action);
  // Redraws the intent display; counted so the battle's effect on it can be seen.
  virtual void RefreshIntentIcon() { ++intentRefreshCount; }

  // ---- behaviour memory ----
  // The counter at that index; -1 (not started) outside the vector.
  int16_t GetSequenceCounter(int32_t index) const;
  // Changes the counter only where this machine decides for the monster and the index is inside.
  void SetSequenceCounter(int32_t index, int16_t value);
  const std::vector<int16_t>& GetSequenceCounters() const { return sequenceCounters_; }
  // The action performed now, or null.
  DskMonsterActionBase* GetRunningAction() const { return runningAction_.Get(); }
  void SetRunningAction(DskMonsterActionBase* action) { runningAction_ = action; }
  // Finished actions, oldest first.
  const std::vector<Vyr::StrongRef<DskMonsterActionBase>>& GetActionHistory() const { return actionHistory_; }
  void AppendToActionHistory(DskMonsterActionBase* action) { actionHistory_.emplace_back(action); }

  // ---- immunities ----
  // Not while an immunity feature of the class applies, the monster is stun immune or it was
  // stunned this turn or the last.
  bool CanBeStunned(EmwDungeonBase* dungeon);
  // Not while an immunity feature of the class applies or the monster is freeze immune.
  bool CanBeFrozen(EmwDungeonBase* dungeon);

  // The factor of a base value on a floor: (B + ceil(floors past 12 x B x 10 / 100)) / B, at least
  // 1; a base of 0 or less gives 1.
  static float GetFloorMultiplier(int32_t floor, int32_t base);

  uint8_t state = 0;
  int32_t hitPoints = 1, maxHitPoints = 1, block = 0, strength = 0;
  int32_t incomingDamage = 0;
  // Object id of the monster that summoned this one; 0 = not summoned.
  uint32_t summonerId = 0;
  float barOffset = 0;
  uint32_t intentRefreshCount = 0;
  bool stunImmune = false;
  bool freezeImmune = false;
  int32_t turnsSinceStun = kNeverStunned;

 private:
  Vyr::StrongRef<DskMonsterClass> monsterClass_;
  Vyr::StrongRef<Vyr::Object> intent_;
  Vyr::StrongRef<DskMonsterActionBase> runningAction_;
  std::vector<Vyr::StrongRef<DskMonsterActionBase>> actionHistory_;
  std::vector<int16_t> sequenceCounters_;
};
