// Affector ticks and the three simple affectors.
#include <cmath>

#include "engine/fx/aff_floor_bounce.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/aff_speed_control.h"
#include "engine/fx/particle_affector.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::Particle;
using Vyr::ParticleList;
using Vyr::StrongRef;

// A force that counts its ticks.
class CountingForce : public Vyr::AffForce {
 public:
  CountingForce() : AffForce("counting") {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Vyr::Point3D<float> origin, Vyr::Point2D<float> e,
              float a) override {
    ++ticks;
    AffForce::Affect(list, instance, origin, e, a);
  }
  int ticks = 0;
};

// A list of particles made by hand, returned to the pool with it.
class HandList {
 public:
  HandList() : list_(Vyr::ParticlePool::TakeList()) {}
  ~HandList() {
    for (Particle* p = list_->first; p;) {
      Particle* next = p->next;
      Vyr::ParticlePool::GiveParticle(p);
      p = next;
    }
    Vyr::ParticlePool::GiveList(list_);
  }
  Particle* Add(float x, float y, float vx, float vy, float randomFactor = 0) {
    Particle* p = Vyr::ParticlePool::TakeParticle();
    p->x = x, p->y = y, p->vx = vx, p->vy = vy, p->age = 0.5f, p->life = 1.0f, p->randomFactor = randomFactor;
    p->next = list_->first;
    list_->first = p;
    if (!list_->last) list_->last = p;
    return p;
  }
  ParticleList* get() { return list_; }

 private:
  ParticleList* list_;
};

class AffectorTest : public FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    instance.SetEffect(effect.Get());
  }
  EffectInstanceBase instance;
};

TEST_F(AffectorTest, AnAffectorTicksAtItsFrequencyInsideItsWindow) {
  auto* emitter = Add(FxTest::PointEmitter(0));
  StrongRef<CountingForce> counting(new CountingForce());
  emitter->InsertObject(counting.Get());
  instance.SetEffect(effect.Get());
  // 40 ticks a second in a 60 Hz game: two ticks in three frames.
  for (int i = 0; i < 60; ++i) Step(instance, 1.0f / 60.0f);
  EXPECT_NEAR(counting->ticks, 40, 1);

  counting->ticks = 0;
  counting->enabled = false;
  for (int i = 0; i < 30; ++i) Step(instance, 1.0f / 60.0f);
  EXPECT_EQ(counting->ticks, 0);
  counting->enabled = true;
  counting->timeStart = 5.0f;  // outside a one-second effect
  for (int i = 0; i < 30; ++i) Step(instance, 1.0f / 60.0f);
  EXPECT_EQ(counting->ticks, 0);
}

TEST_F(AffectorTest, AStepOverTheWrapCountsTheWindowTwice) {
  Vyr::AffForce force;
  force.updateFrequency = 8.0f;
  instance.clock = 0;
  // From 0.75 over 0.5: 0.5 from the old time (not clipped at the pass end) and 0.25 from the
  // reset point, 0.75 s of window in all.
  instance.effectTime = 0.75f;
  EXPECT_EQ(force.TickCount(0.5f, &instance), 6u);
  force.updateFrequency = 0;
  EXPECT_EQ(force.TickCount(0.5f, &instance), 0u);
}

TEST_F(AffectorTest, SpeedControlScalesAddsAndLimits) {
  struct Case {
    const char* name;
    float maxSpeed, minSpeed, multiply, add, speed, expected;
  };
  const std::vector<Case> cases = {
      // The limit scales by the speed measured before the add.
      {"add past the maximum", 100, -1, 1, 10, 200, 105},
      {"slow raised to the minimum", -1, 50, 1, 0, 10, 50},
      {"fast keeps its speed", -1, 50, 1, 0, 80, 80},
      {"multiply", -1, -1, 0.5f, 0, 80, 40},
      {"add without limits", -1, -1, 1, 5, 80, 85},
  };
  for (const Case& c : cases) {
    Vyr::AffSpeedControl control;
    control.maxSpeed = c.maxSpeed, control.minSpeed = c.minSpeed;
    control.speedMultiply = c.multiply, control.speedAdd = c.add;
    HandList list;
    Particle* p = list.Add(0, 0, c.speed * 0.6f, c.speed * 0.8f);
    control.Affect(list.get(), &instance, {0, 0, 0}, {0, 0}, 0);
    EXPECT_NEAR(std::hypot(p->vx, p->vy), c.expected, 1e-3) << c.name;
    EXPECT_NEAR(p->vx / p->vy, 0.75f, 1e-5) << c.name;  // the direction is kept
  }
}

TEST_F(AffectorTest, AForceAddsItsVectorOnceATickInsideTheLifeWindow) {
  Vyr::AffForce force;
  force.force = {1, 5};
  force.lifeStart = 0.25f;
  force.lifeEnd = 0.75f;
  HandList list;
  Particle* inside = list.Add(0, 0, 0, 0);
  Particle* old = list.Add(0, 0, 0, 0);
  old->age = 0.9f;
  force.Affect(list.get(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_EQ(inside->vx, 1.0f);
  EXPECT_EQ(inside->vy, 5.0f);
  EXPECT_EQ(old->vy, 0.0f);
}

TEST_F(AffectorTest, TheFloorBouncesOnlyParticlesThatJustCrossedIt) {
  Vyr::AffFloorBounce floor;
  floor.floorOffset = {-100, 50};
  floor.floorRange = {200, 0};
  floor.bounceMultiplier = {1, 1};
  floor.bounceOffset = {0, 0};
  HandList list;
  // At 40 Hz with "Fall Detect" 2 a crossing counts when 0.05 s back the particle was above.
  Particle* crossing = list.Add(10, 52, 3, 100);  // 0.05 s back: y 47
  Particle* deep = list.Add(10, 60, 3, 100);      // 0.05 s back: y 55, already below
  Particle* rising = list.Add(10, 55, 3, -100);
  Particle* aside = list.Add(150, 55, 3, 100);    // beyond the segment
  floor.Affect(list.get(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_EQ(crossing->y, 50.0f);
  EXPECT_EQ(crossing->vy, -100.0f);
  EXPECT_EQ(crossing->vx, 3.0f);
  EXPECT_EQ(deep->vy, 100.0f);
  EXPECT_EQ(deep->y, 60.0f);
  EXPECT_EQ(rising->vy, -100.0f);
  EXPECT_EQ(aside->vy, 100.0f);

  // Without fall detection any particle at or below its floor bounces.
  floor.fallDetect = 0;
  floor.Affect(list.get(), &instance, {0, 0, 0}, {0, 0}, 0);
  EXPECT_EQ(deep->vy, -100.0f);
  EXPECT_EQ(deep->y, 50.0f);
}

TEST_F(AffectorTest, AVersionOneFloorRecordKeepsTheOffsetMaximumAndDetectsNoFall) {
  Vyr::AffFloorBounce source;
  source.bounceOffset = {-2, 9};
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(source.Serialize(&writer));
  std::vector<uint8_t> bytes = file->Bytes();
  // Base block (22 bytes), then the own version byte and three pairs; version 1 holds one offset.
  const size_t versionAt = 22, offsetAt = versionAt + 1 + 24;
  bytes[versionAt] = 1;
  bytes.erase(bytes.begin() + offsetAt + 4, bytes.begin() + offsetAt + 8);  // the maximum
  bytes.resize(bytes.size() - 4);                                          // "Fall Detect"
  file->Bytes() = bytes;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  Vyr::AffFloorBounce loaded;
  ASSERT_TRUE(loaded.Serialize(&reader));
  EXPECT_EQ(reader.BytesLeft(), 0);
  EXPECT_EQ(loaded.bounceOffset, (Vyr::Point2D<float>{-2, 5}));
  EXPECT_EQ(loaded.fallDetect, 0.0f);
}

}  // namespace
