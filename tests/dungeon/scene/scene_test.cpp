/*
 * Checks how a dungeon scene behaves over whole frames: which scene is current, how its clocks and
 * object steps react to game speed, cinematic mode and a zero time scale, and what happens when a
 * game starts. Most tests share the fixture's scene, set a speed, mode or flag, call Update with a
 * chosen step, and then read the scene's fields, the steps recorded by probes and the log. The
 * last test builds its own scene beside an application object, because the counter it watches
 * lives in that object.
 */
#include "dungeon/scene/dungeon_base.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/launcher/app/startup_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// An app object of the scene's effect group that records its steps.
class StepRecorder : public Vyr::AppObject {
 public:
  StepRecorder() : AppObject("recorder") {}
  int Update(Vyr::VyrTime dt) override {
    steps.push_back(dt);
    return 1;
  }
  std::vector<float> steps;
};

// Overrides the virtual time scale with 0, so a frozen board can be tested without cinematic mode.
class FrozenScene : public EmwDungeonBase {
 public:
  using EmwDungeonBase::EmwDungeonBase;
  float GetTimeScale() override { return 0.0f; }
};

using SceneTest = DungeonFixture;

// Construction, Update and NotifyStartGame each make a scene current, and destruction clears the
// pointer if it names the dying scene. The first scene has to run again before the second dies, or
// the second would be current and its death would test the wrong case.
TEST_F(SceneTest, TheCurrentScenePointerFollowsTheSceneThatRuns) {
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), scene.Get());
  Vyr::StrongRef<EmwDungeonBase> second(new EmwDungeonBase("second"));
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), second.Get());
  scene->Update(0.1f);
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), scene.Get());
  second->NotifyStartGame(true);
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), second.Get());
  scene->Update(0.1f);
  // A dying scene that is not the current one leaves the pointer as it found it.
  second.Reset();
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), scene.Get());
  EXPECT_TRUE(log->Contains("Destroying EmwDungeonBase... -> Scope opened"));
  scene.Reset();
  EXPECT_EQ(EmwDungeonBase::GetCurrent(), nullptr);
}

TEST_F(SceneTest, SceneTimeWrapsAtAMillionAndTakesTheSectorStampsAlong) {
  // Thirty columns leave sector (20, 0) outside the active window, so its stamp changes through
  // the wrap alone.
  FloorGrid(30, 3);
  // Floats near a million lie 0.0625 apart: 999999.9f is stored as 999999.875, and a step of 0.2
  // then leaves about 0.06 to 0.08 after the wrap. The tolerance of 0.05 around 0.1 allows for
  // that.
  scene->sceneTime = 999999.9f;
  scene->effectTime = 99999.95f;
  scene->Update(0.2f);
  EXPECT_NEAR(scene->sceneTime, 0.1f, 0.05f);
  // A sector outside the active window keeps its stamp, less the million.
  EXPECT_EQ(scene->GetCell(20, 0)->lastUpdateTime, -1000000.0f);
  EXPECT_EQ(scene->GetCell(0, 0)->lastUpdateTime, scene->sceneTime);
  // The effect time starts again from exactly 0.
  EXPECT_EQ(scene->effectTime, 0.0f);
}

TEST_F(SceneTest, ObjectStepsFollowTheGameSpeedAndTheFrozenBoard) {
  struct Case {
    uint32_t flags;
    bool cinematic;
    // With the unscaled flag the factor 2 drops out, and with the effect flag the step survives
    // cinematic mode. Both together give 0.1 in either mode.
    float step;
  };
  // Game speed 2, frame step 0.1.
  const Case cases[] = {
      {0, false, 0.2f},
      {Flags::FLAG_UNSCALED, false, 0.1f},
      {Flags::FLAG_EFFECT_STEP, false, 0.2f},
      {Flags::FLAG_EFFECT_STEP | Flags::FLAG_UNSCALED, false, 0.1f},
      {0, true, 0.0f},
      {Flags::FLAG_UNSCALED, true, 0.0f},
      {Flags::FLAG_EFFECT_STEP, true, 0.2f},
      {Flags::FLAG_EFFECT_STEP | Flags::FLAG_UNSCALED, true, 0.1f},
  };
  FloorGrid(3, 3);
  scene->SetGameSpeed(2.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << (c.cinematic ? " cinematic" : ""));
    scene->SetCinematicMode(c.cinematic);
    Vyr::StrongRef<ProbeObj> probe = Place(200, 200, c.flags);
    scene->Update(0.1f);
    // A frozen object is still updated once, with a step of 0, and not skipped.
    ASSERT_EQ(probe->steps.size(), 1u);
    EXPECT_FLOAT_EQ(probe->steps[0], c.step);
    scene->RemoveDungObj(probe.Get(), 0);
  }
}

TEST_F(SceneTest, CinematicModeFreezesTimeTakesTheMouseAndKeepsASnapshot) {
  FloorGrid(3, 3);
  scene->SetGameSpeed(2.0f);
  auto* recorder = new StepRecorder;
  ASSERT_EQ(scene->InsertObject(recorder, 0), 0);
  scene->Update(0.1f);
  EXPECT_FLOAT_EQ(recorder->steps.back(), 0.2f);
  float time = scene->sceneTime;

  scene->SetCinematicMode(true);
  ASSERT_NE(scene->GetSnapshot(), nullptr);
  EXPECT_EQ(std::string(scene->GetSnapshot()->Bytes().begin(), scene->GetSnapshot()->Bytes().begin() + 3), "vYr");
  for (int frame = 0; frame < 2; ++frame) {
    // Clearing the field before each frame shows that Update sets it every time, not just the
    // switch into the mode.
    root->GetInputState().blocked = 0;
    scene->Update(0.1f);
    EXPECT_EQ(root->GetInputState().blocked, 1);
    EXPECT_FLOAT_EQ(recorder->steps.back(), 0.1f);  // effects run, without the game speed
  }
  EXPECT_EQ(scene->sceneTime, time);
  // Three frames of 0.1 give 0.3: this clock runs on in cinematic mode and ignores the game speed,
  // which would have made it 0.4.
  EXPECT_FLOAT_EQ(scene->effectTime, 0.3f);

  scene->SetCinematicMode(false);
  // A repeated switch-off is logged but finds no snapshot, so the log holds two mode lines and one
  // clear.
  scene->SetCinematicMode(false);
  EXPECT_EQ(scene->GetSnapshot(), nullptr);
  EXPECT_EQ(log->Count("EmwDungeonBase::SetCinematicMode(0)"), 2u);
  EXPECT_EQ(log->Count("EmwDungeon::ClearSnapshot()"), 1u);
  EXPECT_EQ(log->Count("EmwDungeon::SaveSnapshot()"), 1u);
  root->GetInputState().blocked = 0;
  scene->Update(0.1f);
  EXPECT_EQ(root->GetInputState().blocked, 0);
  EXPECT_GT(scene->sceneTime, time);
}

TEST_F(SceneTest, AZeroTimeScaleFreezesTheBoard) {
  Vyr::StrongRef<FrozenScene> frozen(new FrozenScene("frozen"));
  frozen->viewRight = 1000;
  frozen->viewBottom = 500;
  frozen->AllocateGrid(2, 2);
  Vyr::StrongRef<ProbeObj> probe(new ProbeObj(100, 100));
  ASSERT_TRUE(frozen->InsertDungObj(probe.Get(), false));
  frozen->Update(0.5f);
  EXPECT_EQ(frozen->sceneTime, 0.0f);
  // Unlike cinematic mode, a zero time scale stops the effect clock too.
  EXPECT_EQ(frozen->effectTime, 0.0f);
  EXPECT_EQ(probe->steps, std::vector<float>{0.0f});
}

TEST_F(SceneTest, PropertiesReadAndWriteTheSceneSettings) {
  Vyr::Class* cls = EmwDungeonBase::StaticClass();
  Vyr::ValueProperty* speed = cls->FindValueProperty("GameSpeedFactor");
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(speed->SetText(scene.Get(), "1.5"));
  EXPECT_EQ(scene->GetGameSpeed(), 1.5f);
  EXPECT_EQ(speed->GetText(scene.Get()), "1.500");

  Vyr::ValueProperty* floor = cls->FindValueProperty("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->GetCategory(), "Layers");
  EXPECT_EQ(floor->GetText(scene.Get()), "1");
  floor->SetText(scene.Get(), "0");
  EXPECT_FALSE(scene->GetLayerVisible(1));
  EXPECT_TRUE(scene->GetLayerVisible(0));
  cls->FindValueProperty("Update all objects")->SetText(scene.Get(), "3");
  EXPECT_TRUE(scene->GetUpdateAllObjects());

  EXPECT_TRUE(cls->FindValueProperty("Noise counter")->IsReadOnly());
  EXPECT_EQ(cls->FindValueProperty("Ambient Color")->GetText(scene.Get()), "16, 16, 16, 255");
  EXPECT_EQ(cls->FindValueProperty("RT Size X")->GetText(scene.Get()), "256");
  EXPECT_EQ(cls->FindValueProperty("RT Size Y")->GetText(scene.Get()), "128");

  Vyr::StrongRef<Vyr::AppObject> stranger(new Vyr::AppObject("stranger"));
  // An object of another class is refused with false and a log line, since the property belongs to
  // the scene class.
  EXPECT_FALSE(speed->SetText(stranger.Get(), "2"));
  EXPECT_TRUE(log->Contains("GetSetMemberProp -> SetValue failed"));

  // The registry makes scenes by name.
  Vyr::StrongRef<Vyr::Object> made(cls->CreateObjInstance("made"));
  ASSERT_NE(Vyr::Cast<EmwDungeonBase>(made.Get()), nullptr);
  EXPECT_EQ(made->GetName(), "made");
}

TEST_F(SceneTest, StartingAGamePlaysThePaperSoundOnceAndLoadsTheTypedSounds) {
  // Held only by the sound manager, as a sound loaded from a file is.
  auto* paper = new Vyr::Sound("sound_emw\\level_paper_open.ogg");
  Vyr::SoundManager::Instance()->InsertObject(paper);
  scene->NotifyStartGame(false);
  ASSERT_EQ(sounds.plays.size(), 1u);
  const PlayRecord& play = sounds.plays[0];
  EXPECT_EQ(play.sound, paper);
  EXPECT_EQ(std::vector<float>({play.volume, play.pitch, play.fadeIn}), std::vector<float>({1.0f, 1.0f, 0.0f}));
  EXPECT_FALSE(play.loop);
  EXPECT_EQ(play.priority, Vyr::SP_MEDIUM);
  // The sound stays loaded: the lookup's reference is kept while it is the only one.
  EXPECT_EQ(Vyr::SoundManager::Instance()->FindObject("sound_emw\\level_paper_open.ogg"), paper);
  EXPECT_TRUE(log->Contains("Game Was Loaded = 0"));
  EXPECT_EQ(scene->GetSoundTypes().size(), 133u);
  EXPECT_EQ(scene->GetSoundTypes().count(EDST_FOOTSTEP_SILENT), 0u);
  // One type can hold several sounds, so the container's size counts sounds and not types.
  EXPECT_EQ(scene->GetSoundTypes().count(EDST_HIT_WET), 3u);
  EXPECT_EQ(scene->GetSoundTypes().count(25), 2u);
  EXPECT_EQ(scene->GetSoundTypes().count(81), 2u);

  sounds.plays.clear();
  // True means a loaded game: the typed sounds are loaded but the paper sound is not played.
  scene->NotifyStartGame(true);
  EXPECT_TRUE(sounds.plays.empty());
  EXPECT_EQ(scene->GetSoundTypes().size(), 133u);  // loaded again, not twice
  sounds.ready = false;
  // A new game again, but while sounds.ready is false nothing is played.
  scene->NotifyStartGame(false);
  EXPECT_TRUE(sounds.plays.empty());
}

TEST_F(SceneTest, DestroyingTheSceneReleasesItsObjects) {
  FloorGrid(2, 2);
  Vyr::WeakRef placed;
  {
    // The inner scope drops the test's own reference, which leaves the scene as the holder that
    // keeps the probe alive.
    Vyr::StrongRef<ProbeObj> probe = Place(100, 100);
    placed = probe.Get();
  }
  EXPECT_TRUE(placed.IsAlive());
  scene.Reset();
  EXPECT_FALSE(placed.IsAlive());
}

// With the application object: cinematic mode raises and lowers its top layer's counter.
class CinematicCounterTest : public StartupTest::StartupFixture {};

TEST_F(CinematicCounterTest, TheTopLayerCounterGoesUpAndDownButNeverBelowZero) {
  auto* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("cinematic"));

  scene->SetCinematicMode(true);  // no top layer: nothing to count
  scene->SetCinematicMode(false);
  EXPECT_EQ(app->topLayerCounter, 0);

  Vyr::StrongRef<Vyr::AppObject> layer(new Vyr::AppObject("top"));
  app->SetTopLayer(layer.Get());
  scene->SetCinematicMode(true);
  EXPECT_EQ(app->topLayerCounter, 1);
  // Only a real change of mode counts: a second switch-on leaves 1, and a second switch-off leaves
  // 0.
  scene->SetCinematicMode(true);
  EXPECT_EQ(app->topLayerCounter, 1);
  scene->SetCinematicMode(false);
  scene->SetCinematicMode(false);
  EXPECT_EQ(app->topLayerCounter, 0);

  scene->SetCinematicMode(true);
  app->topLayerCounter = 0;  // another user lowered it meanwhile
  // Here the mode does change, so it is the lower limit that keeps the counter from reaching -1.
  scene->SetCinematicMode(false);
  EXPECT_EQ(app->topLayerCounter, 0);

  scene.Reset();
  app->DetachFromParents();
}

}  // namespace
}  // namespace DungeonTest
