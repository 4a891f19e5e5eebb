// Particles that emit particles: the source's life window, the spawn point and direction measured
// from the source particle, counts, and sources that are not there.
#include <cmath>
#include <cstring>

#include "engine/core/property.h"
#include "engine/fx/effect_attached_sprite.h"
#include "engine/fx/part_part_emitter.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using FxTest::Inject;
using Vyr::EffectInstanceBase;
using Vyr::PartPartEmitter;
using Vyr::Particle;
using Vyr::StrongRef;

constexpr float kQuarter = 1.5707964f;

class PartPartTest : public FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    Add(FxTest::PointEmitter(0));  // the source: emits nothing by itself
    spawner = Add(new PartPartEmitter("spawner"));
    spawner->emitRate = 10;  // one particle in a step of 0.1
    spawner->partLife = {5, 5};
    spawner->angleMin = spawner->angleMax = 0;
    spawner->speedMin = spawner->speedMax = 20;
    instance.SetEffect(effect.Get());
  }
  // Runs the spawner alone for one step; returns what it says it emitted.
  int EmitOnce(float dt = 0.1f) { return spawner->Emit(dt, {0, 0, 0}, 0, ListOf(instance, 1), &instance); }
  std::vector<Particle*> Spawned() {
    std::vector<Particle*> out;
    for (Particle* p = ListOf(instance, 1)->first; p; p = p->next) out.push_back(p);
    return out;
  }

  PartPartEmitter* spawner = nullptr;
  EffectInstanceBase instance;
};

TEST_F(PartPartTest, OnlySourceParticlesInsideTheLifeWindowSpawn) {
  spawner->lifeStart = 0.5f;
  spawner->lifeEnd = 1.0f;
  // Life fractions 0.25, 0.5, 0.75 and 1: the last three are in the second half of their lives.
  for (int i = 1; i <= 4; ++i) Inject(ListOf(instance), 100.0f * i, 0, 0.25f * i, 1.0f);
  EXPECT_EQ(EmitOnce(), 3);
  std::vector<float> xs;
  for (Particle* p : Spawned()) xs.push_back(p->x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{200, 300, 400}));
}

TEST_F(PartPartTest, TheOffsetAndLaunchFollowTheWayTheSourceFaces) {
  struct Case {
    const char* name;
    float rotationOffset, spinAngle;
    float x, y, vx, vy;  // relative to the source at (50, 60)
  };
  const std::vector<Case> cases = {
      {"unrotated: above, flying up", 0, 0, 0, -10, 0, -20},
      // The drawn angle is the rotation offset plus the spin angle.
      {"turned a quarter: right, flying right", 1.0f, kQuarter - 1.0f, 10, 0, 20, 0},
  };
  spawner->offset = {0, 10};
  for (const Case& c : cases) {
    instance.Reset(true);
    Particle* source = Inject(ListOf(instance), 50, 60, 0.5f);
    source->rotationOffset = c.rotationOffset;
    source->spinAngle = c.spinAngle;
    ASSERT_EQ(EmitOnce(), 1) << c.name;
    Particle* p = Spawned().at(0);
    EXPECT_NEAR(p->x - 50, c.x, 1e-4) << c.name;
    EXPECT_NEAR(p->y - 60, c.y, 1e-4) << c.name;
    EXPECT_NEAR(p->vx, c.vx, 1e-4) << c.name;
    EXPECT_NEAR(p->vy, c.vy, 1e-4) << c.name;
    // The new particle is turned as its source.
    EXPECT_NEAR(p->rotationOffset, c.rotationOffset + c.spinAngle, 1e-6) << c.name;
  }
}

TEST_F(PartPartTest, EveryQualifyingSourceParticleTakesTheWholeCountAndUpdateCountsThem) {
  spawner->emitRate = 20;  // two particles in a step of 0.1
  for (int i = 0; i < 3; ++i) Inject(ListOf(instance), 10.0f * i, 0, 0.5f);
  Step(instance, 0.1f);
  EXPECT_EQ(Count(instance, 1), 6);
  EXPECT_EQ(instance.particleCount, 9u);  // the three sources and the six spawned
}

TEST_F(PartPartTest, ASourceThatIsNotAnotherEmittersListEmitsNothing) {
  // An element whose state is not a particle list: it must never be read as one.
  Add(new Vyr::EffectAttachedSprite("sprite"));
  instance.SetEffect(effect.Get());
  static_cast<Vyr::EffectAttachedSprite::State*>(instance.GetState(2))->age = 1.5f;  // no null "first" by chance
  Inject(ListOf(instance), 0, 0, 0.5f);
  Inject(ListOf(instance, 1), 0, 0, 0.5f);
  struct Case {
    const char* name;
    uint32_t id;
  };
  const std::vector<Case> cases = {{"itself", 1}, {"beyond the elements", 3}, {"far beyond", 0xFFFFFFFFu},
                                   {"not an emitter", 2}};
  for (const Case& c : cases) {
    spawner->emitterId = c.id;
    EXPECT_EQ(EmitOnce(), 0) << c.name;
    EXPECT_EQ(Count(instance, 1), 1) << c.name;
  }
  // An empty source, whatever the count.
  spawner->emitterId = 0;
  spawner->emitRate = 1000;
  instance.Reset(true);
  EXPECT_EQ(EmitOnce(), 0);
  Step(instance, 0.1f);
  EXPECT_EQ(Count(instance, 1), 0);
}

TEST_F(PartPartTest, TheRecordKeepsItsFieldsAheadOfTheEmittersAndRefusesOtherVersions) {
  spawner->emitterId = 7;
  spawner->speedMin = 3;
  spawner->speedMax = 9;
  spawner->angleMin = -0.5f;
  spawner->angleMax = 0.25f;
  spawner->lifeStart = 0.2f;
  spawner->lifeEnd = 0.8f;
  spawner->offset = {4, -6};
  spawner->emitRate = 33;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(spawner->Serialize(&writer));
  std::vector<uint8_t> bytes = file->Bytes();
  ASSERT_EQ(bytes[0], 1);
  uint32_t id = 0;
  std::memcpy(&id, &bytes[1 + 6 * 4], 4);  // after the version and six floats
  EXPECT_EQ(id, 7u);

  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  PartPartEmitter loaded;
  ASSERT_TRUE(loaded.Serialize(&reader));
  EXPECT_EQ(reader.BytesLeft(), 0);
  EXPECT_EQ(loaded.emitterId, 7u);
  EXPECT_EQ(loaded.speedMin, 3.0f);
  EXPECT_EQ(loaded.speedMax, 9.0f);
  EXPECT_EQ(loaded.angleMin, -0.5f);
  EXPECT_EQ(loaded.angleMax, 0.25f);
  EXPECT_EQ(loaded.lifeStart, 0.2f);
  EXPECT_EQ(loaded.lifeEnd, 0.8f);
  EXPECT_EQ(loaded.offset, (Vyr::Point2D<float>{4, -6}));
  EXPECT_EQ(loaded.emitRate, 33.0f);
  // The angles show in degrees.
  EXPECT_EQ(Vyr::PartPartEmitter::StaticClass()->FindValueProperty("Angle Min")->GetText(&loaded), "-28.648");

  for (uint8_t version : {0, 2}) {
    bytes[0] = version;
    file->Bytes() = bytes;
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    Vyr::StreamSerializator again(file.Get(), true);
    PartPartEmitter refused;
    EXPECT_FALSE(refused.Serialize(&again)) << int(version);
  }
}

}  // namespace
