// Fire patches on the board: which points burn, and the instance list every live patch is kept in.
#include <gtest/gtest.h>

#include <vector>

#include "dungeon/scene/light_fx_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/presentation/fire_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

class FireObjTest : public BattleFixture {
 protected:
  DskFireObj* Burn(float x, float y, float radius) {
    StrongRef<DskFireObj> fire(new DskFireObj);
    fire->SetPos(x, y);
    fire->radius = radius;
    fire->flags = DskFireObj::kCreatorFlags;
    EXPECT_TRUE(arena->InsertDungObj(fire.Get(), false));
    return fire.Get();
  }
};

TEST_F(FireObjTest, APointBurnsStrictlyInsideANearbyPatch) {
  // The arena is a 4 x 4 grid of 400-unit sectors.
  struct Case {
    const char* name;
    float fireX, fireY, radius, x, y;
    bool burns;
  };
  const Case cases[] = {
      {"at the centre", 200, 200, 100, 200, 200, true},
      {"inside", 200, 200, 100, 250, 230, true},
      {"on the rim", 200, 200, 100, 300, 200, false},
      {"outside", 200, 200, 100, 305, 200, false},
      {"in the next sector", 380, 380, 100, 430, 430, true},
      {"two sectors over", 790, 200, 100, 810, 200, true},
      {"left of the grid", 50, 50, 100, -20, 50, true},
      {"below the grid", 1550, 1550, 100, 1550, 1620, true},
      // A patch whose centre is more than 500 units away does not count, however wide it is.
      {"wide patch, centre too far", 1000, 1000, 700, 1000, 1000 - 600, false},
      {"wide patch, centre just near enough", 1000, 1000, 700, 1000, 1000 - 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskFireObj> fire(Burn(c.fireX, c.fireY, c.radius));
    EXPECT_EQ(DskFireObj::IsPointInFire(arena.Get(), {c.x, c.y}), c.burns);
    arena->RemoveDungObj(fire.Get(), 0.0f);
    EXPECT_FALSE(DskFireObj::IsPointInFire(arena.Get(), {c.x, c.y})) << "a removed patch still burns";
  }
}

TEST_F(FireObjTest, OnlyFirePatchesBurn) {
  // Another board object as wide as a fire is no fire.
  StrongRef<EmwLightFXObj> light(new EmwLightFXObj);
  light->SetPos(600, 600);
  light->radius = 300;
  ASSERT_TRUE(arena->InsertDungObj(light.Get(), false));
  EXPECT_FALSE(DskFireObj::IsPointInFire(arena.Get(), {600, 600}));
  // Of several patches, any one is enough.
  Burn(100, 100, 50);
  Burn(600, 700, 50);
  EXPECT_TRUE(DskFireObj::IsPointInFire(arena.Get(), {600, 680}));
  EXPECT_FALSE(DskFireObj::IsPointInFire(arena.Get(), {600, 600}));
  // A board without a grid holds nothing.
  StrongRef<DskDungeon> empty(new DskDungeon());
  EXPECT_FALSE(DskFireObj::IsPointInFire(empty.Get(), {0, 0}));
}

TEST_F(FireObjTest, EveryLivePatchIsInTheInstanceList) {
  const size_t before = DskFireObj::Instances().size();
  std::vector<StrongRef<Vyr::RefObj>> made;
  for (int i = 0; i < 2; ++i) made.emplace_back(Vyr::Class::FindClass("DskFireObj")->CreateRefInstance());
  ASSERT_NE(Vyr::Cast<DskFireObj>(made[0].Get()), nullptr);
  EXPECT_EQ(DskFireObj::Instances().size(), before + 2);
  EXPECT_EQ(DskFireObj::Instances().count(static_cast<DskFireObj*>(made[1].Get())), 1u);
  made.pop_back();
  EXPECT_EQ(DskFireObj::Instances().size(), before + 1);
  const auto* fire = static_cast<DskFireObj*>(made[0].Get());
  EXPECT_EQ(fire->flare, 0.0f);
  EXPECT_EQ(fire->flareStartSize, 0.0f);
  EXPECT_EQ(fire->flameCounter, 0);
}

}  // namespace
}  // namespace BattleTest
