// The noise, point-gravity and turn affectors: what one tick does to particles, their records and
// the noise affector's own duplicate.
#include <cmath>
#include <cstring>

#include "engine/core/property.h"
#include "engine/fx/aff_perlin_noise.h"
#include "engine/fx/aff_point_gravity.h"
#include "engine/fx/aff_turns.h"
#include "tests/engine/fx/fx_fixture.h"
#include "tests/support/object_records.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::Particle;
using Vyr::Point2D;
using Vyr::StrongRef;

// A quarter turn in radians. Turning by it takes (x, y) to (-y, x), which keeps the expected
// values below easy to work out by hand.
constexpr float kQuarter = 1.5707964f;

// The tests inject their own particles into the instance's list and call Affect directly, so one
// call is one tick of one affector and the velocities afterwards show its effect alone. Each
// particle's velocity is set after injection, so a test knows the exact starting value.
class PathAffectorTest : public FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    Add(FxTest::PointEmitter(0));
    instance.SetEffect(effect.Get());
  }
  Vyr::ParticleList* List() { return ListOf(instance); }
  Particle* At(float x, float y, float vx = 0, float vy = 0) {
    Particle* p = FxTest::Inject(List(), x, y, 0.5f, 1.0f);
    p->vx = vx, p->vy = vy;
    return p;
  }
  EffectInstanceBase instance;
};

// The bounds follow from counting residues 0 to percentage out of 100. For 50 that is 51 residues,
// so about 510 of 1000 particles, checked as 450 to 570 because the choice varies from tick to
// tick. For 99 all 100 residues push, which is why that case expects exactly 1000.
TEST_F(PathAffectorTest, TheNoisePercentageIsTheHighestResidueThatPushes) {
  struct Case {
    uint32_t percentage;
    int low, high;  // particles of 1000 pushed on one tick
  };
  // 0 still pushes on residue 0, about one particle in a hundred; 50 pushes 51 residues of 100.
  const std::vector<Case> cases = {{0, 2, 25}, {50, 450, 570}, {99, 1000, 1000}};
  for (const Case& c : cases) {
    instance.Reset(true);
    Vyr::AffPerlinNoise noise;
    noise.percentage = c.percentage;
    noise.scale = 0.01f;
    std::vector<Particle*> particles;
    // The uneven coordinates matter: the noise is zero on whole lattice points, and a particle
    // sitting on one would count as not pushed even though its residue was picked. The last case
    // would then miss its exact 1000.
    for (int i = 0; i < 1000; ++i) particles.push_back(At(13.7f + 0.31f * i, 41.3f + 0.17f * i));
    noise.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
    int pushed = 0;
    for (Particle* p : particles) pushed += p->vx != 0 || p->vy != 0;
    EXPECT_GE(pushed, c.low) << c.percentage;
    EXPECT_LE(pushed, c.high) << c.percentage;
  }
}

TEST_F(PathAffectorTest, NoiseAtAnimationSpeedZeroIsAFixedField) {
  Vyr::AffPerlinNoise noise;
  // With 99 the single particle is pushed on each tick, so a difference between ticks comes from
  // the field and not from the choice of particles.
  noise.percentage = 99;
  noise.scale = 0.01f;
  Particle* p = At(37.5f, 12.25f);
  std::vector<Point2D<float>> pushes;
  for (float clock : {0.0f, 1.5f, 7.25f}) {
    instance.clock = clock;
    // The push is added to the velocity, so it is zeroed before each tick; what remains afterwards
    // is that tick's push alone.
    p->vx = p->vy = 0;
    noise.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
    pushes.push_back({p->vx, p->vy});
  }
  // Without this check the two equalities below would also hold for an affector that pushes
  // nothing.
  EXPECT_NE(pushes[0], (Point2D<float>{0, 0}));
  EXPECT_EQ(pushes[1], pushes[0]);
  EXPECT_EQ(pushes[2], pushes[0]);

  // A moving field pushes differently as the clock goes on.
  noise.animSpeed = 1;
  instance.clock = 0;
  p->vx = p->vy = 0;
  noise.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  Point2D<float> first{p->vx, p->vy};
  instance.clock = 0.37f;
  p->vx = p->vy = 0;
  noise.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_NE((Point2D<float>{p->vx, p->vy}), first);
}

TEST_F(PathAffectorTest, GravityPullsTowardsThePointByItsMode) {
  // The strength is left at its default, which pulls by 10 on each axis. In the first case (90,
  // 40) lies left of and above (100, 50), so (1, 2) becomes (11, 12) and then (10.89, 11.88). An
  // axis that is level with the point gets no pull, just the factor. A particle exactly on the
  // point has no direction along the line, and the expected result is again its own velocity times
  // 0.99.
  struct Case {
    const char* name;
    uint8_t mode;
    Point2D<float> at, v, expected;
  };
  // The point is (100, 50); the factor 0.99 applies after the pull.
  const std::vector<Case> cases = {
      {"per axis, left of and above", 0, {90, 40}, {1, 2}, {11 * 0.99f, 12 * 0.99f}},
      {"per axis, right of and below", 0, {110, 60}, {0, 0}, {-10 * 0.99f, -10 * 0.99f}},
      {"per axis, level with it", 0, {100, 50}, {3, 4}, {3 * 0.99f, 4 * 0.99f}},
      // Along the line: x pulls towards the point, y pushes towards (d.y, -d.x).
      {"along the line, left of it", 1, {40, 50}, {0, 0}, {10 * 0.99f, -10 * 0.99f}},
      {"along the line, exactly on it", 1, {100, 50}, {5, -5}, {5 * 0.99f, -5 * 0.99f}},
  };
  for (const Case& c : cases) {
    instance.Reset(true);
    Vyr::AffPointGravity gravity;
    gravity.offsetMode = 3;  // absolute
    gravity.offset = {100, 50};
    gravity.mode = c.mode;
    Particle* p = At(c.at.x, c.at.y, c.v.x, c.v.y);
    gravity.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
    EXPECT_NEAR(p->vx, c.expected.x, 1e-4) << c.name;
    EXPECT_NEAR(p->vy, c.expected.y, 1e-4) << c.name;
  }
}

// Mode 0 adds emitter and offset, turns the sum and then adds the instance's place. Mode 1 leaves
// the emitter out, and mode 2 also leaves out the turn. Mode 7 behaves like the 3 used in the
// gravity test: the offset itself is the point.
TEST_F(PathAffectorTest, ThePointIsPlacedByTheOffsetMode) {
  struct Case {
    uint8_t mode;
    Point2D<float> expected;
  };
  // Instance at (100, 50) turned a quarter, emitter at (10, 0), offset (0, 5).
  const std::vector<Case> cases = {
      {0, {95, 60}},   // (10, 5) turned is (-5, 10)
      {1, {95, 50}},   // (0, 5) turned is (-5, 0)
      {2, {100, 55}},  // not turned
      {7, {0, 5}},     // absolute
  };
  for (const Case& c : cases) {
    Vyr::AffPointGravity gravity;
    gravity.offset = {0, 5};
    gravity.offsetMode = c.mode;
    Point2D<float> p = gravity.Point({100, 50, 0}, {10, 0}, kQuarter);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << int(c.mode);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << int(c.mode);
  }
}

TEST_F(PathAffectorTest, TurnsPushSidewaysAndTurnRandomlyAndPeriodically) {
  Vyr::AffTurns turns;
  // Switching the periodic turn off leaves the default sideways push: a velocity of (100, 0) gains
  // 10 across its direction and keeps its 100 along it.
  turns.sinusSize = 0;
  Particle* p = At(0, 0, 100, 0);
  turns.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_FLOAT_EQ(p->vx, 100);
  EXPECT_FLOAT_EQ(p->vy, 10);  // downward on screen

  // A periodic turn of cos(frequency × age) × size radians, after the push.
  turns.angularForce = 0;
  turns.sinusSize = 0.5f;
  turns.sinusFrequency = 2;
  p->vx = 100, p->vy = 0, p->age = 0.5f;
  turns.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  // With frequency 2 and age 0.5 the angle is cos(1) × 0.5, about 0.27 radians, so (100, 0) turns
  // to about (96.4, 26.7) and keeps its length.
  const float b = static_cast<float>(std::cos(1.0)) * 0.5f;
  EXPECT_NEAR(p->vx, 100 * std::cos(b), 1e-3);
  EXPECT_NEAR(p->vy, 100 * std::sin(b), 1e-3);

  // A certain random turn within a range of one angle.
  turns.sinusSize = 0;
  turns.turnChance = 1.0f;
  // Both ends of the range are equal, so whatever is drawn the angle is a quarter turn and the
  // result can be checked exactly.
  turns.turnAngle = {kQuarter, kQuarter};
  p->vx = 100, p->vy = 0;
  turns.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_NEAR(p->vx, 0, 1e-3);
  EXPECT_NEAR(p->vy, 100, 1e-3);
}

TEST_F(PathAffectorTest, ARestingParticleIsNotTurnedAndTakesNoDraw) {
  Vyr::AffTurns turns;
  turns.turnChance = 1.0f;
  Particle* p = At(0, 0, 0, 0);
  // This is a copy of the shared generator's state, not a reference to it. If Affect draws
  // nothing, the next number of both is the same; a single draw would put them out of step. The
  // comparison itself advances the shared generator, so the copy is taken anew before the second
  // half.
  auto expected = Vyr::VisualRandomEngine();
  turns.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_EQ(p->vx, 0.0f);
  EXPECT_EQ(p->vy, 0.0f);
  EXPECT_EQ(Vyr::VisualRandomEngine().Next(), expected.Next());
  // A moving particle does draw.
  p->vx = 1;
  expected = Vyr::VisualRandomEngine();
  turns.Affect(List(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_NE(Vyr::VisualRandomEngine().Next(), expected.Next());
}

TEST_F(PathAffectorTest, TheTurnPropertiesShowPercentAndDegrees) {
  Vyr::AffTurns turns;
  Vyr::CppClass* cls = Vyr::AffTurns::StaticClass();
  // The text is in percent and degrees while the fields hold a fraction and radians: "25" is
  // stored as 0.25 and "-90" as minus a quarter turn. Reading the text back has to undo the
  // conversion, with two decimals per angle.
  ASSERT_TRUE(cls->FindValueProperty("Random Turn Chance")->SetText(&turns, "25"));
  EXPECT_FLOAT_EQ(turns.turnChance, 0.25f);
  ASSERT_TRUE(cls->FindValueProperty("Random Turn Min,Max Angle")->SetText(&turns, "-90, 45"));
  EXPECT_FLOAT_EQ(turns.turnAngle.x, -kQuarter);
  EXPECT_FLOAT_EQ(turns.turnAngle.y, kQuarter / 2);
  EXPECT_EQ(cls->FindValueProperty("Random Turn Min,Max Angle")->GetText(&turns), "-90.00, 45.00");
}

TEST_F(PathAffectorTest, ADuplicatedNoiseAffectorComesBackEnabledWithTheDefaultTimeWindow) {
  StrongRef<Vyr::AffPerlinNoise> noise(new Vyr::AffPerlinNoise("noise"));
  // Each value set here differs from what a fresh affector would show, so the checks can tell a
  // copied field from a default one. The enabled flag and the two times are the fields that are
  // not carried over.
  noise->enabled = false;
  noise->timeStart = 2, noise->timeEnd = 3;
  noise->updateFrequency = 12, noise->lifeStart = 0.1f, noise->lifeEnd = 0.6f;
  noise->force = {3, 4}, noise->scale = 0.5f, noise->animSpeed = 2, noise->percentage = 70;
  StrongRef<Vyr::Object> made(noise->Duplicate("copy"));
  auto* copy = Vyr::Cast<Vyr::AffPerlinNoise>(made.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "copy");
  EXPECT_TRUE(copy->enabled);
  EXPECT_EQ(copy->timeStart, 0.0f);
  EXPECT_EQ(copy->timeEnd, 1000.0f);
  EXPECT_EQ(copy->updateFrequency, 12.0f);
  EXPECT_EQ(copy->lifeStart, 0.1f);
  EXPECT_EQ(copy->lifeEnd, 0.6f);
  EXPECT_EQ(copy->force, (Point2D<float>{3, 4}));
  EXPECT_EQ(copy->scale, 0.5f);
  EXPECT_EQ(copy->animSpeed, 2.0f);
  EXPECT_EQ(copy->percentage, 70u);
}

// Read whole: every byte of the record taken.
bool ReadInto(Vyr::Object& object, const std::vector<uint8_t>& bytes) {
  // Starting at -1 means that a read which leaves the count unset cannot pass for one that took
  // the whole record.
  int64_t left = -1;
  return VyrTest::ReadObjectRecord(object, bytes, &left) && left == 0;
}

TEST_F(PathAffectorTest, RecordsComeBackAndRefuseAnyOtherVersionInEachBlock) {
  Vyr::AffPerlinNoise noise;
  noise.force = {1, 2}, noise.scale = 3, noise.animSpeed = 4, noise.percentage = 5, noise.updateFrequency = 6;
  Vyr::AffPointGravity gravity;
  gravity.offset = {7, 8}, gravity.offsetMode = 2, gravity.strength = {9, 10}, gravity.accelerate = 0.5f;
  gravity.mode = 1, gravity.lifeEnd = 0.75f;
  Vyr::AffTurns turns;
  turns.angularForce = 11, turns.turnChance = 0.125f, turns.turnAngle = {-1, 2}, turns.sinusSize = 3;
  turns.sinusFrequency = 4, turns.timeEnd = 20;
  struct Case {
    Vyr::ParticleAffector* source;
    std::vector<size_t> versionBytes;  // where each block's version byte sits
  };
  // The noise affector's own block comes first; the others follow the base block of 22 bytes.
  const std::vector<Case> cases = {{&noise, {0, 21}}, {&gravity, {0, 22, 32}}, {&turns, {0, 22}}};
  for (const Case& c : cases) {
    const std::string name = c.source->GetClass()->GetName();
    std::vector<uint8_t> bytes = VyrTest::WriteObjectRecord(*c.source);
    StrongRef<Vyr::Object> loaded(c.source->GetClass()->CreateObjInstance("loaded"));
    ASSERT_TRUE(ReadInto(*loaded, bytes)) << name;
    // Writing the loaded object again and comparing bytes checks each stored field at once,
    // without naming them per class.
    EXPECT_EQ(VyrTest::WriteObjectRecord(*loaded), bytes) << name;
    for (size_t at : c.versionBytes) {
      // First make sure the offset still points at a version byte. If the layout shifted, the
      // change below would spoil some other value and the refusal would prove nothing about
      // versions.
      ASSERT_EQ(bytes[at], 1) << name << " " << at;
      std::vector<uint8_t> changed = bytes;
      changed[at] = 2;
      StrongRef<Vyr::Object> refused(c.source->GetClass()->CreateObjInstance("refused"));
      EXPECT_FALSE(ReadInto(*refused, changed)) << name << " " << at;
    }
  }
  std::vector<uint8_t> bytes = VyrTest::WriteObjectRecord(noise);
  float force = 0;
  // The force directly follows the version byte at 0, which shows that the noise affector's own
  // block comes first. It is copied out because offset 1 is not aligned for a float.
  std::memcpy(&force, &bytes[1], 4);
  EXPECT_EQ(force, 1.0f);
}

}  // namespace
