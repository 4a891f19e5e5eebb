// The floor outlines fade in, live with their owner or their life, fade out and leave the scene; the
// subsector cone covers one sector of a range ring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "game/rules/presentation/floor_outline_objs.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

class FloorOutlineTest : public BattleFixture {};

// Updates both outline kinds the same way: the life rules are shared.
template <class T>
void Step(T* outline, DskDungeon* scene, float seconds, float frame = 0.05f) {
  // The small margin keeps accumulated rounding from adding a frame: one second is 20 updates of
  // 0.05. Updates go on after an outline has left the scene, which it has to bear.
  for (float t = 0.0f; t < seconds - 1e-4f; t += frame) outline->UpdateObj(frame, scene);
}

// The fade moves by three per second, 0.15 an update. In the 1.2 second case four updates follow
// the owner's end but the progress falls just 0.45, to 0.55: the first of them notices the loss
// and the other three fade.
TEST_F(FloorOutlineTest, OutlinesFadeInLiveAndLeaveTheSceneOnceFadedOut) {
  struct Case {
    const char* name;
    float life;
    bool owned;
    bool releaseOwnerAfterOneSecond;
    // Counts from the start, including the second before the owner is released.
    float seconds;      // updated this long
    float progress;     // fade afterwards
    bool inScene;
  };
  const Case cases[] = {
      {"owned and unlimited stays shown", -1.0f, true, false, 2.0f, 1.0f, true},
      {"fades in within a third of a second", -1.0f, true, false, 0.15f, 0.45f, true},
      {"owner destroyed fades out by itself", -1.0f, true, true, 1.5f, 0.0f, false},
      {"owner destroyed, only just dying", -1.0f, true, true, 1.2f, 0.55f, true},
      {"timed life of half a second", 0.5f, true, false, 1.0f, 0.0f, false},
      {"without owner it starts dying at once", -1.0f, false, false, 0.3f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The owner never enters the scene; it merely has to exist and later be destroyed.
    StrongRef<DskCircleRendererObj> owner(new DskCircleRendererObj);
    StrongRef<DskCircleRendererObj> circle(new DskCircleRendererObj);
    StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
    circle->SetCentre(810.0f, 790.0f);
    cone->SetApex(800.0f, 800.0f);
    for (DskFloorOutlineLife* fade : {&circle->fade, &cone->fade}) {
      fade->life = c.life;
      // The fade must not keep its owner alive, otherwise the release below would destroy nothing
      // and the outline would stay.
      if (c.owned) fade->owner = owner.Get();
    }
    ASSERT_TRUE(arena->InsertDungObj(circle.Get(), false));
    ASSERT_TRUE(arena->InsertDungObj(cone.Get(), false));
    float elapsed = 0.0f;
    // During this second the owner lives, so both outlines are fully shown before they lose it.
    if (c.releaseOwnerAfterOneSecond) {
      Step(circle.Get(), arena.Get(), 1.0f);
      Step(cone.Get(), arena.Get(), 1.0f);
      owner.Reset();
      elapsed = 1.0f;
    }
    // What remains of the case's time: 1.2 - 1.0 = 0.2 seconds, or all of it when the owner was
    // not released.
    Step(circle.Get(), arena.Get(), c.seconds - elapsed);
    Step(cone.Get(), arena.Get(), c.seconds - elapsed);
    EXPECT_NEAR(circle->fade.progress, c.progress, 1e-3f);
    EXPECT_NEAR(cone->fade.progress, c.progress, 1e-3f);
    EXPECT_EQ(circle->IsInScene(), c.inScene);
    EXPECT_EQ(cone->IsInScene(), c.inScene);
    EXPECT_EQ(circle->fade.gone, !c.inScene);
    // Outlines that are still shown are taken out by hand, since the next case uses the same
    // arena. The local references keep those that left by themselves readable for the checks
    // above.
    if (circle->IsInScene()) arena->RemoveDungObj(circle.Get(), 0.0f);
    if (cone->IsInScene()) arena->RemoveDungObj(cone.Get(), 0.0f);
  }
}

// The second argument picks the sector and the third the range ring, 0 for 100 to 370 and 1 for
// 370 to 750.
TEST_F(FloorOutlineTest, ASubsectorConeCoversOneSectorOfItsRing) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // The fixture's space has three sectors around (800, 800).
  StrongRef<DskConeRendererObj> far = DskConeRendererObj::CreateForSubsector(arena.Get(), 1, 1);
  ASSERT_NE(far.Get(), nullptr);
  // The cone is handed over outside the scene; inserting it is left to the caller.
  EXPECT_FALSE(far->IsInScene());
  EXPECT_FLOAT_EQ(far->apexX, 800.0f);
  EXPECT_FLOAT_EQ(far->apexY, 800.0f);
  EXPECT_FLOAT_EQ(far->x, 800.0f);
  EXPECT_FLOAT_EQ(far->innerRadius, 370.0f);
  EXPECT_FLOAT_EQ(far->outerRadius, 750.0f);
  EXPECT_NEAR(far->width, 2.0f * kPi / 3.0f, 1e-5f);
  // Sectors are counted from pi/2 on. Sector 1 starts one sector width later and its middle is
  // half a width further: 90 + 120 + 60 = 270 degrees, so the cone points along (0, -1).
  const float middle = 2.0f * kPi / 3.0f + kPi / 2.0f + kPi / 3.0f;
  EXPECT_NEAR(far->directionX, std::cos(middle), 1e-5f);
  EXPECT_NEAR(far->directionY, std::sin(middle), 1e-5f);
  EXPECT_EQ(far->color.argb, 0xA4DEAD60u);
  // The middle of the cone lies in the sector it was made for.
  const float midRadius = 560.0f;
  // Asks the space itself as a cross-check on the formula: 560 is halfway between 370 and 750, so
  // the tested point is about (800, 240).
  EXPECT_EQ(arena->GetSpace().GetSectorIndex(800.0f + midRadius * far->directionX,
                                             800.0f + midRadius * far->directionY),
            1);

  StrongRef<DskConeRendererObj> near = DskConeRendererObj::CreateForSubsector(arena.Get(), 0, 0);
  ASSERT_NE(near.Get(), nullptr);
  EXPECT_FLOAT_EQ(near->innerRadius, 100.0f);
  EXPECT_FLOAT_EQ(near->outerRadius, 370.0f);

  EXPECT_EQ(DskConeRendererObj::CreateForSubsector(arena.Get(), -1, 0).Get(), nullptr);
  // Sector 2 exists but ring 2 does not, so this is refused for its ring. Bad indices and a
  // missing scene all give null.
  EXPECT_EQ(DskConeRendererObj::CreateForSubsector(arena.Get(), 0, 2).Get(), nullptr);
  EXPECT_EQ(DskConeRendererObj::CreateForSubsector(nullptr, 0, 0).Get(), nullptr);
}

}  // namespace
}  // namespace BattleTest
