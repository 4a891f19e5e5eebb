// What the battle figures start on the board: voices, swings, the common effects.
#include <gtest/gtest.h>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/random_engine.h"
#include "game/presentation/character_voice.h"
#include "game/presentation/common_effects.h"
#include "game/presentation/swist_obj.h"
#include "tests/support/fresh_root.h"
#include "tests/support/log_capture.h"

namespace {

// Takes the place of the sound device and records each played sound's name and priority, in step
// with each other, so that a test can compare them with what it predicted.
class Voices : public EmwSoundOutput {
 public:
  bool IsReady() override { return ready; }
  int32_t Play(Vyr::Sound* sound, float volume, float, bool, float pitch, uint32_t, float, bool, bool,
               Vyr::SoundPriority priority) override {
    played.push_back(sound->GetName());
    priorities.push_back(priority);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    return 0;
  }
  std::vector<std::string> played;
  std::vector<Vyr::SoundPriority> priorities;
  bool ready = true;
};

// Counts spawns through both overloads, so the test doesn't depend on which one the manager calls.
class SpawnCounter : public DskActionFXBase {
 public:
  explicit SpawnCounter(std::string name) : DskActionFXBase(std::move(name)) {}
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase*, float, float, float, float) override { ++spawns; }
  void SpawnDungObj(EmwDungeonBase*, EmwDungObj*, float, float) override { ++spawns; }
  int spawns = 0;
};

class BattlePresentationTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    EmwSoundOutput::Set(&voices);
    // Registers twelve sounds, indices 0 to 3 for each of the three kinds. A voice line can
    // therefore find whichever index it picks, and a wrong pick shows up as a wrong name rather
    // than as silence.
    for (int i = 0; i < 4; ++i)
      for (const char* kind : {"idle", "hit", "death"})
        Vyr::SoundManager::Instance()->InsertObject(
            new Vyr::Sound("voices\\knight_" + std::string(kind) + "_" + std::to_string(i) + ".ogg"));
  }
  void TearDown() override {
    // The output is a member of the fixture, so the global pointer to it is cleared before the
    // fixture goes away.
    EmwSoundOutput::Set(nullptr);
    FreshRootTest::TearDown();
  }
  Voices voices;
};

TEST_F(BattlePresentationTest, VoiceLinesPickTheirIndexFromOneDrawEach) {
  struct Case {
    uint8_t kind;
    const char* word;
    // Maps the random draw to the number in the file name. A draw of 7 gives idle 7 % 3 = 1, hit 7
    // & 3 = 3 and death 0.
    uint32_t (*index)(uint32_t);
    Vyr::SoundPriority priority;
  };
  const Case cases[] = {
      {VOICE_IDLE, "idle", [](uint32_t d) { return d % 3; }, Vyr::SP_MEDIUM},
      {VOICE_HIT, "hit", [](uint32_t d) { return d & 3; }, Vyr::SP_HIGH},
      {VOICE_DEATH, "death", [](uint32_t) { return 0u; }, Vyr::SP_HIGH},
  };
  for (const Case& c : cases) {
    // The engine moves on with each round, so the rule is tried on several draws rather than on
    // one lucky value.
    for (int round = 0; round < 4; ++round) {
      // The engine is copied by value, so drawing from the copy foretells the next number without
      // moving the shared engine.
      Vyr::RandomEngine copy = Vyr::VisualRandomEngine();
      const uint32_t draw = copy.Next();
      voices.played.clear();
      voices.priorities.clear();
      PlayCharacterVoice("knight", c.kind);
      ASSERT_EQ(voices.played.size(), 1u) << c.word;
      EXPECT_EQ(voices.played[0], "voices\\knight_" + std::string(c.word) + "_" + std::to_string(c.index(draw)) + ".ogg");
      EXPECT_EQ(voices.priorities[0], c.priority);
      // Exactly one draw was taken.
      EXPECT_EQ(Vyr::VisualRandomEngine().Next(), copy.Next());
    }
  }
  // Without a device nothing plays, and the draw is still taken.
  voices.ready = false;
  Vyr::RandomEngine copy = Vyr::VisualRandomEngine();
  voices.played.clear();
  PlayCharacterVoice("knight", VOICE_HIT);
  EXPECT_TRUE(voices.played.empty());
  // Steps the copy past the draw that the silent call should have taken. If the call had skipped
  // its draw, the two engines would be one number apart below, and later visual randomness would
  // depend on whether a sound device is present.
  copy.Next();
  EXPECT_EQ(Vyr::VisualRandomEngine().Next(), copy.Next());
}

TEST_F(BattlePresentationTest, SwingLooksAndUnknownLooks) {
  Vyr::StrongRef<DskSwistObj> swing(new DskSwistObj);
  // Look 10 is a known one and sets the trail and the impact. It also leaves a state behind that
  // the failed setup below can be compared with.
  swing->SetupSwistOverEnemy(10, 3, true, 5, 6);
  EXPECT_FLOAT_EQ(swing->trail.lifetime, 0.2f);
  EXPECT_TRUE(swing->impact);
  VyrTest::LogCapture log;
  swing->SetupSwistOverEnemy(15, 3, false, 7, 8);
  EXPECT_TRUE(log.Contains("DskSwistObj::SetupSwistOverEnemy -> No swist look (15)"));
  // An unknown look is logged and the earlier look 10 stays, but the swing still moves to the new
  // position, x going from 5 to 7.
  EXPECT_EQ(swing->look, 10u);
  EXPECT_FLOAT_EQ(swing->x, 7.0f);
}

TEST_F(BattlePresentationTest, CommonEffectsAreSpawnedByExactName) {
  VyrTest::LogCapture log;
  // Spawning with no manager in existence only logs a line, so callers needn't check for one
  // first.
  DskCommonEffectsManager::Spawn("player_heal", nullptr, nullptr);
  EXPECT_TRUE(log.Contains("DskCommonEffectsManager -> no manager for effect player_heal"));

  Vyr::StrongRef<DskCommonEffectsManager> manager(new DskCommonEffectsManager);
  // Constructing a manager is enough to make it the instance that the static Spawn uses.
  EXPECT_EQ(DskCommonEffectsManager::Instance(), manager.Get());
  auto* heal = new SpawnCounter("player_heal");
  manager->InsertObject(heal, DskCommonEffectsManager::EFFECTS, 1);
  DskCommonEffectsManager::Spawn("player_heal", nullptr, nullptr);
  // The name lacks its last letter, so a prefix match would raise the count to 2. It has to stay
  // at 1, with the miss logged.
  DskCommonEffectsManager::Spawn("player_hea", nullptr, nullptr);
  EXPECT_EQ(heal->spawns, 1);
  EXPECT_TRUE(log.Contains("DskCommonEffectsManager::SpawnFX -> player_hea effect not found"));
}

}  // namespace
