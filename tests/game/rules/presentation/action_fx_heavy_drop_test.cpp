// Meteors and avalanches dropped by action effects: where they land and when, the approach glow,
// what a boulder leaves when it crumbles or explodes, and the darkening of the scene after it.
#include <algorithm>
#include <cstring>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "game/rules/presentation/action_fx_avalanche.h"
#include "game/rules/presentation/action_fx_delay_spawner.h"
#include "game/rules/presentation/action_fx_meteor.h"
#include "game/rules/presentation/avalanche_obj.h"
#include "game/rules/presentation/dungeon_fade_preserver.h"
#include "game/rules/presentation/falling_obj.h"
#include "game/rules/presentation/fire_obj.h"
#include "game/rules/presentation/shockwave_obj.h"
#include "tests/engine/gui/frames_fixture.h"
#include "tests/game/rules/presentation/action_fx_fixture.h"

namespace ActionFXTest {
namespace {

using Vyr::StrongRef;

constexpr const char* kFallSound = "sound_emw\\meteor_swoosh.ogg";
// The crumbling plays one of two variants.
constexpr const char* kCrumbleSounds[] = {"sound_emw\\blood_splat_1.ogg", "sound_emw\\blood_splat_2.ogg"};
constexpr const char* kBigShake = "sound_emw\\shake_big.ogg";

// Adds the sounds and particle effects that boulders use, and Land, which spawns a boulder and
// brings it down in a single update. Tests with several rows share one arena, so they clear its
// objects, sounds and floor between rows.
class HeavyDropTest : public ActionFXKindsTest {
 protected:
  void SetUp() override {
    ActionFXKindsTest::SetUp();
    for (const char* name : {kFallSound, kCrumbleSounds[0], kCrumbleSounds[1], kBigShake})
      held.push_back(DungeonTest::ManagedSound(name));
    arena->LoadDungSounds();
    for (const char* name : {DskAvalancheObj::kSmokeEffect, DskAvalancheObj::kCrumbleEffect})
      effects.push_back(DungeonTest::KnownEffect(name));
  }
  void TearDown() override {
    held.clear();
    effects.clear();
    ActionFXKindsTest::TearDown();
  }
  // The one boulder on the board, or null.
  DskAvalancheObj* Boulder() {
    auto boulders = ObjectsOf<DskAvalancheObj>();
    // An EXPECT, because gtest's fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_LE(boulders.size(), 1u);
    return boulders.empty() ? nullptr : boulders[0];
  }
  // Drops a boulder of the kind at a point and lets it land.
  void Land(int32_t kind, float x, float y, DskActionFXAvalanche* effect = nullptr) {
    // The stack is fine for this effect: SpawnDungObj puts the boulder on the board directly,
    // without the delay spawner that would hold on to the effect.
    DskActionFXAvalanche fallback("avalanche");
    if (!effect) effect = &fallback;
    effect->kind = kind;
    effect->SpawnDungObj(arena.Get(), x, y, 0, 0);
    DskAvalancheObj* boulder = Boulder();
    ASSERT_TRUE(boulder);
    // A boulder's time runs from a negative start up to 0. A step of -time, 0.05 for a start of
    // -0.05, reaches 0 exactly and lands it in one update.
    boulder->UpdateObj(-boulder->time, arena.Get());
    EXPECT_FALSE(boulder->IsInScene());
  }

  static std::string EffectName(EmwPartFXObj* fx) {
    // A missing instance or effect gives an empty name, so a comparison with an effect's name
    // fails instead of following a null pointer.
    return fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect() ? fx->GetEffectInstance()->GetEffect()->GetName()
                                                                            : std::string();
  }

  std::vector<StrongRef<Vyr::Sound>> held;
  std::vector<StrongRef<Vyr::ParticleEffect>> effects;
};

TEST_F(HeavyDropTest, AnAvalancheStandsAtItsTargetOrItsPointAndLandsWhenItsTimeIsUp) {
  struct Case {
    const char* what;
    float delay;
    bool onTarget;
    bool withTarget;
    Point expected;
    float startTime;
  };
  // The target's (100, 200) plus the offset (5, 7) gives (105, 207), and the arena's centre (800,
  // 800) gives (805, 807). A spawn at a point ignores the offset. A delay of 0 becomes a fall of
  // 0.05 s; a delay of 0.25 is used as it is.
  const Case cases[] = {
      {"on a target, with the offset", 0, true, true, {105, 207}, -0.05f},
      {"without a target: the centre with the offset", 0, true, false, {805, 807}, -0.05f},
      {"at a point: no offset", 0, false, false, {30, 40}, -0.05f},
      {"with a delay of its own", 0.25f, false, false, {30, 40}, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskActionFXAvalanche avalanche("avalanche");
    avalanche.kind = 2;
    avalanche.delay = c.delay;
    // Heard in full where the camera looks.
    arena->cameraX = static_cast<int>(c.expected.x);
    arena->cameraY = static_cast<int>(c.expected.y);
    if (c.onTarget)
      avalanche.SpawnDungObj(arena.Get(), c.withTarget ? target.Get() : nullptr, 5, 7);
    else
      avalanche.SpawnDungObj(arena.Get(), 30, 40, 5, 7);
    DskAvalancheObj* boulder = Boulder();
    ASSERT_TRUE(boulder);
    EXPECT_EQ(boulder->GetPos(), c.expected);
    EXPECT_EQ(boulder->time, c.startTime);
    EXPECT_EQ(boulder->state, DskAvalancheObj::STATE_STARTED);
    EXPECT_EQ(boulder->sprite, DskAvalancheObj::kBoulderSprite);
    EXPECT_EQ(boulder->radius, 40.0f);
    EXPECT_EQ(boulder->flags, 0x908u);
    EXPECT_EQ(Pending(), std::vector<std::string>{kFallSound});
    // Sends the queued fall sound out, so that the next row's Pending() shows its own sound alone.
    arena->FlushDungSounds(0);
    sounds.plays.clear();
    // Halfway nothing happens; the landing comes in the update that reaches 0.
    boulder->UpdateObj(-c.startTime / 2, arena.Get());
    EXPECT_TRUE(boulder->IsInScene());
    EXPECT_EQ(boulder->state, DskAvalancheObj::STATE_STARTED);
    boulder->UpdateObj(-c.startTime / 2, arena.Get());
    EXPECT_FALSE(boulder->IsInScene());
    EXPECT_EQ(boulder->state, DskAvalancheObj::STATE_LANDED);
    arena->FlushDungSounds(0);
  }
}

TEST_F(HeavyDropTest, AnAvalancheWithoutDelayLandsFiftyMillisecondsAfterItsSpawn) {
  struct Case {
    float step;
    bool landed;
  };
  // The boulder starts at -0.05: a step of 0.049 leaves it 0.001 short, 0.05 lands it, and a step
  // of 0.5, far past the end, lands it as well.
  for (const Case& c : {Case{0.049f, false}, Case{0.05f, true}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.step);
    DskActionFXAvalanche avalanche("avalanche");
    avalanche.Spawn(arena.Get(), target.Get(), 0, 0, false, 0, 0);
    DskAvalancheObj* boulder = Boulder();
    ASSERT_TRUE(boulder);
    boulder->UpdateObj(c.step, arena.Get());
    EXPECT_EQ(boulder->IsInScene(), !c.landed);
    // The boulder of the first row has not landed and would be found again by Boulder() in the
    // next.
    ClearOf<DskAvalancheObj>();
  }
  // Spawned with a delay, the spawner waits it out and the boulder then takes it again.
  // The spawner holds the effect until it has spawned: the effect lives on the heap.
  StrongRef<DskActionFXAvalanche> delayed(new DskActionFXAvalanche("delayed"));
  delayed->delay = 0.5f;
  delayed->Spawn(arena.Get(), target.Get(), 0, 0, false, 0, 0);
  EXPECT_EQ(Boulder(), nullptr);
  auto spawners = ObjectsOf<DskActionFXDelaySpawner>();
  ASSERT_EQ(spawners.size(), 1u);
  spawners[0]->UpdateObj(0.5f, arena.Get());
  ASSERT_TRUE(Boulder());
  // The delay counts twice: 0.5 s in the spawner and then 0.5 s of falling, so the landing comes 1
  // s after Spawn.
  EXPECT_EQ(Boulder()->time, -0.5f);
}

TEST_F(HeavyDropTest, GlowingKindsRampTheirColourInAndShrinkTheirLightToTheLanding) {
  struct Case {
    float time;
    float radius;
    uint8_t red, green;
  };
  // The colour runs from black to full between -1 and -0.8, so -0.9 is halfway, with red 127. The
  // radius stays 16 until -0.5 and then shrinks by 15 a second: 16 - 0.25 * 15 = 12.25 at -0.25,
  // and 16 - 0.5 * 15 = 8.5 at the landing.
  const Case cases[] = {
      {-1.0f, 16.0f, 0, 0},        {-0.9f, 16.0f, 127, 64},   {-0.8f, 16.0f, 255, 128},
      {-0.5f, 16.0f, 255, 128},    {-0.25f, 12.25f, 255, 128}, {0.0f, 8.5f, 255, 128},
  };
  for (int32_t kind : {1, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << c.time);
      StrongRef<DskAvalancheObj> boulder(new DskAvalancheObj);
      boulder->kind = kind;
      // The last row is at the landing time, where a boulder may darken the scene; that is
      // switched off, as the light alone is under test.
      boulder->darkenScene = false;
      boulder->time = c.time;
      // A step of 0 leaves the time as set, so the light is worked out for exactly that moment.
      boulder->UpdateObj(0.0f, arena.Get());
      ASSERT_TRUE(boulder->light);
      EXPECT_FLOAT_EQ(boulder->light->size, c.radius);
      EXPECT_EQ(boulder->light->color.r(), c.red);
      EXPECT_EQ(boulder->light->color.g(), c.green);
      EXPECT_EQ(boulder->light->color.b(), 0);
      EXPECT_EQ(boulder->light->color.a(), 255);
    }
  }
  // The approach light does not go with exploding: kinds 0 and 3 explode in a later test but have
  // no light here, and kind 2 crumbles.
  for (int32_t kind : {0, 2, 3}) {
    StrongRef<DskAvalancheObj> boulder(new DskAvalancheObj);
    boulder->kind = kind;
    boulder->time = -0.5f;
    boulder->UpdateObj(0.1f, arena.Get());
    EXPECT_EQ(boulder->light, nullptr) << "kind " << kind;
  }
}

TEST_F(HeavyDropTest, ACrumblingBoulderLeavesSmallDecalsOnTheFloorOnly) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> holes;
    Point at;
  };
  // Sectors are 400 units wide; the rubble lands within 40 units of the boulder.
  const Case cases[] = {
      {"all floor", {}, {600, 600}},
      {"beside a hole", {{0, 1}}, {400, 600}},
      {"amid holes", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {400, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cell (0, 1) spans x from 0 to 400 and y from 400 to 800, so a boulder at (400, 600) stands
    // on its edge and rubble to the left falls into the hole. (400, 400) is the corner where the
    // four cells of the last row meet.
    for (auto [cx, cy] : c.holes) arena->GetCell(cx, cy)->floor = 0;
    // Both engines are seeded again for each row, so a row does not depend on the ones before it.
    // The checks beside the hole need this seed: with another, all five pieces could fall on one
    // side.
    Vyr::SharedRandomEngine().seed(11);
    Vyr::VisualRandomEngine().seed(11);
    Land(2, c.at.x, c.at.y);
    auto decals = ObjectsOf<EmwDecalObj>();
    EXPECT_LE(decals.size(), 5u);
    if (c.holes.empty()) {
      EXPECT_EQ(decals.size(), 5u);
    } else if (c.holes.size() == 4) {
      EXPECT_TRUE(decals.empty());
    } else {
      EXPECT_LT(decals.size(), 5u) << "some fall into the hole with this seed";
      EXPECT_FALSE(decals.empty()) << "some stay on the floor with this seed";
    }
    for (EmwDecalObj* decal : decals) {
      EXPECT_TRUE(arena->IsPointOnFloor(decal->x, decal->y));
      EXPECT_LE(std::fabs(decal->x - c.at.x), 40.0f);
      EXPECT_LE(std::fabs(decal->y - c.at.y), 40.0f);
      EXPECT_GE(decal->sprite, 259u);
      EXPECT_LE(decal->sprite, 262u);
      EXPECT_EQ(decal->style, 2);
      EXPECT_EQ(decal->lifetime, 10.0f);
      EXPECT_FALSE(decal->quickFade);
      // The starting ages lie between -0.5 and 0, so the pieces do not all begin their life at the
      // same moment.
      EXPECT_LE(decal->age, 0.0f);
      EXPECT_GT(decal->age, -0.5f);
    }
    // The traces of an explosion must be absent: kind 2 leaves rubble, smoke and a sound, but no
    // wave, fire, darkening, shrapnel or shake.
    EXPECT_TRUE(ObjectsOf<DskShockwaveObj>().empty());
    EXPECT_TRUE(ObjectsOf<DskFireObj>().empty());
    EXPECT_TRUE(ObjectsOf<DskDungeonFadePreserver>().empty());
    EXPECT_TRUE(ObjectsOf<EmwShrapnelObj>().empty());
    EXPECT_EQ(arena->shakeTime, 0.0f);
    std::vector<std::string> pending = Pending();
    EXPECT_TRUE(std::find(pending.begin(), pending.end(), kCrumbleSounds[0]) != pending.end() ||
                std::find(pending.begin(), pending.end(), kCrumbleSounds[1]) != pending.end());
    std::vector<std::string> fx;
    for (EmwPartFXObj* effect : ObjectsOf<EmwPartFXObj>()) fx.push_back(EffectName(effect));
    // The order of the cells says nothing about the order of spawning, so the names are sorted and
    // the expected pair is given in sorted order.
    std::sort(fx.begin(), fx.end());
    EXPECT_EQ(fx, (std::vector<std::string>{DskAvalancheObj::kCrumbleEffect, DskAvalancheObj::kSmokeEffect}));
    // The floor is put back because the next row uses the same arena.
    for (auto [cx, cy] : c.holes) arena->GetCell(cx, cy)->floor = 1;
    ClearOf<EmwDecalObj>();
    ClearOf<EmwPartFXObj>();
    arena->FlushDungSounds(0);
  }
}

TEST_F(HeavyDropTest, AnExplodingBoulderLeavesShrapnelAShakeAFireACraterAndItsWave) {
  struct Case {
    const char* what;
    int32_t kind;
    bool shockwave;
    int32_t size;
    bool wave;
    bool smoke;
  };
  // Size 0 is a valid entry in the wave table, while 8 is past its end and gives no wave although
  // one is asked for. Kind 1 is the one here that leaves no smoke.
  const Case cases[] = {
      {"kind 1", 1, true, 3, true, false},
      {"kind 3", 3, true, 0, true, true},
      {"kind 4 without a wave", 4, false, 3, false, true},
      {"a wave size outside the table", 0, true, 8, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arena->shakeTime = 0;
    sounds.plays.clear();
    DskActionFXAvalanche avalanche("avalanche");
    avalanche.shockwaveOnImpact = c.shockwave;
    avalanche.shockwaveSize = c.size;
    avalanche.shockwaveElement = 2;
    avalanche.shockwaveSizeModifier = 10;
    avalanche.darkenScene = false;
    Land(c.kind, 600, 600, &avalanche);

    EXPECT_EQ(ObjectsOf<EmwShrapnelObj>().size(), 5u);
    EXPECT_EQ(arena->shakeTime, 0.8f);
    // The shake sound reaches the output during the landing itself. The fall sound is still queued
    // at this point, as nothing has been flushed, so one play is counted.
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].sound->GetName(), kBigShake);
    auto waves = ObjectsOf<DskShockwaveObj>();
    ASSERT_EQ(waves.size(), c.wave ? 1u : 0u);
    if (c.wave) {
      EXPECT_EQ(waves[0]->GetPos(), (Point{600, 600}));
      EXPECT_EQ(waves[0]->element, 2);
      // The modifier is added to the radius that the table gives for the size.
      EXPECT_EQ(waves[0]->maximumRadius, DskShockwaveObj::SizeOf(c.size) + 10);
    }
    auto fires = ObjectsOf<DskFireObj>();
    ASSERT_EQ(fires.size(), 1u);
    DskFireObj* fire = fires[0];
    EXPECT_EQ(fire->GetPos(), (Point{600, 600}));
    EXPECT_EQ(fire->radius, 200.0f);
    EXPECT_EQ(fire->flags, 0x820u);
    EXPECT_EQ(fire->spawnInterval, 0.0075f);
    EXPECT_EQ(fire->lifetime, 1.3f);
    EXPECT_EQ(fire->flameCounter, 3);
    EXPECT_EQ(fire->age, 0.0f);
    EXPECT_EQ(fire->intensity, 0.0f);
    for (float v : fire->visibility) EXPECT_EQ(v, 1.0f);
    ASSERT_TRUE(fire->light);
    EXPECT_EQ(fire->light->size, 8.0f);
    EXPECT_EQ(fire->light->color.argb, 0xFFFFA540u);
    EXPECT_EQ(fire->light->flickerStyle, 1);
    EXPECT_EQ(fire->light->lightSprite, 6u);
    EXPECT_EQ(fire->light->fade, 0.0f);
    EXPECT_EQ(fire->light->lightFlags, 0);
    auto decals = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_EQ(decals[0]->sprite, 165u);
    EXPECT_EQ(decals[0]->style, 1);
    EXPECT_EQ(decals[0]->lifetime, 10.0f);
    EXPECT_EQ(decals[0]->GetPos(), (Point{600, 600}));
    // The smoke stays where the boulder landed, its emitter raised to where the boulder was drawn.
    std::vector<EmwPartFXObj*> smoke;
    for (EmwPartFXObj* effect : ObjectsOf<EmwPartFXObj>())
      if (EffectName(effect) == DskAvalancheObj::kSmokeEffect)
        smoke.push_back(effect);
    ASSERT_EQ(smoke.size(), c.smoke ? 1u : 0u);
    if (c.smoke) {
      EXPECT_EQ(smoke[0]->followTarget.Get(), nullptr);
      EXPECT_FALSE(smoke[0]->followFront);
      const float h = arena->WorldToScreen(600, 600).y;
      // The offset is the height h of the landing point on the screen, straight up, and half of it
      // to the right: for h = 300 the emitter sits at (150, -300) from the object.
      EXPECT_EQ(smoke[0]->emitterOffset, (Point{h / 2, -h}));
    }
    EXPECT_TRUE(ObjectsOf<DskDungeonFadePreserver>().empty());
    ClearOf<EmwShrapnelObj>();
    ClearOf<DskShockwaveObj>();
    ClearOf<DskFireObj>();
    ClearOf<EmwDecalObj>();
    ClearOf<EmwPartFXObj>();
    arena->FlushDungSounds(0);
  }
}

TEST_F(HeavyDropTest, TheDefaultAvalancheDarkensTheSceneForASecondAndBrightensItBack) {
  DskActionFXAvalanche avalanche("avalanche");
  Land(avalanche.kind, 600, 600, &avalanche);
  auto darkenings = ObjectsOf<DskDungeonFadePreserver>();
  ASSERT_EQ(darkenings.size(), 1u);
  // Held so that its factor and its place can still be read after the last step has taken it off
  // the board.
  StrongRef<DskDungeonFadePreserver> darkening(darkenings[0]);
  EXPECT_EQ(darkening->GetPos(), (Point{600, 600}));
  EXPECT_EQ(darkening->flags, 0xC00u);
  EXPECT_EQ(darkening->radius, 20.0f);
  // The darkening is also in the arena's list of objects that the fade spares.
  ASSERT_EQ(arena->GetFadePreservedObjs().size(), 1u);
  EXPECT_EQ(arena->GetFadePreservedObjs()[0].Get(), darkening.Get());

  struct Step {
    float elapsed;
    float factor;
    bool onBoard;
  };
  // The factor falls from 1 to 0 in the first second and climbs back in the next. At 2.0 the
  // object is still on the board; the update that goes past the end removes it.
  const Step steps[] = {{0.0f, 1.0f, true},  {0.25f, 0.75f, true}, {0.5f, 0.5f, true},  {1.0f, 0.0f, true},
                        {1.25f, 0.25f, true}, {1.5f, 0.5f, true},  {2.0f, 1.0f, true}, {2.25f, 1.0f, false}};
  // Steps of 0.25 add up exactly in binary, so the elapsed time meets each row's value, and the
  // first row is checked before any update.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.elapsed);
    while (darkening->elapsed < s.elapsed) darkening->UpdateObj(0.25f, arena.Get());
    EXPECT_FLOAT_EQ(darkening->GetLightFactor(), s.factor);
    EXPECT_EQ(darkening->IsInScene(), s.onBoard);
  }
}

TEST_F(HeavyDropTest, TheDarkeningDepthAndFadesFollowItsStrengthAndTimes) {
  struct Case {
    float strength, fadeIn, fadeOut;
    float depth;
    float factorAtStart, factorAfterQuarter;
  };
  // The depth fits the distance of the strength from 1, held to 1: 0.5 gives 0.5, and 3 gives 2,
  // held to 1. The factor moves from 1 to the depth over the fade-in, so the fourth row is halfway
  // to 0.5 after 0.25 s, at 0.75. A negative fade-in counts as 0.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.75f},   // full darkening
      {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},    // no change
      {2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},    // no change
      {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 0.75f},   // half, over half a second
      {3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},    // depth held to 1
      {1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f},   // no fade-in: starts dark and brightens
      {1.0f, -2.0f, 0.0f, 0.0f, 1.0f, 1.0f},   // no times: gone at the first update
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << " " << c.fadeIn << " " << c.fadeOut);
    StrongRef<DskDungeonFadePreserver> darkening(new DskDungeonFadePreserver(c.strength, c.fadeIn, c.fadeOut));
    EXPECT_EQ(darkening->depth, c.depth);
    EXPECT_GE(darkening->fadeIn, 0.0f);
    EXPECT_FLOAT_EQ(darkening->GetLightFactor(), c.factorAtStart);
    ASSERT_TRUE(arena->InsertDungObj(darkening.Get(), false));
    darkening->UpdateObj(0.25f, arena.Get());
    EXPECT_FLOAT_EQ(darkening->GetLightFactor(), c.factorAfterQuarter);
    EXPECT_EQ(darkening->IsInScene(), c.fadeIn + c.fadeOut > 0.25f);
    ClearOf<DskDungeonFadePreserver>();
  }
  // Made by class name: strength 0, so it leaves the light alone.
  StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("DskDungeonFadePreserver")->CreateRefInstance());
  auto* byName = Vyr::Cast<DskDungeonFadePreserver>(made.Get());
  ASSERT_TRUE(byName);
  // Strength 0 is at distance 1 from 1, so the depth is 1 and the factor never leaves 1.
  EXPECT_EQ(byName->depth, 1.0f);
  EXPECT_EQ(byName->fadeIn, 1.0f);
  EXPECT_EQ(byName->fadeOut, 1.0f);
}

TEST_F(HeavyDropTest, AnAvalancheWithoutDarkeningLeavesTheLightAlone) {
  DskActionFXAvalanche avalanche("avalanche");
  avalanche.darkenScene = false;
  // Strength 1 is full darkening, so a darkening object would be sure to show if the switch above
  // did not decide.
  avalanche.darkenStrength = 1.0f;
  Land(3, 600, 600, &avalanche);
  EXPECT_TRUE(ObjectsOf<DskDungeonFadePreserver>().empty());
  EXPECT_TRUE(arena->GetFadePreservedObjs().empty());
}

TEST_F(HeavyDropTest, AMeteorFallsAtItsTargetWithTheOffsetOrAtItsPointWithout) {
  struct Case {
    const char* what;
    bool atPoint;
    bool withTarget;
    Point expected;
  };
  const Case cases[] = {
      {"on a target", false, true, {105, 207}},
      {"without a target", false, false, {805, 807}},
      {"at a point", true, false, {30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DskActionFXMeteor meteor("meteor");
    EXPECT_EQ(meteor.kind, 2);
    // Changed from the default of 2, as are the wave settings below, so that a falling object that
    // kept its own defaults would be noticed.
    meteor.kind = 1;
    meteor.shockwaveSize = 5;
    meteor.shockwaveElement = 3;
    meteor.shockwaveSizeModifier = 7;
    meteor.shockwaveSpeedModifier = 9;
    if (c.atPoint)
      meteor.SpawnDungObj(arena.Get(), 30, 40, 5, 7);
    else
      meteor.SpawnDungObj(arena.Get(), c.withTarget ? target.Get() : nullptr, 5, 7);
    auto falling = ObjectsOf<DskFallingObj>();
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0]->GetPos(), c.expected);
    EXPECT_EQ(falling[0]->kind, 1);
    EXPECT_EQ(falling[0]->state, DskFallingObj::STATE_STARTED);
    EXPECT_EQ(falling[0]->shockwaveSize, 5);
    EXPECT_EQ(falling[0]->shockwaveElement, 3);
    EXPECT_EQ(falling[0]->shockwaveSizeModifier, 7.0f);
    EXPECT_EQ(falling[0]->shockwaveSpeedModifier, 9.0f);
    ClearOf<DskFallingObj>();
  }
  // Without a wave on impact the wave's settings are not copied.
  DskActionFXMeteor quiet("quiet");
  quiet.shockwaveOnImpact = false;
  // The 6 must not reach the falling object, which keeps its own default of 3.
  quiet.shockwaveSize = 6;
  quiet.SpawnDungObj(arena.Get(), 30, 40, 0, 0);
  auto falling = ObjectsOf<DskFallingObj>();
  ASSERT_EQ(falling.size(), 1u);
  EXPECT_EQ(falling[0]->kind, 2);
  EXPECT_FALSE(falling[0]->shockwaveOnImpact);
  EXPECT_EQ(falling[0]->shockwaveSize, 3);
}

TEST_F(HeavyDropTest, RecordsKeepEveryFieldInTheirOrder) {
  DskActionFXAvalanche avalanche("avalanche");
  avalanche.delay = 0.5f;
  avalanche.kind = 4;
  avalanche.shockwaveOnImpact = false;
  avalanche.shockwaveSizeModifier = 2.5f;
  avalanche.shockwaveElement = 3;
  avalanche.shockwaveSize = 6;
  avalanche.shockwaveSpeedModifier = -1.5f;
  avalanche.darkenScene = false;
  avalanche.darkenFadeIn = 0.25f;
  avalanche.darkenFadeOut = 2.0f;
  avalanche.darkenStrength = 0.75f;
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(avalanche.Serialize(&out));
  // Gives a float's bytes in the machine's own order. The whole numbers below are spelled out low
  // byte first, so the expected record is that of a little-endian machine.
  const auto f32 = [](float v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    return std::vector<uint8_t>(b, b + 4);
  };
  std::vector<uint8_t> expected = {1};
  for (uint8_t b : f32(0.5f)) expected.push_back(b);
  // After the opening 1 come the kind, 4, in four bytes and the wave switch, 0. The next short
  // list holds the element, 3, in one byte and the size, 6, in four. A field that moves or changes
  // its width breaks the comparison.
  for (uint8_t b : std::vector<uint8_t>{1, 4, 0, 0, 0, 0}) expected.push_back(b);
  for (uint8_t b : f32(2.5f)) expected.push_back(b);
  for (uint8_t b : std::vector<uint8_t>{3, 6, 0, 0, 0}) expected.push_back(b);
  for (uint8_t b : f32(-1.5f)) expected.push_back(b);
  expected.push_back(0);
  for (float v : {0.25f, 2.0f, 0.75f})
    for (uint8_t b : f32(v)) expected.push_back(b);
  EXPECT_EQ(out.bytes, expected);

  // Duplicating writes the record and reads it back, so this covers the reading side, which the
  // byte comparison does not.
  auto copy = Copied(avalanche);
  EXPECT_EQ(copy->kind, 4);
  EXPECT_EQ(copy->shockwaveSize, 6);
  EXPECT_EQ(copy->shockwaveElement, 3);
  EXPECT_EQ(copy->shockwaveSpeedModifier, -1.5f);
  EXPECT_EQ(copy->darkenStrength, 0.75f);
  EXPECT_EQ(copy->darkenFadeOut, 2.0f);

  DskActionFXMeteor meteor("meteor");
  meteor.kind = 1;
  meteor.shockwaveSize = 5;
  auto meteorCopy = Copied(meteor);
  EXPECT_EQ(meteorCopy->kind, 1);
  EXPECT_EQ(meteorCopy->shockwaveSize, 5);
  FramesTest::RecordStream meteorOut(false);
  ASSERT_TRUE(meteor.Serialize(&meteorOut));
  // 24 bytes in all: 5 for the shared part with the delay, then the same fields as the avalanche's
  // up to the speed modifier. The avalanche adds 13 more for the darkening, one switch and three
  // floats.
  EXPECT_EQ(meteorOut.bytes.size(), 5u + 1 + 4 + 1 + 4 + 1 + 4 + 4);
}

}  // namespace
}  // namespace ActionFXTest
