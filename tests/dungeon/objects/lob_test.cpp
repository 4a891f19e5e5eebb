// The lobbed missile: its arc, its landings by kind (decals, effects, sounds, splashes, shrapnel and
// shake), its fade, what it draws, and its record.
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "dungeon/objects/lob.h"
#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace DungeonTest {
namespace {

// Throws lobbed missiles of different kinds over a test board and checks what each does in flight
// and leaves behind when it comes down. A test gets its lob from Lob(), steps it with Run(), then
// reads the lob's fields, the objects on the board, the waiting sounds or the sprites of a draw
// pass. Flight lasts until flightTime has passed; from the landing update on, landPhase climbs
// from zero, and at one the lob is out of the scene. Cases in a loop share one board, so each loop
// has to clear whatever would leak into its next case.
constexpr float kPi = std::numbers::pi_v<float>;

class LobTest : public SpriteBoardTest {
 protected:
  // The base set-up comes first because the calls after it use the scene. The sounds are created
  // and held before LoadDungSounds() runs, and the effects are registered before a test makes an
  // object that asks for them by file name.
  void SetUp() override {
    SpriteBoardTest::SetUp();
    Sheet(EmwLob::kShadowTexture);
    for (const char* name : {"spear_floor", "missile_web_land", "trap_arm", "blood_splat_1", "blood_splat_2"})
      typeSounds.push_back(ManagedSound(std::string("sound_emw\\") + name + ".ogg"));
    scene->LoadDungSounds();
    for (const char* name : {"effects\\spear_floor_hit.vyr", "effects\\spear_fire_floor_hit.vyr",
                             "effects\\spear_ice_floor_hit.vyr", "effects\\spear_poison_floor_hit.vyr",
                             "effects\\dung_exp_fx.vyr", "effects\\ice_boom.vyr", "effects\\toxic_boom.vyr",
                             "effects\\trail.vyr"})
      effects.push_back(KnownEffect(name));
  }
  // Gives up the effect and sound references while the base fixture is still up, the reverse of
  // the order in which they were taken.
  void TearDown() override {
    effects.clear();
    typeSounds.clear();
    SpriteBoardTest::TearDown();
  }
  // The kind, place and flight values are set before insertion, so the first update already sees a
  // complete throw. Velocity is left alone: a test that wants the lob to travel sets it
  // afterwards.
  Vyr::StrongRef<EmwLob> Lob(uint32_t kind, float px, float py, float flightTime, float arcHeight) {
    Vyr::StrongRef<EmwLob> lob = Made<EmwLob>("EmwLob");
    lob->kind = kind;
    lob->SetPos(px, py);
    lob->flightTime = flightTime;
    lob->arcHeight = arcHeight;
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns void and cannot be used
    // in a function that returns a value.
    EXPECT_TRUE(scene->InsertDungObj(lob.Get(), false));
    return lob;
  }
  // The sound file names waiting to play this frame.
  std::set<std::string> Pending() {
    std::set<std::string> names;
    // Collecting into a set drops repeats, so a comparison tells which sounds wait, not how many
    // requests there are.
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.insert(sound->GetName());
    return names;
  }
  // The effect files of the effect objects on the board.
  std::set<std::string> EffectsOnBoard() {
    std::set<std::string> names;
    // Effect objects with no instance or no effect file are passed over, and two objects that show
    // the same file count as one name.
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>())
      if (fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect())
        names.insert(fx->GetEffectInstance()->GetEffect()->GetName());
    return names;
  }
  // Takes away what earlier landings left, so that the counts after the next landing belong to
  // that landing alone. Lobs and shrapnel are not touched; a loop that leaves a lob in the scene
  // removes it itself.
  void ClearBoard() {
    for (EmwDecalObj* d : ObjectsOf<EmwDecalObj>()) scene->RemoveDungObj(d, 0.0f);
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(fx, 0.0f);
    scene->FlushDungSounds(0.0f);
  }

  std::vector<Vyr::StrongRef<Vyr::Sound>> typeSounds;
  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
};

// Both kinds get an arcHeight of 100 yet peak at 30 and 10, so the kind scales the arc. The times
// are multiples of a quarter second, which floats hold exactly, and that allows the exact
// comparison of landPhase.
TEST_F(LobTest, ASpearRisesOnItsArcLandsWithItsSoundAndDecalAndFades) {
  struct Case {
    uint32_t kind;
    float peak;
    std::set<uint32_t> decals;
    uint8_t decalStyle;
    std::set<std::string> sounds;
    float fadeTime;
  };
  const Case cases[] = {{1, 30.0f, {165}, 1, {"sound_emw\\spear_floor.ogg"}, 2.0f},
                        {5, 10.0f, {161, 162}, 0, {}, 1.0f}};
  for (const Case& c : cases) {
    ClearBoard();
    Vyr::StrongRef<EmwLob> lob = Lob(c.kind, 300, 300, 1.0f, 100.0f);
    EXPECT_EQ(lob->flags, 0x1C110u);
    EXPECT_EQ(lob->radius, 1.0f);
    lob->velocity = {100, 0};
    Vyr::StrongRef<EmwPartFXObj> trail(new EmwPartFXObj);
    trail->SetEffect("effects\\trail.vyr", 0, 0, 0);
    ASSERT_TRUE(scene->InsertDungObj(trail.Get(), false));
    // The trail follows the lob from here on: its emitter is lifted by the lob's height, which is
    // a negative y offset, and it is told to stop when the lob lands.
    lob->SetFollowEffect(trail.Get());

    // Two updates reach the middle of a one-second flight, the top of the arc; at 100 units a
    // second x has gone from 300 to 350.
    Run(lob.Get(), 0.5f, 0.25f);
    EXPECT_NEAR(lob->height, c.peak, 1e-4);
    EXPECT_NEAR(lob->x, 350.0f, 1e-3);
    EXPECT_NEAR(trail->emitterOffset.y, -c.peak, 1e-4);
    // A negative landPhase means the lob is still in the air.
    EXPECT_LT(lob->landPhase, 0.0f);
    EXPECT_TRUE(ObjectsOf<EmwDecalObj>().empty());

    Run(lob.Get(), 0.5f, 0.25f);
    // The landing update already counts toward the fade with its whole step: 0.25 / 2 = 0.125 for
    // kind 1 and 0.25 / 1 = 0.25 for kind 5.
    EXPECT_EQ(lob->landPhase, 0.25f / c.fadeTime) << "landed and fading";
    // The flags began as 0x1C110, where bit 0x10 is set and 0x8 is clear. Landing swaps the two,
    // and the mask checks both halves of the swap.
    EXPECT_EQ(lob->flags & 0x18u, 0x8u) << "sorted with the board's objects once down";
    EXPECT_EQ(Pending(), c.sounds);
    std::vector<EmwDecalObj*> decals = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(decals.size(), 1u);
    EXPECT_TRUE(c.decals.count(decals[0]->sprite));
    EXPECT_EQ(decals[0]->style, c.decalStyle);
    EXPECT_EQ(decals[0]->lifetime, 10.0f);
    EXPECT_TRUE(trail->GetEffectInstance()->IsStopped()) << "the trail stops emitting";

    // Stops one step short of the end. For kind 1 that is 1.5 s more, so landPhase is 0.125 + 0.75
    // = 0.875 and the lob is still there; the next quarter second brings it to 1.
    Run(lob.Get(), c.fadeTime - 0.5f, 0.25f);
    EXPECT_TRUE(lob->IsInScene());
    Run(lob.Get(), 0.25f, 0.25f);
    EXPECT_FALSE(lob->IsInScene()) << "gone " << c.fadeTime << " s after landing";
    scene->RemoveDungObj(trail.Get(), 0.0f);
  }
}

// Kinds 0, 13, 17 and 0xFFFFFFFF land without any effect, decal, sound or shake, but they still
// land and stay on the board to fade. Where several decal sprites are listed, the landing leaves
// one decal with one of them.
TEST_F(LobTest, EachKindLandsWithItsOwnEffectsAndUnknownKindsWithNone) {
  struct Case {
    uint32_t kind;
    std::set<std::string> effects;
    std::set<uint32_t> decals;  // the sprites a decal may have; empty: none
    std::set<std::string> sounds;
    bool shakes;
    bool goneAtOnce;
  };
  const std::set<uint32_t> poison = {155, 156, 157, 158, 159, 160};
  const Case cases[] = {
      {2, {"effects\\spear_fire_floor_hit.vyr"}, {}, {"sound_emw\\spear_floor.ogg"}, false, false},
      {3, {"effects\\spear_ice_floor_hit.vyr"}, {161, 162}, {"sound_emw\\spear_floor.ogg"}, false, false},
      {4, {"effects\\spear_poison_floor_hit.vyr"}, poison, {"sound_emw\\spear_floor.ogg"}, false, false},
      {6, {"effects\\spear_poison_floor_hit.vyr"}, {}, {}, false, false},
      {7, {"effects\\dung_exp_fx.vyr"}, {166}, {}, true, true},
      {8, {"effects\\ice_boom.vyr"}, {163, 164}, {}, true, true},
      {9, {"effects\\toxic_boom.vyr"}, poison, {}, true, true},
      {10, {"effects\\ice_boom.vyr"}, {}, {}, false, true},
      {11, {}, {}, {"sound_emw\\missile_web_land.ogg"}, false, false},
      {12, {"effects\\ice_boom.vyr"}, {}, {}, true, true},
      {13, {}, {}, {}, false, false},
      {14, {}, {}, {"sound_emw\\trap_arm.ogg"}, false, true},
      {0, {}, {}, {}, false, false},
      {17, {}, {}, {}, false, false},
      {0xFFFFFFFFu, {}, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    ClearBoard();
    // The shake timers belong to the scene and would carry over from the case before, making a
    // kind that does not shake look as if it did.
    scene->smallShakeTime = 0;
    scene->rumbleTime = 0;
    Vyr::StrongRef<EmwLob> lob = Lob(c.kind, 420, 420, 0.5f, 100.0f);
    // The second of the two updates completes the half-second flight, so everything checked below
    // comes from the landing update itself.
    Run(lob.Get(), 0.5f, 0.25f);
    // The strong reference keeps the lob readable even for the kinds that have already left the
    // scene.
    EXPECT_GE(lob->landPhase, 0.0f) << c.kind;
    EXPECT_EQ(EffectsOnBoard(), c.effects) << c.kind;
    EXPECT_EQ(Pending(), c.sounds) << c.kind;
    const std::vector<EmwDecalObj*> decals = ObjectsOf<EmwDecalObj>();
    ASSERT_EQ(decals.size(), c.decals.empty() ? 0u : 1u) << c.kind;
    if (!decals.empty()) {
      EXPECT_TRUE(c.decals.count(decals[0]->sprite)) << c.kind;
    }
    EXPECT_EQ(scene->smallShakeTime, c.shakes ? 0.1f : 0.0f) << c.kind;
    EXPECT_EQ(scene->rumbleTime, c.shakes ? 0.2f : 0.0f) << c.kind;
    EXPECT_EQ(lob->IsInScene(), !c.goneAtOnce) << c.kind;
    // A lob that is still fading would otherwise stay on the board during the following cases.
    if (lob->IsInScene()) scene->RemoveDungObj(lob.Get(), 0.0f);
  }
}

// With a flightTime of 0, progress cannot be found by dividing by it. The lob has to come down in
// its first update without moving, so x stays at 300 in spite of its velocity.
TEST_F(LobTest, ALobWithNoFlightTimeLandsAtOnceOnTheGround) {
  Vyr::StrongRef<EmwLob> lob = Lob(1, 300, 300, 0.0f, 100.0f);
  lob->velocity = {100, 0};
  Run(lob.Get(), 0.05f, 0.05f);
  EXPECT_EQ(lob->height, 0.0f);
  EXPECT_EQ(lob->x, 300.0f);
  EXPECT_GE(lob->landPhase, 0.0f);
  EXPECT_EQ(ObjectsOf<EmwDecalObj>().size(), 1u);
  // A NaN or infinity from a division by the zero flight time would show up in the drawn
  // positions. The loop runs the three passes through member pointers and checks whatever each one
  // draws.
  for (auto pass : {&EmwLob::Render, &EmwLob::RenderTop, &EmwLob::RenderFloor})
    for (const DrawnSprite& d : DrawPass([&] { (lob.Get()->*pass)(0, scene.Get()); }))
      EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

TEST_F(LobTest, APotSplashesOnlyWhereThereIsFloorThrowsShrapnelShakesAndFadesInAQuarterSecond) {
  // No floor left of x = 400.
  for (int cy = 0; cy < 2; ++cy) scene->GetCell(0, cy)->floor = scene->GetCell(0, cy)->savedFloor = 0;
  // Splashes reach 140 units to either side, so from x = 420 they fall between 280 and 560, across
  // the edge of the floor at 400. The first update stops short of landing, which leaves the random
  // engine just where the landing will pick it up.
  Vyr::StrongRef<EmwLob> lob = Lob(16, 420, 250, 0.5f, 100.0f);
  Run(lob.Get(), 0.25f, 0.25f);

  // The splashes the landing will draw: two numbers per try, three more for a decal on the floor.
  Vyr::RandomEngine replay = Vyr::VisualRandomEngine();
  // The replay engine is a copy, so drawing from it does not advance the one the landing uses. A
  // multiset keeps two splashes that happen to fall on the same point.
  std::multiset<std::pair<float, float>> expected;
  for (int i = 0; i < 14; ++i) {
    // The order of the draws matters: the first number gives x, the second y. For example, r1 =
    // 300 gives 300 % 281 = 19, so x is 420 + 19 - 140 = 299, which is off the floor.
    const uint32_t r1 = replay.Next(), r2 = replay.Next();
    const float px = lob->x + float(r1 % 281) - 140.0f, py = lob->y + float(r2 % 91) + 50.0f;
    // A try that misses the floor uses up only its two numbers. Skipping here, ahead of the three
    // further draws, keeps the replay in step for the tries that follow.
    if (!scene->IsPointOnFloor(px, py)) continue;
    expected.insert({px, py});
    replay.Next();
    replay.Next();
    replay.Next();
  }
  // These two checks make sure that the random tries covered both outcomes, at least one on the
  // floor and at least one off it; otherwise the comparison below would prove less.
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), 14u) << "some tries fall off the floor";

  Run(lob.Get(), 0.25f, 0.25f);
  std::multiset<std::pair<float, float>> splashes;
  for (EmwDecalObj* d : ObjectsOf<EmwDecalObj>()) {
    EXPECT_GE(d->sprite, 259u);
    EXPECT_LE(d->sprite, 262u);
    EXPECT_EQ(d->style, 2);
    splashes.insert({d->x, d->y});
  }
  EXPECT_EQ(splashes, expected);
  // Each count is 0 or 1, so a sum of 1 means that exactly one of the two splat sounds is waiting.
  EXPECT_EQ(Pending().count("sound_emw\\blood_splat_1.ogg") + Pending().count("sound_emw\\blood_splat_2.ogg"), 1u);
  EXPECT_FLOAT_EQ(scene->shakeTime, 0.8f);
  const std::vector<EmwShrapnelObj*> shrapnel = ObjectsOf<EmwShrapnelObj>();
  EXPECT_FALSE(shrapnel.empty());
  for (EmwShrapnelObj* piece : shrapnel) EXPECT_TRUE(piece->HasFlags(EmwDungObj::FLAG_EFFECT_STEP));
  // It fades at 4 a second from its landing update on: a quarter second later it is gone.
  EXPECT_EQ(lob->landPhase, 1.0f);
  EXPECT_FALSE(lob->IsInScene());
}

TEST_F(LobTest, KindsDrawTheirSpritesOnlyWhileTheyAreKnownAndThrown) {
  scene->verticalScale = 2.0f;
  struct Case {
    uint32_t kind;
    std::vector<uint32_t> first, second;  // sprites of the first and the second draw at mid-flight
  };
  const Case cases[] = {
      {1, {263, 265}, {263, 265}},
      {7, {327, 328, 331}, {327, 328, 331}},
      {10, {}, {256, 252}},  // pointed: the first draw only records where it was
      {14, {649}, {649}},
      {16, {389}, {389}},
      {0, {}, {}},
      {17, {}, {}},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwLob> lob = Lob(c.kind, 400, 400, 1.0f, 100.0f);
    EXPECT_TRUE(DrawPass([&] { lob->RenderFront(0, scene.Get()); }).empty()) << "nothing before the throw";
    Run(lob.Get(), 0.5f, 0.25f);
    // Draws twice without an update in between, because a pointed kind has no earlier place to
    // compare with on its first draw and shows its sprites only from the second.
    for (const std::vector<uint32_t>* expected : {&c.first, &c.second}) {
      std::vector<uint32_t> drawn;
      for (const DrawnSprite& d : DrawPass([&] { lob->RenderFront(0, scene.Get()); })) {
        drawn.push_back(d.sprite);
        // Sprite 331 is left out of the opacity check; the others must have full alpha during the
        // flight.
        if (d.sprite != 331) {
          EXPECT_EQ(d.colour >> 24, 255u) << "opaque in flight, kind " << c.kind;
        }
      }
      EXPECT_EQ(drawn, *expected) << c.kind;
    }
    scene->RemoveDungObj(lob.Get(), 0.0f);
  }
}

TEST_F(LobTest, ASpearQuadPairIsLiftedByTheArcAndShadedOnItsNearSide) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<EmwLob> lob = Lob(1, 400, 400, 1.0f, 100.0f);
  Run(lob.Get(), 0.5f, 0.25f);
  const std::vector<DrawnSprite> drawn = DrawPass([&] { lob->Render(0, scene.Get()); });
  ASSERT_EQ(drawn.size(), 2u);
  // Mid-flight the tilt is 0: the quads stand upright, 30 units up from the track's drawing y.
  EXPECT_NEAR(drawn[0].x, 400.0f, 1e-3);
  // The track's y is divided by the vertical scale but the lift is not: 400 / 2 - 30 = 170.
  EXPECT_NEAR(drawn[0].y, lob->y / 2 - 30.0f, 1e-3);
  EXPECT_NEAR(drawn[1].x, 398.5f, 1e-3);
  EXPECT_NEAR(drawn[0].angle, 0.0f, 1e-5);
  // Corner 2 is right of and 2 below corner 0: white darkened by 2 / 100 of the way to grey.
  EXPECT_EQ(drawn[0].colour, 0xFFFCFCFCu);
  EXPECT_EQ(drawn[1].colour, 0xFFFCFCFCu);

  // Landed: the next sprite of each pair, and after three quarters of the fade the quads shrink.
  Run(lob.Get(), 0.5f, 0.25f);
  std::vector<uint32_t> landed;
  for (const DrawnSprite& d : DrawPass([&] { lob->Render(0, scene.Get()); })) landed.push_back(d.sprite);
  // Each quad moves on by one sprite when the lob lands, 263 to 264 and 265 to 266, and the
  // drawing order stays the same.
  EXPECT_EQ(landed, (std::vector<uint32_t>{264, 266}));
}

// The flight lasts one second, so the time of each case is also its share of the flight. Kind 0
// shows no shadow even at 0.75, where the known kinds do.
TEST_F(LobTest, TheShadowShowsInTheLastThirdOfTheFlightAndGlowsFollowTheirKinds) {
  struct Case {
    uint32_t kind;
    float at;
    bool shadow;
    uint32_t glowSprite;  // 0: none
    uint32_t glowRgb;
  };
  const Case cases[] = {{2, 0.5f, false, 255, 0xFF8020}, {3, 0.75f, true, 249, 0x40B9FF},
                        {4, 0.75f, true, 249, 0xA5FF40}, {1, 0.75f, true, 0, 0}, {0, 0.75f, false, 0, 0}};
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwLob> lob = Lob(c.kind, 400, 400, 1.0f, 100.0f);
    Run(lob.Get(), c.at, 0.25f);
    const std::vector<DrawnSprite> shadow = DrawPass([&] { lob->RenderFloor(0, scene.Get()); });
    ASSERT_EQ(shadow.size(), c.shadow ? 1u : 0u) << c.kind;
    if (c.shadow) {
      EXPECT_EQ(shadow[0].sprite, EmwLob::kShadowSprite);
      // The alpha grows from 0 at 0.67 of the flight to 160 at its end and is cut to a whole
      // number: at 0.75 it is 0.08 / 0.33 * 160 = 38.8, so 38. The colour itself is black.
      EXPECT_EQ(shadow[0].colour, uint32_t((c.at - 0.67f) / 0.33f * 160.0f) << 24);
    }
    const std::vector<DrawnSprite> glow = DrawPass([&] { lob->RenderTop(0, scene.Get()); });
    ASSERT_EQ(glow.size(), c.glowSprite ? 1u : 0u) << c.kind;
    if (c.glowSprite) {
      EXPECT_EQ(glow[0].sprite, c.glowSprite);
      EXPECT_EQ(glow[0].colour, 0xFF000000u | c.glowRgb);
      EXPECT_TRUE(glow[0].additive);
    }
    scene->RemoveDungObj(lob.Get(), 0.0f);
  }
}

// Headings start at 0 for straight up and grow clockwise, so {1, 0} gives half of pi and {0, 1}
// gives pi. The slanting tracks differ from the plain angle of their velocity: {1, -1} would be
// 0.785 but 0.5 is expected, so a bare atan2 does not reproduce this table.
TEST_F(LobTest, TheRecordKeepsTheFlightAndPointsTheLoadedLobAlongItsTrack) {
  struct Case {
    Vyr::Point2D<float> velocity;
    float rotation;
  };
  const Case cases[] = {{{0, 1}, kPi}, {{1, 0}, kPi / 2}, {{-1, -0.5f}, 5.0f}, {{1, -1}, 0.5f}};
  for (const Case& c : cases) {
    Vyr::StrongRef<EmwLob> lob = Made<EmwLob>("EmwLob");
    lob->kind = 3;
    lob->velocity = c.velocity;
    lob->elapsed = 0.4f;
    lob->arcHeight = 80.0f;
    lob->flightTime = 1.5f;
    lob->landPhase = -1.0f;
    RecordStream out(false);
    ASSERT_TRUE(lob->Serialize(&out, scene.Get()));
    Vyr::StrongRef<EmwLob> loaded = Made<EmwLob>("EmwLob");
    RecordStream in(true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    // Loading must use up exactly the bytes that saving wrote; a field read in another size or
    // left out would shift this position.
    EXPECT_EQ(in.position, out.bytes.size());
    EXPECT_EQ(loaded->kind, 3u);
    EXPECT_EQ(loaded->velocity.x, c.velocity.x);
    EXPECT_EQ(loaded->velocity.y, c.velocity.y);
    // The floats are compared exactly, since a record has to give back the same value and not a
    // rounded one.
    EXPECT_EQ(loaded->elapsed, 0.4f);
    EXPECT_EQ(loaded->arcHeight, 80.0f);
    EXPECT_EQ(loaded->flightTime, 1.5f);
    EXPECT_NEAR(loaded->rotation, c.rotation, 1e-5);
    // Five bytes off the end take away the reference and leave the value before it incomplete, and
    // loading must report that by returning false.
    std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 5);  // into the last value before the reference
    RecordStream shortIn(true, cut);
    EXPECT_FALSE(Made<EmwLob>("EmwLob")->Serialize(&shortIn, scene.Get()));
  }
}

}  // namespace
}  // namespace DungeonTest
