// The monster figure's dead test and intent.
#include <gtest/gtest.h>

#include "game/monsters/monster_controllers.h"
#include "game/battle/battle_events.h"
#include "game/monsters/monster_actions.h"
#include "game/monsters/monster_obj.h"

namespace {

// A monster counts as dead when its hit points are at or below zero, or when its state says so
// whatever the hit points are.
TEST(MonsterObj, IsDeadByHitPointsOrState) {
  struct Case {
    int32_t hitPoints;
    uint8_t state;
    bool dead;
  };
  // The rows with 5 hit points isolate the state check. State 8 is still alive while 12 is dead,
  // so a test for a nonzero state would fail here.
  const Case cases[] = {{1, 0, false}, {0, 0, true}, {-3, 0, true}, {5, DskMonsterObj::kStateDying, true},
                        {5, 8, false}, {5, DskMonsterObj::kStateRemoved, true}, {5, 12, true}};
  for (const Case& c : cases) {
    Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
    monster->hitPoints = c.hitPoints;
    monster->state = c.state;
    EXPECT_EQ(monster->IsDead(), c.dead) << c.hitPoints << " " << int(c.state);
  }
}

TEST(MonsterObj, IntentsAreHeldAndRefreshed) {
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  Vyr::WeakRef watch;
  {
    Vyr::StrongRef<DskMonsterActionBase> intent(new DskMonsterActionStun("attack"));
    // The weak reference doesn't keep the intent alive, so once the scope ends only the monster's
    // own reference can.
    watch = intent.Get();
    monster->SetIntent(intent.Get());
  }
  EXPECT_TRUE(watch.IsAlive());  // the monster holds its intent
  monster->SetIntent(nullptr);
  EXPECT_FALSE(watch.IsAlive());
  // Clearing the intent counts as a refresh too, so the two SetIntent calls give 2.
  EXPECT_EQ(monster->intentRefreshCount, 2u);
}

TEST(MonsterObj, OnlyTheParallelControllerRunningForItsTypeStops) {
  struct Listener : Vyr::Object {
    Listener() : Object("listener") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      // Kinds are recorded and later compared by address, not by text.
      tags.push_back(static_cast<const char*>(event->kind));
      return 1;
    }
    std::vector<const char*> tags;
  };
  Vyr::StrongRef<Listener> listener(new Listener);
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  Vyr::StrongRef<DskMonsterWaitController> a(new DskMonsterWaitController), b(new DskMonsterWaitController);
  // The listener has to be attached before the controller is set, or it would miss the started
  // event.
  a->AddObserver(listener.Get());
  monster->SetParallelController(nullptr, a.Get());
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_WAIT), a.Get());
  monster->dirty = false;
  // b has the same type as a but isn't the one running, so it is refused and the monster stays
  // unmarked.
  EXPECT_FALSE(monster->StopParallelController(nullptr, b.Get()));
  EXPECT_FALSE(monster->dirty);
  EXPECT_TRUE(monster->StopParallelController(nullptr, a.Get()));
  EXPECT_TRUE(monster->dirty);
  EXPECT_EQ(monster->GetParallelController(DskMonsterObjController::TYPE_WAIT), nullptr);
  EXPECT_EQ(listener->tags, (std::vector<const char*>{&DskEventObjControllerStarted::kKind,
                                                      &DskEventObjControllerFinished::kKind}));
}

}  // namespace
