// What one effect file may ask of a frame: emitted and live particles per emitter, spawns of
// particle-emitting particles and affector ticks are held, and each hold is logged once. The
// effects are records read through the effect manager, as a game loads them.
#include <string>

#include "engine/fx/aff_force.h"
#include "engine/fx/part_part_emitter.h"
#include "engine/fx/particle_affector.h"
#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::ParticleEmitter;
using Vyr::StrongRef;

class FrameCapsTest : public FxFixture {
 protected:
  // The effect written as its file and read back by the manager.
  Vyr::ParticleEffect* Loaded(const std::string& name = "effects\\capped.vyr") {
    package->Put(name, FxTest::TreeBytes(effect.Get()));
    Vyr::ParticleEffect* loaded = Vyr::EffectManager::Get()->GetEffect(name, false);
    EXPECT_NE(loaded, nullptr);
    return loaded;
  }
};

TEST_F(FrameCapsTest, EmissionPastTheCapsIsHeldAndLoggedOnce) {
  struct Case {
    const char* name;
    float rate;
    uint32_t burst;
    int frames;
    int expected;  // alive after the frames
  };
  constexpr int kStep = ParticleEmitter::kMaxEmittedPerUpdate;
  constexpr int kLive = static_cast<int>(ParticleEmitter::kMaxLiveParticles);
  const Case cases[] = {
      {"a billion a second", 1e9f, 0, 1, kStep},
      {"a burst of 2^30", 1.0f, 1u << 30, 1, kStep},
      // Each frame adds the most an update may until the list is full; then it stays full.
      {"a long-lived flood", 1e9f, 0, kLive / kStep + 3, kLive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("effects\\") + c.name + ".vyr";
    effect = new Vyr::ParticleEffect("effects\\flood.vyr");
    effect->effectTime = 100.0f;
    Vyr::RectEmitter* emitter = Add(FxTest::PointEmitter(c.rate, 1000.0f));
    emitter->burstParticles = c.burst;
    emitter->emitWindow = {0, 100.0f};
    log->Clear();
    EffectInstanceBase instance;
    instance.SetEffect(Loaded(file));
    for (int i = 0; i < c.frames; ++i) Step(instance, 0.25f);
    EXPECT_EQ(Count(instance), c.expected);
    EXPECT_EQ(instance.particleCount, static_cast<uint32_t>(c.expected));
    EXPECT_EQ(log->Count("ParticleEmitter::HoldEmission -> point of " + file + " asks for"), 1u);
    EXPECT_TRUE(log->Contains("(at most 4096 an update, 16384 alive)"));
  }
}

TEST_F(FrameCapsTest, ParticlesSpawnedByParticlesAreHeldAsOneEmission) {
  effect->effectTime = 100.0f;
  Vyr::RectEmitter* source = Add(FxTest::PointEmitter(400.0f, 1000.0f));
  source->emitWindow = {0, 0.1f};
  auto* spawner = Add(new Vyr::PartPartEmitter("spawner"));
  spawner->emitRate = 2000.0f;  // 200 from each of the 40 sources in a step of 0.1
  spawner->partLife = {1000.0f, 1000.0f};
  spawner->emitWindow = {0, 100.0f};
  EffectInstanceBase instance;
  instance.SetEffect(Loaded());
  Step(instance, 0.1f);
  ASSERT_EQ(Count(instance, 0), 40);
  EXPECT_EQ(Count(instance, 1), ParticleEmitter::kMaxEmittedPerUpdate);
  EXPECT_TRUE(log->Contains("ParticleEmitter::HoldEmission -> spawner of effects\\capped.vyr asks for 8000 particles"));
}

TEST_F(FrameCapsTest, AffectorTicksPastTheCapAreHeldAndLoggedOnce) {
  effect->effectTime = 100.0f;
  Vyr::RectEmitter* emitter = Add(FxTest::PointEmitter(4.0f, 1000.0f));
  emitter->emitWindow = {0, 100.0f};
  auto* force = new Vyr::AffForce("push");
  force->force = {1.0f, 0};
  force->updateFrequency = 1e12f;
  emitter->InsertObject(force);
  EffectInstanceBase instance;
  instance.SetEffect(Loaded());
  Step(instance, 0.25f);  // the first particle is born
  ASSERT_EQ(Count(instance), 1);
  // Each tick adds the force once to the particle's speed: the second frame runs the capped count.
  Step(instance, 0.25f);
  const Vyr::Particle* oldest = ListOf(instance)->last;
  ASSERT_NE(oldest, nullptr);
  EXPECT_FLOAT_EQ(oldest->vx, static_cast<float>(Vyr::ParticleAffector::kMaxTicksPerUpdate));
  Step(instance, 0.25f);
  EXPECT_EQ(log->Count("ParticleAffector::HeldTickCount -> push of effects\\capped.vyr asks for"), 1u);
  EXPECT_TRUE(log->Contains("ticks in one update, held to 256"));
}

TEST_F(FrameCapsTest, WhatTheBuiltEffectsAskForStaysBelowTheCaps) {
  // The largest rate and burst the content uses: nothing is held and nothing is logged.
  effect->effectTime = 1.0f;
  Vyr::RectEmitter* flames = Add(FxTest::PointEmitter(220.0f, 1.0f));
  Vyr::RectEmitter* sparks = Add(FxTest::PointEmitter(1.0f, 1.0f));
  sparks->burstParticles = 60;
  flames->InsertObject(new Vyr::AffForce("drift"));
  EffectInstanceBase instance;
  instance.SetEffect(Loaded());
  Step(instance, 0.25f);
  EXPECT_EQ(Count(instance, 0), 55);
  EXPECT_EQ(Count(instance, 1), 60);
  EXPECT_FALSE(log->Contains("held to"));
}

}  // namespace
