// The summon influence, run by the battle's frames: what it spawns, where, for whom and how much of
// the shared generator it uses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/storage/random_engine.h"
#include "game/rules/influences/summon_influence.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "tests/game/rules/influences/battlefield_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {
namespace {

using SummonInfluenceTest = BattlefieldFixture;

// Lets a pushed summon influence act during a battle frame and compares the board, the log and the
// shared generator with what each case expects. Monsters stay on the board from case to case, so
// new ones are told apart by the count taken beforehand. The bulky case depends on the order of
// the table, as the case before it spawns nothing and leaves its band free. The server flag
// decides whether the frame summons or leaves the counter alone.
TEST_F(SummonInfluenceTest, SpawnsTheCounterOnTheDecidingBoardAndClears) {
  AddMonsterClass("imp");
  // Two spots of this size fit in the near band within 112 of the centre, three never do.
  AddMonsterClass("bulky")->monsterRadius = 98.5f;
  AddMonsterClass("tyrant")->boss = true;
  const int32_t centreSector = arena->GetSpace().GetSectorIndex(kCentre, kCentre);
  struct Case {
    const char* name;
    const char* types;
    int32_t counter;
    bool nearBand, farBand, originSector;
    int32_t maxDistance;
    bool server;
    int spawned;
    int32_t counterAfter;
    // Draws of the shared generator the summon takes; -1 when not checked.
    int draws;
    bool boss;
  };
  const Case cases[] = {
      {"unknown names use up their draws", "ghost,,phantom", 2, false, false, false, 0, true, 0, 0, 10, false},
      {"room for two of three", "bulky", 3, true, false, false, 112, true, 2, 0, -1, false},
      {"far band of the origin's sector", "imp", 2, false, true, true, 0, true, 2, 0, -1, false},
      {"a boss comes unmarked", "tyrant", 1, false, false, false, 0, true, 1, 0, -1, true},
      {"not the deciding board", "imp", 2, false, false, false, 0, false, 0, 2, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arena->SetServer(c.server);
    DskInfluenceClass* cls = AddClass(std::string("summon ") + c.name, "DskSummonInfluence", 1, c.counter);
    Set<ParamObjectString>(cls, "Monster types", c.types);
    Set<ParamObjectBool>(cls, "Area: Near", c.nearBand);
    Set<ParamObjectBool>(cls, "Area: Far", c.farBand);
    Set<ParamObjectBool>(cls, "Origin sector", c.originSector);
    Set<ParamObjectInt>(cls, "Max distance from origin", c.maxDistance);
    const size_t before = Monsters().size();
    Vyr::SharedRandomEngine().seed(17);
    Vyr::RandomEngine expected(17);
    // Engines with the same seed compare equal after the same number of draws. The -1 of an
    // unchecked case is raised to 0 first, since converted to unsigned it would ask for 2^64 - 1
    // draws.
    expected.discard(static_cast<unsigned long long>(std::max(c.draws, 0)));

    VyrTest::LogCapture log;
    auto* summon = Push<DskSummonInfluence>(cls->GetName(), true);
    Frame(0.01f);

    std::vector<DskMonsterObj*> all = Monsters();
    // Relies on Monsters() listing new monsters after the old ones.
    std::vector<DskMonsterObj*> made(all.begin() + std::ptrdiff_t(before), all.end());
    EXPECT_EQ(made.size(), size_t(c.spawned));
    if (c.draws >= 0) {
      EXPECT_TRUE(expected == Vyr::SharedRandomEngine());
    }
    if (c.spawned == 0 && c.server) {
      EXPECT_EQ(log.Count("DskSummonInfluence::SpawnMonsters -> didn't find any position"), 1u);
    }
    EXPECT_EQ(log.Count("DskMonsterObj::SetSummoned -> Logic error: summoned boss"), c.boss ? 1u : 0u);
    for (DskMonsterObj* monster : made) {
      EXPECT_TRUE(monster->IsInScene());
      EXPECT_EQ(monster->summonerId, c.boss ? 0u : figure->id);
      EXPECT_EQ(monster->hitPoints, 20);
      EXPECT_EQ(monster->strength, 3);
      // Peers learn of the new monster through its full resync.
      EXPECT_TRUE(monster->resyncRequested);
      ASSERT_EQ(monster->queuedControllers.size(), 1u);
      EXPECT_TRUE(Vyr::Cast<DskMonsterAppearController>(monster->queuedControllers[0].Get()));
      const float distance = DistanceOf(monster);
      if (c.nearBand) {
        EXPECT_TRUE(distance >= 100 && distance <= float(c.maxDistance)) << distance;
      }
      // The far case passes a maximum distance of 0 and still gets monsters at 370 or beyond, so 0
      // means no limit.
      if (c.farBand) {
        EXPECT_TRUE(distance >= 370 && distance < 750) << distance;
      }
      if (c.originSector) {
        EXPECT_EQ(SectorOf(monster), centreSector);
      }
    }
    if (std::string(c.types) == "bulky" && made.size() == 2) {
      // Centres must lie two radii, 197, apart. Two spots within 112 of the centre can be up to
      // 224 apart, but three spread evenly on that circle are only 112 * sqrt(3), about 194,
      // apart, which is why the third bulky monster finds no place. The 0.01 absorbs float
      // rounding.
      const float apart = std::hypot(made[0]->x - made[1]->x, made[0]->y - made[1]->y);
      EXPECT_GE(apart, 2 * 98.5f - 0.01f);
    }
    // Spent on the deciding board: the counter is back at 0 and the sweep took the influence.
    if (c.server) {
      EXPECT_EQ(GlobalGroup()->FindInfluenceByClass(cls->GetName()), nullptr);
    } else {
      ASSERT_EQ(GlobalGroup()->FindInfluenceByClass(cls->GetName()), summon);
      EXPECT_EQ(summon->GetCounter(), c.counterAfter);
      // Marked before the board becomes the deciding one: an influence with its counter still at 2
      // would otherwise summon in the next frame.
      summon->MarkForRemoval();
      arena->SetServer(true);
      Frame(0.01f);
    }
  }
}

TEST_F(SummonInfluenceTest, AnotherPushRaisesTheCounterAndSummonsTogether) {
  AddMonsterClass("imp");
  DskInfluenceClass* cls = AddClass("summon imps", "DskSummonInfluence", 1, 1);
  Set<ParamObjectString>(cls, "Monster types", "imp");
  // Off the deciding board the influence doesn't act, so both pushes are in before anything is
  // summoned. The first deciding frame then has to bring 1 + 1 = 2 monsters at once.
  arena->SetServer(false);
  Push<DskSummonInfluence>("summon imps", true);
  Push<DskSummonInfluence>("summon imps", true);
  Frame(0.01f);
  EXPECT_TRUE(Monsters().empty());
  arena->SetServer(true);
  Frame(0.01f);
  EXPECT_EQ(Monsters().size(), 2u);
}

}  // namespace
}  // namespace InfluenceTest
