// Placed instances: release, kill, scale paths, and the self-moving variant.
#include <cmath>

#include "engine/app/simple_group_object.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectAdvInstObj;
using Vyr::EffectInstanceBase;
using Vyr::EffectInstObj;
using FxTest::ProbeElement;
using Vyr::StrongRef;

class EffectInstObjTest : public FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    probe = Add(new ProbeElement());
    scene = new Vyr::SimpleGroupObject("scene");
  }
  void TearDown() override {
    scene = nullptr;
    FxFixture::TearDown();
  }
  // A new instance of the effect inside the scene; the scene holds it.
  EffectInstObj* Placed(EffectInstObj* instance) {
    instance->SetEffect(effect.Get());
    scene->InsertObject(instance);
    return instance;
  }
  size_t InScene() {
    std::vector<Vyr::Object*> members;
    scene->EnumObjects(0, members);
    return members.size();
  }

  ProbeElement* probe = nullptr;
  StrongRef<Vyr::SimpleGroupObject> scene;
};

TEST_F(EffectInstObjTest, AnInstanceAskedToReleaseLeavesAfterItsLastPassOnceEmpty) {
  effect->loops = 0;
  EffectInstObj* placed = Placed(new EffectInstObj("placed", {5, 6, 7}));
  placed->flags |= EffectInstanceBase::FLAG_RELEASE_WHEN_FINISHED;
  probe->particles = 3;
  Vyr::WeakRef alive(placed);
  for (int i = 0; i < 3; ++i) {
    placed->Update(0.5f);
    placed->Render(0);
  }
  // The pass ended in the last render's step; the particles are still there.
  ASSERT_TRUE(placed->IsStopped());
  placed->Update(0.5f);
  EXPECT_NE(placed->flags & EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY, 0);
  placed->Render(0);
  placed->Update(0.5f);
  EXPECT_EQ(InScene(), 1u);
  probe->particles = 0;
  placed->Render(0);
  placed->Update(0.5f);
  EXPECT_EQ(InScene(), 0u);
  EXPECT_FALSE(alive.IsAlive());
}

TEST_F(EffectInstObjTest, AnUpdateAcceptsTheStepAndTheRenderPlaysAndDrawsIt) {
  effect->speedMultiplier = 2.0f;
  effect->rotationOffset = 0.5f;
  EffectInstObj* placed = Placed(new EffectInstObj("placed", {5, 6, 7}));
  placed->playbackSpeed = 0.5f;
  placed->rotation = 1.0f;
  placed->power = 0.75f;
  placed->Update(0.25f);
  EXPECT_EQ(probe->calls, 0);
  placed->Render(0);
  EXPECT_EQ(probe->lastDt, 0.25f);
  EXPECT_EQ(probe->lastAngle, 1.5f);
  EXPECT_EQ(probe->lastPower, 0.75f);
  EXPECT_TRUE(probe->lastDraw);
  EXPECT_EQ(probe->lastOrigin, (Vyr::Point3D<float>{5, 6, 7}));
  EXPECT_EQ(placed->effectTime, 0.25f);

  // Not drawn in a frame: the next update simulates the step without drawing.
  placed->Update(0.25f);
  placed->Update(0.25f);
  EXPECT_FALSE(probe->lastDraw);
  EXPECT_EQ(placed->effectTime, 0.5f);

  // Power 0 draws nothing and keeps the step for later.
  placed->power = 0;
  probe->calls = 0;
  placed->Render(0);
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(placed->pendingStep, 0.25f);

  // A scale other than 1 runs the elements at the local origin.
  placed->power = 1;
  placed->scale = {1.0001f, 1};
  placed->Render(0);
  EXPECT_EQ(probe->lastOrigin, (Vyr::Point3D<float>{0, 0, 7}));
  placed->scale = {1, 1};
  placed->Update(0.25f);
  placed->Render(0);
  EXPECT_EQ(probe->lastOrigin, (Vyr::Point3D<float>{5, 6, 7}));
}

TEST_F(EffectInstObjTest, AKillEasesThePowerDownThenStopsAndReleases) {
  EffectInstObj* placed = Placed(new EffectInstObj("placed"));
  Vyr::WeakRef alive(placed);
  probe->particles = 2;
  placed->Kill(2.0f, 0.5f, true);
  std::vector<float> power;
  for (int i = 0; i < 8; ++i) {
    placed->Update(0.25f);
    power.push_back(placed->power);
  }
  const std::vector<float> expected = {1, 1, 1, 1, 1, 1, 0.5f, 0};  // eased over the last half second
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(power[i], expected[i]) << i;
  EXPECT_TRUE(placed->IsStopped());
  EXPECT_EQ(InScene(), 1u);  // removed once empty
  probe->particles = 0;
  placed->Update(0.25f);
  EXPECT_EQ(InScene(), 0u);
  EXPECT_FALSE(alive.IsAlive());

  EffectInstObj* now = Placed(new EffectInstObj("now"));
  now->Kill(0, 0, false);
  EXPECT_TRUE(now->IsStopped());
  now->Update(0.25f);
  EXPECT_EQ(InScene(), 1u);  // stopped without release: stays
}

TEST_F(EffectInstObjTest, AnAdvancedInstanceWaitsForItsDelayAndMovesHarmonically) {
  auto* moving = new EffectAdvInstObj("moving", {100, 100, 0}, {10, 0}, {4, 4}, {0, 0});
  Placed(moving);
  moving->delay = 1.0f;
  for (int i = 0; i < 3; ++i) {
    moving->Update(0.25f);
    moving->Render(0);
  }
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(moving->clock, 0.0f);
  moving->Update(0.25f);  // the delay runs out: total time starts
  moving->SetAutoOrient(true);
  const float rightThenLeft[2][2] = {{0.5f, 1.5707964f}, {1.5f, -1.5707964f}};
  for (const auto& step : rightThenLeft) {
    moving->Update(step[0]);
    const float t = moving->totalTime;
    EXPECT_NEAR(moving->motionOffset.x, 10.0f * std::sin(3.14159265f * t / 2.0f), 1e-4);
    EXPECT_EQ(moving->motionOffset.y, 0.0f);
    EXPECT_NEAR(moving->rotation, step[1], 1e-4);  // turned along the motion
    moving->Render(0);
    EXPECT_NEAR(probe->lastOrigin.x, 100.0f + moving->motionOffset.x, 1e-4);
  }
  EXPECT_EQ(moving->position, (Vyr::Point3D<float>{100, 100, 0}));  // the owner's place is kept
}

}  // namespace
