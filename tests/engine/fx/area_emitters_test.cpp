// Where the rectangle and radial emitters place and launch their particles.
#include <cmath>

#include "engine/fx/radial_emitter.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::Particle;
using Vyr::RadialEmitter;
using Vyr::RectEmitter;
using Vyr::StrongRef;

class AreaEmitterTest : public FxFixture {
 protected:
  // Copies the pointers from the head of the list on, so an index in the result is a place in the
  // emitter's list. The particles still belong to the list.
  std::vector<Particle*> Born(EffectInstanceBase& instance, size_t index = 0) {
    std::vector<Particle*> out;
    for (Particle* p = ListOf(instance, index)->first; p; p = p->next) out.push_back(p);
    return out;
  }
};

TEST_F(AreaEmitterTest, ARectangleOfNoSizeStartsParticlesAtItsPositionTurnedWithTheInstance) {
  RectEmitter* emitter = Add(FxTest::PointEmitter(8));
  emitter->speed = {0, -15};
  emitter->position = {10, 0};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // At 8 particles a second, 0.25 s gives two. Unturned, the offset (10, 0) simply adds to (100,
  // 200).
  Step(instance, 0.25f, {100, 200, 0});
  for (Particle* p : Born(instance)) {
    EXPECT_EQ(p->x, 110.0f);
    EXPECT_EQ(p->y, 200.0f);
    EXPECT_EQ(p->vx, 0.0f);
    EXPECT_EQ(p->vy, -15.0f);
  }
  instance.Reset(true);
  const float quarter = 1.5707964f;
  // The quarter turn takes the offset (10, 0) to (0, 10) and the speed (0, -15) to (15, 0), so
  // both place and launch turn with the instance.
  Step(instance, 0.25f, {100, 200, 0}, quarter);
  ASSERT_EQ(Born(instance).size(), 2u);
  for (Particle* p : Born(instance)) {
    EXPECT_NEAR(p->x, 100.0f, 1e-4);
    EXPECT_NEAR(p->y, 210.0f, 1e-4);
    EXPECT_NEAR(p->vx, 15.0f, 1e-4);
    EXPECT_NEAR(p->vy, 0.0f, 1e-4);
  }
}

TEST_F(AreaEmitterTest, ALinkedRateKeepsTheDensityOfContinuousEmission) {
  StrongRef<RectEmitter> rect(new RectEmitter("rect"));
  rect->emitRate = 10;
  rect->linkRateToSize = true;
  rect->SetRectSize({200, 200});
  // The rate follows the area: 10 becomes 40 because the new rectangle has four times the
  // constructed area.
  EXPECT_FLOAT_EQ(rect->emitRate, 40.0f);
  // With a burst count set, emitRate means seconds between bursts, so the larger size must leave
  // it alone.
  rect->burstParticles = 5;
  rect->SetRectSize({400, 400});
  EXPECT_FLOAT_EQ(rect->emitRate, 40.0f);

  StrongRef<RadialEmitter> radial(new RadialEmitter("radial"));
  EXPECT_EQ(radial->emitRate, 10.0f);
  radial->linkRateToSize = true;
  // Moves the maximum out by the present width of the sector, which doubles the sector and with it
  // the rate, 10 to 20.
  radial->SetAngleMax(radial->GetAngleMax() + (radial->GetAngleMax() - radial->GetAngleMin()));
  EXPECT_FLOAT_EQ(radial->emitRate, 20.0f);
}

TEST_F(AreaEmitterTest, AUniformBurstSpreadsEvenlyOverTheSector) {
  RadialEmitter* radial = Add(new RadialEmitter("radial"));
  radial->burstParticles = 4;
  radial->emitRate = 10;  // seconds between bursts
  radial->SetAngleMin(-3.14159265f);
  radial->SetAngleMax(3.14159265f);
  radial->addOrder = 1;
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  // The step is far shorter than the 10 s between bursts, so exactly one burst of four is born.
  Step(instance, 0.1f, {50, 50, 0});
  std::vector<Particle*> born = Born(instance);
  ASSERT_EQ(born.size(), 4u);
  // Four particles over a full turn lie a quarter turn apart, starting at the minimum angle:
  // -180°, -90°, 0° and 90°, where 0° is up and y grows downwards. The end angle is not used,
  // since it would repeat the first direction. Rows are matched by list index, so the order counts
  // too.
  const float expected[4][2] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};  // down, left, up, right
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(born[i]->vx, expected[i][0], 1e-3) << i;
    EXPECT_NEAR(born[i]->vy, expected[i][1], 1e-3) << i;
    EXPECT_EQ(born[i]->x, 50.0f);  // no ring: all at the centre
    EXPECT_EQ(born[i]->y, 50.0f);
  }
}

TEST_F(AreaEmitterTest, TheEmitterScaleFlattensRingAndLaunch) {
  RadialEmitter* radial = Add(new RadialEmitter("radial"));
  // A y scale of 0 removes the vertical part of both the start offset and the launch speed, which
  // leaves a flat line.
  radial->emitterScale = {1, 0};
  radial->SetDistMin(20);
  radial->SetDistMax(30);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  ASSERT_FALSE(Born(instance).empty());
  for (Particle* p : Born(instance)) {
    EXPECT_EQ(p->vy, 0.0f);
    EXPECT_EQ(p->y, 0.0f);
    EXPECT_LE(std::fabs(p->x), 30.0f * 0.7072f);  // within ±45° of up
  }
}

TEST_F(AreaEmitterTest, AnOldRadialRecordKeepsTheNewerFieldsAsConstructed) {
  StrongRef<RadialEmitter> source(new RadialEmitter("radial"));
  source->speedMax = 250;
  source->uniformBursts = false;
  source->emitterScale = {2, 3};
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(source->Serialize(&writer));
  std::vector<uint8_t> bytes = file->Bytes();
  bytes[0] = 1;
  // Nine bytes go: one for the flag and two floats of four bytes for the scale.
  bytes.erase(bytes.begin() + 25, bytes.begin() + 34);  // "Uniform Bursts" and the scale
  file->Bytes() = bytes;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  // The source has false and (2, 3) in the removed fields, so finding true and (1, 1) shows that
  // they kept their constructed values, while speedMax is still read.
  StrongRef<RadialEmitter> loaded(new RadialEmitter("loaded"));
  ASSERT_TRUE(loaded->Serialize(&reader));
  EXPECT_EQ(loaded->speedMax, 250.0f);
  EXPECT_TRUE(loaded->uniformBursts);
  EXPECT_EQ(loaded->emitterScale, (Vyr::Point2D<float>{1, 1}));
  // A version above those the reader knows must make Serialize fail.
  bytes[0] = 4;
  file->Bytes() = bytes;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator futureReader(file.Get(), true);
  EXPECT_FALSE(loaded->Serialize(&futureReader));
}

}  // namespace
