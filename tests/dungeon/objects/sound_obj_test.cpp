// The board's positional sound object: its loudness follows the view, shared objects of one sound
// play as one group, a followed object drags it along, and its record reads data of older streams.
#include <set>

#include "dungeon/objects/sound_obj.h"
#include "engine/audio/sound.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// The arguments of one SetInstance call, kept so that a test can read the gain, pitch and pan an
// object worked out.
struct InstanceCall {
  int32_t index;
  float volume, pitch, pan;
};

// Plays get consecutive instance numbers; an instance plays until it is stopped or the test ends it.
class InstanceRecorder : public RecordingSoundOutput {
 public:
  int32_t Play(Vyr::Sound* sound, float volume, float pan, bool loop, float pitch, uint32_t group, float fadeIn,
               bool raw, bool force, Vyr::SoundPriority priority) override {
    // The call is recorded before the ready check, so plays counts attempts and includes those
    // that get no instance.
    RecordingSoundOutput::Play(sound, volume, pan, loop, pitch, group, fadeIn, raw, force, priority);
    if (!ready) return -1;
    playing.insert(next);
    return next++;
  }
  void Stop(Vyr::Sound*, int32_t index) override {
    // An index of -1 is recorded as well, which shows when an object calls Stop without having an
    // instance.
    stops.push_back(index);
    playing.erase(index);
  }
  bool IsPlaying(Vyr::Sound*, int32_t index) override { return playing.count(index) != 0; }
  void SetInstance(Vyr::Sound*, int32_t index, float volume, float pitch, float pan) override {
    sets.push_back({index, volume, pitch, pan});
  }
  // Clears only the records. Running instances and the next number are kept, so objects from an
  // earlier part of a test still find their instances playing.
  void Forget() {
    plays.clear();
    stops.clear();
    sets.clear();
  }

  std::set<int32_t> playing;
  std::vector<int32_t> stops;
  std::vector<InstanceCall> sets;
  int32_t next = 0;
};

// A single record with a chosen stream version.
class VersionedStream : public RecordStream {
 public:
  VersionedStream(uint8_t streamVersion, bool loading, std::vector<uint8_t> data = {})
      : RecordStream(loading, std::move(data)), version(streamVersion) {}
  // Both writing and reading ask the stream for its version, so one class can produce an old
  // record and read it back.
  uint8_t GetVersion() override { return version; }
  uint8_t version;
};

class SoundObjTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    EmwSoundOutput::Set(&output);
    FloorGrid(4, 4);
    // The listener at (600, 600): heard in full up to 200 units, not at all beyond 800.
    scene->cameraX = 600;
    scene->cameraY = 600;
    fire = ManagedSound("sound_emw\\fire.ogg");
  }
  void TearDown() override {
    // The objects hold references to their sounds, so they are released first and the fixture's
    // own reference follows.
    objects.clear();
    fire.Reset();  // before the root takes the sound manager down
    DungeonFixture::TearDown();
  }
  // An object set up as the sound element sets one up, in the scene, already faded in.
  EmwSoundObj* Add(float px, float py, bool shared, bool loop = true, float volume = 0.8f,
                   Vyr::Sound* sound = nullptr) {
    Vyr::StrongRef<EmwSoundObj> object(new EmwSoundObj);
    object->SetSound(sound ? sound : fire.Get(), shared);
    object->SetPos(px, py);
    object->volume = volume;
    object->loop = loop;
    // -1 means set up but not playing. A fresh object holds another value, kNotSetUp, and would
    // remove itself in its first update.
    object->instance = -1;
    // A finished fade-in leaves the gain unscaled, so tests can compare it with volume times
    // loudness.
    object->fadeIn = 1.0f;
    object->interval = 3.0f;
    // An ASSERT returns without a value, which a function with a result does not allow, so the
    // check is an EXPECT.
    EXPECT_TRUE(scene->InsertDungObj(object.Get(), false));
    // This reference keeps the returned raw pointer valid after the object has left the scene.
    objects.push_back(object);
    return object.Get();
  }

  InstanceRecorder output;
  Vyr::StrongRef<Vyr::Sound> fire;
  std::vector<Vyr::StrongRef<EmwSoundObj>> objects;
};

// One update by one member plays for the whole group. Two members at 0.5 give 0.5 + 0.25 * 0.5 *
// 0.5 = 0.5625, times the volume 0.8 is 0.45. With gains 1 and 0.5 the rest's share is a third,
// and the sum of about 1.03 is held at 1. The centre then lies 0.5 * 500 / 1.5, about 167 units,
// to the side, and divided by the hearing limit of 800 this is a pan of about 0.21.
TEST_F(SoundObjTest, ASharedGroupPlaysOneInstanceAtItsLoudnessWeightedCentre) {
  // At 500 units from the listener a member is heard at 0.5.
  struct Case {
    const char* what;
    std::vector<Vyr::Point2D<float>> members;
    float gain, pan;
  };
  const Case cases[] = {
      {"two at equal gain: the loudest plus a quarter of the rest's share squared", {{1000, 900}, {1000, 300}},
       0.8f * (0.5f + 0.0625f), 0.5f},
      {"a single member plays as an unshared object would", {{1000, 900}}, 0.8f * 0.5f, 0.5f},
      {"an inaudible member adds nothing", {{1000, 900}, {1500, 1500}}, 0.8f * 0.5f, 0.5f},
      {"one near, one farther: pan from the weighted centre", {{600, 600}, {1100, 600}},
       0.8f * std::min(1.0f + 0.25f * (1.0f / 3.0f) * (1.0f / 3.0f), 1.0f), (0.5f * 500.0f / 1.5f) / 800.0f},
  };
  scene->soundPitch = 0.9f;
  int groupNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    output.Forget();
    // A sound of its own for each case: the groups of earlier cases stay apart.
    Vyr::StrongRef<Vyr::Sound> sound = ManagedSound("sound_emw\\group" + std::to_string(++groupNumber) + ".ogg");
    std::vector<EmwSoundObj*> group;
    for (const Vyr::Point2D<float>& at : c.members) group.push_back(Add(at.x, at.y, true, true, 0.8f, sound.Get()));
    // The multiplier is set only on the member that updates first, and the instance takes its
    // pitch: 0.9 * 1.5 = 1.35.
    group[0]->pitchMultiplier = 1.5f;
    group[0]->UpdateObj(0.1f, scene.Get());
    ASSERT_EQ(output.plays.size(), 1u);
    EXPECT_TRUE(output.plays[0].loop);
    // The instance starts silent and gets its real gain from the SetInstance call in the same
    // update.
    EXPECT_EQ(output.plays[0].volume, 0.0f);
    ASSERT_EQ(output.sets.size(), 1u);
    EXPECT_NEAR(output.sets[0].volume, c.gain, 1e-5);
    EXPECT_NEAR(output.sets[0].pitch, 0.9f * 1.5f, 1e-6);
    EXPECT_NEAR(output.sets[0].pan, c.pan, 1e-5);
    // The others point at the one instance and let their turn go this frame.
    for (size_t i = 1; i < group.size(); ++i) {
      EXPECT_EQ(group[i]->instance, output.sets[0].index);
      group[i]->UpdateObj(0.1f, scene.Get());
      EXPECT_FALSE(group[i]->follower);
    }
    EXPECT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(output.sets.size(), 1u);
  }
}

TEST_F(SoundObjTest, AOneShotPlaysAtOnceThenEveryIntervalAndStopsWhileUnheard) {
  // At 100 units from the listener the bell is within full hearing. Its interval of 3 s is six
  // steps of 0.5 s, hence plays at steps 1, 7 and 13.
  EmwSoundObj* bell = Add(700, 600, false, false);
  std::vector<int> playedAt;
  for (int step = 1; step <= 14; ++step) {
    size_t before = output.plays.size();
    bell->UpdateObj(0.5f, scene.Get());
    if (output.plays.size() > before) playedAt.push_back(step);
  }
  EXPECT_EQ(playedAt, (std::vector<int>{1, 7, 13}));  // 0.5 s, 3.5 s, 6.5 s
  EXPECT_FALSE(output.plays[0].loop);
  EXPECT_EQ(output.stops, (std::vector<int32_t>{-1, 0, 1}));  // each play stops the one before

  // Out of hearing: the instance is stopped, the countdown still runs out.
  EXPECT_EQ(bell->countdown, 2.5f);
  scene->cameraX = 3000;
  bell->UpdateObj(0.5f, scene.Get());
  EXPECT_EQ(bell->instance, -1);
  EXPECT_EQ(output.stops.back(), 2);
  for (int i = 0; i < 5; ++i) bell->UpdateObj(0.5f, scene.Get());
  // The countdown rests at 0 and is not set to the interval again while unheard. The next audible
  // update therefore plays at once instead of waiting up to 3 s.
  EXPECT_EQ(bell->countdown, 0.0f);
  size_t plays = output.plays.size();
  scene->cameraX = 600;
  bell->UpdateObj(0.5f, scene.Get());
  EXPECT_EQ(output.plays.size(), plays + 1);
}

TEST_F(SoundObjTest, ALoopedSoundStartsAgainWhenItsInstanceEnded) {
  EmwSoundObj* water = Add(600, 600, false, true, 0.5f);
  water->fadeIn = 0.0f;
  const float expected[] = {0.05f, 0.1f, 0.15f};
  // The fade-in grows by the step's seconds, so after 0.1 s the volume of 0.5 is scaled to 0.05,
  // and it would reach full gain after 1 s.
  for (float gain : expected) {
    water->UpdateObj(0.1f, scene.Get());
    EXPECT_NEAR(output.sets.back().volume, gain, 1e-6) << "the fade-in scales the gain";
  }
  EXPECT_EQ(output.plays.size(), 1u);
  // Only the output's view changes here. The object still holds instance 0 and has to find out by
  // asking whether it plays.
  output.playing.clear();  // the instance ended on its own
  water->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(output.plays.size(), 2u);
  EXPECT_EQ(water->instance, 1);

  // No free source: the object tries again at its next update.
  output.playing.clear();
  output.ready = false;
  water->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(water->instance, -1);
  output.ready = true;
  water->UpdateObj(0.1f, scene.Get());
  // The failed attempt used up no number, so the third successful play is instance 2.
  EXPECT_EQ(water->instance, 2);
}

// Losing a target and being let go must be told apart. In both cases there is no followed object
// any more, but following stays true after a destroyed target and turns false when the target lets
// go.
TEST_F(SoundObjTest, AFollowedObjectDragsTheSoundAndItsLossFadesTheSoundOutOverASecond) {
  struct Case {
    const char* what;
    bool letsGo;  // the target lets its followers go instead of being destroyed
    std::vector<float> gains;
    bool stays;
  };
  const Case cases[] = {
      {"destroyed target: a one second fade, then gone", false, {0.75f, 0.5f, 0.25f}, false},
      {"target that lets go: the sound stays and plays on", true, {1.0f, 1.0f, 1.0f, 1.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    output.Forget();
    Vyr::StrongRef<ProbeObj> cart(new ProbeObj(650, 620));
    // The sound starts away from the cart and is pulled to (650, 620) by the first update. That is
    // still within full hearing of the listener, so the gains below show the fade alone.
    EmwSoundObj* rattle = Add(600, 600, false, true, 1.0f);
    rattle->followed = cart.Get();
    rattle->following = true;
    rattle->UpdateObj(0.25f, scene.Get());
    EXPECT_EQ(rattle->GetPos(), Vyr::Point2D<float>(650, 620));
    EXPECT_EQ(rattle->GetFollowedObj(), cart.Get());
    // The cart stays alive in this case, so only the flag can make the sound stop following.
    if (c.letsGo)
      cart->flags |= Flags::FLAG_LETS_GO_FOLLOWERS;
    else
      cart.Reset();
    output.Forget();
    // At a volume of 1, each step of 0.25 s takes a quarter off the gain while the sound fades.
    for (float gain : c.gains) {
      rattle->UpdateObj(0.25f, scene.Get());
      ASSERT_FALSE(output.sets.empty());
      EXPECT_NEAR(output.sets.back().volume, gain, 1e-6);
    }
    EXPECT_EQ(rattle->following, !c.letsGo);
    EXPECT_EQ(rattle->GetFollowedObj(), nullptr);
    // The fourth quarter of the second brings a fading sound to zero, and it leaves in this
    // update.
    rattle->UpdateObj(0.25f, scene.Get());
    EXPECT_EQ(rattle->IsInScene(), c.stays);
    // A sound that stays would otherwise remain in the scene after its case.
    if (rattle->IsInScene()) scene->RemoveDungObj(rattle, 0.0f);
  }
}

// Each case lacks exactly one of the two conditions, so each message can be tied to its own cause.
// In neither case may a play reach the output.
TEST_F(SoundObjTest, AnObjectNeverSetUpOrWithoutSoundLeavesOnItsFirstUpdate) {
  struct Case {
    bool setUp;
    bool withSound;
    const char* message;
  };
  const Case cases[] = {
      {false, true, "EmwSoundObj: object uninitialized, deleting!"},
      {true, false, "EmwSoundObj: sound not set, deleting!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Vyr::StrongRef<EmwSoundObj> object(new EmwSoundObj);
    object->SetPos(600, 600);
    if (c.setUp) object->instance = -1;
    if (c.withSound) object->SetSound(fire.Get(), false);
    ASSERT_TRUE(scene->InsertDungObj(object.Get(), false));
    object->UpdateObj(0.1f, scene.Get());
    EXPECT_TRUE(log->Contains(c.message));
    EXPECT_FALSE(object->IsInScene());
    EXPECT_TRUE(output.plays.empty());
  }
}

// A version 9 record has no distance multiplier, and reading it must give the neutral 1.0 and not
// shift the fields after it. The saved 2.5 is lost on that way.
TEST_F(SoundObjTest, TheRecordReadsTheDistanceMultiplierFromStreamVersionTen) {
  struct Case {
    uint8_t version;
    float multiplierRead;
  };
  const Case cases[] = {{9, 1.0f}, {10, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    Vyr::StrongRef<EmwSoundObj> saved(new EmwSoundObj);
    saved->SetSound(fire.Get(), true);
    saved->SetPos(10, 20);
    saved->volume = 0.7f;
    saved->interval = 4.0f;
    saved->distanceMultiplier = 2.5f;
    saved->countdown = 1.5f;
    saved->fadeIn = 0.25f;
    saved->life = 3.0f;
    saved->loop = true;
    saved->pitchMultiplier = 1.25f;
    saved->instance = 4;
    VersionedStream out(c.version, false);
    ASSERT_TRUE(saved->Serialize(&out, scene.Get()));
    const size_t base = 18, name = 4 + std::string("sound_emw\\fire.ogg").size();
    // The name takes its 4-byte length and 18 characters. The whole record comes to 84 bytes at
    // version 10 and 80 at version 9.
    EXPECT_EQ(out.bytes.size(), base + 4 + 8 + 4 + (c.version >= 10 ? 4 : 0) + 12 + 3 + 4 + 1 + name + 4);

    Vyr::StrongRef<EmwSoundObj> loaded(new EmwSoundObj);
    VersionedStream in(c.version, true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    EXPECT_EQ(in.position, out.bytes.size());
    EXPECT_EQ(loaded->distanceMultiplier, c.multiplierRead);
    EXPECT_EQ(std::vector<float>({loaded->volume, loaded->interval, loaded->countdown, loaded->fadeIn, loaded->life,
                                  loaded->pitchMultiplier}),
              std::vector<float>({0.7f, 4.0f, 1.5f, 0.25f, 3.0f, 1.25f}));
    EXPECT_TRUE(loaded->loop);
    EXPECT_TRUE(loaded->IsShared());
    EXPECT_EQ(loaded->GetSound(), fire.Get());
    // An instance number has meaning only for the output that gave it out, so the saved 4 is
    // dropped. The loaded object counts as set up and starts a play of its own.
    EXPECT_EQ(loaded->instance, -1);
    // Reading a shared object also puts it into its sound's group, after the one already there.
    // Both objects are released at the end of the case, so the next case starts with an empty
    // group.
    EXPECT_EQ(EmwSoundObj::SharedGroup(fire.Get()), (std::vector<EmwSoundObj*>{saved.Get(), loaded.Get()}));
  }
}

TEST_F(SoundObjTest, ASavedSoundNameResolvesOnlyThroughThePackages) {
  for (const char* name : {"sound_emw\\missing.ogg", "..\\..\\outside.ogg", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    // A sound built directly can carry any name, so the record holds names that a real board would
    // not have.
    Vyr::StrongRef<Vyr::Sound> named(new Vyr::Sound(name));
    Vyr::StrongRef<EmwSoundObj> saved(new EmwSoundObj);
    saved->SetSound(named.Get(), false);
    VersionedStream out(10, false);
    ASSERT_TRUE(saved->Serialize(&out, scene.Get()));

    Vyr::StrongRef<EmwSoundObj> loaded(new EmwSoundObj);
    VersionedStream in(10, true, out.bytes);
    // The read itself succeeds with an unknown name and leaves the sound null. The object then
    // removes itself in its first update, without stopping the load of other objects.
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    EXPECT_EQ(loaded->GetSound(), nullptr);
    ASSERT_TRUE(scene->InsertDungObj(loaded.Get(), false));
    loaded->UpdateObj(0.1f, scene.Get());
    EXPECT_FALSE(loaded->IsInScene());
  }
  EXPECT_TRUE(log->Contains("EmwSoundObj: sound not set, deleting!"));
}

TEST_F(SoundObjTest, ATruncatedRecordFailsToRead) {
  Vyr::StrongRef<EmwSoundObj> saved(new EmwSoundObj);
  saved->SetSound(fire.Get(), false);
  VersionedStream out(10, false);
  ASSERT_TRUE(saved->Serialize(&out, scene.Get()));
  // The cuts fall just after the 18 bytes of common record, further on among the sound's own
  // fields, and inside the last 4 bytes. A missing piece has to be noticed at each of these
  // depths.
  for (size_t cut : {size_t(20), size_t(40), out.bytes.size() - 2}) {
    std::vector<uint8_t> part(out.bytes.begin(), out.bytes.begin() + static_cast<long>(cut));
    Vyr::StrongRef<EmwSoundObj> loaded(new EmwSoundObj);
    VersionedStream in(10, true, part);
    EXPECT_FALSE(loaded->Serialize(&in, scene.Get())) << cut;
  }
}

}  // namespace
}  // namespace DungeonTest
