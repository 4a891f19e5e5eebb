// The monster figure's dead test and intent.
#include <gtest/gtest.h>

#include "game/monsters/monster_controllers.h"
#include "game/monsters/monster_obj.h"

namespace {

TEST(MonsterObj, IsDeadByHitPointsOrState) {
  struct Case {
    int32_t hitPoints;
    uint8_t state;
    bool dead;
  };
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
    Vyr::StrongRef<Vyr::Object> intent(new Vyr::Object("attack"));
    watch = intent.Get();
    monster->SetIntent(intent.Get());
  }
  EXPECT_TRUE(watch.IsAlive());  // the monster holds its intent
  monster->SetIntent(nullptr);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(monster->intentRefreshCount, 2u);
}

TEST(MonsterObj, QueuedControllersAreNumberedAndNeverStartBeforeTheOneAhead) {
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  monster->clockSnapshot = 40;
  EXPECT_EQ(monster->GetControllersEndTime(), 40u);
  Vyr::StrongRef<DskMonsterWaitController> running(new DskMonsterWaitController(nullptr, 100));
  running->startTime = 50;
  monster->runningController = running.Get();
  EXPECT_EQ(monster->GetControllersEndTime(), 150u);

  auto* first = new DskMonsterWaitController(nullptr, 30);
  first->startTime = 10;  // raised to the running one's end
  monster->PushController(first);
  auto* front = new DskMonsterWaitController(nullptr, 5);
  front->startTime = 500;
  monster->PushController(front, true);
  EXPECT_EQ(first->sequenceNumber, 1u);
  EXPECT_EQ(front->sequenceNumber, 2u);
  EXPECT_EQ(front->startTime, 500u);
  EXPECT_EQ(first->startTime, 505u);
  EXPECT_EQ(monster->GetControllersEndTime(), 535u);
  EXPECT_TRUE(monster->dirty);
}

TEST(MonsterObj, OneParallelControllerPerTypeAndOnlyThatOneStops) {
  struct Listener : Vyr::Object {
    Listener() : Object("listener") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      tags.push_back(static_cast<const char*>(event->kind));
      return 1;
    }
    std::vector<const char*> tags;
  };
  Vyr::StrongRef<Listener> listener(new Listener);
  Vyr::StrongRef<DskMonsterObj> monster(new DskMonsterObj);
  Vyr::StrongRef<DskMonsterWaitController> a(new DskMonsterWaitController), b(new DskMonsterWaitController);
  a->AddObserver(listener.Get());
  EXPECT_TRUE(monster->StartParallelController(a.Get(), nullptr));
  EXPECT_FALSE(monster->StartParallelController(b.Get(), nullptr));
  EXPECT_EQ(monster->FindParallelController(DskMonsterObjController::TYPE_WAIT), a.Get());
  EXPECT_FALSE(monster->StopParallelController(b.Get(), nullptr));
  EXPECT_TRUE(monster->StopParallelController(a.Get(), nullptr));
  EXPECT_EQ(monster->FindParallelController(DskMonsterObjController::TYPE_WAIT), nullptr);
  EXPECT_EQ(listener->tags, (std::vector<const char*>{&DskControllerEventBegin, &DskControllerEventFinish}));
}

}  // namespace
