// Nested effects inside a window of the parent's time, and the emitter movers.
#include <cmath>

#include "engine/fx/effect_inst_element.h"
#include "engine/fx/em_auto_mover.h"
#include "engine/fx/emitter_mover.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using FxTest::ProbeElement;
using Vyr::EffectInstanceBase;
using Vyr::EffectInstElement;
using Vyr::EmAutoMover;
using Vyr::ParticleEffect;
using Vyr::StrongRef;

// The parent effect has one element, which plays a nested effect whose only element is a probe.
// Whatever the probe records is therefore what the parent handed down after its own window,
// offset, speed and movers.
class NestedEffectTest : public FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    nested = new ParticleEffect("effects\\nested.vyr");
    probe = new ProbeElement();
    // The nested effect takes the probe over, so `probe` is a borrowed pointer, as `element` is
    // for the parent effect.
    nested->InsertObject(probe);
    element = Add(new EffectInstElement("nested"));
    element->SetEffect(nested.Get());
    effect->effectTime = 2.0f;
  }
  void TearDown() override {
    nested = nullptr;
    FxFixture::TearDown();
  }
  StrongRef<ParticleEffect> nested;
  ProbeElement* probe = nullptr;
  EffectInstElement* element = nullptr;
};

TEST_F(NestedEffectTest, TheNestedEffectPlaysInsideItsWindowWithEasedFades) {
  element->window = {0, 1};
  element->fade = {0.25f, 0.25f};
  element->power = 0.5f;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // The parent's time as each frame sees it: 0, 0.125, ..., 1.0, then past the window.
  std::vector<float> handed;
  for (int i = 0; i < 10; ++i) {
    // A power of -1 marks a frame in which the probe was not updated, which differs from an update
    // with power 0.
    probe->lastPower = -1;
    Step(instance, 0.125f);
    handed.push_back(probe->lastPower);
  }
  // At 0.125 the fade-in is half done, giving 0.5 * 0.5 = 0.25, and at 0.875 the fade-out mirrors
  // it. At 1.0 the probe is still called with power 0; at 1.125 it is not called at all.
  const std::vector<float> expected = {0, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0, -1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(handed[i], expected[i], 1e-5) << i;
}

TEST_F(NestedEffectTest, TheNestedEffectAdvancesOnlyWhenDrawnAndFollowsTheParentsStop) {
  element->position = {10, 20, 1};
  element->speed = 2.0f;
  element->angle = 0.25f;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // The element's state is an instance of its own, with its own time and flags.
  auto* own = static_cast<EffectInstanceBase*>(instance.GetState(0));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetEffect(), nested.Get());

  instance.UpdateElements(0.25f, 0.5f, {1, 2, 3}, 1.0f, false);  // not drawn: the nested one waits
  EXPECT_EQ(own->effectTime, 0.0f);
  instance.UpdateElements(0.25f, 0.5f, {1, 2, 3}, 1.0f, true);
  // A step of 0.25 at speed 2 advances the nested time by 0.5. The skipped step before it is not
  // made up for.
  EXPECT_EQ(own->effectTime, 0.5f);
  // The element's position is added to the origin, (1, 2, 3) + (10, 20, 1), and its angle to the
  // parent's, 0.5 + 0.25.
  EXPECT_EQ(probe->lastOrigin, (Vyr::Point3D<float>{11, 22, 4}));
  EXPECT_EQ(probe->lastAngle, 0.75f);

  instance.Stop();
  instance.UpdateElements(0.25f, 0, {0, 0, 0}, 1.0f, true);
  EXPECT_TRUE(own->IsStopped());
  // Clearing the flag by hand shows that the nested instance copies the parent's state both ways
  // on each drawn update. The cast is needed because ~ widens its operand to int.
  instance.flags &= static_cast<uint8_t>(~EffectInstanceBase::FLAG_STOPPED);
  instance.UpdateElements(0.25f, 0, {0, 0, 0}, 1.0f, true);
  EXPECT_FALSE(own->IsStopped());

  // The parent's size scale reaches what the nested effect draws.
  instance.sizeScale = 2.0f;
  instance.UpdateElements(0.25f, 0, {0, 0, 0}, 1.0f, true);
  EXPECT_EQ(own->sizeScale, 2.0f);
}

TEST_F(NestedEffectTest, MoversShiftTheNestedEffect) {
  auto* mover = new EmAutoMover("swing");
  mover->harmonicRadius = {10, 0};
  mover->harmonicPeriod = {4, 4};
  mover->noiseMovement = {50, 50};  // dropped: harmonic motion wins
  element->InsertObject(mover);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  auto* own = static_cast<EffectInstanceBase*>(instance.GetState(0));
  own->clock = 1.0f;  // the nested instance's clock drives its movers; it advances by the step first
  // A step of 0 leaves the nested clock at 1, a quarter of the 4 s period, where the sine is 1 and
  // the x offset is the whole radius of 10.
  instance.UpdateElements(0.0f, 0, {0, 0, 0}, 1.0f, true);
  EXPECT_NEAR(probe->lastOrigin.x, 10.0f, 1e-4);
  EXPECT_NEAR(probe->lastOrigin.y, 0.0f, 1e-4);
}

TEST(EmitterMover, TheWindowFadesTheOffsetInAndOut) {
  struct Case {
    const char* name;
    float start, end, fadeIn, fadeOut, clock;
    float weight;
  };
  const std::vector<Case> cases = {
      {"never ends", 0, -1, 0, 0, 5000, 1},
      {"before the start", 2, -1, 1, 0, 1.5f, 0},
      {"half way into the fade", 2, -1, 1, 0, 2.5f, 0.5f},
      {"full after the fade", 2, -1, 1, 0, 3.5f, 1},
      {"past the end", 0, 4, 0, 1, 4.5f, 0},
      {"fading out", 0, 4, 0, 1, 3.5f, 0.5f},
      // An end at or below 0 with no fade-out: no division by zero, the mover stays on.
      {"end 0 without fade", -2, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EmAutoMover mover;
    mover.harmonicRadius = {0, 8};
    mover.harmonicPeriod = {1, 1};
    mover.startTime = c.start, mover.endTime = c.end;
    mover.fadeInTime = c.fadeIn, mover.fadeOutTime = c.fadeOut;
    // The mover needs only a clock here, so the instance has no effect set.
    EffectInstanceBase instance;
    instance.clock = c.clock;  // whole seconds and halves: cos is ±1 at whole periods, -1 at halves
    Vyr::Point2D<float> o = mover.GetOffset(nullptr, &instance, {0, 0, 0}, 0);
    // The y offset follows a cosine with a period of 1 s. At 2.5 s it is -8, and half weight makes
    // it -4. Whole and half seconds are its extremes, where the curve is flat, so rounding hardly
    // matters even at a clock of 5000.
    const float swing = std::cos(6.2831853f * c.clock) * 8.0f;
    EXPECT_TRUE(std::isfinite(o.y)) << c.name;
    EXPECT_NEAR(o.y, swing * c.weight, 1e-3) << c.name;
  }
}

TEST(EmitterMover, MovingInRotatedSpaceTurnsTheOffset) {
  EmAutoMover mover;
  mover.harmonicRadius = {1, 0};
  mover.harmonicPeriod = {4, 4};
  mover.moveInRotatedSpace = true;
  EffectInstanceBase instance;
  instance.clock = 1.0f;  // sin(pi / 2) = 1: offset (1, 0) before turning
  // A quarter turn takes (1, 0) to (0, 1). The angle is the last argument and affects the result
  // through moveInRotatedSpace.
  Vyr::Point2D<float> o = mover.GetOffset(nullptr, &instance, {0, 0, 0}, 1.5707964f);
  EXPECT_NEAR(o.x, 0.0f, 1e-5);
  EXPECT_NEAR(o.y, 1.0f, 1e-5);
}

}  // namespace
