// Emission counts, particle life and curves, and the emitter's record.
#include <cstring>

#include "tests/engine/fx/fx_fixture.h"

namespace {

using FxTest::FxFixture;
using Vyr::EffectInstanceBase;
using Vyr::ParticleCurveKey;
using Vyr::RectEmitter;
using Vyr::StrongRef;

// Checks emitters through the particles they leave behind: a test adds an emitter to the fixture's
// effect, binds an instance, advances it with Step, and reads the particle list or its count. The
// emission cases are a table of expected births per frame, while the life, curve and sprite tests
// follow particles from birth. The record tests need no instance; they write an emitter to memory,
// alter chosen bytes and load the result into a new emitter. The detail multiplier is static,
// shared by all emitters, so each emission case sets it.
class ParticleEmitterTest : public FxFixture {};

struct EmissionCase {
  const char* name;
  // Particles per second when burst is 0; otherwise the seconds from one burst to the next, so 0.5
  // means a burst every half second.
  float rate;
  uint32_t burst;
  float fadeIn;
  int16_t loops;
  // Influence says how far the detail multiplier counts: with detail 0.5, 40 per second over 0.25
  // s gives 5 at influence 1 and 10 at influence 0.
  float detail, influence;
  float step;
  std::vector<int> emitted;  // per frame
};

class EmissionTest : public ParticleEmitterTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, EachFrameEmitsWhatTheRateAndWindowGive) {
  const EmissionCase& c = GetParam();
  // A life of 100 s outlasts each case, so the change in Count is the number born and no death
  // hides in it.
  RectEmitter* emitter = Add(FxTest::PointEmitter(c.rate, 100.0f));
  emitter->burstParticles = c.burst;
  emitter->emitFadeIn = c.fadeIn;
  emitter->detailInfluence = c.influence;
  effect->loops = c.loops;
  Vyr::ParticleEmitter::SetDetailMultiplier(c.detail);
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  std::vector<int> emitted;
  for (size_t i = 0; i < c.emitted.size(); ++i) {
    int before = Count(instance);
    Step(instance, c.step);
    emitted.push_back(Count(instance) - before);
  }
  EXPECT_EQ(emitted, c.emitted) << c.name;
}

// In the continuous case 25 × 0.25 is 6.25 a frame; the running totals 6.25, 12.5, 18.75 and 25
// round down to 6, 12, 18 and 25, which gives 6, 6, 6, 7.
INSTANTIATE_TEST_SUITE_P(
    Emission, EmissionTest,
    ::testing::Values(
        // Fractions carry; nothing once the pass is over.
        EmissionCase{"continuous", 25, 0, 0, 0, 1, 1, 0.25f, {6, 6, 6, 7, 0, 0}},
        // The fade runs on the clock: a quarter second in it emits at half rate, and after a loop
        // the rate stays full.
        EmissionCase{"fade in", 100, 0, 0.5f, -1, 1, 1, 0.25f, {12, 25, 25, 25, 0, 25}},
        // Bursts every half second; the burst due at the wrap fires in the next pass, once.
        EmissionCase{"bursts", 0.5f, 10, 0, -1, 1, 1, 0.3f, {10, 10, 0, 0, 10}},
        // An interval too small to count down in steps still ends the frame: one burst a frame.
        EmissionCase{"bursts at a vanishing interval", 1e-30f, 10, 0, -1, 1, 1, 0.25f, {10, 10, 10}},
        EmissionCase{"detail halves", 40, 0, 0, -1, 0.5f, 1, 0.25f, {5, 5}},
        EmissionCase{"detail without influence", 40, 0, 0, -1, 0.5f, 0, 0.25f, {10, 10}},
        EmissionCase{"detail 0", 40, 0, 0, -1, 0, 1, 0.25f, {0, 0}}),
    [](const ::testing::TestParamInfo<EmissionCase>& info) {
      std::string n = info.param.name;
      // GoogleTest refuses spaces in parameter names, so they become underscores; names must still
      // differ afterwards. The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(ParticleEmitterTest, AParticleLivesWhileItsAgeIsNotAboveItsLife) {
  RectEmitter* emitter = Add(FxTest::PointEmitter(4, 0.5f));
  // The window lets only the first step emit, one particle at rate 4. Its age after the four steps
  // is 0, 0.25, 0.5 and 0.75, against a life of 0.5.
  emitter->emitWindow = {0, 0.25f};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  std::vector<int> alive;
  for (int i = 0; i < 4; ++i) {
    Step(instance, 0.25f);
    alive.push_back(Count(instance));
  }
  EXPECT_EQ(alive, (std::vector<int>{1, 1, 1, 0}));  // age 0.5 = life is still alive
}

TEST_F(ParticleEmitterTest, AStoppedInstanceEmitsNothingWhileItsParticlesAgeOut) {
  Add(FxTest::PointEmitter(10, 0.6f));
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);
  ASSERT_EQ(Count(instance), 5);
  instance.Stop();
  // A running emitter would add 2 here (10 × 0.25 = 2.5), so an unchanged 5 shows the stop. After
  // the next step the particles have aged 0.75 s, beyond their 0.6.
  Step(instance, 0.25f);
  EXPECT_EQ(Count(instance), 5);
  EXPECT_EQ(instance.particleCount, 5u);
  Step(instance, 0.5f);
  EXPECT_EQ(Count(instance), 0);
}

TEST_F(ParticleEmitterTest, CurvesMoveParticlesFromKeyToKey) {
  RectEmitter* emitter = Add(FxTest::PointEmitter(2, 1.0f));
  emitter->emitWindow = {0, 0.5f};
  emitter->SetSizeCurve({{0, 1, 1}, {0.5f, 3, 3}, {1, 0, 0}});
  emitter->SetAlphaCurve({{0, 0, 0}, {1, 200, 200}});
  emitter->gravity = {0, 10};
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  Step(instance, 0.5f);  // one particle, born at the end of the step
  Vyr::Particle* p = FxFixture::ListOf(instance)->first;
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->size, 1.0f);
  Step(instance, 0.25f);
  // At age 0.25 the particle is halfway between the keys at 0 and 0.5, so size is 2, and alpha is
  // a quarter of 200.
  EXPECT_FLOAT_EQ(p->size, 2.0f);
  EXPECT_FLOAT_EQ(p->alpha, 50.0f);
  EXPECT_FLOAT_EQ(p->vy, 2.5f);
  // Velocity is updated before position: the new 2.5 × 0.25 gives 0.625. Moving with the old
  // velocity would leave y at 0.
  EXPECT_FLOAT_EQ(p->y, 0.625f);
  // The particle reaches age 0.75, still within its life of 1, so p remains valid for the last two
  // checks.
  Step(instance, 0.5f);  // past the middle key: on the way down from 3 to 0
  EXPECT_FLOAT_EQ(p->size, 1.5f);
  EXPECT_FLOAT_EQ(p->alpha, 150.0f);
}

struct RepairCase {
  const char* name;
  std::vector<ParticleCurveKey> keys;
  std::vector<ParticleCurveKey> repaired;
};

// Exact comparison is enough since the expected times and values are all exactly representable.
// Sizes are compared first, which keeps the index inside both vectors.
bool SameKeys(const std::vector<ParticleCurveKey>& a, const std::vector<ParticleCurveKey>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].time != b[i].time || a[i].min != b[i].min || a[i].max != b[i].max) return false;
  return true;
}

TEST_F(ParticleEmitterTest, CurvesBreakingTheKeyRulesAreRepaired) {
  const std::vector<RepairCase> cases = {
      {"no keys", {}, {{0, 1, 1}, {1, 1, 1}}},
      {"one key", {{0.5f, 2, 3}}, {{0, 2, 3}, {0.5f, 2, 3}, {1, 2, 3}}},
      {"first above 0", {{0.25f, 2, 2}, {1, 4, 4}}, {{0, 2, 2}, {0.25f, 2, 2}, {1, 4, 4}}},
      {"last below 1", {{0, 2, 2}, {0.5f, 4, 4}}, {{0, 2, 2}, {0.5f, 4, 4}, {1, 4, 4}}},
      {"unsorted", {{1, 4, 4}, {0, 2, 2}, {0.5f, 3, 3}}, {{0, 2, 2}, {0.5f, 3, 3}, {1, 4, 4}}},
      {"times outside", {{-1, 2, 2}, {7, 4, 4}}, {{0, 2, 2}, {1, 4, 4}}},
      {"sound", {{0, 2, 2}, {1, 4, 4}}, {{0, 2, 2}, {1, 4, 4}}},
  };
  for (const RepairCase& c : cases) {
    std::vector<ParticleCurveKey> keys = c.keys;
    // Repair works in place, hence the copy. The second argument supplies values only when there
    // are no keys at all; a single key spreads its own values to times 0 and 1.
    Vyr::RepairCurve(keys, ParticleCurveKey{0, 1, 1});
    EXPECT_TRUE(SameKeys(keys, c.repaired)) << c.name;
  }
  // A repaired curve keeps every key index inside it for a whole life.
  RectEmitter* emitter = Add(FxTest::PointEmitter(10, 1.0f));
  // A lone key at 0.5 is repaired to three. The 12 steps cover 1.5 s, more than one life, so key
  // indices are checked at many ages.
  emitter->SetSpinCurve({{0.5f, 1, 1}});
  EffectInstanceBase instance;
  instance.SetEffect(effect.Get());
  for (int i = 0; i < 12; ++i) Step(instance, 0.125f);
  for (Vyr::Particle* p = ListOf(instance)->first; p; p = p->next) EXPECT_LT(p->spinKey, emitter->SpinCurve().size());
}

// The emitter base's record after the rectangle's own 25 bytes and the element byte.
constexpr size_t kBaseVersionAt = 26;

TEST_F(ParticleEmitterTest, AVersionOneRecordLoadsAndIsSavedAsVersionTwo) {
  StrongRef<RectEmitter> source(FxTest::PointEmitter(33, 2.0f));
  source->blendMode = 2;
  source->spriteId = {3, 7};
  // Every number differs, so a field read out of place changes the result; the check on blueMax
  // looks at the very last one.
  source->SetColorCurve({{0, 1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11, 12}});
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(source->Serialize(&writer));
  const std::vector<uint8_t> current = file->Bytes();
  // Confirms that the offset really meets the version byte; otherwise the edits below would change
  // some other field.
  ASSERT_EQ(current[kBaseVersionAt], 2);

  std::vector<uint8_t> old = current;
  old[kBaseVersionAt] = 1;
  old.insert(old.end(), {1, 9, 9, 9, 9, 8, 8, 8, 8});  // the three values version 1 carried
  StrongRef<Vyr::VectorFile> oldFile(new Vyr::VectorFile());
  oldFile->Bytes() = old;
  Vyr::StreamSerializator reader(oldFile.Get(), true);
  StrongRef<RectEmitter> loaded(new RectEmitter("loaded"));
  ASSERT_TRUE(loaded->Serialize(&reader));
  // Nothing left over means the loader consumed the nine appended bytes. Saving again then has to
  // give the current bytes exactly, without them.
  EXPECT_EQ(reader.BytesLeft(), 0);
  EXPECT_EQ(loaded->emitRate, 33.0f);
  EXPECT_EQ(loaded->blendMode, 2);
  EXPECT_EQ(loaded->spriteId, (Vyr::Point2D<uint32_t>{3, 7}));
  ASSERT_EQ(loaded->ColorCurve().size(), 2u);
  EXPECT_EQ(loaded->ColorCurve()[1].blueMax, 12.0f);

  StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile());
  Vyr::StreamSerializator rewriter(again.Get(), false);
  ASSERT_TRUE(loaded->Serialize(&rewriter));
  EXPECT_EQ(again->Bytes(), current);

  // A version above 2 fails.
  std::vector<uint8_t> future = current;
  future[kBaseVersionAt] = 3;
  oldFile->Bytes() = future;
  // The file was read to its end above, so it must be rewound before the second reader starts.
  oldFile->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator futureReader(oldFile.Get(), true);
  StrongRef<RectEmitter> refused(new RectEmitter("refused"));
  EXPECT_FALSE(refused->Serialize(&futureReader));
}

TEST_F(ParticleEmitterTest, ACurveKeyCountBeyondTheBytesLeftFailsTheRecord) {
  StrongRef<RectEmitter> source(FxTest::PointEmitter(1));
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(source->Serialize(&writer));
  std::vector<uint8_t> bytes = file->Bytes();
  // The size curve's count follows the fixed fields of the base part.
  const size_t countAt = kBaseVersionAt + 1 + 1 + 4 + 8 + 8 + 4 + 4 + 8 + 8 + 8 + 8 + 4 + 4 + 4 + 4 + 4 + 1 + 8 + 4 + 1;
  uint32_t count = 0;
  // Copied with memcpy because the count lies at byte 122, which is not aligned for a 32-bit read.
  // Finding the default 2 there proves the offset before it is overwritten.
  std::memcpy(&count, &bytes[countAt], 4);
  ASSERT_EQ(count, 2u);
  count = 0x7FFFFFFF;
  std::memcpy(&bytes[countAt], &count, 4);
  file->Bytes() = bytes;
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  StrongRef<RectEmitter> loaded(new RectEmitter("loaded"));
  EXPECT_FALSE(loaded->Serialize(&reader));
  // The refused count must not have touched the curve: the new emitter still has its two default
  // keys.
  EXPECT_EQ(loaded->SizeCurve().size(), 2u);
}

TEST_F(ParticleEmitterTest, SpriteIdsFollowTheSpriteMode) {
  struct Case {
    const char* name;
    uint8_t mode;
    Vyr::Point2D<uint32_t> ids;
    std::vector<uint32_t> born;  // ids of one frame's particles, in birth order
  };
  const std::vector<Case> cases = {
      {"mode 4 counts the birth index", 4, {2, 4}, {2, 3, 4, 2}},
      {"mode 4 with max below min uses min", 4, {5, 1}, {5, 5, 5, 5}},
      {"mode 3 with max below min uses min", 3, {5, 1}, {5, 5, 5, 5}},
      {"mode 1 starts at min", 1, {2, 9}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    // A new effect and instance for each case start the birth index at 0 again, which mode 4
    // depends on.
    StrongRef<Vyr::ParticleEffect> local(new Vyr::ParticleEffect("local"));
    RectEmitter* emitter = FxTest::PointEmitter(16);
    emitter->spriteMode = c.mode;
    emitter->spriteId = c.ids;
    emitter->addOrder = 1;
    local->InsertObject(emitter);
    EffectInstanceBase instance;
    instance.SetEffect(local.Get());
    // Rate 16 over 0.25 s gives four births. With ids 2 to 4 the range holds three, so the fourth
    // particle returns to 2.
    Step(instance, 0.25f);
    std::vector<uint32_t> born;
    for (Vyr::Particle* p = ListOf(instance)->first; p; p = p->next) born.push_back(p->spriteId);
    EXPECT_EQ(born, c.born) << c.name;
  }
}

}  // namespace
