// The monster figure's dead test and intent.
#include <gtest/gtest.h>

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

}  // namespace
