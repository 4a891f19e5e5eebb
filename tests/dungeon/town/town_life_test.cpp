// The town's life: the wind's phases and gust sounds, the music level, the crows' melody with the
// winter sequence it starts, and the crows themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/town/town.h"
#include "dungeon/town/town_crow.h"
#include "dungeon/town/town_effect_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/dungeon/town/town_fixture.h"
#include "tests/support/recording_music.h"

namespace {

using Vyr::StrongRef;
using namespace TownTest;

// A town that takes the left click the test says it has.
class ClickTown : public TestTown {
 public:
  explicit ClickTown(std::string name) : TestTown(std::move(name)) {}
  // Answers from the clicks flag, so the hit test in DrawBack can be tried without a real mouse
  // press. The flag starts false, and the test that clicks on crows sets it first.
  bool IsClickAllowed() override { return clicks; }
  bool clicks = false;
};

// Each test gets a town with two camera frames, a recording sound output, and the sounds and
// effects that the town looks up by name. The town is not linked here: a test calls Link or
// AddCrows itself once its billboards are in place.
class TownLifeTest : public TownRenderTest {
 protected:
  void SetUp() override {
    TownRenderTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    // Six notes in a musical and a plain form plus the wrong note's plain form make 13 caws. The
    // wrong note has no musical form, so that pair is skipped.
    for (int note : {0, 1, 2, 3, 4, 5, int(EmwTown::kWrongNote)})
      for (bool musical : {false, true})
        if (note != EmwTown::kWrongNote || !musical) Keep(EmwTown::CawSoundName(static_cast<uint8_t>(note), musical));
    Keep(EmwTown::kGustSound);
    Keep(EmwTown::kLongGustSound);
    // The order matters: tests compare against effects_[0] for the snow and effects_[2] for the
    // feathers.
    for (const char* effect : {EmwTown::kSnowEffect, EmwTownCrow::kNoteEffect, EmwTownCrow::kFeathersEffect})
      effects_.push_back(DungeonTest::KnownEffect(effect));
    town = NewTown("town");
    hero = AddCamera(town.Get(), "Hero", {0, 0, 1000});
    mid = AddCamera(town.Get(), "Town Mid", {0, 0, 2000});
  }
  // Runs at the start of TearDown, while the renderer and its managers still exist. The town goes
  // before the sounds and effects it was using, and the global sound output is unset because it
  // points at a member of this fixture.
  void Forget() override {
    town.Reset();
    sounds_.clear();
    effects_.clear();
    EmwSoundOutput::Set(nullptr);
  }
  StrongRef<ClickTown> NewTown(const std::string& name) {
    StrongRef<ClickTown> made(new ClickTown(name));
    return made;
  }
  void Keep(const std::string& name) { sounds_.push_back(DungeonTest::ManagedSound(name)); }
  // The names of the sounds played since the last call.
  std::vector<std::string> Heard() {
    // Reading empties the log, so a bare call to Heard() also serves to drop the sounds of a
    // test's preparation.
    std::vector<std::string> names;
    for (const DungeonTest::PlayRecord& play : sounds.plays) names.push_back(play.sound->GetName());
    sounds.plays.clear();
    return names;
  }
  // The melody crows of the sample town's roofs and trees, linked as the town file's loader does.
  void AddCrows(EmwTown* target) {
    // The crows are set up on all four billboards before the one Link call, whose after-load pass
    // ends with the town and so sees them all.
    for (const char* name : {"town_bill_1_tree_0", "town_bill_6", "town_bill_7", "town_bill_1_tree_1"})
      AddBillboard(target, name)->SetupCrows();
    Link(target);
  }
  // A crow of its own on a billboard of the town, linked to it.
  std::unique_ptr<EmwTownCrow> MakeCrow(int8_t number, EmwTownBillboard* owner = nullptr) {
    // Without an owner a new billboard named "perch" is added on each call, so several may share
    // that name. The returned pointer owns the crow, and the tests call its Caw, Update and
    // DrawBack directly.
    if (!owner) owner = AddBillboard(town.Get(), "perch");
    auto crow = std::make_unique<EmwTownCrow>();
    crow->Setup(owner, {10, 10, 0}, 1, number, "textures\\town_poly\\crows.ptx");
    crow->Link(town.Get());
    return crow;
  }

  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<ClickTown> town;
  // Plain pointers to frames inserted into the town. They must not be used after Forget has
  // released it.
  EmwTownCameraFrame* hero = nullptr;
  EmwTownCameraFrame* mid = nullptr;
  std::vector<StrongRef<Vyr::Sound>> sounds_;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects_;
};

// Builds the expected file name: "g" with musical gives sound_emw\caw_g_mus.ogg, and "crazy"
// without it gives sound_emw\caw_crazy.ogg.
std::string Caw(const char* suffix, bool musical) {
  return std::string("sound_emw\\caw_") + suffix + (musical ? "_mus" : "") + ".ogg";
}

// ---- the melody

TEST_F(TownLifeTest, WithCrowTwoMissingTheMelodyIsSolvedByFiveZeroThreeFourAndStartsTheWinter) {
  // Pinned because the missing crow decides which number sings which note. Numbers above it move
  // down one slot: with 2 missing, crow 5 sings slot 4 (g), 3 sings slot 2 (d1) and 4 sings slot 3
  // (f), while 0 (c) and 1 (d) keep theirs.
  town->missingCrow = 2;
  const int8_t clicks[] = {5, 0, 3, 4, 5, 0, 3, 4, 1};
  // The ninth note completes the melody and returns false, just as a wrong note does. The musical
  // "d" heard last and the started winter sequence tell the two apart.
  for (size_t i = 0; i < std::size(clicks); ++i) EXPECT_EQ(town->PlayCrowNote(clicks[i]), i + 1 < 9) << i;
  EXPECT_EQ(Heard(), (std::vector<std::string>{Caw("g", true), Caw("c", true), Caw("d1", true), Caw("f", true),
                                                Caw("g", true), Caw("c", true), Caw("d1", true), Caw("f", true),
                                                Caw("d", true)}));
  EXPECT_EQ(town->melodyIndex, 0);
  // winterTime is zero or more while the sequence runs and negative once it is over, so 0 means it
  // has just begun.
  EXPECT_EQ(town->winterTime, 0.0f);
  EXPECT_FALSE(town->seasonal);
  auto* snow = Vyr::Cast<EmwTownEffectObj>(town->FindEffect("snow"));
  auto* snow2 = Vyr::Cast<EmwTownEffectObj>(town->FindEffect("snow2"));
  ASSERT_NE(snow, nullptr);
  ASSERT_NE(snow2, nullptr);
  EXPECT_EQ(snow->GetEffect(), effects_[0].Get());
  EXPECT_EQ(snow->GetPosition(), (Vyr::Point3D<float>{1548.61f, -166.47f, 5007.85f}));
  // The second snow stands 2100 farther along z than the first: 7107.85 against 5007.85.
  EXPECT_EQ(snow2->GetPosition().z, 7107.85f);
}

TEST_F(TownLifeTest, AWrongCrowCawsCrazyAfterRightNotesAndItsOwnNoteFirst) {
  town->missingCrow = 2;
  for (int8_t n : {5, 0, 3}) EXPECT_TRUE(town->PlayCrowNote(n));
  Heard();
  // After 5, 0, 3 the melody waits for crow 4, so 0 is wrong. With melodyIndex above 0 the mistake
  // gives the crazy caw and resets the index.
  EXPECT_FALSE(town->PlayCrowNote(0));
  EXPECT_EQ(Heard(), std::vector<std::string>{Caw("crazy", false)});
  EXPECT_EQ(town->melodyIndex, 0);
  EXPECT_TRUE(town->PlayCrowNote(5));  // the melody starts over at its first note
  EXPECT_EQ(town->melodyIndex, 1);

  // The right note above moved the index to 1. It must be back at 0 here, since a wrong first note
  // caws its own plain sound and a later one caws crazy.
  town->melodyIndex = 0;
  Heard();
  EXPECT_FALSE(town->PlayCrowNote(3));  // slot 2, d1, where g opens the melody
  EXPECT_EQ(Heard(), std::vector<std::string>{Caw("d1", false)});
}

TEST_F(TownLifeTest, AnUnnumberedCrowCawsAPlainNoteAndLeavesTheMelodyAlone) {
  town->missingCrow = 2;
  town->PlayCrowNote(5);
  town->PlayCrowNote(0);
  Heard();
  // The note itself is not checked, just that it is neither musical nor crazy, so the test holds
  // whichever plain note each of the 20 calls picks.
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(town->PlayCrowNote(-1));
    const std::vector<std::string> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].find("_mus"), std::string::npos) << heard[0];
    EXPECT_EQ(heard[0].find("crazy"), std::string::npos) << heard[0];
  }
  // Still 2, from crows 5 and 0: an unnumbered crow neither advances the melody nor resets it.
  EXPECT_EQ(town->melodyIndex, 2);
}

TEST_F(TownLifeTest, TheWinterSequenceIgnoresClicksFreezesTheWindAndHasTheCrowsSing) {
  // Needed for the singing: without these crows the slots read below would have nobody to open a
  // beak.
  AddCrows(town.Get());
  town->seasonal = true;
  town->StartWinterSequence();
  // Taken after the start, to show that the wind's countdown stands still until the sequence ends.
  const float windTimer = town->windPhaseTimer;
  EXPECT_FALSE(town->PlayCrowNote(5));
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(town->melodyIndex, 0);

  // The first note of the choreography is cawed just after 3 s by the crow of note 4.
  EmwTownCrow* first = town->crowSlots[4 <= town->missingCrow ? 4 : 3];
  // The slot depends on the missing crow, which this test leaves as the town chose it: 2 gives
  // slot 3, 5 gives slot 4.
  ASSERT_NE(first, nullptr);
  const float step = 0.05f;
  float t = 0;
  while (t + step < 3.0f) town->Update(step), t += step;
  EXPECT_TRUE(first->GetNoteEffect()->IsStopped());
  // The loop stops just short of 3 s, near 2.95. A double step lands near 3.05, past the first
  // note but soon enough to find the beak still open.
  town->Update(2 * step);
  EXPECT_GT(first->beakTimer, 0.0f);
  EXPECT_FALSE(first->GetNoteEffect()->IsStopped());
  EXPECT_EQ(town->windPhaseTimer, windTimer);

  // The snow stops emitting after 15.5 s; the sequence ends after 21.5 s.
  while (town->winterTime < 15.6f) town->Update(step);
  auto* snow = Vyr::Cast<EmwTownEffectObj>(town->FindEffect("snow"));
  // The effect may already be gone from the town by now, which is as good as stopped, so a null is
  // accepted.
  if (snow) { EXPECT_TRUE(snow->IsStopped()); }
  // During the sequence melodyIndex counts the choreography's notes instead of the player's, and
  // it returns to 0 at the end.
  EXPECT_EQ(town->melodyIndex, 14);  // the notes up to 15.1 s
  while (town->winterTime >= 0) town->Update(step);
  EXPECT_TRUE(town->seasonal);
  EXPECT_EQ(town->melodyIndex, 0);
  // The update that ends the sequence does not yet advance the wind; the next one does.
  EXPECT_EQ(town->windPhaseTimer, windTimer);
  town->Update(step);
  EXPECT_LT(town->windPhaseTimer, windTimer);
}

// ---- wind

TEST_F(TownLifeTest, AGustAboveSixSecondsSoundsLongUnlessTheCameraIsAtTownMid) {
  Link(town.Get());
  for (EmwTownCameraFrame* at : {hero, mid}) {
    town->SetCameraFrames(at, at, true, 0);
    int longGusts = 0, gusts = 0;
    for (int phase = 0; phase < 60; ++phase) {
      const bool wasGust = town->gustPhase;
      // An expired timer makes the next update switch phase at once, so 60 rounds alternate
      // between calm and gust without waiting out their real lengths.
      town->windPhaseTimer = 0;
      town->Update(0.01f);
      ASSERT_NE(town->gustPhase, wasGust);
      const auto& plays = sounds.plays;
      if (wasGust) {
        EXPECT_TRUE(plays.empty());  // a calm phase starts in silence
        EXPECT_GE(town->windPhaseTimer, 15.0f);
        continue;
      }
      ASSERT_EQ(plays.size(), 1u);
      const DungeonTest::PlayRecord& play = plays[0];
      // After the switch the timer holds the new gust's full length. A 7 s gust sounds long at
      // Hero but ordinary at Town Mid, and a 5 s gust is ordinary at both.
      const bool long_ = town->windPhaseTimer > 6.0f && at == hero;
      EXPECT_EQ(play.sound->GetName(), long_ ? EmwTown::kLongGustSound : EmwTown::kGustSound);
      EXPECT_GE(play.volume, 0.2f);
      EXPECT_LT(play.volume, 0.3f);
      EXPECT_GE(play.pitch, 0.7f);
      EXPECT_LT(play.pitch, 1.1f);
      EXPECT_FALSE(play.loop);
      EXPECT_EQ(play.group, 0u);
      EXPECT_EQ(play.pan, 0.0f);
      longGusts += long_;
      ++gusts;
      // Without this the next calm phase would find the old gust in the log and fail its silence
      // check.
      sounds.plays.clear();
    }
    // Strict alternation over 60 switches gives 30 gusts whichever phase came first.
    EXPECT_EQ(gusts, 30);
    if (at == hero) { EXPECT_GT(longGusts, 0); }
  }
}

TEST_F(TownLifeTest, TheWindGlidesToTheHurricaneInAGustAndTheTreesSeeNoLeanAtEqualSpeeds) {
  Link(town.Get());
  town->gustPhase = false;
  town->windPhaseTimer = 0;
  town->Update(0.01f);
  ASSERT_TRUE(town->gustPhase);
  // 120 steps of 1/60 s give the wind 2 s to glide up to the hurricane speed.
  for (int i = 0; i < 120; ++i) town->Update(1.0f / 60);
  EXPECT_NEAR(town->currentWind, town->hurricaneSpeed, 0.05f);
  EXPECT_NEAR(town->HurricaneFactor(), 1.0f, 0.03f);
  // With both speeds equal there is no range left for the factor to measure, and it must come out
  // as exactly 0.
  town->hurricaneSpeed = town->windSpeed;
  EXPECT_EQ(town->HurricaneFactor(), 0.0f);
}

TEST_F(TownLifeTest, WithoutASoundDeviceNoGustPlaysButThePhasesRun) {
  sounds.ready = false;
  Link(town.Get());
  town->windPhaseTimer = 0;
  town->Update(0.01f);
  EXPECT_TRUE(town->gustPhase);
  EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(TownLifeTest, TwoTownsSeeded42GustAndDrawTheirCrowsAlike) {
  struct Run {
    std::vector<std::string> gusts;
    std::vector<float> crowDraws;
  };
  auto play = [&](const std::string& name) {
    StrongRef<ClickTown> other = NewTown(name);
    AddCamera(other.Get(), "Hero", {0, 0, 1000});
    // Seeded before AddCrows so that any draws made while setting up the crows repeat too. Values
    // drawn in the constructor are outside the seed's reach, so missingCrow and the wind timer are
    // set by hand.
    other->SetTownSeed(42);
    // The construction's draws came before the seed.
    other->missingCrow = 3;
    other->windPhaseTimer = 20.0f;
    AddCrows(other.Get());
    Run run;
    // 3600 steps of 1/30 s make 120 s, long enough for several gusts after the first 20 s of calm.
    for (int i = 0; i < 120 * 30; ++i) {
      other->Update(1.0f / 30);
      for (const DungeonTest::PlayRecord& p : sounds.plays)
        run.gusts.push_back(p.sound->GetName() + " " + std::to_string(p.volume) + " " + std::to_string(p.pitch));
      sounds.plays.clear();
      for (EmwTownBillboard* billboard : other->Billboards().Members())
        for (const auto& crow : billboard->Crows())
          run.crowDraws.insert(run.crowDraws.end(), {crow->headTarget, crow->scaleYTarget, crow->blinkTimer});
    }
    return run;
  };
  const Run first = play("first");
  const Run second = play("second");
  // Guards the comparison below: two empty lists would also be equal.
  EXPECT_GE(first.gusts.size(), 3u);
  EXPECT_EQ(first.gusts, second.gusts);
  EXPECT_EQ(first.crowDraws, second.crowDraws);
}

// ---- music

TEST_F(TownLifeTest, TheTownMusicIsHeldAtFullLevelAndTheWinterMusicIsLeftAlone) {
  VyrTest::RecordingMusic music;
  // The global edge now points at a local object, so it has to be unbound before this test
  // returns.
  GetOrvDeviceEdges().sound.Bind(&music);
  auto* app = new OrvApp("app");
  root->InsertObject(app);
  app->PlayMusic(EmwTown::kTownMusic, 0, nullptr, false, 0, 0);
  Link(town.Get());
  music.calls.clear();
  town->Update(0.01f);
  EXPECT_EQ(music.calls, std::vector<std::string>{"music\\town.ogg volume 1.000000"});

  music.calls.clear();
  town->StartWinterSequence();
  EXPECT_EQ(app->GetMusicName(), EmwTown::kWinterMusic);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"music\\town.ogg fade 0.500000", "music\\caw_winter_seq.ogg play 0"}));
  music.calls.clear();
  while (town->winterTime >= 0 && town->winterTime < 21.4f) town->Update(0.1f);
  // The town's hold on the music level must pause here, or it would act on the winter track. The
  // loop stops at 21.4 s, just before the sequence ends at 21.5 s and the town music returns.
  for (const std::string& call : music.calls) EXPECT_EQ(call.find("volume"), std::string::npos) << call;
  while (town->winterTime >= 0) town->Update(0.1f);
  EXPECT_EQ(app->GetMusicName(), EmwTown::kTownMusic);
  EXPECT_EQ(music.calls.back(), "music\\town.ogg play 1");
  music.calls.clear();
  town->Update(0.01f);
  EXPECT_EQ(music.calls, std::vector<std::string>{"music\\town.ogg volume 1.000000"});

  app->DetachFromParents();
  GetOrvDeviceEdges().sound.Bind(nullptr);
}

// ---- crows

TEST_F(TownLifeTest, AnUnnumberedCrowBurstsAtTheEleventhQuickClickAndItsFeathersPlayOn) {
  std::unique_ptr<EmwTownCrow> crow = MakeCrow(-1);
  for (int click = 1; click <= 11; ++click) {
    ASSERT_TRUE(crow->shown) << click;
    crow->Caw();
    EXPECT_GE(crow->beakTimer, 0.3f);
    EXPECT_LT(crow->beakTimer, 0.5f);
    // The count lags one behind the clicks: it is 0 after the first and 10 after the eleventh,
    // which bursts the crow.
    EXPECT_EQ(crow->clickCount, click - 1);
    crow->Update(0.6f);  // the beak has closed, the series is still open
  }
  EXPECT_FALSE(crow->shown);
  EXPECT_EQ(Heard().back(), Caw("crazy", false));
  // After the burst the same accessor returns the feathers instead of the notes.
  Vyr::EffectInstanceBase* feathers = crow->GetNoteEffect();
  ASSERT_NE(feathers, nullptr);
  EXPECT_EQ(feathers->GetEffect(), effects_[2].Get());
  EXPECT_FALSE(feathers->IsStopped());
  const float clock = feathers->clock;
  crow->Update(0.25f);
  EXPECT_GT(feathers->clock, clock);  // the burst plays on after the crow has gone

  // A pause longer than the window starts a new series.
  std::unique_ptr<EmwTownCrow> other = MakeCrow(-1);
  for (int i = 0; i < 5; ++i) other->Caw(), other->Update(0.6f);
  // Together with the last 0.6 s this makes 1.6 s since the last click, which closes the series,
  // while 0.6 s alone kept it open.
  other->Update(1.0f);
  EXPECT_EQ(other->clickCount, 0);
}

TEST_F(TownLifeTest, ANumberedCrowNeverBurstsAndOnlyARightNotePuffsItsNotes) {
  // With crow 5 missing no lower number is shifted, so crow 4 sings slot 4.
  town->missingCrow = 5;
  std::unique_ptr<EmwTownCrow> singer = MakeCrow(4);  // slot 4, g: the melody's first note
  std::unique_ptr<EmwTownCrow> wrong = MakeCrow(1);
  std::unique_ptr<EmwTownCrow> stray = MakeCrow(-1);
  singer->Caw();
  EXPECT_FALSE(singer->GetNoteEffect()->IsStopped());
  // The singer's note moved the melody on to crow 0, so crow 1 is wrong here: its beak opens but
  // no notes puff.
  wrong->Caw();
  EXPECT_GT(wrong->beakTimer, 0.0f);
  EXPECT_TRUE(wrong->GetNoteEffect()->IsStopped());
  stray->Caw();
  EXPECT_TRUE(stray->GetNoteEffect()->IsStopped());
  // Far more clicks than the eleven that burst an unnumbered crow. Repeating 4 is right, then
  // wrong, then right again, so the melody never gets past its first note and no winter sequence
  // starts.
  for (int i = 0; i < 40; ++i) singer->Caw(), singer->Update(0.6f);
  EXPECT_TRUE(singer->shown);
}

TEST_F(TownLifeTest, ANewHeadPoseTurnsTheHeadByAtLeastAFifthOfATenth) {
  std::unique_ptr<EmwTownCrow> crow = MakeCrow(-1);
  for (int i = 0; i < 500; ++i) {
    crow->headAngle = 0.2f * town->NextUniform() - 0.1f;
    const float before = crow->headAngle;
    // A negative timer makes the crow choose a new pose even in a zero-length update, so the timer
    // read afterwards is the fresh one, with no time taken off.
    crow->lookTimer = -1;
    crow->Update(0.0f);
    EXPECT_GE(std::fabs(crow->headTarget - before), 0.05f);
    EXPECT_GE(crow->lookTimer, 4.0f);
    EXPECT_GE(crow->scaleYTarget, 0.95f);
    EXPECT_LT(crow->scaleYTarget, 1.05f);
  }
}

TEST_F(TownLifeTest, CrowsTakeClicksOnlyFromTheirOwnCameraFrames) {
  // The name must match the texture path given in MakeCrow, or the crow would have no polygons to
  // draw or hit.
  MakePolygons("crows.ptx", 8);
  Link(town.Get());
  town->clicks = true;
  struct Case {
    int8_t number;
    bool atMid, seasonal, cawed;
  };
  // At Hero both kinds of crow take the click. At Town Mid the numbered crow takes it when the
  // town is seasonal and refuses when it is not, and the unnumbered one refuses.
  const Case cases[] = {{-1, false, false, true}, {-1, true, true, false}, {2, true, true, true},
                        {2, true, false, false},  {2, false, false, true}};
  for (const Case& c : cases) {
    EmwTownCameraFrame* at = c.atMid ? mid : hero;
    town->SetCameraFrames(at, at, true, 0);
    town->seasonal = c.seasonal;
    std::unique_ptr<EmwTownCrow> crow = MakeCrow(c.number);
    DrawTown(town.Get());
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_3D);
    DX8::ResetTransform();
    DX8::Translate3D(0, 0, 3000);  // in front of the camera
    Vyr::Point2D<float> a, b;
    ASSERT_TRUE(crow->ScreenRect(1.0f, a, b));
    Vyr::InputState& input = root->GetInputState();
    // The click is tested inside DrawBack, so the cursor is first put at the middle of the crow's
    // screen rectangle: edges at 10 and 30 give 20. Both calls must run under the same transform,
    // or the cursor would miss.
    input.cursorX = int((a.x + b.x) / 2);
    input.cursorY = int((a.y + b.y) / 2);
    crow->DrawBack(1.0f);
    DX8::EndRendering();
    EXPECT_EQ(crow->beakTimer > 0, c.cawed) << int(c.number) << " mid " << c.atMid << " seasonal " << c.seasonal;
  }
}

TEST_F(TownLifeTest, ACrowTurnsIntoTheFogColourAtFullFog) {
  MakePolygons("crows.ptx", 8);
  town->fogColor = 0xFF204060u;
  // Added here instead of inside MakeCrow because the test has to change this billboard's fog
  // power.
  EmwTownBillboard* perch = AddBillboard(town.Get(), "perch");
  Link(town.Get());
  std::unique_ptr<EmwTownCrow> crow = MakeCrow(-1, perch);
  for (float fog : {0.0f, 1.0f}) {
    perch->SetFogPower(fog);
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    device->ClearLog();
    crow->DrawBack(1.0f);
    // Drawing is batched, so the crow's draw reaches the device log at the flush.
    DX8::FlushBatch(false);
    DX8::EndRendering();
    const auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 1u) << fog;
    // Without fog the vertex colour is white and the stage constant black, leaving the texture as
    // it is. At full fog they swap roles: black vertices remove the texture and the constant
    // carries the town's fog colour.
    EXPECT_EQ(draws[0]->vertices[0].color, fog == 0 ? 0xFFFFFFFFu : 0xFF000000u);
    EXPECT_EQ(draws[0]->state->StageState(0, d3d9::D3DTSS_CONSTANT), fog == 0 ? 0xFF000000u : 0xFF204060u);
  }
}

}  // namespace
