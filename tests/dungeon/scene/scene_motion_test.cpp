// The unfold transition and the camera: sway, small shake, earthshake with its dust, debris, sound
// and rumble.
#include <cmath>
#include <set>

#include "dungeon/scene/part_fx_obj.h"
#include "engine/app/app_hooks.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/perlin_noise.h"
#include "launcher/core/mod_config.h"
#include "tests/dungeon/scene/scene_render_fixture.h"
#include "tests/support/scratch_folder.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// The tests below call SetupUnfoldEffect and UpdateUnfoldEffect directly, so the length of each
// step is exact. The fixed 1920 x 1080 size matters: the expected column and row counts and the
// view centre at (960, 540) are worked out from it.
class UnfoldTest : public SceneRenderTest {
 protected:
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s;
    s.width = 1920;
    s.height = 1080;
    return s;
  }
  void SetUp() override {
    SceneRenderTest::SetUp();
    FloorGrid(4, 4);
  }
  // Every tile inside the grid, one per place.
  void ExpectTilesInside() {
    std::set<std::pair<int, int>> places;
    for (const EmwUnfoldTile* t : scene->GetUnfoldTiles()) {
      EXPECT_TRUE(t->column >= 0 && t->column < scene->GetUnfoldColumns() && t->row >= 0 &&
                  t->row < scene->GetUnfoldRows());
      // insert reports false in second when the pair is already there, so two tiles sharing a
      // column and row fail here.
      EXPECT_TRUE(places.insert({t->column, t->row}).second);
    }
  }
};

TEST_F(UnfoldTest, TheFirstTileOpensUnderTheViewCentre) {
  scene->SetupUnfoldEffect();
  EXPECT_EQ(scene->GetUnfoldColumns(), 10);  // 1920 / 212 + 1
  // The fraction must survive until the end: 1080 / 122 is about 8.85, doubled 17.7, plus one
  // 18.7, cut to 18. Dividing in whole numbers first would give 8 * 2 + 1 = 17. For the columns
  // both ways give 10.
  EXPECT_EQ(scene->GetUnfoldRows(), 18);     // 1080 / 122 * 2 + 1
  ASSERT_EQ(scene->GetUnfoldTiles().size(), 1u);
  // The sum checked below is a diamond distance: 0 at the tile's point, 1 on its edge. The
  // divisors 106 and 61 are half of the 212 and 122 in the counts above. The list holds pointers,
  // so this reference to the tile itself stays good while the list grows.
  const EmwUnfoldTile& first = *scene->GetUnfoldTiles()[0];
  // The diamond holds the centre of the view (960, 540).
  EXPECT_LE(std::fabs(first.x - 960) / 106 + std::fabs(first.y - 540) / 61, 1.0f);
  EXPECT_EQ(first.speed, 1.0f);
  EXPECT_EQ(scene->GetUnfoldSpeedRamp(), 0.4f);
  EXPECT_TRUE(scene->IsUnfolding());

  // Ramp from 0.4 rising by 0.5 per second, progress by 8 x ramp: open after about 0.27 s.
  float time = 0;
  // Integrating 8 * (0.4 + 0.5t) gives a progress of 3.2t + 2t², which reaches 1 at about t =
  // 0.268. Steps of a millisecond keep the error well inside the tolerance, and the bound of one
  // second ends the loop if the tile does not open.
  while (first.progress < 1.0f && time < 1.0f) {
    scene->UpdateUnfoldEffect(0.001f);
    time += 0.001f;
  }
  EXPECT_NEAR(time, 0.27f, 0.01f);
  // Its free neighbours start with a short delay and a speed of their own.
  EXPECT_GE(scene->GetUnfoldTiles().size(), 3u);
  for (const EmwUnfoldTile* t : scene->GetUnfoldTiles()) {
    // The loop above stopped right after the step that opened the first tile, so the remaining
    // tiles have just been added and still wait below zero. Their fold offsets are compared
    // without sign, as the direction may differ from tile to tile while the size stays half a
    // tile.
    if (t->progress >= 1.0f) continue;
    EXPECT_GE(t->progress, -0.1f);
    EXPECT_LT(t->progress, 0.0f);
    EXPECT_GE(t->speed, 0.2f);
    EXPECT_LT(t->speed, 1.3f);
    EXPECT_EQ(std::fabs(t->foldX), 106.0f);
    EXPECT_EQ(std::fabs(t->foldY), 61.0f);
  }
  ExpectTilesInside();
}

TEST_F(UnfoldTest, TheTransitionCoversTheScreenAndEndsByItself) {
  scene->SetupUnfoldEffect();
  Vyr::InputState& input = root->GetInputState();
  bool everyPlace = false;
  for (int frame = 0; frame < 2000 && scene->IsUnfolding(); ++frame) {
    // Cleared before each step, so that the value read afterwards was set by this step and is not
    // left over from an earlier one. In the step that ends the transition the mouse must stay
    // free, hence IsUnfolding in the expectation.
    input.blocked = 0;
    const float rampBefore = scene->GetUnfoldSpeedRamp();
    scene->UpdateUnfoldEffect(1.0f / 60);
    // The mouse is taken while the ramp is below 1.
    EXPECT_EQ(input.blocked != 0, scene->IsUnfolding() && scene->GetUnfoldSpeedRamp() < 1.0f) << rampBefore;
    // The last step empties the tile list. Leaving here keeps everyPlace as the last running frame
    // set it.
    if (!scene->IsUnfolding()) break;
    ExpectTilesInside();
    // Rows stay sorted.
    const auto& tiles = scene->GetUnfoldTiles();
    for (size_t i = 1; i < tiles.size(); ++i) EXPECT_LE(tiles[i - 1]->row, tiles[i]->row);
    // Overwritten each frame, so what counts is the last frame before the end: all 10 * 18 = 180
    // places must be filled at once, which means opened tiles stay in the list until the whole
    // transition is over.
    everyPlace = tiles.size() == size_t(scene->GetUnfoldColumns() * scene->GetUnfoldRows());
  }
  EXPECT_TRUE(everyPlace);
  EXPECT_FALSE(scene->IsUnfolding());
  EXPECT_TRUE(scene->GetUnfoldTiles().empty());
  EXPECT_FALSE(scene->IsUnfoldPlaceTaken(0, 0));
}

TEST_F(UnfoldTest, SetupDuringATransitionStartsAFreshOne) {
  scene->SetupUnfoldEffect();
  for (int i = 0; i < 30; ++i) scene->UpdateUnfoldEffect(1.0f / 60);
  ASSERT_GT(scene->GetUnfoldTiles().size(), 1u);
  // The first setup may have logged a cleanup as well, so the test compares against the count so
  // far and not against a fixed number.
  const size_t cleanups = log->Count("EmwDungeonBase::CleanupUnfoldEffect()");
  scene->SetupUnfoldEffect();
  EXPECT_GT(log->Count("EmwDungeonBase::CleanupUnfoldEffect()"), cleanups);
  EXPECT_EQ(scene->GetUnfoldTiles().size(), 1u);
  EXPECT_EQ(scene->GetUnfoldOpening(), 1);
}

TEST_F(UnfoldTest, NoTileUnderTheViewCentreMeansNoTransition) {
  // These edges put the centre of the view at x = 5500, far to the right of a screen 1920 wide,
  // where no tile's diamond can hold it.
  scene->viewLeft = 5000;
  scene->viewRight = 6000;
  scene->SetupUnfoldEffect();
  EXPECT_TRUE(log->Contains("unfolding point not found"));
  EXPECT_FALSE(scene->IsUnfolding());
}

TEST_F(UnfoldTest, WhileItRunsTheSceneIsDrawnIntoThePictureAndShownThroughTheTiles) {
  // PaintedObj adds the pass number to the low byte, so the main pass of this object shows up as
  // 0xFF700001 and the top pass of the next one as 0xFF710004.
  auto mark = Paint(300, 300, Flags::FLAG_MAIN_PASS, 0xFF700000u);
  auto top = Paint(300, 300, Flags::FLAG_TOP_PASS, 0xFF710000u);
  scene->SetupUnfoldEffect();
  // Twenty steps make a third of a second: the first tile is open after about 0.27 s, while the
  // rest of the transition is still under way.
  for (int i = 0; i < 20; ++i) scene->UpdateUnfoldEffect(1.0f / 60);
  auto quads = Quads(Frame());
  auto* picture = OrvSharedRenderTarget<2>::GetInstance()->renderTarget;
  ASSERT_NE(picture, nullptr);
  EXPECT_GE(picture->textureWidth, 1920u);
  bool clearedRed = false;
  for (const auto& call : device->Calls())
    if (call.kind == d3d9::CallKind::Clear && call.color == 0xFFFF0000u) clearedRed = true;
  EXPECT_TRUE(clearedRed);
  int faces = 0;
  size_t objectAt = 0, faceAt = 0, overlayAt = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    const auto* draw = quads[i].second;
    if (quads[i].first == 0xFF700001u) {
      objectAt = i;
      EXPECT_EQ(draw->state->renderTarget, picture->surface);
    }
    if (draw->state->textures[0] == picture->texture) {
      ++faces;
      faceAt = i;
      // Direct3D does not allow a texture to be sampled while it is also the render target, so the
      // tile faces have to go to another surface than the picture they show.
      EXPECT_NE(draw->state->renderTarget, picture->surface);
    }
    if (quads[i].first == 0xFF710004u) {
      overlayAt = i;
      EXPECT_NE(draw->state->renderTarget, picture->surface);
    }
  }
  EXPECT_GE(faces, 1);
  // The order carries the effect: the scene must be in the picture before a tile samples it, and
  // the top pass comes after the tiles, so it is laid over them unfolded.
  EXPECT_LT(objectAt, faceAt);
  EXPECT_LT(faceAt, overlayAt);
}

// ---- camera ----

class CameraTest : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    FloorGrid(10, 10);
    followed = Paint(1000, 1000, 0, 0);
    // The settings file of this test's own folder.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder(VyrTest::MakeScratchFolder("camera_settings").string());
  }
  void TearDown() override {
    followed.Reset();
    // The settings object outlives a test. Dropping it here keeps a changed value, such as
    // dungeonShake = 0, from reaching the next test.
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    SceneRenderTest::TearDown();
  }
  static Vyr::StrongRef<Vyr::Sound> ManagedSound(const std::string& name) { return DungeonTest::ManagedSound(name); }
  static Vyr::StrongRef<Vyr::ParticleEffect> KnownEffect(const std::string& name) {
    return DungeonTest::KnownEffect(name);
  }
  Vyr::StrongRef<PaintedObj> followed;
};

TEST_F(CameraTest, WithoutAFollowedObjectTheCameraStaysPut) {
  scene->cameraX = 17;
  scene->cameraY = -4;
  // Both shakes are given time to run, so a camera that applied them without a followed object
  // would move and fail the check.
  scene->smallShakeTime = 2;
  scene->shakeTime = 2;
  scene->UpdateCamera(0.1f);
  EXPECT_EQ(std::vector<int32_t>({scene->cameraX, scene->cameraY}), std::vector<int32_t>({17, -4}));
  // Nor when it has died.
  scene->SetFollowedObject(followed.Get());
  scene->RemoveDungObj(followed.Get(), 0);
  followed.Reset();
  scene->Update(0.01f);  // released at the end of the frame
  // Set again after Update, so that the UpdateCamera call below is the only thing that can change
  // the position being checked.
  scene->cameraX = 17;
  scene->cameraY = -4;
  scene->UpdateCamera(0.1f);
  EXPECT_EQ(std::vector<int32_t>({scene->cameraX, scene->cameraY}), std::vector<int32_t>({17, -4}));
}

TEST_F(CameraTest, WithoutSwayTheCameraSitsOnItsObject) {
  scene->SetFollowedObject(followed.Get());
  followed->x = 1234.7f;
  followed->y = 987.2f;
  scene->UpdateCamera(0.5f);
  // The position is cut, not rounded: 1234.7 becomes 1234.
  EXPECT_EQ(std::vector<int32_t>({scene->cameraX, scene->cameraY}), std::vector<int32_t>({1234, 987}));
  // Sway moves it by the blended amplitudes times the noise of the sway clock.
  scene->swayAmplitudeXB = 40;
  scene->swayAmplitudeYB = 30;
  scene->UpdateCamera(0.5f);
  const float t = scene->swayTime;
  // Two steps of 0.5 s: the sway clock also ran during the first update, when the amplitudes did
  // not move the camera yet.
  EXPECT_EQ(t, 1.0f);
  // The sway is added to the object's position before the cut to a whole number. Cutting the two
  // parts separately could end one unit off.
  EXPECT_EQ(scene->cameraX, int32_t(1234.7f + 40 * Vyr::PerlinNoise3D(t * 0.07f, 0.57f, t * -0.13f)));
  EXPECT_EQ(scene->cameraY, int32_t(987.2f + 30 * Vyr::PerlinNoise3D(t * -0.13f, 0.37f, t * 0.07f)));
}

TEST_F(CameraTest, TheSmallShakeOnlyJoltsDownward) {
  scene->SetFollowedObject(followed.Get());
  struct Case {
    float shakeTime, amplitude;
  };
  // With 0.5 s left the amplitude is 2 * 17 * EaseInOutQuad(0.75) = 34 * 0.875 = 29.75, with 1.5 s
  // left it is 17. The remaining time sets the strength, and effectTime picks the place in the
  // noise.
  for (const Case& c : {Case{0.5f, 29.75f}, Case{1.5f, 17.0f}}) {
    for (float t : {0.37f, 1.91f, 5.5f, 12.25f}) {
      scene->smallShakeTime = c.shakeTime;
      scene->effectTime = t;
      float x = 1000, y = 1000;
      scene->UpdateShake(x, y);
      // Taking the noise without its sign is what makes the jolt one-sided: y can grow, which is
      // downward on the screen, but not shrink, and x is left alone.
      const float expected = std::fabs(Vyr::PerlinNoise3D(t * -27, t * 12, t / 200)) * c.amplitude;
      EXPECT_EQ(x, 1000.0f);
      EXPECT_NEAR(y - 1000.0f, expected, 1e-3f) << c.shakeTime << " " << t;
      EXPECT_GE(y, 1000.0f);
    }
  }
  EXPECT_FLOAT_EQ(2 * 17 * Vyr::EaseInOutQuad(0.75f), 29.75f);
}

TEST_F(CameraTest, EarthshakeSoundsByStrengthAndOnlyWhenItStarts) {
  auto big = ManagedSound("sound_emw\\shake_big.ogg");
  auto small1 = ManagedSound("sound_emw\\shake_small1.ogg");
  auto small2 = ManagedSound("sound_emw\\shake_small2.ogg");
  // A value other than zero, so that the reset by AddEarthshake can be seen.
  scene->debrisCountdown = 0.5f;
  scene->AddEarthshake(2.0f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, big.Get());
  EXPECT_EQ(scene->shakeTime, 2.0f);
  EXPECT_EQ(scene->rumbleTime, 0.2f);
  EXPECT_EQ(scene->debrisCountdown, 0.0f);  // the first debris falls on the next frame

  // A running shake is only lengthened, its rumble renewed.
  scene->rumbleTime = 0;
  scene->AddEarthshake(0.5f);
  EXPECT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(scene->shakeTime, 2.5f);
  EXPECT_EQ(scene->rumbleTime, 0.2f);

  // With no time left the next call counts as a new start, so a sound is played again. A strength
  // of 0.5 picks one of the two small sounds, and the test accepts either.
  scene->shakeTime = 0;
  scene->AddEarthshake(0.5f);
  ASSERT_EQ(sounds.plays.size(), 2u);
  EXPECT_TRUE(sounds.plays[1].sound == small1.Get() || sounds.plays[1].sound == small2.Get());

  // With the setting off nothing starts; a running shake goes on.
  DuskvaneConfig::Instance()->dungeonShake = 0;
  scene->AddEarthshake(3.0f);
  // The 0.5 s of the shake started above is still there; had the call been counted, it would be
  // 3.5.
  EXPECT_EQ(scene->shakeTime, 0.5f);
  EXPECT_EQ(sounds.plays.size(), 2u);
}

// A pad that keeps what its motors were set to.
class RumblePad : public Vyr::VyrController {
 public:
  // Every call is kept, zeros included, so a test can see the motors being switched off and not
  // just being left alone.
  void Rumble(float left, float right) override { motors.push_back({left, right}); }
  std::vector<std::pair<float, float>> motors;
};

TEST_F(CameraTest, ThePadRumblesWhileTheEarthshakeDoes) {
  Vyr::StrongRef<RumblePad> pad(new RumblePad);
  Vyr::InputState& input = root->GetInputState();
  input.activePad = pad.Get();
  input.padMode = 1;
  scene->shakeTime = 2.0f;
  scene->rumbleTime = 0.1f;
  // Holds the debris back, so that the three updates are about the rumble alone.
  scene->debrisCountdown = 5;
  float x = 0, y = 0;
  scene->UpdateShake(x, y);
  scene->shakeTime = 0.5f;
  scene->rumbleTime = 0;
  scene->UpdateShake(x, y);
  scene->shakeTime = 0;
  scene->UpdateShake(x, y);
  // Detached before the first ASSERT, which returns from the test when it fails: the input state
  // must not go on pointing at a pad that is destroyed with this function.
  input.activePad = nullptr;
  ASSERT_EQ(pad->motors.size(), 3u);
  // Both motors get 15 / 30 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(pad->motors[0].first, 15.0f / 30 * 0.5f);
  EXPECT_FLOAT_EQ(pad->motors[0].second, 15.0f / 30 * 0.5f);
  EXPECT_EQ(pad->motors[1], std::make_pair(0.0f, 0.0f));  // the rumble time is over
  EXPECT_EQ(pad->motors[2], std::make_pair(0.0f, 0.0f));
}

TEST_F(CameraTest, FireGroundSpawnsAmbientFireOffTheFloor) {
  auto fire = KnownEffect("effects\\fire.vyr");
  auto burst = KnownEffect("effects\\fire_exp_fx.vyr");
  auto glow = KnownEffect("effects\\fire_glow_short.vyr");
  // The fire needs places without floor, so the whole grid is cleared; the camera at (2000, 2000)
  // then looks at the middle of the 10 x 10 sectors of 400 units.
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy) scene->GetCell(cx, cy)->floor = 0;
  scene->cameraX = 2000;
  scene->cameraY = 2000;
  // This full second must not count towards the timer either, or the next short step would already
  // spawn a fire.
  scene->UpdateFireAmbience(1.0f);  // background mode 0: nothing
  scene->backgroundMode = 1;
  scene->UpdateFireAmbience(0.1f);  // not yet 0.15 s
  auto count = [&](uint32_t flag) {
    int n = 0;
    for (int cx = 0; cx < 10; ++cx)
      for (int cy = 0; cy < 10; ++cy)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (Vyr::Cast<EmwPartFXObj>(o) && (o->flags & flag) == flag) ++n;
    return n;
  };
  EXPECT_EQ(count(Flags::FLAG_EFFECT_STEP), 0);
  scene->UpdateFireAmbience(0.1f);
  // After two steps of 0.1 s the timer has passed 0.15 and goes back to zero; the surplus of 0.05
  // is not carried over.
  EXPECT_EQ(scene->fireAmbienceTimer, 0.0f);
  EXPECT_EQ(count(Flags::FLAG_EFFECT_STEP), 2);  // a fire and its glow
  EXPECT_EQ(count(Flags::FLAG_EFFECT_STEP | Flags::FLAG_LIGHT_PASS), 1);
}

TEST_F(CameraTest, EarthshakeDropsDustAndDebrisOnTheFloor) {
  auto dustFx = KnownEffect("effects\\earthshake_fx.vyr");
  auto debrisFx = KnownEffect("effects\\earthshake_debris.vyr");
  scene->SetFollowedObject(followed.Get());
  scene->cameraX = 1000;
  scene->cameraY = 1000;
  scene->AddEarthshake(2.0f);
  // A step of zero is enough: AddEarthshake has set the countdown to 0, so the first debris is due
  // at once, and the dust's clock shows nothing but its head start of 10 * 0.05 s.
  scene->UpdateCamera(0);
  std::vector<Vyr::Object*> effects;
  scene->EnumObjects(0, effects);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->GetName(), "es_dust");
  auto* dust = Vyr::Cast<Vyr::EffectInstObj>(effects[0]);
  ASSERT_NE(dust, nullptr);
  EXPECT_NEAR(dust->clock, 0.5f, 1e-5f);  // advanced ten times by 0.05 s
  EXPECT_EQ(dust->position.y, -50.0f);
  int debris = 0;
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy)
      for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
        if (auto* fx = Vyr::Cast<EmwPartFXObj>(o)) {
          ++debris;
          EXPECT_TRUE(fx->HasFlags(Flags::FLAG_EFFECT_STEP));
        }
  // The dust is an app object found through EnumObjects, while the debris sits in the cells of the
  // board, so the two are looked up in different places.
  EXPECT_EQ(debris, 1);
  EXPECT_GE(scene->debrisCountdown, 0.0f);
  EXPECT_LT(scene->debrisCountdown, 0.7f);
}

TEST_F(CameraTest, WithoutFloorInViewOnlyTheDustFalls) {
  auto dustFx = KnownEffect("effects\\earthshake_fx.vyr");
  auto debrisFx = KnownEffect("effects\\earthshake_debris.vyr");
  // Debris needs a floor to land on. The dust hangs on the scene itself and has to appear all the
  // same.
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy) scene->GetCell(cx, cy)->floor = 0;
  scene->SetFollowedObject(followed.Get());
  scene->AddEarthshake(2.0f);
  scene->UpdateCamera(0);
  std::vector<Vyr::Object*> effects;
  scene->EnumObjects(0, effects);
  EXPECT_EQ(effects.size(), 1u);
  for (int cx = 0; cx < 10; ++cx)
    for (int cy = 0; cy < 10; ++cy)
      for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
        EXPECT_EQ(Vyr::Cast<EmwPartFXObj>(o), nullptr);
}

}  // namespace
}  // namespace DungeonTest
