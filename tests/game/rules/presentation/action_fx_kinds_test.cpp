// The action-effect kinds on the battle board: where each places what it shows, what it refuses,
// its record, and the group that spawns several at once.
#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/light_fx_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/presentation/action_fx_avalanche.h"
#include "game/rules/presentation/action_fx_decal.h"
#include "game/rules/presentation/action_fx_delay_spawner.h"
#include "game/rules/presentation/action_fx_emw_sound.h"
#include "game/rules/presentation/action_fx_ground_shake.h"
#include "game/rules/presentation/action_fx_group.h"
#include "game/rules/presentation/action_fx_meteor.h"
#include "game/rules/presentation/action_fx_mover.h"
#include "game/rules/presentation/action_fx_shockwave.h"
#include "game/rules/presentation/action_fx_sound.h"
#include "game/rules/presentation/action_fx_swoosh.h"
#include "game/rules/presentation/action_fx_volume_light.h"
#include "game/rules/presentation/shockwave_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/game/rules/presentation/action_fx_fixture.h"

namespace ActionFXTest {
namespace {

// ---- shockwave, swoosh, volume light ----

TEST_F(ActionFXKindsTest, AShockwaveRingsAtItsPointWithinTheTablesOnly) {
  // A radius of 0 marks a row whose shockwave must be refused, and its expected point is then not
  // looked at.
  struct Case {
    const char* what;
    uint8_t element;
    int32_t size;
    bool onTarget;
    Point expected;
    float radius;
  };
  // The offset is 5, 5 in each row, so the target at 100, 200 gives 105, 205 and the board centre
  // at 800, 800 gives 805, 805. The refused rows go one past each end of the sizes, -1 and 8,
  // while size 7 still spawns.
  const Case cases[] = {
      {"on a target", 1, 3, true, {105, 205}, 260},
      {"without a target: the centre with the offset", 0, 7, false, {805, 805}, 810},
      {"size 8", 0, 8, true, {}, 0},
      {"size -1", 0, -1, true, {}, 0},
      {"element 4", 4, 3, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refused rows all log the same text, so the count of exactly one holds only when each row
    // starts with an empty log.
    log->Clear();
    DskActionFXShockwave wave("wave");
    wave.element = c.element;
    wave.size = c.size;
    // The modifier is not zero, so the expected radii of 260 and 810 check that it is worked into
    // the size's radius.
    wave.sizeModifier = 10;
    wave.SpawnDungObj(arena.Get(), c.onTarget ? target.Get() : nullptr, 5, 5);
    auto rings = ObjectsOf<DskShockwaveObj>();
    if (c.radius == 0) {
      EXPECT_TRUE(rings.empty());
      EXPECT_EQ(log->Count("Object 'wave': Shockwave"), 1u);
      continue;
    }
    // An assertion that ends the test, because the lines below index the first ring.
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->GetPos(), c.expected);
    EXPECT_EQ(rings[0]->maximumRadius, c.radius);
    EXPECT_EQ(rings[0]->element, c.element);
    // Takes the ring off the board, since the next row counts the rings again and may expect none.
    ClearOf<DskShockwaveObj>();
  }
  DskActionFXShockwave wave("wave");
  // The form that takes a position instead of an object: 30 + 5 and 40 + 5 give 35, 45. Element
  // and size stay at their defaults, which must therefore be ones that spawn a ring.
  wave.SpawnDungObj(arena.Get(), 30, 40, 5, 5);
  ASSERT_EQ(ObjectsOf<DskShockwaveObj>().size(), 1u);
  EXPECT_EQ(ObjectsOf<DskShockwaveObj>()[0]->GetPos(), (Point{35, 45}));
  // These values are set after the last spawn, so they matter only to the copy. The negative size
  // modifier must come through with its sign.
  wave.element = 3;
  wave.size = 2;
  wave.sizeModifier = -5;
  wave.speedModifier = 20;
  wave.collisionsTest = true;
  auto copy = Copied(wave);
  EXPECT_EQ(copy->element, 3);
  EXPECT_EQ(copy->size, 2);
  EXPECT_EQ(copy->sizeModifier, -5);
  EXPECT_EQ(copy->speedModifier, 20);
  EXPECT_TRUE(copy->collisionsTest);
}

// The sprite number is checked against the texture registered under the board's scene texture
// name. Number 0 is refused although the texture has a sprite there, so the usable range starts at
// 1.
TEST_F(ActionFXKindsTest, ASwooshNeedsARibbonSpriteOfTheBoardTexture) {
  Vyr::StrongRef<Vyr::Texture> sprites(new Vyr::Texture(EmwDungeonBase::kSceneTexture));
  sprites->CreateEmpty(32, 32);
  // Every sprite has the same rectangle because only their number matters here.
  for (int i = 0; i < 20; ++i) sprites->AddSprite(0, 0, 4, 4);
  Vyr::TextureManager::Get()->InsertObject(sprites.Get());
  // Read back from the texture instead of worked out from the loop, so the test does not depend on
  // whether CreateEmpty adds a sprite of its own.
  const uint32_t last = sprites->GetSpriteCount() - 1;
  struct Case {
    uint32_t sprite;
    bool spawns;
  };
  // Both sides of each limit: 0 and last + 1 are refused, 1 and last are accepted.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{last, true}, Case{last + 1, false}}) {
    SCOPED_TRACE(c.sprite);
    log->Clear();
    DskActionFXSwoosh swoosh("slash");
    swoosh.ribbonSprite = c.sprite;
    // Look and element are chosen so that the slash would pick a tinted, wider ribbon by itself.
    // Without them the colour, blend and width checks below could pass even if the effect's own
    // ribbon were never applied.
    swoosh.look = 9;
    swoosh.element = 2;
    swoosh.impact = true;
    swoosh.SpawnDungObj(arena.Get(), target.Get(), 5, 5);
    auto slashes = ObjectsOf<DskSwooshObj>();
    if (!c.spawns) {
      EXPECT_TRUE(slashes.empty());
      // The message carries the upper limit, so this also checks that the limit comes from the
      // texture that was registered and not from a fixed number.
      EXPECT_EQ(log->Count("Object 'slash': Value can only be in range 1 - " + std::to_string(last)), 1u);
      continue;
    }
    ASSERT_EQ(slashes.size(), 1u);
    // The slash starts at the target plus the offset, 100 + 5 and 200 + 5, and also follows that
    // target.
    EXPECT_EQ(slashes[0]->GetPos(), (Point{105, 205}));
    EXPECT_EQ(slashes[0]->look, 9u);
    EXPECT_EQ(slashes[0]->element, 2u);
    EXPECT_TRUE(slashes[0]->impact);
    EXPECT_EQ(slashes[0]->GetFollowedObj(), target.Get());
    // The effect's ribbon replaces the one look 9 and poison chose (a tinted, wider ribbon).
    EXPECT_EQ(slashes[0]->ribbonSprite, int32_t(c.sprite));
    EXPECT_EQ(slashes[0]->ribbonColour, 0xFFFFFFFFu);
    EXPECT_EQ(slashes[0]->blendMode, 1);
    EXPECT_EQ(slashes[0]->tintColour, 0u);
    EXPECT_EQ(slashes[0]->colourOperation, 1);
    EXPECT_FLOAT_EQ(slashes[0]->headWidth, 1.0f);
    EXPECT_FLOAT_EQ(slashes[0]->tailWidth, 0.8f);
    EXPECT_EQ(slashes[0]->GetEffectInstance(), nullptr) << "no effect path: no effect riding the curve";
    EXPECT_NE(slashes[0]->p0, slashes[0]->p2) << "the curve is drawn before the slash enters the board";
    // The slash has to go before the next row, which expects either none or exactly one.
    ClearOf<DskSwooshObj>();
  }
  // At a position it follows nothing.
  DskActionFXSwoosh swoosh("slash");
  // The path serves twice: the spawn must work with it set, and the copy must list it as a
  // resource at the end. The ribbon sprite is left at its default, which has to lie within the
  // range for this spawn to succeed.
  swoosh.effectPath = "effects\\slash.vyr";
  swoosh.SpawnDungObj(arena.Get(), 30, 40, 5, 5);
  ASSERT_EQ(ObjectsOf<DskSwooshObj>().size(), 1u);
  EXPECT_EQ(ObjectsOf<DskSwooshObj>()[0]->GetFollowedObj(), nullptr);
  EXPECT_EQ(ObjectsOf<DskSwooshObj>()[0]->GetPos(), (Point{35, 45}));
  swoosh.ribbonColour = 0x80402010u;
  swoosh.tailWidth = 0.5f;
  swoosh.look = 13;
  auto copy = Copied(swoosh);
  EXPECT_EQ(copy->ribbonColour, 0x80402010u);
  EXPECT_EQ(copy->tailWidth, 0.5f);
  EXPECT_EQ(copy->look, 13);
  EXPECT_EQ(copy->effectPath, "effects\\slash.vyr");
  DskResourceList resources;
  // Collected from the copy and not from the original, so the entry appears only if the path was
  // carried over.
  copy->CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"ParticleEffect: effects\\slash.vyr"}));
}

// Unlike the shockwave and the decal, this kind ignores the offset in both forms and does not fall
// back to the board centre when there is no target.
TEST_F(ActionFXKindsTest, AVolumeLightRidesOnItsTargetOrStandsAtItsPointWithoutTheOffset) {
  DskActionFXVolumeLight light("glow");
  // The times and the scale are values that a float holds exactly, so the checks can compare with
  // plain equality.
  light.fadeInTime = 0.5f;
  light.keepTime = 2;
  light.fadeOutTime = 0.25f;
  light.scale = 3;
  light.colour = Vyr::Color(0xFF204080u);
  light.dieWithObject = false;
  light.SpawnDungObj(arena.Get(), target.Get(), 5, 5);
  auto lights = ObjectsOf<EmwLightFXObj>();
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ(lights[0]->GetFollowedObj(), target.Get());
  // Following an object and having a target are separate states of the light: it rides on the
  // object while hasTarget stays false.
  EXPECT_FALSE(lights[0]->hasTarget);
  // The offset of 5, 5 was passed, yet the light stands at the target's own 100, 200.
  EXPECT_EQ(lights[0]->GetPos(), (Point{100, 200}));
  EXPECT_EQ(lights[0]->fadeInTime, 0.5f);
  EXPECT_EQ(lights[0]->GetKeepTime(), 2.0f);
  EXPECT_EQ(lights[0]->fadeOutTime, 0.25f);
  EXPECT_EQ(lights[0]->lightColor.argb, 0xFF204080u);
  ClearOf<EmwLightFXObj>();

  light.SpawnDungObj(arena.Get(), 30, 40, 5, 5);
  // The vector still holds what it collected before the board was cleared, so it must be filled
  // again before it is read.
  lights = ObjectsOf<EmwLightFXObj>();
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ(lights[0]->GetFollowedObj(), nullptr);
  EXPECT_EQ(lights[0]->GetPos(), (Point{30, 40}));
  ClearOf<EmwLightFXObj>();

  // With four arguments this is the object form with a null target, not the position form, which
  // takes two coordinates and an offset.
  light.SpawnDungObj(arena.Get(), nullptr, 5, 5);
  EXPECT_TRUE(ObjectsOf<EmwLightFXObj>().empty()) << "no target, no light";

  light.inverted = true;
  light.testCollisions = true;
  auto copy = Copied(light);
  EXPECT_EQ(copy->keepTime, 2.0f);
  EXPECT_EQ(copy->scale, 3.0f);
  EXPECT_EQ(copy->colour.argb, 0xFF204080u);
  EXPECT_TRUE(copy->inverted);
  EXPECT_FALSE(copy->dieWithObject);
  EXPECT_TRUE(copy->testCollisions);
}

// ---- sound, decal, shake ----

TEST_F(ActionFXKindsTest, SoundsAndDecalsStandAtTheTargetOrTheCentreWithTheOffset) {
  auto boom = DungeonTest::ManagedSound("sound_emw\\boom.ogg");
  DskActionFXSound sound("boom");
  sound.path = "sound_emw\\boom.ogg";
  sound.volume = 0.5f;
  sound.SpawnDungObj(arena.Get(), nullptr, 5, 5);
  // Spawning only queues the sound, so the path can be seen here before the flush.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"sound_emw\\boom.ogg"}));
  // Empties the queue, otherwise the check that the silent effect queues nothing would still find
  // this sound.
  arena->FlushDungSounds(0.016f);
  DskResourceList resources;
  sound.CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"Sound: sound_emw\\boom.ogg"}));

  DskActionFXSound silent("silent");
  // The effect has a target but no path. The spawn must accept that and queue nothing.
  silent.SpawnDungObj(arena.Get(), target.Get(), 0, 0);
  EXPECT_TRUE(Pending().empty());
  // The list still holds the entry for boom and has to be emptied before it can show that nothing
  // is added.
  resources.clear();
  silent.CollectResources(resources);
  EXPECT_TRUE(resources.empty()) << "an empty path adds no entry";

  struct Case {
    const char* what;
    bool onTarget;
    Point expected;
  };
  // Decals use the same placing as shockwaves: the target or, without one, the board centre, and
  // the offset is added in both cases.
  for (const Case& c : {Case{"no target", false, {805, 805}}, Case{"on a target", true, {105, 205}}}) {
    SCOPED_TRACE(c.what);
    DskActionFXDecal decal("blood");
    decal.preset = DECAL_BLOOD;
    decal.SpawnDungObj(arena.Get(), c.onTarget ? target.Get() : nullptr, 5, 5);
    auto decals = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->GetPos(), c.expected);
    ClearOf<EmwDecalObj>();
  }

  sound.pitch = 1.5f;
  sound.priority = 2;
  auto copy = Copied(sound);
  EXPECT_EQ(copy->path, sound.path);
  EXPECT_EQ(copy->volume, 0.5f);
  EXPECT_EQ(copy->pitch, 1.5f);
  EXPECT_EQ(copy->priority, 2);
  DskActionFXEmwSound typed("typed");
  typed.type = 7;
  typed.volume = 0.25f;
  // Each call to Copied makes a new copy, so the two checks look at two separate objects.
  EXPECT_EQ(Copied(typed)->type, 7u);
  EXPECT_EQ(Copied(typed)->volume, 0.25f);
  DskActionFXDecal decal("ice");
  decal.preset = DECAL_ICE;
  decal.effectTime = 4;
  decal.floorTest = false;
  decal.quickDisappear = true;
  auto decalCopy = Copied(decal);
  EXPECT_EQ(decalCopy->preset, DECAL_ICE);
  EXPECT_EQ(decalCopy->effectTime, 4.0f);
  EXPECT_FALSE(decalCopy->floorTest);
  EXPECT_TRUE(decalCopy->quickDisappear);
}

TEST_F(ActionFXKindsTest, ShakesAddUpAndSoundOncePerStartBySize) {
  auto big = DungeonTest::ManagedSound("sound_emw\\shake_big.ogg");
  auto small1 = DungeonTest::ManagedSound("sound_emw\\shake_small1.ogg");
  auto small2 = DungeonTest::ManagedSound("sound_emw\\shake_small2.ogg");
  DskActionFXGroundShake shake("shake");
  // Two default shakes, one on a target and one at a point. Their times add up to 2.0, one second
  // each, but only one sound plays because the second joins a shake that is already running.
  shake.Spawn(arena.Get(), target.Get(), 0, 0, false, 0, 0);
  shake.Spawn(arena.Get(), 0, 0, false, 50, 50, 0, 0);
  EXPECT_EQ(arena->shakeTime, 2.0f);
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound, big.Get());

  struct Case {
    float time;
    bool small;
  };
  // The sound changes at 0.75: a shake of 0.74 still plays a small one, and 0.75 itself already
  // plays the big one.
  for (const Case& c : {Case{0.5f, true}, Case{0.74f, true}, Case{0.75f, false}}) {
    SCOPED_TRACE(c.time);
    // A sound belongs to the start of a shake, so the time left from the previous row must be zero
    // or this row would play nothing.
    arena->shakeTime = 0;
    sounds.plays.clear();
    shake.shakeTime = c.time;
    shake.SpawnDungObj(arena.Get(), nullptr, 0, 0);
    ASSERT_EQ(sounds.plays.size(), 1u);
    // There are two small sounds and the test does not fix which one is picked, so either passes.
    if (c.small)
      EXPECT_TRUE(sounds.plays[0].sound == small1.Get() || sounds.plays[0].sound == small2.Get());
    else
      EXPECT_EQ(sounds.plays[0].sound, big.Get());
  }
  // A negative time shortens a running shake, silently and without renewing its strength.
  arena->shakeTime = 1.0f;
  // Set to zero so that any renewal of the strength would show as a value above it.
  arena->rumbleTime = 0;
  sounds.plays.clear();
  shake.shakeTime = -0.25f;
  // The shake of 1.0 is running, so adding -0.25 leaves 0.75.
  shake.SpawnDungObj(arena.Get(), nullptr, 0, 0);
  EXPECT_EQ(arena->shakeTime, 0.75f);
  EXPECT_EQ(arena->rumbleTime, 0.0f);
  EXPECT_TRUE(sounds.plays.empty());
  // The copy keeps the negative time as it is, with no clamping to zero.
  EXPECT_EQ(Copied(shake)->shakeTime, -0.25f);
}

// Checks that each kind in the table refuses a record whose version byte, in the base block or in
// its own, differs from the one it writes.
TEST_F(ActionFXKindsTest, KindRecordsOfAnotherVersionFail) {
  struct Case {
    const char* kind;
    // A factory and not an object, because every read below needs a new effect that holds nothing
    // from an earlier read.
    std::function<DskActionFXBase*()> make;
  };
  const Case cases[] = {
      {"sound", [] { return new DskActionFXSound("x"); }},
      {"board sound", [] { return new DskActionFXEmwSound("x"); }},
      {"decal", [] { return new DskActionFXDecal("x"); }},
      {"shake", [] { return new DskActionFXGroundShake("x"); }},
      {"shockwave", [] { return new DskActionFXShockwave("x"); }},
      {"swoosh", [] { return new DskActionFXSwoosh("x"); }},
      {"volume light", [] { return new DskActionFXVolumeLight("x"); }},
      {"mover", [] { return new DskActionFXMover("x"); }},
      {"meteor", [] { return new DskActionFXMeteor("x"); }},
      {"avalanche", [] { return new DskActionFXAvalanche("x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Vyr::StrongRef<DskActionFXBase> written(c.make());
    // False makes the stream collect what is written; the streams built with true read from the
    // bytes they are given.
    FramesTest::RecordStream out(false);
    ASSERT_TRUE(written->Serialize(&out));
    // The base block is a version byte and the delay; the kind's version byte follows.
    ASSERT_GT(out.bytes.size(), 5u);
    // Byte 0 is the base version, the four bytes of the delay take 1 to 4, and so the kind's own
    // version is byte 5. Both versions are 1.
    EXPECT_EQ(out.bytes[0], 1);
    EXPECT_EQ(out.bytes[5], 1);
    // Changes one byte at a time: the kind's version to 2, then to 0, then the base version to 2.
    // Higher and lower kind versions must both fail, not only higher ones.
    for (auto [at, value] : {std::pair{5, 2}, std::pair{5, 0}, std::pair{0, 2}}) {
      // A new copy of the good record each time, so only the byte under test is wrong.
      std::vector<uint8_t> bytes = out.bytes;
      bytes[at] = static_cast<uint8_t>(value);
      FramesTest::RecordStream in(true, bytes);
      Vyr::StrongRef<DskActionFXBase> read(c.make());
      EXPECT_FALSE(read->Serialize(&in)) << "byte " << at << " = " << value;
    }
    // The same record unchanged must load, which shows that the failures above come from the
    // altered byte. The position check proves that reading uses up every byte written, so whatever
    // follows in a longer record would start in the right place.
    FramesTest::RecordStream in(true, out.bytes);
    Vyr::StrongRef<DskActionFXBase> read(c.make());
    EXPECT_TRUE(read->Serialize(&in));
    EXPECT_EQ(in.position, out.bytes.size());
  }
}

// ---- group ----

TEST_F(ActionFXKindsTest, AGroupSpawnsEveryChildInOrderInItsOwnFrame) {
  // This local hides the fixture's log of the same name. It is declared before the group because
  // the probes keep a pointer to it and so must not outlive it.
  Log log;
  Vyr::StrongRef<DskActionFXGroup> group(new DskActionFXGroup("group"));
  // The probes carry delays of 0.5 and 2.0 and the second is marked dependent. Acting on either
  // would hold a child back, so the cases below can show that the group passes over both.
  group->InsertObject(new Probe("a", &log, 0.5f), DskActionFXGroup::ACTIONS, 1);
  auto* dependent = new Probe("b", &log, 2.0f);
  dependent->dependent = true;
  group->InsertObject(dependent, DskActionFXGroup::ACTIONS, 1);
  EXPECT_TRUE(group->IsTargetted());

  struct Case {
    const char* what;
    std::function<void()> spawn;
    // Each probe writes its name, on or at for the form used, toward when there is an aim, then
    // the point if there is one, the offset, and last the aim. So 30 40 5 6 70 80 is the point,
    // the offset and the aim in that order.
    Log expected;
  };
  const Case cases[] = {
      {"on a target", [&] { group->Spawn(arena.Get(), target.Get(), 0, 0, false, 5, 6); }, {"a on 5 6", "b on 5 6"}},
      {"on none", [&] { group->Spawn(arena.Get(), nullptr, 0, 0, false, 5, 6); },
       {"a on none 5 6", "b on none 5 6"}},
      {"at a point", [&] { group->Spawn(arena.Get(), 0, 0, false, 30, 40, 5, 6); }, {"a at 30 40 5 6", "b at 30 40 5 6"}},
      {"toward a point", [&] { group->Spawn(arena.Get(), 70, 80, true, 30, 40, 5, 6); },
       {"a at toward 30 40 5 6 70 80", "b at toward 30 40 5 6 70 80"}},
      {"on a target toward a point", [&] { group->Spawn(arena.Get(), target.Get(), 70, 80, true, 5, 6); },
       {"a on toward 5 6 70 80", "b on toward 5 6 70 80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.spawn();
    EXPECT_EQ(log, c.expected) << "the children's delays and dependent flags are not consulted";
    // A child whose delay was obeyed would have left a delay spawner on the board, so none may be
    // there.
    EXPECT_TRUE(ObjectsOf<DskActionFXDelaySpawner>().empty());
  }
  // The group's own delay goes through a spawner; then every child spawns in that update.
  log.clear();
  // Only now does the group get a delay. The children's longer delays stay as they were and still
  // must not count.
  group->delay = 0.25f;
  group->Spawn(arena.Get(), target.Get(), 0, 0, false, 0, 0);
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(ObjectsOf<DskActionFXDelaySpawner>().size(), 1u);
  // One update of exactly 0.25 uses up the delay, and both children spawn within it, although
  // their own delays are 0.5 and 2.0.
  ObjectsOf<DskActionFXDelaySpawner>()[0]->UpdateObj(0.25f, arena.Get());
  EXPECT_EQ(log, (Log{"a on 0 0", "b on 0 0"}));
  // Its children's files are its files.
  DskResourceList resources;
  group->CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"a", "b"}));
}

TEST_F(ActionFXKindsTest, AGroupHoldsOnlyActionEffectsAndKeepsThemThroughItsRecord) {
  Vyr::StrongRef<DskActionFXGroup> group(new DskActionFXGroup("group"));
  // Held by a reference of its own because the group refuses the object and so does not take it
  // over.
  Vyr::StrongRef<ParamObjectFloat> stranger(new ParamObjectFloat("Height"));
  {
    VyrTest::LogCapture quiet;
    EXPECT_EQ(group->InsertObject(stranger.Get(), DskActionFXGroup::ACTIONS, 1), Vyr::VYR_GROUP_NONE);
  }
  EXPECT_EQ(group->Actions().Size(), 0u);
  // The plain pointer is kept after the insertion so that the last check can compare the group's
  // child with the copy's.
  auto* sound = new DskActionFXSound("first");
  sound->path = "sound_emw\\boom.ogg";
  group->InsertObject(sound, DskActionFXGroup::ACTIONS, 1);
  auto* shake = new DskActionFXGroundShake("second");
  shake->shakeTime = 0.5f;
  group->InsertObject(shake, DskActionFXGroup::ACTIONS, 1);
  group->delay = 0.75f;
  auto copy = Copied(*group);
  ASSERT_EQ(copy->Actions().Size(), 2u);
  EXPECT_EQ(copy->delay, 0.75f);
  // The order of the children must survive, since a group spawns them in that order.
  EXPECT_EQ(copy->Actions().Members()[0]->GetName(), "first");
  EXPECT_EQ(copy->Actions().Members()[1]->GetName(), "second");
  EXPECT_EQ(Vyr::Cast<DskActionFXGroundShake>(copy->Actions().Members()[1])->shakeTime, 0.5f);
  EXPECT_NE(copy->Actions().Members()[0], sound) << "the copy owns copies";
}

// ---- mover ----

class ActionFXMoverTest : public ActionFXKindsTest {
 protected:
  // The base set-up comes first because it provides the figure. The hierarchy must be in the
  // manager before the figure asks for it by name.
  void SetUp() override {
    ActionFXKindsTest::SetUp();
    boxed = AnimTest::MakeBoxedFigure("hero.hier");
    Vyr::HierarchyManager::Get()->InsertObject(boxed.Get());
    ASSERT_TRUE(figure->SetHierarchy("hero.hier", 0));
  }
  // Undoes the set-up in reverse: this class lets go of the hierarchy before the base class takes
  // its own things down.
  void TearDown() override {
    boxed.Reset();
    ActionFXKindsTest::TearDown();
  }
  // Lists class names from the head of the figure's mover list onward, so the mover added last
  // comes first. The figure must have its hierarchy instance by then.
  std::vector<std::string> Movers() {
    std::vector<std::string> names;
    for (Vyr::HierMover* m = figure->GetInstance()->GetFirstMover(); m; m = m->next)
      names.push_back(m->GetClass()->GetName());
    return names;
  }
  // Takes the head again on every turn, so it never steps on from a mover that has already been
  // removed.
  void ClearMovers() {
    while (Vyr::HierMover* m = figure->GetInstance()->GetFirstMover()) figure->GetInstance()->RemoveMover(m);
  }
  static std::vector<std::string> Names(DskActionFXMover& effect) {
    std::vector<std::string> names;
    for (ParamObject* p : effect.Params().Members()) names.push_back(p->GetName());
    return names;
  }

  Vyr::StrongRef<Vyr::HierHierarchy> boxed;
};

TEST_F(ActionFXMoverTest, EveryTypeCodeMakesItsMoverFromItsDefaults) {
  // The index is the type code, so the order of the names matters: 7 is the jump mover and 13 the
  // fade mover. A null entry, at 4, 15 and 19, is a code that makes no mover.
  const char* kMovers[] = {"EmwJumpFloatMover",    "EmwLegStompMover",     "EmwBleatMover",
                           "DskMonsterCastMover",  nullptr,                "DskXYScaleMover",
                           "EmwDirectionalFadeMover", "EmwJumpMover",      "EmwKangarooJumpMover",
                           "EmwSmashMover",        "DskRotateMover",       "EmwFallDownMover",
                           "EmwAccelMover",        "EmwFadeMover",         "EmwColorizeMover",
                           nullptr,                "EmwMonsterShakeMover", "EmwJumpFlexMover",
                           "EmwTransparentMover",  nullptr};
  for (uint8_t code = 0; code < std::size(kMovers); ++code) {
    // Converted to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int(code));
    VyrTest::LogCapture log;
    DskActionFXMover effect("move");
    // Setting the type also fills in that type's default parameters, which must be enough to make
    // the mover without any change.
    effect.SetMoverType(code);
    effect.Spawn(arena.Get(), figure.Get(), 0, 0, false, 0, 0);
    if (kMovers[code]) {
      EXPECT_EQ(Movers(), std::vector<std::string>{kMovers[code]});
    } else {
      EXPECT_TRUE(Movers().empty());
      EXPECT_TRUE(effect.Params().Members().empty());
    }
    // Codes without a mover have to be passed over without a message as well.
    EXPECT_TRUE(log.Lines().empty());
    ClearMovers();
  }
  // The new mover goes to the head of the list.
  DskActionFXMover first("first"), second("second");
  // Fade, code 13, is spawned first and jump, code 7, second, so the list must read jump, then
  // fade.
  first.SetMoverType(13);
  second.SetMoverType(7);
  first.SpawnDungObj(arena.Get(), figure.Get(), 0, 0);
  second.SpawnDungObj(arena.Get(), figure.Get(), 0, 0);
  EXPECT_EQ(Movers(), (std::vector<std::string>{"EmwJumpMover", "EmwFadeMover"}));
}

TEST_F(ActionFXMoverTest, ParameterCountsAndClassesAreCheckedBeforeAMoverIsMade) {
  // The code's defaults with a last parameter more, one fewer, or a list of its own.
  auto withExtra = [](uint8_t code) {
    Vyr::StrongRef<DskActionFXMover> effect(new DskActionFXMover("move"));
    effect->SetMoverType(code);
    // Appended after the defaults, so the parameters the mover expects keep their places and only
    // the count is wrong.
    effect->InsertObject(new ParamObjectFloat("Extra"), DskActionFXMover::PARAMS, 1);
    return effect;
  };
  auto fewer = [](uint8_t code) {
    Vyr::StrongRef<DskActionFXMover> effect(new DskActionFXMover("move"));
    effect->SetMoverType(code);
    // The reference keeps the parameter alive while it is being removed from the list.
    Vyr::StrongRef<ParamObject> last(effect->Params().Members().back());
    effect->RemoveObject(last.Get(), DskActionFXMover::PARAMS);
    return effect;
  };
  auto with = [](uint8_t code, std::vector<ParamObject*> params) {
    Vyr::StrongRef<DskActionFXMover> effect(new DskActionFXMover("move"));
    effect->SetMoverType(code);
    // A copy of the list, as references: removing changes the list itself, so it cannot be walked
    // directly while its members are taken out.
    const std::vector<Vyr::StrongRef<ParamObject>> old(effect->Params().Members().begin(),
                                                       effect->Params().Members().end());
    for (auto& p : old) effect->RemoveObject(p.Get(), DskActionFXMover::PARAMS);
    for (ParamObject* p : params) effect->InsertObject(p, DskActionFXMover::PARAMS, 1);
    return effect;
  };
  auto f = [](const char* name) { return new ParamObjectFloat(name); };
  auto b = [](const char* name) { return new ParamObjectBool(name); };
  struct Case {
    const char* what;
    Vyr::StrongRef<DskActionFXMover> effect;
    const char* error;  // null: the mover is made
    const char* mover;
  };
  // Code 3 has four default parameters, and the extra one makes five, which is refused. Code 0
  // also has four, yet it accepts five and uses the first four, so its check is a minimum and not
  // an exact count. Types are compared by class and by place: a card type does not pass for a U8,
  // and the fade mover refuses its own two parameters when they are swapped.
  const Case cases[] = {
      {"cast mover with five", withExtra(3), "Wrong parameter count for MonsterCastMover", nullptr},
      {"scale mover with six", withExtra(5), "Wrong parameter count for XYScaleMover", nullptr},
      {"jump float with five takes the first four", withExtra(0), nullptr, "EmwJumpFloatMover"},
      {"jump float with three", fewer(0), "Wrong parameter count for JumpFloatMover", nullptr},
      {"accel with one", fewer(12), "Wrong parameter count for AccelMover", nullptr},
      {"jump with an int duration", with(7, {f("Height"), new ParamObjectInt("Duration"), b("Affect Shadow")}),
       "Wrong parameter types for JumpMover", nullptr},
      {"cast mover with a bool height", with(3, {b("Height"), f("Duration up"), f("Duration"), f("Duration down")}),
       "Wrong parameter type for MonsterCastMover", nullptr},
      {"rotation as a card type byte", with(10, {new ParamObjectCardType("Rotation"), b("Clockwise"), f("Duration")}),
       "Wrong parameter types for RotateMover", nullptr},
      {"rotation as its byte", with(10, {new ParamObjectU8("Rotation"), b("Clockwise"), f("Duration")}), nullptr,
       "DskRotateMover"},
      {"fade with its two swapped", with(13, {f("Duration"), b("In")}), "Wrong parameter types for FadeMover",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VyrTest::LogCapture log;
    c.effect->SpawnDungObj(arena.Get(), figure.Get(), 0, 0);
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error));
      EXPECT_TRUE(Movers().empty());
    } else {
      EXPECT_TRUE(log.Lines().empty());
      EXPECT_EQ(Movers(), std::vector<std::string>{c.mover});
    }
    // Removes the mover an accepted row has left, so a refused row after it can expect an empty
    // list.
    ClearMovers();
  }
}

TEST_F(ActionFXMoverTest, TheMoverTypePropertyResetsTheParametersButARecordKeepsItsOwn) {
  DskActionFXMover effect("move");
  // Found by its text name, so renaming the property would fail here.
  Vyr::ValueProperty* type = DskActionFXMover::StaticClass()->FindValueProperty("Mover Type");
  ASSERT_NE(type, nullptr);
  // Goes through the property and not through SetMoverType, to show that this way also replaces
  // the list with the defaults of the new type.
  type->SetText(&effect, "0");
  EXPECT_EQ(Names(effect), (std::vector<std::string>{"Height", "Jump Time", "Float Time", "Fall Time"}));
  type->SetText(&effect, "10");
  EXPECT_EQ(Names(effect), (std::vector<std::string>{"Rotation", "Clockwise", "Duration"}));
  EXPECT_EQ(Vyr::Cast<ParamObjectU8>(effect.Params().Members()[0])->value, 16);
  // Code 4 makes no mover, so the previous type's three parameters must go and none take their
  // place.
  type->SetText(&effect, "4");
  EXPECT_TRUE(effect.Params().Members().empty());
  {
    VyrTest::LogCapture quiet;
    Vyr::StrongRef<DskActionFXSound> stranger(new DskActionFXSound("sound"));
    EXPECT_EQ(effect.InsertObject(stranger.Get(), DskActionFXMover::PARAMS, 1), Vyr::VYR_GROUP_NONE);
    EXPECT_TRUE(effect.Params().Members().empty()) << "the list holds parameters only";
  }

  // A record: its parameters as stored, even when they do not fit the code.
  effect.SetMoverType(3);
  // A fifth parameter, which a spawn of this type would refuse. The record must still keep it, so
  // loading does not test the list against the type.
  effect.InsertObject(new ParamObjectFloat("Extra"), DskActionFXMover::PARAMS, 1);
  // An edited value in the first place: if loading filled in the defaults after reading, the 64
  // would be lost.
  Vyr::Cast<ParamObjectFloat>(effect.Params().Members()[0])->value = 64;
  auto copy = Copied(effect);
  EXPECT_EQ(copy->GetMoverType(), 3);
  EXPECT_EQ(Names(*copy), (std::vector<std::string>{"Height", "Duration up", "Duration", "Duration down", "Extra"}));
  EXPECT_EQ(Vyr::Cast<ParamObjectFloat>(copy->Params().Members()[0])->value, 64.0f);
}

TEST_F(ActionFXMoverTest, MoversNeedADrawnFigure) {
  DskActionFXMover effect("move");
  effect.SetMoverType(7);
  // At a position, on nothing, on an object without a hierarchy: nothing, silently.
  VyrTest::LogCapture log;
  effect.SpawnDungObj(arena.Get(), 300, 300, 0, 0);
  effect.SpawnDungObj(arena.Get(), nullptr, 0, 0);
  // The plain target has no hierarchy and so nothing to attach a mover to, unlike the figure that
  // the set-up prepares.
  effect.SpawnDungObj(arena.Get(), target.Get(), 0, 0);
  Vyr::StrongRef<DskActionFXGroup> group(new DskActionFXGroup("group"));
  // The copy is a temporary that ends with this statement, so from here on the child lives only
  // through the reference the group holds.
  group->InsertObject(Copied(effect).Get(), DskActionFXGroup::ACTIONS, 1);
  group->Spawn(arena.Get(), 0, 0, false, 300, 300, 0, 0);
  EXPECT_TRUE(Movers().empty());
  EXPECT_TRUE(log.Lines().empty());
  // The same group on the drawn figure does make the mover, so the earlier silence came from the
  // place and not from a bad effect. Exactly one mover also shows that none of the earlier calls
  // left one behind.
  group->Spawn(arena.Get(), figure.Get(), 0, 0, false, 0, 0);
  EXPECT_EQ(Movers(), std::vector<std::string>{"EmwJumpMover"});
}

}  // namespace
}  // namespace ActionFXTest
