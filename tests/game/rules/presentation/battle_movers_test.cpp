// The battle's movers on a figure of a shadow, a body, an arm and legs: how long each runs, what it
// does to the body and the shadow at known moments, the sounds it plays and what it saves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>

#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/presentation/leap_mover.h"
#include "game/rules/presentation/monster_cast_mover.h"
#include "game/rules/presentation/player_walk_mover.h"
#include "game/rules/presentation/rotate_mover.h"
#include "game/rules/presentation/teleport_bolt_mover.h"
#include "game/rules/presentation/teleport_mover.h"
#include "game/rules/presentation/xy_scale_mover.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Vyr::Color;
using Vyr::HierDrawList;
using Vyr::HierDrawRecord;
using Vyr::StrongRef;

constexpr float kPi = std::numbers::pi_v<float>;

// A stream whose records claim to come from a save of that version.
class VersionedStream : public Vyr::StreamSerializator {
 public:
  VersionedStream(Vyr::File* file, bool loading, uint8_t version_)
      : StreamSerializator(file, loading), version(version_) {}
  // Both the writing and the loading code ask this for the version, so one number makes a mover
  // write and read the layout of an older save.
  uint8_t GetVersion() override { return version; }
  uint8_t version;
};

// The figure is built anew for each test, so a test may change its parts or its direction count
// without touching the next one. The movers are either applied by hand to freshly built records,
// or inserted into `instance` and driven by its updates.
class BattleMoversTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    hierarchy = StrongRef<Vyr::HierHierarchy>(AnimTest::MakeFigure("figure.hier", 16));
    // The strong reference is taken first and one count is given back after it. In the other order
    // the figure could be destroyed before anything holds it.
    hierarchy->Release();
    instance.reset(hierarchy->CreateInstance());
    // The camera looks at (100, 100): sounds played there are heard.
    arena->viewLeft = 0;
    arena->viewRight = 1920;
    arena->cameraX = 100;
    arena->cameraY = 100;
  }
  void TearDown() override {
    // The instance was made from the hierarchy, so it goes first, and both go before the base
    // fixture takes its world down.
    instance.reset();
    hierarchy = nullptr;
    BattleFixture::TearDown();
  }

  // Matches the whole name. Callers use the result at once, so the name must be one of the
  // figure's parts; a wrong one is reported here before the null is returned.
  Vyr::HierBodyPart* Part(const std::string& name) {
    for (Vyr::HierBodyPart* part : hierarchy->BodyParts())
      if (part->GetName() == name) return part;
    ADD_FAILURE() << name;
    return nullptr;
  }
  // The records of the figure at the origin bent by `mover` alone.
  HierDrawList Applied(Vyr::HierMover& mover, float dt = 0.0f) {
    HierDrawList records;
    // Built anew at position (0, 0) in opaque white, so a position read from the result is the
    // mover's own offset and a colour is the mover's own change.
    instance->BuildRecords(records, 0, 0, Color(0xFFFFFFFFu), Vyr::HierRecordFilter{});
    // The mover is called directly and is not in the instance's list. With the default dt of 0 it
    // stays at the progress or elapsed time a test has written into it.
    mover.Apply(dt, records, instance.get());
    return records;
  }
  // Element names are the part's name, a dot and more, so the dot in the prefix keeps a part from
  // matching another whose name merely begins the same way. The first match is returned by
  // reference into `records`, which must outlive it.
  static const HierDrawRecord& Record(const HierDrawList& records, const std::string& part) {
    for (const HierDrawRecord& r : records)
      if (r.element->element->GetName().rfind(part + ".", 0) == 0) return r;
    // The function returns a reference, so a failed search needs an object that outlives the call.
    static HierDrawRecord none;
    ADD_FAILURE() << part;
    return none;
  }
  // Compares addresses along the instance's chain, which shows whether the instance still holds
  // the mover. A mover that has ended drops out of it during an update.
  bool Listed(Vyr::HierMover* mover) {
    for (Vyr::HierMover* m = instance->GetFirstMover(); m; m = m->GetNext())
      if (m == mover) return true;
    return false;
  }
  // Seconds of updates of `dt` until the mover sets `dead`, or -1 after `limit` seconds.
  static float RunTime(Vyr::HierMover& mover, float dt, float limit = 10.0f) {
    // Time starts at dt because the first update already moves the mover by that much. The result
    // is the first multiple of dt at or after the real end, so callers allow a few steps of
    // tolerance.
    for (float t = dt; t < limit; t += dt) {
      mover.Update(dt);
      if (mover.dead) return t;
    }
    return -1.0f;
  }
  void AddSound(const char* name) { Vyr::SoundManager::Instance()->InsertObject(new Vyr::Sound(name)); }
  // The names of the sounds waiting to be played this frame, each as often as it was asked for.
  std::multiset<std::string> Pending() {
    // One request carries a count, so it is unrolled: a sound asked for twice in a frame appears
    // twice, and a test expecting it once fails.
    std::multiset<std::string> names;
    for (const auto& [sound, request] : arena->GetPendingSounds())
      for (int i = 0; i < request.count; ++i) names.insert(sound->GetName());
    return names;
  }
  // Empties the waiting requests, so that the next Pending() shows just what was asked for after
  // this call.
  void Flush() { arena->FlushDungSounds(0.0f); }

  StrongRef<Vyr::HierHierarchy> hierarchy;
  // Declared after `hierarchy`, so even without TearDown it would be destroyed before it.
  std::unique_ptr<Vyr::HierHierarchyInstance> instance;
};

// ---- teleport ----

TEST_F(BattleMoversTest, TeleportsRunTheirCourse) {
  struct Case {
    const char* name;
    bool bolt, appear;
    // The full course is 1 / speed seconds for an appearance. A disappearance needs 0.5 / 1.25 +
    // 0.5 = 0.9 s, and half of that, 0.45 s, at speed 2.
    float speed, seconds;
  } cases[] = {
      // A disappearance runs its first half 1.25 times faster.
      {"teleport out", false, false, 1.0f, 0.9f},
      {"teleport in", false, true, 1.0f, 1.0f},
      {"teleport out at speed 2", false, false, 2.0f, 0.45f},
      {"bolt in", true, true, 1.0f, 1.0f / 3.0f},
      {"bolt out", true, false, 1.0f, 1.0f / 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives both branches of the conditional a common type; the two mover classes are not
    // convertible to each other.
    StrongRef<Vyr::HierMover> mover(c.bolt ? static_cast<Vyr::HierMover*>(new DskTeleportBoltMover(c.appear))
                                           : new DskTeleportMover(c.appear, c.speed));
    EXPECT_NEAR(RunTime(*mover, 0.001f), c.seconds, 0.003f);
  }
}

TEST_F(BattleMoversTest, TeleportSquashesFlashesAndLiftsTheBodyAwayWhileTheShadowFades) {
  // A part of phase 5 takes off only once b passes 1: never.
  Part("arm")->m_BobPhase = 5.0f;
  // An emitter part fades with the figure instead of only shrinking.
  Part("legs")->m_Kind = Vyr::HierBodyPart::KIND_POINT_EMITTER;
  struct Case {
    const char* name;
    // An appearance is the disappearance played backwards: b falls from 1 to 0 as progress rises,
    // which is why the row for its start repeats the values of the other's end.
    bool appear;
    float progress;
    uint32_t flash;
    float scaleX, scaleY, bodyLift;
    uint8_t shadowAlpha, legsAlpha;
  } cases[] = {
      {"out, start", false, 0.0f, 0xFF000000u, 1.0f, 1.0f, 0.0f, 255, 255},
      // b = 0.5: the flash is continuous (red 128, blue 255), the squash deepest, the shadow gone.
      {"out, half", false, 0.5f, 0xFF8000FFu, 1.0f, 0.75f, 0.0f, 0, 255},
      // b = 1: white-blue flash, the body shrunk to nothing and 150 units up, emitters faded.
      {"out, end", false, 1.0f, 0xFFFF7FFFu, 0.0f, 0.0f, 150.0f, 0, 0},
      {"in, start", true, 0.0f, 0xFFFF7FFFu, 0.0f, 0.0f, 150.0f, 0, 0},
      {"in, end", true, 1.0f, 0xFF000000u, 1.0f, 1.0f, 0.0f, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskTeleportMover> mover(new DskTeleportMover(c.appear));
    // Written straight into the mover, so the look at this moment is checked without the uneven
    // speed of Update.
    mover->progress = c.progress;
    const HierDrawList records = Applied(*mover);
    const HierDrawRecord& body = Record(records, "body");
    EXPECT_EQ(body.flash_color.argb, c.flash);
    EXPECT_NEAR(body.scale_x, c.scaleX, 1e-5f);
    EXPECT_NEAR(body.scale_y, c.scaleY, 1e-5f);
    // Y grows downwards on the screen, so a lift of 150 units is a y of -150.
    EXPECT_NEAR(body.y, -c.bodyLift, 1e-3f);
    // The body keeps its full alpha even at the end, where it vanishes by shrinking to scale 0.
    // The emitter part is the one that has to fade.
    EXPECT_EQ(body.color.a(), 255);
    EXPECT_FLOAT_EQ(Record(records, "arm").y, 0.0f);
    EXPECT_EQ(Record(records, "legs").color.a(), c.legsAlpha);
    const HierDrawRecord& shadow = Record(records, "shadow");
    EXPECT_EQ(shadow.color.a(), c.shadowAlpha);
    // A flash of 0 means the mover never wrote to the shadow. The body, by contrast, carries an
    // opaque black flash even at rest.
    EXPECT_EQ(shadow.flash_color.argb, 0u);
    EXPECT_FLOAT_EQ(shadow.scale_y, 1.0f);
  }
}

TEST_F(BattleMoversTest, BoltStretchesUpInItsColourAndEndsInFullColour) {
  const Color bolt(0xFF2080F0u);
  struct Case {
    bool appear;
    float progress;
    // For an appearance this equals progress, for a disappearance 1 - progress. Alpha, flash,
    // height and lift all follow from it.
    float c;  // how far the figure stands
  } cases[] = {{true, 0.0f, 0.0f}, {true, 0.5f, 0.5f}, {true, 1.0f, 1.0f}, {false, 0.0f, 1.0f}, {false, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.appear ? "in" : "out") << " at " << c.progress);
    StrongRef<DskTeleportBoltMover> mover(new DskTeleportBoltMover(c.appear, bolt));
    mover->progress = c.progress;
    const HierDrawList records = Applied(*mover);
    const HierDrawRecord& body = Record(records, "body");
    // The product is cut off, not rounded: half way, 255 * 0.5 = 127.5 gives an alpha of 127.
    EXPECT_EQ(body.color.a(), uint8_t(255 * c.c));
    // The flash is blended from fully transparent black, so both its alpha and its colour grow
    // with c, and at c = 1 it is exactly the bolt's colour.
    EXPECT_EQ(body.flash_color, Color::Lerp(Color(0u), bolt, c.c));
    EXPECT_FLOAT_EQ(body.scale_y, c.c);
    // Half way the body hangs 20 units up; at c = 0 it is 40 units up and has no height left.
    EXPECT_FLOAT_EQ(body.y, -(1.0f - c.c) * 40.0f);
    const HierDrawRecord& shadow = Record(records, "shadow");
    EXPECT_EQ(shadow.color.a(), uint8_t(255 * c.c));
    EXPECT_EQ(shadow.flash_color.argb, 0u);
    EXPECT_FLOAT_EQ(shadow.scale_y, 1.0f);
  }
  // An appearance run to its end carries the bolt's colour on every body part.
  StrongRef<DskTeleportBoltMover> mover(new DskTeleportBoltMover(true, bolt));
  // Seventeen steps of 0.02 s make 0.34 s, a little past the end at a third of a second. The
  // colour must still be exactly the bolt's and not run beyond it.
  RunTime(*mover, 0.02f);
  for (const HierDrawRecord& r : Applied(*mover))
    if (r.element->element->GetName().rfind("shadow", 0) != 0) {
      EXPECT_EQ(r.flash_color, bolt);
    }
}

TEST_F(BattleMoversTest, TeleportsPlayTheirSoundWhereTheyStart) {
  // A sound that cannot be loaded is skipped.
  StrongRef<DskTeleportMover> silent(new DskTeleportMover(true, 1.0f, {100, 100}));
  // Checked before the sounds below are registered, while the manager cannot supply them. The
  // constructor must cope with that and ask for nothing.
  EXPECT_TRUE(Pending().empty());

  AddSound("sound_emw\\teleport_app.ogg");
  AddSound("sound_emw\\teleport_dis.ogg");
  struct Case {
    const char* name;
    bool bolt, appear;
    // A multiset, so that a sound asked for twice is told apart from one asked for once. The empty
    // set says that a vanishing bolt is silent although the disappearance sound is available.
    std::multiset<std::string> heard;
  } cases[] = {
      {"teleport in", false, true, {"sound_emw\\teleport_app.ogg"}},
      {"teleport out", false, false, {"sound_emw\\teleport_dis.ogg"}},
      {"bolt in", true, true, {"sound_emw\\teleport_app.ogg"}},
      {"bolt out", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No update follows before the sounds are read, so it is the constructor that asks for them.
    // The position is the point the camera looks at, where they are heard.
    StrongRef<Vyr::HierMover> mover(c.bolt ? static_cast<Vyr::HierMover*>(
                                                 new DskTeleportBoltMover(c.appear, Color(0xFFFFFFFFu), {100, 100}))
                                           : new DskTeleportMover(c.appear, 1.0f, {100, 100}));
    EXPECT_EQ(Pending(), c.heard);
    // Without this the sound of one case would still be waiting in the next, and the silent bolt
    // would seem to play it.
    Flush();
  }
}

// ---- walk ----

TEST_F(BattleMoversTest, WalkBobsTheBodyWhileItsWeightLastsAndLeavesTheShadow) {
  // The body gets its own frequency and phase but keeps the default amplitude 3.5, while the arm
  // gets its own amplitude and keeps frequency 1 and phase 0. The two expectations below thus
  // cover each setting and its default.
  Part("body")->m_BobFrequency = 2.0f;
  Part("body")->m_BobPhase = 0.5f;
  Part("arm")->m_BobAmplitude = 6.0f;
  struct Case {
    float elapsed, weight;
  } cases[] = {{0.0f, 1.0f}, {kPi / 4, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {2.5f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "e " << c.elapsed << " weight " << c.weight);
    StrongRef<DskPlayerWalkMover> walk(new DskPlayerWalkMover());
    walk->elapsed = c.elapsed;
    walk->weight = c.weight;
    const HierDrawList records = Applied(*walk);
    // Runs from 0 at weight 0 to -1 at weight 1, so it both fades the bob and turns it upwards. At
    // weight 0.5 it is -0.75: after 1 s the arm stands at sin(1) * -0.75 * 6, about -3.79.
    const float ease = (c.weight - 2.0f) * c.weight;
    EXPECT_NEAR(Record(records, "body").y, std::fabs(std::sin(2.0f * c.elapsed + 0.5f)) * ease * 3.5f, 1e-5f);
    EXPECT_NEAR(Record(records, "arm").y, std::fabs(std::sin(c.elapsed)) * ease * 6.0f, 1e-5f);
    EXPECT_LE(Record(records, "arm").y, 0.0f);
    // The shadow stays on the ground, which is what makes the bob read as a hop.
    EXPECT_FLOAT_EQ(Record(records, "shadow").y, 0.0f);
  }
}

TEST_F(BattleMoversTest, WalkStepsOnEveryHalfPeriodOfItsLegsWhileItsOwnerLives) {
  for (int i = 0; i < 5; ++i) AddSound(("sound_emw\\dung_footstep" + std::to_string(i) + ".ogg").c_str());
  // Called after the footsteps have been registered, so that they are there to be found.
  arena->LoadDungSounds();
  // Body type 2 marks the part whose bob sets the rhythm of the steps; its frequency turns up
  // below as the walker's stepFrequency.
  Part("legs")->m_BodyType = 2;
  Part("legs")->m_BobFrequency = 2.0f;  // a step every pi / 2 of walked time

  StrongRef<EmwDungObj> owner(new EmwDungObj());
  // The owner stands where the camera looks, so its steps are loud enough to be counted.
  owner->x = owner->y = 100.0f;
  StrongRef<DskPlayerWalkMover> walk(new DskPlayerWalkMover(EDST_FOOTSTEP_PLAYER, owner.Get()));
  walk->SetSpeed(1.0f);
  // The walker has to belong to the instance here: the step rhythm comes from the figure's parts,
  // and the instance's updates both advance and apply it.
  instance->InsertMover(walk.Get());
  std::vector<int> stepFrames;
  for (int frame = 1; frame <= 50; ++frame) {
    instance->Update(0.1f, 0, 0);
    if (!Pending().empty()) stepFrames.push_back(frame);
    for (const auto& [sound, request] : arena->GetPendingSounds()) {
      // Heard at the owner's place, at most at full gain.
      EXPECT_LE(request.volume, 1.0f);
      EXPECT_GT(request.volume, 0.0f);
    }
    // A request left waiting would be counted again in each later frame.
    Flush();
  }
  EXPECT_FLOAT_EQ(walk->stepFrequency, 2.0f);
  // Half periods end at 1.571, 3.142 and 4.712 s. With frames of 0.1 s the first ones past them
  // are the 16th, 32nd and 48th.
  EXPECT_EQ(stepFrames, (std::vector<int>{16, 32, 48}));

  // Without its owner the walker goes on bobbing in silence.
  DskPlayerWalkMover* mover = walk.Get();
  // This drops the owner's strong reference, and the walker must then see null. It therefore holds
  // its owner weakly and has to check for it before each step.
  owner.Reset();
  ASSERT_EQ(mover->GetOwner(), nullptr);
  const float before = mover->elapsed;
  // Four seconds hold at least two half periods of 1.571 s, so steps would be heard if the walker
  // still played them.
  for (int frame = 0; frame < 40; ++frame) {
    instance->Update(0.1f, 0, 0);
    EXPECT_TRUE(Pending().empty());
    Flush();
  }
  // Losing the owner must not stop the clock or end the mover: forty frames of 0.1 s at speed 1
  // add 4 s.
  EXPECT_NEAR(mover->elapsed, before + 4.0f, 1e-4f);
  EXPECT_TRUE(Listed(mover));
}

TEST_F(BattleMoversTest, WalkSavesItsOwnerOnlyInRecordsOfVersion3On) {
  for (int i = 0; i < 5; ++i) AddSound(("sound_emw\\dung_footstep" + std::to_string(i) + ".ogg").c_str());
  arena->LoadDungSounds();
  Part("legs")->m_BodyType = 2;
  struct Case {
    uint8_t version;
    // Version 3 adds two fields of four bytes: 10 + 8 + 8 = 26.
    size_t bytes;  // base record 10, elapsed and speed 8, then sound type and owner id
    // Older records hold no sound type, so the loaded walker keeps its silent default.
    uint32_t footSound;
  } cases[] = {{1, 18, EDST_FOOTSTEP_SILENT}, {2, 18, EDST_FOOTSTEP_SILENT}, {3, 26, EDST_FOOTSTEP_PLAYER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << int(c.version));
    // No owner: its id is 0, which asks the scene for no reference fix-up.
    StrongRef<DskPlayerWalkMover> walk(new DskPlayerWalkMover(EDST_FOOTSTEP_PLAYER));
    walk->SetSpeed(1.5f);
    walk->elapsed = 2.25f;
    EXPECT_TRUE(walk->IsSerializable());
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    VersionedStream writer(file.Get(), false, c.version);
    ASSERT_TRUE(walk->Serialize(&writer));
    EXPECT_EQ(file->Bytes().size(), c.bytes);

    // Writer and reader share one file and one position, which the writing has left at the end.
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    VersionedStream reader(file.Get(), true, c.version);
    // Made with the defaults, so the values compared below can only have come from the record.
    StrongRef<DskPlayerWalkMover> loaded(new DskPlayerWalkMover());
    ASSERT_TRUE(loaded->Serialize(&reader));
    EXPECT_FLOAT_EQ(loaded->elapsed, 2.25f);
    EXPECT_FLOAT_EQ(loaded->multi, 1.5f);
    // In version 3 the footstep type does come back, so the silence checked after this is due to
    // the missing owner alone.
    EXPECT_EQ(loaded->foot_sound, c.footSound);
    // A reloaded walker without its owner plays no footsteps.
    EXPECT_EQ(loaded->GetOwner(), nullptr);
    instance->InsertMover(loaded.Get());
    for (int frame = 0; frame < 40; ++frame) instance->Update(0.1f, 0, 0);
    EXPECT_TRUE(Pending().empty());
    // The walker must leave before the next case inserts its own, or both would run on the same
    // figure.
    instance->RemoveMover(loaded.Get());
  }
  // A record cut short fails.
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  // Twenty bytes hold the 18 of the older layout and 2 of the 8 that version 3 adds, so reading
  // fails inside the newer fields. As a version 1 record the same bytes would be long enough.
  file->Bytes().assign(20, 0);
  VersionedStream reader(file.Get(), true, 3);
  StrongRef<DskPlayerWalkMover> loaded(new DskPlayerWalkMover());
  EXPECT_FALSE(loaded->Serialize(&reader));
}

// ---- leap ----

TEST_F(BattleMoversTest, LeapCrouchesSpringsLandsAndSettles) {
  // L = 2 x the wobble amplitude 3.5 + the height 30.
  constexpr float L = 37.0f;
  struct Case {
    // `dx` is the sideways offset of the leap. At the top the figure has covered an eighth of it,
    // 5 of 40; after landing it stands at the full 40, then slides back to 0 over the last
    // stretch.
    float progress, dx;
    // The shadow grows more than the body at the top, 1.1 * 1.375 = 1.5125 against 1.1, while both
    // are back at 1 on landing.
    float x, bodyY, bodyScale, shadowScale;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      // Top of the spring at p = 0.5625.
      {0.5625f, 0.0f, 0.0f, -L, 1.1f, 1.1f * 1.375f},
      {0.5625f, 40.0f, 5.0f, -L, 1.1f, 1.1f * 1.375f},
      // Landed by p = 0.65625, then resting.
      {0.65625f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {0.7f, 40.0f, 40.0f, 0.0f, 1.0f, 1.0f},
      // Settling back from the offset.
      {0.875f, 40.0f, 20.0f, 0.0f, 1.0f, 1.0f},
      {1.0f, 40.0f, 0.0f, 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.progress << " dx " << c.dx);
    StrongRef<DskLeapMover> leap(new DskLeapMover(c.dx, 0.0f));
    leap->progress = c.progress;
    const HierDrawList records = Applied(*leap);
    const HierDrawRecord& body = Record(records, "body");
    EXPECT_NEAR(body.x, c.x, 1e-4f);
    EXPECT_NEAR(body.y, c.bodyY, 1e-4f);
    EXPECT_NEAR(body.scale_x, c.bodyScale, 1e-5f);
    const HierDrawRecord& shadow = Record(records, "shadow");
    EXPECT_NEAR(shadow.x, c.x, 1e-4f);
    // The shadow follows the sideways offset but not the jump. The vertical offset given to the
    // mover is 0 here, so its y has to stay exactly 0.
    EXPECT_FLOAT_EQ(shadow.y, 0.0f);
    EXPECT_NEAR(shadow.scale_y, c.shadowScale, 1e-5f);
  }
  StrongRef<DskLeapMover> leap(new DskLeapMover(0.0f, 0.0f, 30.0f, 2.0f));
  // At speed 2 a leap lasts 1 / 2 = 0.5 s.
  EXPECT_NEAR(RunTime(*leap, 0.001f), 0.5f, 0.0015f);
}

// ---- scale pulse and cast hover ----

TEST_F(BattleMoversTest, ScalePulseRisesHoldsAndFalls) {
  struct Case {
    const char* name;
    // `k` is the share of the extra scale in force: 0 leaves the figure as it is, 1 gives the full
    // sx and sy. For the falling outline 0.145 s is 0.05 + 0.02 + half of 0.15, hence the ease at
    // 0.5. With unit scale k makes no difference.
    float sx, sy, rise, hold, fall, elapsed, k;
  } cases[] = {
      {"unit scale", 1.0f, 1.0f, 0.25f, 1.0f, 0.25f, 0.1f, 0.0f},
      {"outline start", 1.05f, 1.05f, 0.05f, 0.02f, 0.15f, 0.0f, 0.0f},
      {"outline risen", 1.05f, 1.05f, 0.05f, 0.02f, 0.15f, 0.05f, 1.0f},
      {"outline held", 1.05f, 1.05f, 0.05f, 0.02f, 0.15f, 0.06f, 1.0f},
      {"outline falling", 1.05f, 1.05f, 0.05f, 0.02f, 0.15f, 0.145f, 1.0f - Vyr::EaseBack(0.5f)},
      {"outline fallen", 1.05f, 1.05f, 0.05f, 0.02f, 0.15f, 0.3f, 0.0f},
      {"wide", 2.0f, 0.5f, 0.25f, 1.0f, 0.25f, 1.0f, 1.0f},
      // A pulse with no rise starts at its full scale instead of 0 / 0.
      {"no rise", 2.0f, 2.0f, 0.0f, 1.0f, 0.25f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskXYScaleMover> pulse(new DskXYScaleMover(c.sx, c.sy, c.rise, c.hold, c.fall));
    pulse->elapsed = c.elapsed;
    // Shadow and body parts alike are scaled, so no record is left out. In the wide case x doubles
    // while y halves, which shows that the axes are separate.
    for (const HierDrawRecord& r : Applied(*pulse)) {
      EXPECT_NEAR(r.scale_x, (c.sx - 1.0f) * c.k + 1.0f, 1e-5f);
      EXPECT_NEAR(r.scale_y, (c.sy - 1.0f) * c.k + 1.0f, 1e-5f);
    }
  }
  // The outline's pulse is removed one frame after 0.22 s.
  StrongRef<DskXYScaleMover> pulse(new DskXYScaleMover(1.05f, 1.05f, 0.05f, 0.02f, 0.15f));
  instance->InsertMover(pulse.Get());
  constexpr float dt = 0.01f;
  float t = 0.0f;
  // The time limit ends the loop should the pulse never leave the list.
  while (Listed(pulse.Get()) && t < 1.0f) {
    instance->Update(dt, 0, 0);
    t += dt;
  }
  // The loop counts the update that removes the pulse, so that update must have begun at 0.22 s or
  // later. The next check says that the update before it had not. The small margin takes up the
  // rounding of repeatedly adding 0.01.
  EXPECT_GE(t - dt, 0.22f - 1e-4f);
  EXPECT_LT(t - 2 * dt, 0.22f + 1e-4f);
}

TEST_F(BattleMoversTest, CastLiftsTheBodyIntoAHoverAndTheShadowShrinksAway) {
  struct Case {
    const char* name;
    // The lift is height * bob * k. The bob swings between 1 and 0.75 of the height, so 32 units
    // become 24 at its low point; k brings the figure up and down.
    float height, rise, hold, fall, elapsed, lift;
  } cases[] = {
      {"start", 32.0f, 1.0f, 4.0f, 1.0f, 0.0f, 0.0f},
      // Risen at the top of the hover's bob.
      {"risen", 32.0f, 1.0f, 4.0f, 1.0f, 1.0f, 32.0f},
      {"bob low", 32.0f, 1.0f, 4.0f, 1.0f, 2.0f, 24.0f},
      // Half way down (k = 0.75) at the middle of the bob (0.875).
      {"half down", 32.0f, 1.0f, 4.0f, 1.0f, 5.5f, 32.0f * 0.875f * 0.75f},
      {"down", 32.0f, 1.0f, 4.0f, 1.0f, 6.0f, 0.0f},
      // No fall: down at once, no division by 0.
      {"no fall", 32.0f, 1.0f, 1.0f, 0.0f, 2.5f, 0.0f},
      {"no height", 0.0f, 1.0f, 4.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskMonsterCastMover> cast(new DskMonsterCastMover(c.height, c.rise, c.hold, c.fall));
    cast->elapsed = c.elapsed;
    const HierDrawList records = Applied(*cast);
    EXPECT_NEAR(Record(records, "body").y, -c.lift, 1e-3f);
    // The share of the shadow that is left. Without a height there is nothing to divide by and the
    // shadow stays whole.
    const float f = c.height != 0.0f ? 1.0f - c.lift / c.height : 1.0f;
    const HierDrawRecord& shadow = Record(records, "shadow");
    // The small addition keeps a product that falls just short of a whole number from losing one
    // when cut off. Half down, the lift is 21, f is 0.34375 and the alpha 87.
    EXPECT_EQ(shadow.color.a(), uint8_t(255 * f + 1e-3f));
    // As it shrinks, the shadow also drifts up and to the left. Half down, it stands at (-13.125,
    // -5.25); fully risen, at (-20, -8) with no size left.
    EXPECT_NEAR(shadow.x, -20.0f * (1.0f - f), 1e-3f);
    EXPECT_NEAR(shadow.y, -8.0f * (1.0f - f), 1e-3f);
    EXPECT_NEAR(shadow.scale_x, f, 1e-5f);
  }
}

// ---- rotation ----

TEST_F(BattleMoversTest, RotationTurnsThroughEveryDirectionAndEndsFacingItsStart) {
  struct Case {
    bool clockwise;
    // Clockwise counts directions upwards, counter-clockwise downwards, both around the ring of
    // 16.
    int step;  // the direction change per frame
  } cases[] = {{false, -1}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clockwise ? "clockwise" : "counter-clockwise");
    // The instance is shared by both cases, so the start is set again before the mover sees its
    // first frame.
    instance->SetCurrentDir(3);
    StrongRef<DskRotateMover> turn(new DskRotateMover(1.0f, 16, c.clockwise));
    instance->InsertMover(turn.Get());
    // Each frame applies the turn of the time before it: 1/16 s, one direction.
    std::vector<int> seen;
    for (int frame = 0; frame < 20 && Listed(turn.Get()); ++frame) {
      instance->Update(1.0f / 16.0f, 0, 0);
      seen.push_back(instance->GetCurrentDir());
    }
    // The first frame still shows the start, the next fifteen show the other directions, and one
    // more is needed to end the turn. The count is asserted because the loop below indexes the
    // frames.
    ASSERT_EQ(seen.size(), 17u);
    // In C++ the remainder of a negative number is negative, so 16 is added and the remainder
    // taken again. Frame 15 counter-clockwise: 3 - 15 = -12, which becomes 4.
    for (int frame = 0; frame < 16; ++frame) EXPECT_EQ(seen[frame], ((3 + c.step * frame) % 16 + 16) % 16);
    EXPECT_EQ(seen.back(), 3);
    EXPECT_FALSE(Listed(turn.Get()));
  }
}

TEST_F(BattleMoversTest, TwoRotationsRunInTurn) {
  StrongRef<DskRotateMover> first(new DskRotateMover(0.5f, 4, true)), second(new DskRotateMover(0.5f, 4, false));
  // The second argument puts the mover in a queue: of the movers inserted this way, the later one
  // waits until the earlier one has gone.
  instance->InsertMover(first.Get(), true);
  instance->InsertMover(second.Get(), true);
  int frames = 0;
  while (Listed(first.Get()) && frames < 100) {
    instance->Update(0.05f, 0, 0);
    ++frames;
    // Also holds in the update that removes the first rotation. Waiting must not use up the second
    // one's time either, or it would begin part of the way round.
    EXPECT_FALSE(second->started);
    EXPECT_FLOAT_EQ(second->elapsed, 0.0f);
  }
  EXPECT_EQ(instance->GetCurrentDir(), 0);
  // The second starts only once the first has gone, and turns the other way.
  instance->Update(0.05f, 0, 0);
  EXPECT_TRUE(second->started);
  instance->Update(0.1f, 0, 0);
  // On the ring of 16 directions, 15 is one step back from 0, so the second turns
  // counter-clockwise.
  EXPECT_EQ(instance->GetCurrentDir(), 15);
  // The frame count goes on from the first loop, so 200 limits both rotations together.
  while (Listed(second.Get()) && frames < 200) {
    instance->Update(0.05f, 0, 0);
    ++frames;
  }
  EXPECT_FALSE(Listed(second.Get()));
  EXPECT_EQ(instance->GetCurrentDir(), 0);
}

TEST_F(BattleMoversTest, RotationWaitsOutItsDelayAndEndsAtOnceWhereItCannotTurn) {
  // A delayed rotation leaves the figure alone until its delay has run out.
  StrongRef<DskRotateMover> delayed(new DskRotateMover(1.0f, 16, true, 0.25f));
  // The delay is kept as negative time; the turn begins once elapsed has climbed to 0.
  EXPECT_FLOAT_EQ(delayed->elapsed, -0.25f);
  instance->InsertMover(delayed.Get());
  for (int frame = 0; frame < 4; ++frame) {
    // Four frames of 0.0625 s add up to exactly 0.25, but a frame applies the mover before the
    // time is added. The fifth is therefore the first to find elapsed at 0.
    instance->Update(0.0625f, 0, 0);
    EXPECT_FALSE(delayed->started);
  }
  instance->Update(0.0625f, 0, 0);
  EXPECT_TRUE(delayed->started);
  instance->RemoveMover(delayed.Get());

  struct Case {
    const char* name;
    int32_t directions;
    float duration;
  } cases[] = {{"no directions", 0, 1.0f}, {"no duration", 16, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no directions there is nothing to divide the turn into, and with no duration there is
    // nothing to divide the time by. In both cases the mover has to end itself and leave the
    // direction alone.
    hierarchy->direction_count = c.directions;
    instance->SetCurrentDir(5);
    StrongRef<DskRotateMover> turn(new DskRotateMover(c.duration, 16, true));
    // The step must be above 0: a pass without time does nothing at all, so the mover would not
    // find out that it cannot turn.
    Applied(*turn, 0.05f);
    EXPECT_TRUE(turn->dead);
    EXPECT_EQ(instance->GetCurrentDir(), 5);
  }
  hierarchy->direction_count = 16;
  // Nothing happens in a pass without time.
  StrongRef<DskRotateMover> idle(new DskRotateMover());
  Applied(*idle, 0.0f);
  EXPECT_FALSE(idle->started);
}

// ---- the frame ----

TEST_F(BattleMoversTest, MoversAreMadeByClassNameWithTheirDefaults) {
  struct Case {
    const char* name;
    bool serializable;
  } cases[] = {{"DskTeleportMover", false},    {"DskTeleportBoltMover", false}, {"DskPlayerWalkMover", true},
               {"DskLeapMover", false},        {"DskXYScaleMover", false},      {"DskMonsterCastMover", false},
               {"DskRotateMover", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lookup goes by the class's name as text, so the name registered for a mover must match
    // the one written here.
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(Vyr::HierMover::StaticClass()));
    StrongRef<Vyr::RefObj> object(cls->CreateRefInstance());
    // CastTo checks the type at run time and yields null for another class; the static cast after
    // it merely restores the pointer's type.
    auto* mover = static_cast<Vyr::HierMover*>(object->CastTo(Vyr::HierMover::StaticClass()));
    ASSERT_NE(mover, nullptr);
    // By default the walker alone is saved. The other movers are left out unless, as with a
    // teleport, saving is switched on for that one object.
    EXPECT_EQ(mover->IsSerializable(), c.serializable);
  }
  StrongRef<DskRotateMover> rotate(new DskRotateMover());
  EXPECT_TRUE(std::signbit(rotate->elapsed));  // -0.0: no delay
  StrongRef<DskMonsterCastMover> cast(new DskMonsterCastMover());
  // A sum covers the four defaults at once: the hover cases' 32, 1, 4 and 1 give 38.
  EXPECT_FLOAT_EQ(cast->height + cast->rise + cast->hold + cast->fall, 38.0f);
}

TEST_F(BattleMoversTest, TeleportsSaveTheirProgress) {
  StrongRef<DskTeleportMover> teleport(new DskTeleportMover(true, 2.0f));
  teleport->progress = 0.375f;
  // Switches this one teleport to being saved. The flag is part of its record, so the loaded copy
  // reports itself serializable too.
  teleport->SetSaved(true);
  EXPECT_TRUE(teleport->IsSerializable());
  StrongRef<DskTeleportBoltMover> bolt(new DskTeleportBoltMover(false, Color(0xFF123456u)));
  bolt->progress = 0.625f;

  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(teleport->Serialize(&writer));
  // A base record of 10 bytes, then two floats and two flags of one byte each: progress, speed,
  // appear and saved.
  EXPECT_EQ(file->Bytes().size(), 10u + 10u);
  ASSERT_TRUE(bolt->Serialize(&writer));
  // The bolt adds 9 bytes to its base record: progress and colour with four each and one for
  // appear.
  EXPECT_EQ(file->Bytes().size(), 20u + 10u + 9u);

  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  StrongRef<DskTeleportMover> teleportBack(new DskTeleportMover());
  StrongRef<DskTeleportBoltMover> boltBack(new DskTeleportBoltMover());
  // The records lie back to back without separators and must be read in the order they were
  // written. A teleport that read a byte too many or too few would spoil the bolt after it.
  ASSERT_TRUE(teleportBack->Serialize(&reader));
  ASSERT_TRUE(boltBack->Serialize(&reader));
  EXPECT_FLOAT_EQ(teleportBack->progress, 0.375f);
  EXPECT_FLOAT_EQ(teleportBack->speed, 2.0f);
  EXPECT_TRUE(teleportBack->appear);
  EXPECT_TRUE(teleportBack->IsSerializable());
  EXPECT_FLOAT_EQ(boltBack->progress, 0.625f);
  EXPECT_EQ(boltBack->color.argb, 0xFF123456u);
  EXPECT_FALSE(boltBack->appear);
}

}  // namespace
}  // namespace BattleTest
