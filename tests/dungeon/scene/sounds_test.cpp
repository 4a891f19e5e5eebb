/*
 * Checks how a dungeon scene turns sound requests into plays. A request is attenuated by its
 * distance from the camera, then waits in a pending map keyed by the sound, where repeats in the
 * same frame merge, until the flush plays or drops it and empties the map. The flush also lowers
 * the scene's noise counter by the step it is given and raises it by the volume of plays that
 * started, and that counter decides which priorities are still heard. The fixture's recorder keeps
 * the plays, and most flushes here use a step of 0 so that decay does not blur the numbers. The
 * last two tests drive the town portal view, which makes its own request through the same map.
 */
#include "dungeon/scene/town_portal_view.h"
#include "engine/anim/anim_obj_instance.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

// The view is 1000 pixels wide around (0, 0): sounds are heard up to R = 800 units away.
class SoundsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
  }
  static constexpr float kAudible = 800.0f;
};

TEST_F(SoundsTest, AttenuationFallsFromAQuarterOfTheRangeToItsEnd) {
  scene->soundVolume = 0.8f;
  scene->soundPitch = 1.25f;
  struct Case {
    float x, y, k;
    float volume, pan;
  };
  // Pan is x over the range and ignores both y and the distance factor. In the fifth row the
  // factor turns 400 units into 400 x sqrt(1.5625) = 500 for the volume, which is the half way
  // point, while the pan stays 400 / 800 = 0.5.
  const Case cases[] = {
      {0, 0, 1, 0.8f, 0},                      // at the camera: the full sound volume
      {200, 0, 1, 0.8f, 0.25f},                // within a quarter of the range: still full
      {0.625f * kAudible, 0, 1, 0.4f, 0.625f},  // half way from a quarter to the end: half
      {0, -0.625f * kAudible, 1, 0.4f, 0},
      {400, 0, 1.5625f, 0.4f, 0.5f},           // the distance factor scales the squared distance
      {801, 0, 1, 0, 0},                       // beyond the range: nothing
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that all three outputs are written even beyond the range, where volume
    // and pan must come back as 0 and the pitch is still the scene's.
    float volume = -1, pan = -1, pitch = -1;
    scene->GetSoundAttenuation(c.x, c.y, c.k, volume, pan, pitch);
    EXPECT_NEAR(volume, c.volume, 1e-5f) << c.x << "," << c.y;
    EXPECT_NEAR(pan, c.pan, 1e-5f) << c.x << "," << c.y;
    EXPECT_EQ(pitch, 1.25f);
  }
}

// A merge keeps the louder volume rather than the sum: the first request arrives at 0.5 and the
// second at (1 - 0.5) / 0.75 = 2/3, so 2/3 remains. The pan is an average by weight, here 0.25 /
// 0.75 = 1/3, so the centred request pulls the other one inwards.
TEST_F(SoundsTest, RequestsOfOneFrameMergeIntoOnePlay) {
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("hit"));
  scene->PlayDungSound(sound.Get(), 0, 0, 0.5f, 1.2f, 0.0f, EDSP_LOW);
  scene->PlayDungSound(sound.Get(), 400, 0, 1.0f, 0.7f, 0.0f, EDSP_MEDIUM);  // volume 2/3, pan 1/2
  // This refers to an entry inside the pending map, so it must be read before the flush empties
  // the map.
  const EmwDungSoundRequest& merged = scene->GetPendingSounds().at(sound.Get());
  EXPECT_NEAR(merged.volume, 2.0f / 3.0f, 1e-5f);
  // Weights: 0.5 x 1 x 0.5 for the first, 0.75 x 2/3 for the second.
  EXPECT_NEAR(merged.pan, (0.5f * 0.5f) / (0.25f + 0.5f), 1e-5f);
  EXPECT_EQ(merged.pitch, 1.2f);
  EXPECT_EQ(merged.priority, EDSP_MEDIUM);
  EXPECT_EQ(merged.count, 2);
  // Eight quieter requests raise the count from 2 to 10 but leave the volume at 2/3, as the
  // recorded play shows.
  for (int i = 0; i < 8; ++i) scene->PlayDungSound(sound.Get(), 0, 0, 0.1f);
  EXPECT_EQ(scene->GetPendingSounds().at(sound.Get()).count, 10);

  scene->FlushDungSounds(0.0f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_NEAR(sounds.plays[0].volume, 2.0f / 3.0f, 1e-5f);
  EXPECT_FALSE(sounds.plays[0].force);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
  EXPECT_NEAR(scene->noiseCounter, 2.0f / 3.0f, 1e-5f);
  // Inaudible requests are not even queued.
  scene->PlayDungSound(sound.Get(), 2000, 0);
  scene->PlayDungSound(sound.Get(), 0, 0, 0.001f);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
}

// The queue needs a strong reference of its own, because the owner may release the sound between
// the request and the flush.
TEST_F(SoundsTest, APendingSoundIsHeldUntilTheFlush) {
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("held"));
  Vyr::WeakRef watch(sound.Get());
  // Kept only to compare addresses: by the time it is used the flush has released the last
  // reference and the object is gone.
  Vyr::Sound* raw = sound.Get();
  scene->PlayDungSound(sound.Get(), 0, 0);
  EXPECT_EQ(sound->GetRefCount(), 2);
  sound.Reset();  // its owner lets go in the same frame
  ASSERT_TRUE(watch.IsAlive());
  scene->FlushDungSounds(0.0f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, raw);
  EXPECT_FALSE(watch.IsAlive());
}

// Each row starts the counter at its budget and sends one sound of each priority at volume 1. The
// first row sits exactly on the low limit, so reaching a limit still plays; only exceeding it
// silences the sound.
TEST_F(SoundsTest, TheLoudnessBudgetThinsLowAndMediumPriorities) {
  struct Case {
    float budget;
    bool lowPlays, mediumPlays;
  };
  // Thresholds for a volume of 1: low 5 + 15 = 20, medium 7 + 24 = 31; high always plays.
  const Case cases[] = {{20.0f, true, true}, {25.0f, false, true}, {31.5f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    // The recorder and the counter both carry over from the previous row, so each is set again
    // before the requests.
    sounds.plays.clear();
    Vyr::StrongRef<Vyr::Sound> low(new Vyr::Sound("low")), medium(new Vyr::Sound("medium")), high(new Vyr::Sound("high"));
    scene->noiseCounter = c.budget;
    scene->PlayDungSound(low.Get(), 0, 0, 1.0f, 1.0f, 0.0f, EDSP_LOW);
    scene->PlayDungSound(medium.Get(), 0, 0, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
    scene->PlayDungSound(high.Get(), 0, 0, 1.0f, 1.0f, 0.0f, EDSP_HIGH);
    scene->FlushDungSounds(0.0f);  // no decay in a frame of length 0
    auto played = [&](Vyr::Sound* s) {
      for (const PlayRecord& p : sounds.plays)
        if (p.sound == s) return true;
      return false;
    };
    EXPECT_EQ(played(low.Get()), c.lowPlays);
    EXPECT_EQ(played(medium.Get()), c.mediumPlays);
    ASSERT_TRUE(played(high.Get()));
    for (const PlayRecord& p : sounds.plays) EXPECT_EQ(p.force, p.sound == high.Get());
    // Every play here has volume 1, so the counter grows by the number of plays: 20 becomes 23
    // with three sounds, 31.5 becomes 32.5 with the high one alone.
    EXPECT_FLOAT_EQ(scene->noiseCounter, c.budget + static_cast<float>(sounds.plays.size()));
  }
}

// Decay is proportional to the counter: 10 - 10 x 0.5 = 5. With a step of 2 the same rule gives
// 0.2 - 0.4 = -0.2, which is clamped to 0.
TEST_F(SoundsTest, TheBudgetDecaysAndCountsOnlyPlaysThatStarted) {
  scene->noiseCounter = 10.0f;
  scene->FlushDungSounds(0.5f);
  EXPECT_FLOAT_EQ(scene->noiseCounter, 5.0f);  // while positive it falls by itself times the step
  scene->noiseCounter = 0.2f;
  scene->FlushDungSounds(2.0f);
  EXPECT_EQ(scene->noiseCounter, 0.0f);  // never below 0

  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("busy"));
  sounds.result = -1;  // no free source
  scene->PlayDungSound(sound.Get(), 0, 0);
  scene->FlushDungSounds(0.0f);
  // The attempt is recorded although it failed, but a failed start adds nothing to the counter.
  EXPECT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(scene->noiseCounter, 0.0f);

  sounds.result = 0;
  sounds.ready = false;  // no device: the frame's requests are dropped
  scene->PlayDungSound(sound.Get(), 0, 0);
  scene->FlushDungSounds(0.0f);
  // Still the one attempt from before: without a device nothing is tried, yet the map is emptied
  // and its reference released, so requests cannot pile up.
  EXPECT_EQ(sounds.plays.size(), 1u);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
  EXPECT_EQ(sound->GetRefCount(), 1);
}

// A non-zero last argument bypasses the pending map, so two requests for the same sound give two
// plays instead of one merged play. The value reaches the player as the fade-in, and of the two
// only 0.05 sets the force flag.
TEST_F(SoundsTest, ADelayedStartPlaysAtOnceAndLongerOnesAreForced) {
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("fading"));
  scene->PlayDungSound(sound.Get(), 0, 0, 1.0f, 1.0f, 0.01f);
  scene->PlayDungSound(sound.Get(), 0, 0, 1.0f, 1.0f, 0.05f);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
  ASSERT_EQ(sounds.plays.size(), 2u);
  EXPECT_FLOAT_EQ(sounds.plays[0].fadeIn, 0.01f);
  EXPECT_FALSE(sounds.plays[0].force);
  EXPECT_FLOAT_EQ(sounds.plays[1].fadeIn, 0.05f);
  EXPECT_TRUE(sounds.plays[1].force);
}

TEST_F(SoundsTest, TypedSoundsPlayOneOfTheirVariants) {
  scene->PlayDungSoundType(EDST_HIT_PAW, 0, 0);  // no table yet
  EXPECT_TRUE(scene->GetPendingSounds().empty());

  // These must exist before the table is loaded, since the table picks up sounds that can be found
  // at that moment.
  Vyr::StrongRef<Vyr::Sound> paws[] = {ManagedSound("sound_emw\\hit_paw1.ogg"), ManagedSound("sound_emw\\hit_paw2.ogg"),
                                       ManagedSound("sound_emw\\hit_paw3.ogg")};
  Vyr::StrongRef<Vyr::Sound> ice = ManagedSound("sound_emw\\ice_hit.ogg");
  scene->LoadDungSounds();
  EXPECT_EQ(paws[0]->GetRefCount(), 2);  // the table holds one reference

  // The variant is drawn anew for each request, so the map may hold one to three entries; the
  // check accepts any mix of the three.
  for (int i = 0; i < 12; ++i) scene->PlayDungSoundType(EDST_HIT_PAW, 0, 0);
  for (const auto& [sound, request] : scene->GetPendingSounds())
    EXPECT_TRUE(sound == paws[0].Get() || sound == paws[1].Get() || sound == paws[2].Get());
  EXPECT_EQ(scene->GetPendingSounds().begin()->second.priority, EDSP_LOW);
  scene->FlushDungSounds(0.0f);

  // Frozen hits vary their gain between 0.8 and 1.0.
  scene->PlayDungSoundType(EDST_HIT_FROZEN, 0, 0);
  float volume = scene->GetPendingSounds().at(ice.Get()).volume;
  EXPECT_GE(volume, 0.8f);
  EXPECT_LT(volume, 1.0f);
  scene->FlushDungSounds(0.0f);

  // Silent footsteps have no entries; sounds that did not load play nothing.
  scene->PlayDungSoundType(EDST_FOOTSTEP_SILENT, 0, 0);
  scene->PlayDungSoundType(EDST_HIT_HARD, 0, 0);
  EXPECT_TRUE(scene->GetPendingSounds().empty());
}

TEST_F(SoundsTest, SoundsByNameStayCached) {
  auto* cached = new Vyr::Sound("sound_emw\\drop_key.ogg");  // held by nobody but the manager
  Vyr::SoundManager::Instance()->InsertObject(cached);
  scene->PlayDungSoundByName("sound_emw\\drop_key.ogg", 0, 0);
  scene->PlayDungSoundByName("sound_emw\\missing.ogg", 0, 0);
  scene->FlushDungSounds(0.0f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, cached);
  EXPECT_EQ(Vyr::SoundManager::Instance()->FindObject("sound_emw\\drop_key.ogg"), cached);
  EXPECT_EQ(cached->GetRefCount(), 1);
}

// A step of length 0 must not trigger the sound. The first positive step does, and sets the timer
// to -1 as the mark that it is done. The map is not flushed during the later steps, so a repeated
// request would merge and push the count above 1.
TEST_F(SoundsTest, ThePortalViewWithoutAnimationSoundsOnceOnItsFirstStepWithTime) {
  Vyr::StrongRef<Vyr::Sound> enter = ManagedSound(EmwTownPortalView::kEnterSound);
  Vyr::StrongRef<EmwTownPortalView> portal(new EmwTownPortalView);
  EXPECT_EQ(portal->flags, EmwTownPortalView::kFlags);
  portal->UpdateObj(0, scene.Get());
  EXPECT_TRUE(scene->GetPendingSounds().empty());
  portal->UpdateObj(0.1f, scene.Get());
  ASSERT_EQ(scene->GetPendingSounds().count(enter.Get()), 1u);
  EXPECT_EQ(scene->GetPendingSounds().at(enter.Get()).count, 1);
  EXPECT_EQ(portal->timer, -1.0f);
  for (int i = 0; i < 5; ++i) portal->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(scene->GetPendingSounds().at(enter.Get()).count, 1);
}

TEST_F(SoundsTest, ThePortalViewWithAnAnimationSoundsOnceWhenItHoldsAtItsEndAndNeverWhileItLoops) {
  Vyr::StrongRef<Vyr::Sound> enter = ManagedSound(EmwTownPortalView::kEnterSound);
  Vyr::StrongRef<Vyr::Animation> opening(new Vyr::Animation("open"));
  opening->length = 0.5f;
  struct Case {
    uint8_t mode;
    bool sounds;
  };
  for (const Case& c : {Case{Vyr::AnimObjInstance::HOLD, true}, Case{Vyr::AnimObjInstance::HOLD_AND_NOTIFY, true},
                        Case{Vyr::AnimObjInstance::LOOP, false}}) {
    SCOPED_TRACE(int(c.mode));
    // Clears the request left by the previous row, which would otherwise break the silence check
    // below.
    scene->FlushDungSounds(0.0f);
    Vyr::StrongRef<EmwTownPortalView> portal(new EmwTownPortalView);
    portal->animation = Vyr::StrongRef<Vyr::AnimObjInstance>(new Vyr::AnimObjInstance("portal"));
    portal->animation->SetCurrentAnimation(opening.Get());
    portal->animation->play_mode = c.mode;
    portal->animation->playing = true;
    // 0.375 s of the half-second animation: still opening, silent.
    for (int i = 0; i < 3; ++i) portal->UpdateObj(0.125f, scene.Get());
    EXPECT_TRUE(scene->GetPendingSounds().empty());
    EXPECT_GT(portal->timer, 0.0f);
    // The fourth step reaches 4 x 0.125 = 0.5 s, exactly the animation's length, as 0.125 adds up
    // without rounding.
    portal->UpdateObj(0.125f, scene.Get());
    if (!c.sounds) {
      // Two more seconds cover four further rounds of the loop, and the timer never turns into the
      // done mark.
      for (int i = 0; i < 20; ++i) portal->UpdateObj(0.1f, scene.Get());
      EXPECT_TRUE(scene->GetPendingSounds().empty());
      EXPECT_GT(portal->timer, 0.0f);
      continue;
    }
    ASSERT_EQ(scene->GetPendingSounds().count(enter.Get()), 1u);
    EXPECT_EQ(portal->timer, -1.0f);
    for (int i = 0; i < 5; ++i) portal->UpdateObj(0.1f, scene.Get());
    EXPECT_EQ(scene->GetPendingSounds().at(enter.Get()).count, 1);
  }
}

}  // namespace
}  // namespace DungeonTest
