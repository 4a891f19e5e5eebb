/*
 * Exercises the scene calls that add decals, particle effects, shrapnel, light effects and
 * fade-preserved objects to a dungeon board. The shared fixture lays a 3 by 3 floor and seeds both
 * random engines, then each test calls the scene directly and reads the public fields of the
 * objects it gets back or finds in the scene. Random choices are checked as ranges or as sets
 * gathered over many draws, not as single values. Particle effects have to be registered through
 * KnownEffect before the scene will attach them, so the tests for missing effects ask before
 * registering or use an unknown name.
 */
#include <cmath>
#include <numbers>
#include <set>

#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/light_fx_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

class EffectsTest : public DungeonFixture {
 protected:
  // The base SetUp runs first because the grid is laid on the scene it provides. Fixed seeds make
  // the random picks repeat from run to run, which the sprite coverage check relies on. Position
  // (600, 600), used by several tests, falls in the middle cell (1, 1).
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    Vyr::SharedRandomEngine().seed(20240601u);
    Vyr::VisualRandomEngine().seed(20240601u);
  }
};

TEST_F(EffectsTest, DecalPresetsPickTheirSpritesStylesAndPasses) {
  struct Case {
    // One row per preset: the sprites first to first + count - 1 may be drawn, and objectPass
    // selects the main pass instead of the floor pass.
    int32_t preset;
    uint32_t first, count;
    uint8_t style;
    bool flips, objectPass, incorrect;
  };
  // Presets 7 and 8 draw from parts of preset 6's range 426 to 437: 426 to 429 and 430 to 433.
  // Preset 10 is not a valid one; it still yields a decal, with the same values as DECAL_POISON,
  // and logs an error.
  const Case cases[] = {
      {DECAL_BLOOD, 259, 4, 2, false, false, false},  {DECAL_POISON, 155, 6, 2, false, false, false},
      {DECAL_CRATER, 165, 1, 1, true, false, false},  {DECAL_CRATER_BIG, 166, 1, 1, true, false, false},
      {DECAL_ICE, 161, 2, 0, true, false, false},     {DECAL_ICE_BIG, 163, 2, 0, true, false, false},
      {6, 426, 12, 3, false, true, false},            {7, 426, 4, 3, false, true, false},
      {8, 430, 4, 3, false, true, false},             {DECAL_MUD_SMALL, 554, 4, 2, false, false, false},
      {10, 155, 6, 2, false, false, true},
  };
  const float pi = std::numbers::pi_v<float>;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    // Cleared for each preset so that the message count at the end belongs to this preset alone.
    log->Clear();
    std::set<uint32_t> sprites;
    bool flipped = false, straight = false;
    for (int i = 0; i < 100; ++i) {
      auto* decal = Vyr::Cast<EmwDecalObj>(scene->AddDecalOnPos(600, 600, c.preset, 7.0f, 0.5f, true, true));
      ASSERT_NE(decal, nullptr);
      EXPECT_TRUE(decal->IsInScene());
      sprites.insert(decal->sprite);
      EXPECT_EQ(decal->style, c.style);
      EXPECT_GE(decal->scale, 0.8f);
      EXPECT_LT(decal->scale, 1.2f);
      // The rotation is a small jitter of at most 0.2 either way, with half a turn added for a
      // flipped decal. Anything above 1 is therefore a flipped one: 3.24 less pi leaves a jitter
      // of about 0.1.
      float turn = decal->rotation > 1.0f ? decal->rotation - pi : decal->rotation;
      (decal->rotation > 1.0f ? flipped : straight) = true;
      EXPECT_GE(turn, -0.2f);
      EXPECT_LE(turn, 0.2f);
      EXPECT_EQ(decal->HasFlags(Flags::FLAG_MAIN_PASS), c.objectPass);
      EXPECT_EQ(decal->HasFlags(Flags::FLAG_FLOOR_PASS), !c.objectPass);
      EXPECT_EQ(decal->lifetime, 7.0f);
      // The age starts at minus the delay, so a delay of 0.5 gives -0.5.
      EXPECT_EQ(decal->age, -0.5f);
      EXPECT_TRUE(decal->quickFade);
      EXPECT_EQ(std::vector<float>({decal->x, decal->y}), std::vector<float>({600, 600}));
      scene->RemoveDungObj(decal, 0);
    }
    // Size, smallest and largest together prove that the whole range is drawn and nothing outside
    // it: 12 different sprites between 426 and 437 can only be all of them.
    EXPECT_EQ(sprites.size(), c.count);
    EXPECT_EQ(*sprites.begin(), c.first);
    EXPECT_EQ(*sprites.rbegin(), c.first + c.count - 1);
    EXPECT_EQ(flipped, c.flips);
    EXPECT_TRUE(straight);
    // One message per call, hence 100 for the invalid preset.
    EXPECT_EQ(log->Count("EmwDungeonBase::AddDecalOnPos -> Incorrect decal preset"), c.incorrect ? 100u : 0u);
  }
}

TEST_F(EffectsTest, DecalsOffTheFloorNeedTheTestSwitchedOff) {
  scene->GetCell(1, 1)->floor = 0;
  // The floor test is on by default, so a cell without floor refuses the decal.
  EXPECT_EQ(scene->AddDecalOnPos(600, 600, DECAL_BLOOD), nullptr);
  EmwDungObj* decal = scene->AddDecalOnPos(600, 600, DECAL_BLOOD, 10.0f, 0.0f, false);
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->cellX, 1);
}

TEST_F(EffectsTest, EffectsArePlacedOnlyWhenTheEffectExists) {
  EXPECT_EQ(scene->AddFxOnPos("effects\\unknown.vyr", 100, 100), nullptr);
  EXPECT_EQ(scene->AddFxOnPos(nullptr, 100, 100), nullptr);
  EXPECT_TRUE(ObjectsOf<EmwPartFXObj>().empty());

  Vyr::StrongRef<Vyr::ParticleEffect> spark = KnownEffect("effects\\spark.vyr");
  EmwPartFXObj* placed = scene->AddFxOnPos("effects\\spark.vyr", 500, 700, 0.25f);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(std::vector<float>({placed->x, placed->y}), std::vector<float>({500, 700}));
  EXPECT_EQ(placed->cellX, 1);
  EXPECT_EQ(placed->startDelay, 0.25f);
  EXPECT_EQ(placed->GetEffectInstance()->GetEffect(), spark.Get());
  // Compared as a whole, so an extra flag fails as well as a missing one.
  EXPECT_EQ(placed->flags, Flags::FLAG_MAIN_PASS | Flags::FLAG_NO_FLOOR_TEST | Flags::FLAG_PROP);
  EXPECT_EQ(placed->GetRefCount(), 1);  // owned by the scene alone

  // The last argument lays the effect flat, which moves it from the main pass to the floor pass.
  EmwPartFXObj* flat = scene->AddFxOnPos("effects\\spark.vyr", 500, 700, 0.0f, true);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->layer, 1);
  EXPECT_TRUE(flat->flatOnGround);
  EXPECT_FALSE(flat->HasFlags(Flags::FLAG_MAIN_PASS));
  EXPECT_TRUE(flat->HasFlags(Flags::FLAG_FLOOR_PASS));
}

TEST_F(EffectsTest, EffectsOnObjectsFollowThemOrStayWhereTheyWere) {
  Vyr::StrongRef<Vyr::ParticleEffect> spark = KnownEffect("effects\\spark.vyr");
  Vyr::StrongRef<ProbeObj> target = Place(300, 300, Flags::FLAG_EFFECT_STEP);
  EXPECT_EQ(scene->AddFxToObj("effects\\spark.vyr", nullptr, true, true), nullptr);
  EXPECT_EQ(scene->AddFxToObj("effects\\unknown.vyr", target.Get(), true, true), nullptr);

  EmwPartFXObj* front = scene->AddFxToObj("effects\\spark.vyr", target.Get(), true, true);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->GetFollowedObj(), target.Get());
  EXPECT_TRUE(front->following);
  // The effect sits one unit further down the board than its target, 301 against 300; the other
  // variant below sits one unit up, at 299.
  EXPECT_EQ(std::vector<float>({front->x, front->y, front->effectPos.y}), std::vector<float>({300, 301, 301}));
  EXPECT_TRUE(front->HasFlags(Flags::FLAG_EFFECT_STEP));

  // FLAG_EFFECT_STEP is taken over from the target when the effect is added, so clearing it here
  // must leave the next effect without it.
  target->flags = 0;
  EmwPartFXObj* behind = scene->AddFxToObj("effects\\spark.vyr", target.Get(), false, false);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(behind->GetFollowedObj(), nullptr);
  EXPECT_FALSE(behind->following);
  EXPECT_EQ(std::vector<float>({behind->x, behind->y}), std::vector<float>({300, 299}));
  EXPECT_FALSE(behind->HasFlags(Flags::FLAG_EFFECT_STEP));
}

TEST_F(EffectsTest, ShrapnelLandsOnlyOnTheFloorAndCarriesItsTrail) {
  Vyr::StrongRef<Vyr::ParticleEffect> smoke = KnownEffect("effects\\smoke.vyr");
  // The floor is removed from all nine cells, so no random landing point can find any.
  for (int cx = 0; cx < 3; ++cx)
    for (int cy = 0; cy < 3; ++cy) scene->GetCell(cx, cy)->floor = 0;
  scene->AddShrapnelsOnPos(600, 600, 150, 1.5f, 10, 14, DECAL_CRATER, "effects\\smoke.vyr", 0, 0, 5, 30, 40, true);
  EXPECT_TRUE(ObjectsOf<EmwShrapnelObj>().empty());

  FloorGrid(3, 3);
  // The final pair spreads the start position along x only; y stays at 600.
  scene->AddShrapnelsOnPos(600, 600, 150, 1.5f, 10, 14, DECAL_CRATER, "effects\\smoke.vyr", 0, 0, 5, 30, 40, true,
                           -20, 20);
  std::vector<EmwShrapnelObj*> pieces = ObjectsOf<EmwShrapnelObj>();
  ASSERT_EQ(pieces.size(), 5u);
  for (EmwShrapnelObj* piece : pieces) {
    EXPECT_GE(piece->sprite, 10u);
    // The upper sprite bound is exclusive: 10 and 14 give 10 to 13. Equal bounds, as in the
    // delayed call below, give the lower one.
    EXPECT_LT(piece->sprite, 14u);
    EXPECT_EQ(piece->scale, 1.5f);
    EXPECT_EQ(piece->decalPreset, DECAL_CRATER);
    EXPECT_GE(piece->height, 30.0f);
    EXPECT_LT(piece->height, 40.0f);
    EXPECT_EQ(piece->elapsed, 0.0f);
    EXPECT_EQ(piece->GetTexture(), scene->GetSceneTexture());
    EXPECT_TRUE(piece->HasFlags(Flags::FLAG_EFFECT_STEP));
    EXPECT_LE(std::fabs(piece->x - 600), 20.0f);  // start offset
    EXPECT_EQ(piece->y, 600.0f);
    // Without a delay the trail follows at once, saved with the board.
    EmwPartFXObj* trail = piece->GetTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetFollowedObj(), piece);
    EXPECT_EQ(trail->flags & (Flags::FLAG_SAVED | Flags::FLAG_EFFECT_STEP), Flags::FLAG_SAVED | Flags::FLAG_EFFECT_STEP);
    EXPECT_EQ(trail->splitRange, 200.0f);
    // The emitter is raised by the piece's height, so a piece at height 35 has an offset of -35.
    EXPECT_FLOAT_EQ(trail->emitterOffset.y, -piece->height);
  }

  // Delayed pieces start their trail later; nothing is made for a count below 1.
  scene->AddShrapnelsOnPos(600, 600, 150, 1.0f, 10, 10, DECAL_CRATER, "effects\\smoke.vyr", 0.5f, 1.0f, 2, 30, 30,
                           false);
  scene->AddShrapnelsOnPos(600, 600, 150, 1.0f, 10, 10, DECAL_CRATER, "effects\\smoke.vyr", 0, 0, 0, 30, 30, false);
  pieces = ObjectsOf<EmwShrapnelObj>();
  // The 5 earlier pieces are still there, 2 delayed ones join them and the count of 0 adds none.
  ASSERT_EQ(pieces.size(), 7u);
  size_t delayed = 0;
  for (EmwShrapnelObj* piece : pieces) {
    // A negative elapsed time marks a piece still waiting for its delay; the first five stand at 0
    // because no update has run.
    if (piece->elapsed >= 0) continue;
    ++delayed;
    EXPECT_EQ(piece->GetTrail(), nullptr);
    EXPECT_EQ(piece->sprite, 10u);
    EXPECT_FALSE(piece->HasFlags(Flags::FLAG_EFFECT_STEP));
  }
  EXPECT_EQ(delayed, 2u);
}

TEST_F(EffectsTest, LightEffectsRideOnTheirObjects) {
  EXPECT_EQ(scene->AddLightFxToObj(nullptr), nullptr);
  Vyr::StrongRef<ProbeObj> target = Place(800, 400);
  EmwLightFXObj* light = scene->AddLightFxToObj(target.Get(), 0.5f, 2.0f, 1.0f, 3.0f, Vyr::Color(10, 20, 30, 40));
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->IsInScene());
  EXPECT_EQ(light->GetFollowedObj(), target.Get());
  EXPECT_TRUE(light->hasTarget);
  EXPECT_EQ(std::vector<float>({light->x, light->y}), std::vector<float>({800, 400}));
  // The timer starts at the fade-in time, the first of the three phases.
  EXPECT_EQ(std::vector<float>({light->timer, light->fadeInTime, light->keepTime, light->fadeOutTime, light->size}),
            std::vector<float>({0.5f, 0.5f, 2.0f, 1.0f, 3.0f}));
  EXPECT_EQ(light->flags, 0xB60u);
  ASSERT_NE(light->light, nullptr);
  // The light record gets twice the requested size, 3 giving 6, and starts black with zero fade
  // because the fade-in has not begun.
  EXPECT_EQ(light->light->size, 6.0f);
  EXPECT_EQ(light->light->color.argb, 0u);
  EXPECT_EQ(light->light->fade, 0.0f);
  EXPECT_EQ(light->light->flickerStyle, 2);
  EXPECT_EQ(light->light->lightSprite, EmwLightParams::kFirstSprite);
  EXPECT_EQ(light->GetEffectInstance(), nullptr);  // no volumetric effect is known

  // Once this effect is registered, a newly added light carries an instance of it; the earlier one
  // was made without.
  Vyr::StrongRef<Vyr::ParticleEffect> volume = KnownEffect(EmwLightFXObj::kVolumetricEffect);
  EmwLightFXObj* withEffect = scene->AddLightFxToObj(target.Get());
  ASSERT_NE(withEffect->GetEffectInstance(), nullptr);
  EXPECT_EQ(withEffect->lightColor, Vyr::Color(255, 225, 185, 255));
}

TEST_F(EffectsTest, FadePreservedObjectsAreListedOnceWhileTheyLive) {
  Vyr::StrongRef<ProbeObj> kept(new ProbeObj);
  {
    Vyr::StrongRef<ProbeObj> passing(new ProbeObj);
    scene->AddFadePreservedObj(kept.Get());
    scene->AddFadePreservedObj(kept.Get());
    scene->AddFadePreservedObj(passing.Get());
    scene->AddFadePreservedObj(nullptr);
    // Four calls leave two entries: the repeated object and the null are not added.
    EXPECT_EQ(scene->GetFadePreservedObjs().size(), 2u);
  }
  // The list does not keep its objects alive. The inner object died with its block, and the update
  // drops its entry while the one still held outside stays.
  scene->Update(0.1f);
  ASSERT_EQ(scene->GetFadePreservedObjs().size(), 1u);
  EXPECT_EQ(scene->GetFadePreservedObjs()[0].Get(), kept.Get());
}

}  // namespace
}  // namespace DungeonTest
