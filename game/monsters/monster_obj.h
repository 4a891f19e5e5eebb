#pragma once
// The monster's battle figure, as far as the battle core reads it: id, class, stats, the dead test,
// the chosen intent and the controllers (in its synchronised part). The monster's behaviour,
// presentation and co-op state come with the monster code.
#include <cstdint>

#include "engine/core/object.h"
#include "game/battle/battle_figures.h"
#include "game/content/monster_class.h"

class DskMonsterObj : public DskMultiplayerObj {
  VYR_DECLARE_CLASS(DskMonsterObj)
 public:
  static constexpr uint8_t kStateDying = 7;
  static constexpr uint8_t kStateRemoved = 9;

  // Hit points at 0 or below, or dying, or removed.
  bool IsDead() override { return hitPoints <= 0 || state == kStateDying || state >= kStateRemoved; }

  // Summoned during the battle by another monster.
  bool IsSummoned() const { return summonerId != 0; }

  // The monster's class, or null.
  DskMonsterClass* GetMonsterClass() const { return monsterClass_.Get(); }
  void SetMonsterClass(DskMonsterClass* monsterClass) { monsterClass_ = monsterClass; }
  // A boss class: a boss of floor 12 only, else a miniboss.
  bool IsBoss() const { return monsterClass_ && monsterClass_->boss; }

  // The chosen intent (the root action of its action tree), counted; null for none.
  Vyr::Object* GetIntent() const { return intent_.Get(); }
  // Replaces the intent (the old one released) and refreshes the intent display.
  void SetIntent(Vyr::Object* action);
  // Redraws the intent display; counted so the battle's effect on it can be seen.
  virtual void RefreshIntentIcon() { ++intentRefreshCount; }

  uint8_t state = 0;
  int32_t hitPoints = 1, maxHitPoints = 1, block = 0, strength = 0;
  int32_t incomingDamage = 0;
  // Object id of the monster that summoned this one; 0 = not summoned.
  uint32_t summonerId = 0;
  float barOffset = 0;
  uint32_t intentRefreshCount = 0;

 private:
  Vyr::StrongRef<DskMonsterClass> monsterClass_;
  Vyr::StrongRef<Vyr::Object> intent_;
};
