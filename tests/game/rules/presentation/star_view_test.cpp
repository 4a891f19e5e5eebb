// The star view: its way through appearing, floating, waiting and leaving by mode and release, its
// pulses, the chime and the disappear sound, what it draws in each state, its removal after its
// effects and its saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "tests/support/log_capture.h"
#include "game/rules/presentation/star_view_obj.h"
#include "tests/game/rules/presentation/prop_drawing_fixture.h"

namespace PropTest {
namespace {

using Vyr::StrongRef;

// One star is inserted at (600, 600) for each test and held by a strong reference, so a test can
// still read its state after it has left the scene. Time passes through UpdateObj, directly or
// through Run, and drawing is judged by the size and colour of the quads that the base fixture
// recorded.
class StarViewTest : public PropDrawingTest {
 protected:
  // One past the shadow's index, so that kShadowSprite itself is still a valid sprite of the
  // scene's sheet.
  uint32_t SceneSpriteCount() const override { return DskStarViewObj::kShadowSprite + 1; }
  // Star, ring and shadow get different sizes because the tests find a quad by its size. Making
  // two of them equal would let OfSize return the wrong one.
  std::map<uint32_t, std::pair<int, int>> SceneSpriteSizes() const override {
    std::map<uint32_t, std::pair<int, int>> sizes;
    for (uint32_t n = 0; n < 8; ++n) sizes[DskStarViewObj::kStarSprite + n] = {16, 16};
    sizes[DskStarViewObj::kRingSprite] = {20, 20};
    sizes[DskStarViewObj::kShadowSprite] = {12, 6};
    return sizes;
  }
  void SetUp() override {
    PropDrawingTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so without this
    // check the code below would go on with a half-built scene.
    if (HasFatalFailure()) return;
    star = new DskStarViewObj;
    star->SetPos(600, 600);
    ASSERT_TRUE(scene->InsertDungObj(star.Get(), false));
  }
  void TearDown() override {
    // Drops the reference before the base fixture takes down what the star was used with.
    star.Reset();
    PropDrawingTest::TearDown();
  }
  // Updates in steps of dt for the given seconds; the states met on the way, without repeats.
  std::vector<int32_t> Run(float seconds, float dt = 0.05f) {
    std::vector<int32_t> states;
    // The margin absorbs the rounding of the summed steps. Ten additions of 0.05 may end just
    // under 0.5, and a plain comparison would then run an eleventh step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      star->UpdateObj(dt, scene.Get());
      // The state is read after the update, so a state left during the first step is missing from
      // the list. Comparing with the last entry drops neighbouring repeats but would keep a state
      // that was entered again later.
      if (states.empty() || states.back() != star->state) states.push_back(star->state);
    }
    return states;
  }
  StrongRef<DskStarViewObj> star;
};

// Walks the whole path by state number: 1 appears, 2 floats, 3 waits, 4 disappears and 6 is
// finished. Each Run goes on from where the last one stopped, so the lists depend on the order of
// the calls.
TEST_F(StarViewTest, InModeZeroTheStarFloatsUntilReleasedAndThenDisappears) {
  star->Appear(DskStarViewObj::MODE_WAIT, false);
  EXPECT_EQ(Run(0.5f), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Run(1.0f), (std::vector<int32_t>{2, 3}));
  // Waiting ends at a release of exactly 1. With 0.99 the star is still in state 3 after sixty
  // half-second updates.
  star->release = 0.99f;
  EXPECT_EQ(Run(30.0f, 0.5f), (std::vector<int32_t>{3})) << "however long it takes";
  star->release = 1.0f;
  // The list holds no 3, so the release is noticed and the state changed within a single update.
  EXPECT_EQ(Run(0.05f), (std::vector<int32_t>{4}));
  EXPECT_FALSE(star->done);
  EXPECT_EQ(Run(1.0f), (std::vector<int32_t>{4, 6}));
  EXPECT_TRUE(star->done);
  EXPECT_FALSE(star->IsInScene()) << "no effect was left running";
}

// Measures when a star reaches the collected state for each way of asking for it. Appearing takes
// 0.5 s in mode 0 and 0.25 s in modes 1 and 2. Mode 1 then floats for 1 s, giving 1.25 s, while
// mode 2 needs one more step of 0.05 s, giving 0.3 s.
TEST_F(StarViewTest, CollectingModesTakeTheStarAtOnceOrAfterItsFloat) {
  struct Case {
    const char* name;
    uint8_t appearMode;
    float before;      // seconds run in the appear mode
    int modeInWait;    // mode set after that, -1 none
    float collectedBy; // seconds from the start when it is collected
  };
  const Case cases[] = {
      {"mode 2: appears at double speed, collected on the first float update", 2, 0.0f, -1, 0.3f},
      {"mode 1: appears at double speed, floats a second", 1, 0.0f, -1, 1.25f},
      {"mode 0, then 1 while it waits", 0, 2.0f, 1, 2.05f},
      {"mode 0, then 2 while it waits", 0, 2.0f, 2, 2.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh star for each case, so no timer or mode carries over. It is not inserted and merely
    // gets the scene passed to its updates.
    StrongRef<DskStarViewObj> s(new DskStarViewObj);
    s->Appear(c.appearMode, false);
    float t = 0;
    auto step = [&] {
      s->UpdateObj(0.05f, scene.Get());
      t += 0.05f;
    };
    while (t < c.before - 1e-4f) step();
    // The mode is changed while the star waits, so the state is checked first. After 2 s in mode 0
    // the star has appeared and floated, and the next step, at 2.05 s, must collect it.
    if (c.modeInWait >= 0) {
      ASSERT_EQ(s->state, DskStarViewObj::STATE_WAIT);
      s->mode = static_cast<uint8_t>(c.modeInWait);
    }
    while (s->state != DskStarViewObj::STATE_COLLECTED && t < 10.0f) step();
    EXPECT_EQ(s->state, DskStarViewObj::STATE_COLLECTED);
    // The tolerance is just over half a step: it forgives rounding in t but not a collection that
    // comes one step of 0.05 s early or late.
    EXPECT_NEAR(t, c.collectedBy, 0.026f);
    // Five steps of 0.05 s make up the quarter second between collection and the finished state.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(s->state, DskStarViewObj::STATE_FINISHED) << "a quarter second after collection";
    EXPECT_TRUE(s->done);
  }
}

// Pulse A grows by 1.59 a second and pulse B by 0.31. A pulse that passes 1 restarts at exactly 0,
// so 0.999 + 0.01 gives 0 and not 0.009, and the other pulse is not disturbed by it.
TEST_F(StarViewTest, PulsesRestartAtZeroAndDropTheExcess) {
  struct Case {
    float a, b, dt, a2, b2;
  };
  // The first two steps are 0.01 divided by a rate, so that the pulse under test grows by exactly
  // 0.01. The third wraps neither: 0.2 + 0.159 = 0.359 and 0.2 + 0.031 = 0.231.
  const Case cases[] = {
      {0.999f, 0.5f, 0.01f / 1.59f, 0.0f, 0.5f + 0.31f * 0.01f / 1.59f},
      {0.5f, 0.999f, 0.01f / 0.31f, 0.5f + 0.01f * 1.59f / 0.31f, 0.0f},
      {0.2f, 0.2f, 0.1f, 0.359f, 0.231f},
  };
  for (const Case& c : cases) {
    star->pulseA = c.a;
    star->pulseB = c.b;
    star->UpdateObj(c.dt, scene.Get());
    EXPECT_NEAR(star->pulseA, c.a2, 1e-6f);
    EXPECT_NEAR(star->pulseB, c.b2, 1e-6f);
  }
}

// With steps of length 0 no time passes, so the chime cannot rely on elapsed time to tell its
// first collected update from the later ones.
TEST_F(StarViewTest, TheChimePlaysOnceEvenWhenTheFirstCollectedStepIsZero) {
  StrongRef<Vyr::Sound> chime = DungeonTest::ManagedSound(DskStarViewObj::kCollectSound);
  star->state = DskStarViewObj::STATE_WAIT;
  star->mode = DskStarViewObj::MODE_COLLECT_NOW;
  star->UpdateObj(0.0f, scene.Get());
  ASSERT_EQ(star->state, DskStarViewObj::STATE_COLLECTED);
  for (int i = 0; i < 3; ++i) star->UpdateObj(0.0f, scene.Get());
  // No time was added by the steps, so the collected state itself must have moved the timer off 0.
  EXPECT_GT(star->timer, 0.0f);
  ASSERT_EQ(scene->GetPendingSounds().count(chime.Get()), 1u);
  // Requests for the same sound share one entry, so a repeated chime would show up as a higher
  // count and not as a second entry.
  EXPECT_EQ(scene->GetPendingSounds().at(chime.Get()).count, 1u);
  EXPECT_EQ(scene->GetPendingSounds().at(chime.Get()).priority, 2u);
}

// A recorder whose instances play until stopped, keeping the volumes it is given.
class PlayingOutput : public DungeonTest::RecordingSoundOutput {
 public:
  // Any index other than the one in result counts as silent, so the star has to ask about the
  // instance it was given.
  bool IsPlaying(Vyr::Sound*, int32_t index) override { return index == result && !stopped; }
  void SetInstance(Vyr::Sound*, int32_t index, float volume, float, float) override {
    if (index == result) volumes.push_back(volume);
  }
  bool stopped = false;
  std::vector<float> volumes;
};

// The star is put back into its waiting state by hand twice, so one test covers full volume, the
// fade after a collect and a sound that ends by itself. Release stays at 1 throughout, which makes
// the last wait in mode 0 disappear again.
TEST_F(StarViewTest, TheDisappearSoundPlaysAtFullVolumeUntilTheStarIsCollectedThenFades) {
  StrongRef<Vyr::Sound> fading = DungeonTest::ManagedSound(DskStarViewObj::kDisappearSound);
  PlayingOutput output;
  EmwSoundOutput::Set(&output);
  // The sound output is global while output is a local. Being declared after it, this guard runs
  // first on leaving, also when an ASSERT returns early, so the global pointer does not outlive
  // its target.
  struct Restore {
    DungeonTest::RecordingSoundOutput* previous;
    ~Restore() { EmwSoundOutput::Set(previous); }
  } restore{&this->sounds};
  // Hides the fixture's member of the same name, so that the checks below read the recorder that
  // is actually in use.
  DungeonTest::RecordingSoundOutput& sounds = output;
  sounds.result = 3;
  star->state = DskStarViewObj::STATE_WAIT;
  star->release = 1.0f;
  star->UpdateObj(0.1f, scene.Get());
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, fading.Get());
  EXPECT_EQ(sounds.plays[0].volume, 1.0f);
  EXPECT_FALSE(sounds.plays[0].loop);
  ASSERT_EQ(star->GetDisappearSound(), fading.Get());
  star->UpdateObj(0.5f, scene.Get());
  EXPECT_EQ(star->GetDisappearVolume(), 1.0f) << "full volume is left alone";
  // A collect lowers it just below full, and from then it fades at 4 per second.
  star->state = DskStarViewObj::STATE_WAIT;
  star->mode = DskStarViewObj::MODE_COLLECT_NOW;
  star->UpdateObj(0.05f, scene.Get());
  star->UpdateObj(0.05f, scene.Get());
  EXPECT_NEAR(star->GetDisappearVolume(), 0.99f, 1e-6f);
  star->UpdateObj(0.1f, scene.Get());
  // 0.99 - 4 * 0.1 = 0.59.
  EXPECT_NEAR(star->GetDisappearVolume(), 0.59f, 1e-6f);
  EXPECT_EQ(output.volumes.size(), 2u);
  star->UpdateObj(0.2f, scene.Get());
  EXPECT_EQ(star->GetDisappearSound(), nullptr) << "released once the fade reaches 0";
  // 0.59 - 4 * 0.2 is below 0, so the sound is let go without another volume being sent. The two
  // recorded volumes are still 0.99 and 0.59.
  EXPECT_EQ(output.volumes.size(), 2u);

  // A sound that stopped by itself counts as silent and is let go at once.
  star->state = DskStarViewObj::STATE_WAIT;
  star->mode = DskStarViewObj::MODE_WAIT;
  star->UpdateObj(0.1f, scene.Get());
  ASSERT_EQ(star->GetDisappearSound(), fading.Get());
  output.stopped = true;
  // A step of 0 cannot fade anything, so the release must come from asking whether the instance
  // still plays.
  star->UpdateObj(0.0f, scene.Get());
  EXPECT_EQ(star->GetDisappearSound(), nullptr);
}

// The numbers fit one eased value e of 0, 0.5 and 0.875 at the three timers: the star has scale 1
// - e, the ring 1 + 2e, and the ring's alpha is 220 * (1 - e) cut to a whole number, so the last
// is 27.5 cut to 27.
TEST_F(StarViewTest, InStateFourTheStarShrinksRedInsideAGrowingFadingRing) {
  struct Case {
    float timer;
    float scale;  // of the star
    float ring;   // ring radius factor
    uint32_t ringAlpha;
  };
  // With pulse A at 0.5 the ring pulses at 0.8 of its size and 220 of its alpha.
  const Case cases[] = {{0.0f, 1.0f, 1.0f, 220}, {0.5f, 0.5f, 2.0f, 110}, {0.75f, 0.125f, 2.75f, 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    star->state = DskStarViewObj::STATE_DISAPPEAR;
    star->timer = c.timer;
    star->pulseA = 0.5f;
    star->pulseB = 0.25f;  // I = 0: the star stands on its point
    star->Render(0.0f, scene.Get());
    std::vector<Quad> quads = Drawn();
    std::vector<Quad> stars = OfSize(quads, 16 * c.scale, 16 * c.scale);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].colour, 0xFFFF7F7Fu) << "red, green and blue at 255 - 128";
    // The ring: fans around the star's centre, all filled (crimson) in this state.
    float reach = 0;
    int ringQuads = 0;
    for (const Quad& q : quads) {
      // The ring's quads are told from the others by their colour operation and their crimson
      // constant, since their sizes vary around the fan.
      if (q.colorOp1 != d3d9::D3DTOP_MODULATE || q.constant != 0xFF990025u) continue;
      ++ringQuads;
      EXPECT_EQ(q.colour >> 24, c.ringAlpha);
      reach = std::max(reach, q.right - stars[0].CentreX());
    }
    EXPECT_EQ(ringQuads, 32);
    // The widest reach to the right is the ring's radius: 20 * 0.8 gives 16, then 32 and 44 as the
    // ring grows.
    EXPECT_NEAR(reach, 20 * 0.8f * c.ring, 1e-3f);
  }
  // The colour operation is global render state, so the draw has to put it back to normal for
  // whatever is drawn next.
  EXPECT_EQ(DX8::GraphicsState.colorOperation, 1);
}

TEST_F(StarViewTest, TheShadowAlphaStaysWithinAByteWhileTheStarHops) {
  struct Case {
    float a;
    uint32_t alpha;
  };
  // The alphas follow (a + 4) * 32 held between 0 and 255: -3.5 gives 16 and 0.5 gives 144. At 4
  // the product is 256, one more than a byte holds, and at -5 it is -32, so both ends need the
  // limit.
  for (const Case& c : {Case{-5.0f, 0}, Case{-4.0f, 0}, Case{-3.5f, 16}, Case{0.0f, 128}, Case{0.5f, 144},
                        Case{4.0f, 255}, Case{5.0f, 255}}) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(DskStarViewObj::ShadowAlpha(c.a), c.alpha);
  }
  // Halfway through a hopping appearance the shadow is lifted to a = -5.
  star->Appear(DskStarViewObj::MODE_WAIT, true);
  // Half of the 0.5 s that appearing takes in mode 0, hence the 0.5 given to the bounce below.
  star->timer = 0.25f;
  star->Render(0.0f, scene.Get());
  std::vector<Quad> quads = Drawn();
  // The shadow grows as it is lifted, by 1.5 - a, which is 6.5 here, times the bounce of the
  // appearance.
  const float scale = (1.5f + 5.0f) * Vyr::EaseBounce(0.5f);
  std::vector<Quad> shadows = OfSize(quads, 12 * scale, 6 * scale);
  ASSERT_EQ(shadows.size(), 1u);
  // The quad is still drawn at alpha 0, which is why it can be found by its size.
  EXPECT_EQ(shadows[0].colour, 0x00FFFFFFu);
}

// In mode 2 the star is collected at about 0.3 s and finished a quarter second later, so a run of
// 0.6 s leaves it done with just its effect holding it in the scene.
TEST_F(StarViewTest, TheStarLeavesOnlyAfterItsLastEffectHasFinished) {
  StrongRef<Vyr::ParticleEffect> burst = LastingEffect(DskStarViewObj::kCollectEffect);
  star->Appear(DskStarViewObj::MODE_COLLECT_NOW, false);
  Run(0.6f);
  ASSERT_TRUE(star->done);
  ASSERT_EQ(star->GetEffects().size(), 1u);
  EXPECT_TRUE(star->IsInScene());
  star->GetEffects()[0]->Stop();
  // One update both drops the stopped effect and removes the star; no further one is needed.
  star->UpdateObj(0.05f, scene.Get());
  EXPECT_TRUE(star->GetEffects().empty());
  EXPECT_FALSE(star->IsInScene());
}

TEST_F(StarViewTest, TheRecordKeepsStateTimingModeAndDoneAndAnUnknownStateIsLogged) {
  // 9 is no known state. It has to pass through the record unchanged, because the end of the test
  // uses the loaded star to check the logging.
  star->state = 9;
  star->timer = 0.3f;
  star->release = 0.7f;
  star->pulseA = 0.1f;
  star->pulseB = 0.2f;
  star->mode = 2;
  star->done = true;
  star->hop = true;
  DungeonTest::RecordStream out(false);
  ASSERT_TRUE(star->Serialize(&out, scene.Get()));
  StrongRef<DskStarViewObj> loaded(new DskStarViewObj);
  DungeonTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // Reading must use up exactly what was written, or whatever follows in a longer record would be
  // read from the wrong place.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->state, 9);
  EXPECT_EQ(loaded->timer, 0.3f);
  EXPECT_EQ(loaded->release, 0.7f);
  EXPECT_EQ(loaded->pulseA, 0.1f);
  EXPECT_EQ(loaded->pulseB, 0.2f);
  EXPECT_EQ(loaded->mode, 2);
  EXPECT_TRUE(loaded->done);
  EXPECT_FALSE(loaded->hop) << "not saved";
  EXPECT_EQ(loaded->flags, 0x188u);
  // With its last byte missing, the record must make Serialize return false.
  std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 1);
  DungeonTest::RecordStream shortIn(true, cut);
  EXPECT_FALSE(StrongRef<DskStarViewObj>(new DskStarViewObj)->Serialize(&shortIn, scene.Get()));

  // A state outside the table is reported by every update and draw; the star stays.
  loaded->SetPos(600, 600);
  ASSERT_TRUE(scene->InsertDungObj(loaded.Get(), false));
  VyrTest::LogCapture log;
  loaded->UpdateObj(0.1f, scene.Get());
  loaded->Render(0.1f, scene.Get());
  EXPECT_TRUE(log.Contains("DskStarViewObj::Update: wrong state (9)"));
  EXPECT_TRUE(log.Contains("DskStarViewObj::Render: wrong state (9)"));
  // Done was loaded as true, yet in an unknown state that does not take the star out of the scene.
  EXPECT_TRUE(loaded->IsInScene());
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace PropTest
