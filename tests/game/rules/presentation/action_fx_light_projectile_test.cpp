// The light and projectile action effects on the arena: the light's phases, following and dying
// with its figure, and its record; the thrown missile's timing, its repeatable draws, its arc, its
// re-aiming at a moving target, and the view, trail and sounds of its flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dungeon/objects/missile_view_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "game/rules/monsters/action_fx_light.h"
#include "game/rules/monsters/light_obj.h"
#include "game/rules/presentation/action_fx_projectile.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "tests/engine/gui/frames_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

using Vyr::StrongRef;

// Walks the cells column by column, following each cell's nextInCell list, and keeps the objects
// that cast to T. The pointers own nothing, so a test that goes on to remove an object takes a
// StrongRef first.
template <class T>
std::vector<T*> BoardObjects(DskDungeon* arena) {
  std::vector<T*> found;
  for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
    for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
      for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
        if (T* t = Vyr::Cast<T>(o)) found.push_back(t);
  return found;
}

class ActionFxLightTest : public BattleFixture {
 protected:
  // Follow stays at its default, which the following tests rely on. The top byte of the colour,
  // 0xC0, is its alpha, so a faded colour and a bare alpha can be told apart.
  StrongRef<DskActionFXLight> Light(float fadeIn, float duration, float fadeOut) {
    StrongRef<DskActionFXLight> light(new DskActionFXLight("glow"));
    light->fadeInDuration = fadeIn;
    light->duration = duration;
    light->fadeOutDuration = fadeOut;
    light->colour = Vyr::Color(0xC08040FFu);
    light->size = 3.0f;
    return light;
  }
  // The one light object on the board.
  DskLightObj* Only() {
    // Expects exactly one light, so each block has to end with its own light off the board or the
    // next call counts two. It returns null on an empty board.
    auto lights = BoardObjects<DskLightObj>(arena.Get());
    EXPECT_EQ(lights.size(), 1u);
    return lights.empty() ? nullptr : lights[0];
  }
};

TEST_F(ActionFxLightTest, PhasesOfTheLightAndItsRecord) {
  {
    SCOPED_TRACE("all durations 0: full colour after 0.01 s, gone 0.01 s later");
    // The point form takes eight arguments: here the point (100, 200) and then the offset (5, 6),
    // which gives the (105, 206) expected below. The form with a target takes seven.
    Light(0, 0, 0)->Spawn(arena.Get(), 0, 0, false, 100, 200, 5, 6);
    // The strong reference keeps the light alive after it leaves the scene, so IsInScene can still
    // be asked at the end of the block.
    StrongRef<DskLightObj> light(Only());
    ASSERT_TRUE(light);
    EXPECT_EQ(light->flags, 0x840u);
    EXPECT_FLOAT_EQ(light->x, 105.0f);
    EXPECT_FLOAT_EQ(light->y, 206.0f);
    ASSERT_NE(light->light, nullptr);
    EXPECT_EQ(light->light->color.argb, 0xC0000000u) << "the record starts at the alpha alone";
    EXPECT_FLOAT_EQ(light->light->size, 3.0f);
    EXPECT_EQ(light->light->lightSprite, EmwLightParams::kSecondSprite);
    light->UpdateObj(0.01f, arena.Get());
    EXPECT_EQ(light->light->color.argb, 0xC08040FFu);
    EXPECT_TRUE(light->IsInScene());
    // The extra 0.0001 s carries the total to 0.0201 s, past the end at 0.02 s, so float rounding
    // cannot decide whether the light is gone.
    light->UpdateObj(0.0101f, arena.Get());
    EXPECT_FALSE(light->IsInScene());
  }
  {
    SCOPED_TRACE("fade in, hold, fade out");
    Light(1, 2, 1)->Spawn(arena.Get(), 0, 0, false, 300, 300, 0, 0);
    StrongRef<DskLightObj> light(Only());
    ASSERT_TRUE(light);
    struct Row {
      float step;
      float strength;
    };
    // Each step adds to the time before it: 0.5, 1, 3, 3.25 and 3.75 s. The fade-in ends at 1 s,
    // the hold at 3 s and the fade-out at 4 s, so 3.25 s leaves strength 0.75 and 3.75 s leaves
    // 0.25.
    const Row rows[] = {{0.5f, 0.5f}, {0.5f, 1.0f}, {2.0f, 1.0f}, {0.25f, 0.75f}, {0.5f, 0.25f}};
    for (const Row& row : rows) {
      light->UpdateObj(row.step, arena.Get());
      EXPECT_NEAR(light->Strength(), row.strength, 1e-5f) << light->elapsed;
    }
    // Strength 0.25 scales all four channels up from zero, alpha included. This differs from the
    // first record, which has the full alpha before any update.
    EXPECT_EQ(light->light->color.argb, Vyr::Color::Lerp(Vyr::Color(0u), Vyr::Color(0xC08040FFu), 0.25f).argb);
    // Brings the total to exactly 4 s. The steps are binary fractions and add up without rounding,
    // so reaching the end is enough to remove the light.
    light->UpdateObj(0.25f, arena.Get());
    EXPECT_FALSE(light->IsInScene());
  }
  {
    SCOPED_TRACE("a negative duration holds for good");
    Light(0.1f, -1, 0.1f)->Spawn(arena.Get(), 0, 0, false, 300, 300, 0, 0);
    StrongRef<DskLightObj> light(Only());
    // The first step already passes the 0.1 s fade-in. The other 99 s would end any finite hold of
    // that size, and the fade-out never begins.
    for (int i = 0; i < 100; ++i) light->UpdateObj(1.0f, arena.Get());
    EXPECT_TRUE(light->IsInScene());
    EXPECT_FLOAT_EQ(light->Strength(), 1.0f);
    arena->RemoveDungObj(light.Get(), 0.0f);
  }

  // The record: version 1 and every field; another version fails.
  StrongRef<DskActionFXLight> written = Light(0.3f, 0.4f, 0.5f);
  // Follow is switched off here against its default, so a reader that skipped the flag would leave
  // it on and fail the check below.
  written->mode = true;
  written->follow = false;
  written->dieWithFollowed = true;
  written->delay = 0.25f;
  FramesTest::RecordStream out(false);
  ASSERT_TRUE(written->Serialize(&out));
  // The base part takes 5 bytes, a version and the delay. Then come the light's own version byte,
  // 16 bytes for the three durations and the size, 4 for the colour and one for each of the three
  // flags.
  EXPECT_EQ(out.bytes.size(), 5u + 1 + 16 + 4 + 3);
  StrongRef<DskActionFXLight> read(new DskActionFXLight);
  FramesTest::RecordStream in(true, out.bytes);
  ASSERT_TRUE(read->Serialize(&in));
  EXPECT_FLOAT_EQ(read->delay, 0.25f);
  EXPECT_FLOAT_EQ(read->fadeInDuration, 0.3f);
  EXPECT_FLOAT_EQ(read->duration, 0.4f);
  EXPECT_FLOAT_EQ(read->fadeOutDuration, 0.5f);
  EXPECT_EQ(read->colour.argb, 0xC08040FFu);
  EXPECT_TRUE(read->mode);
  EXPECT_FALSE(read->follow);
  EXPECT_TRUE(read->dieWithFollowed);
  std::vector<uint8_t> other = out.bytes;
  // Index 5 is the light's own version, directly after the 5 bytes of the base part. The rest of
  // the record is left intact, so only the version can make the read fail.
  other[5] = 2;
  FramesTest::RecordStream otherIn(true, other);
  EXPECT_FALSE(StrongRef<DskActionFXLight>(new DskActionFXLight)->Serialize(&otherIn));
}

TEST_F(ActionFxLightTest, AFollowingLightRidesItsFigureAndCanDieWithIt) {
  {
    SCOPED_TRACE("following a hero: no lift, moves with the figure");
    StrongRef<DskActionFXLight> effect = Light(0.2f, 1, 0.2f);
    effect->Spawn(arena.Get(), figure.Get(), 0, 0, false, 30, 40);
    StrongRef<DskLightObj> light(Only());
    EXPECT_FLOAT_EQ(light->attachY, 0.0f);
    EXPECT_EQ(light->GetFollowedObj(), figure.Get());
    EXPECT_FLOAT_EQ(light->x, figure->x) << "the following light stands on the figure, not at the offset";
    arena->MoveDungObj(figure.Get(), 60, 0);
    // The figure moves first and the light catches up in its own update, so positions are compared
    // after it. The 0.05 s step stays inside the 0.2 s fade-in, and the light is still on the
    // board.
    light->UpdateObj(0.05f, arena.Get());
    EXPECT_NEAR(light->x, figure->x, 1e-3f);
    arena->RemoveDungObj(light.Get(), 0.0f);
  }
  {
    SCOPED_TRACE("not following: stays where it was spawned");
    StrongRef<DskActionFXLight> effect = Light(0.2f, 1, 0.2f);
    effect->follow = false;
    // Read before the spawn, because the block above has already moved the figure and this one
    // moves it again. The light has to keep to this value plus the offset of 30.
    const float startX = figure->x;
    effect->Spawn(arena.Get(), figure.Get(), 0, 0, false, 30, 40);
    StrongRef<DskLightObj> light(Only());
    EXPECT_FLOAT_EQ(light->x, startX + 30);
    arena->MoveDungObj(figure.Get(), -60, 0);
    light->UpdateObj(0.05f, arena.Get());
    EXPECT_FLOAT_EQ(light->x, startX + 30);
    EXPECT_EQ(light->GetFollowedObj(), nullptr);
    arena->RemoveDungObj(light.Get(), 0.0f);
  }
  {
    SCOPED_TRACE("dying with the followed figure: the fade-in finishes, then the fade-out runs");
    StrongRef<EmwDungObj> target(new EmwDungObj);
    target->SetPos(500, 500);
    // With an endless hold nothing but the loss of the target can start the fade-out, so the times
    // below measure that alone.
    StrongRef<DskActionFXLight> effect = Light(1.0f, -1, 0.5f);
    effect->dieWithFollowed = true;
    effect->Spawn(arena.Get(), target.Get(), 0, 0, false, 0, 0);
    StrongRef<DskLightObj> light(Only());
    light->UpdateObj(0.4f, arena.Get());
    // This drops the test's only strong reference to a target that was never put on the board. The
    // light has to notice that it is gone without having kept it alive.
    target.Reset();
    light->UpdateObj(0.4f, arena.Get());
    EXPECT_NEAR(light->Strength(), 0.8f, 1e-5f) << "still fading in";
    // The steps add up to 1.2 s, but elapsed is set back to 1.0, the end of the fade-in. The
    // fade-out therefore runs its whole 0.5 s instead of starting 0.2 s in.
    light->UpdateObj(0.4f, arena.Get());
    EXPECT_FLOAT_EQ(light->elapsed, 1.0f) << "the fade-out starts at the end of the fade-in";
    // The flag is spent once the fade-out has begun, and elapsed can then run on from 1.0 in the
    // updates below.
    EXPECT_FALSE(light->dieWithFollowed);
    // At 1.25 s half of the 0.5 s fade-out is over, hence strength 0.5. The last step reaches 1.55
    // s, beyond the end at 1.5 s.
    light->UpdateObj(0.25f, arena.Get());
    EXPECT_NEAR(light->Strength(), 0.5f, 1e-5f);
    light->UpdateObj(0.3f, arena.Get());
    EXPECT_FALSE(light->IsInScene());
  }
  {
    SCOPED_TRACE("no target: the arena centre");
    Light(0.2f, 1, 0.2f)->Spawn(arena.Get(), nullptr, 0, 0, false, 0, 0);
    StrongRef<DskLightObj> light(Only());
    EXPECT_FLOAT_EQ(light->x, arena->GetSpace().GetCentreX());
    EXPECT_FLOAT_EQ(light->y, arena->GetSpace().GetCentreY());
    arena->RemoveDungObj(light.Get(), 0.0f);
  }
}

// Flights are logic objects of the arena and take their position from battleClock, so these tests
// set the clock by hand and then call Update. The step passed to Update does not place the
// missile.
class ActionFxProjectileTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Set after the base SetUp, which provides the arena. Every sideways bend expected below has
    // its y part halved by this scale.
    arena->verticalScale = 0.5f;
  }
  // The tests index this list in launch order, so flights of an earlier block stay at the front
  // and count in the later sizes.
  std::vector<DskProjectileLogicObj*> Flights() {
    std::vector<DskProjectileLogicObj*> out;
    for (const auto& logic : arena->GetLogicObjects(false))
      if (auto* p = Vyr::Cast<DskProjectileLogicObj>(logic.Get())) out.push_back(p);
    return out;
  }
  // Runs the arena's clock to `ms` and updates every flight.
  void At(uint32_t ms) {
    arena->battleClock = ms;
    for (DskProjectileLogicObj* p : Flights()) p->Update(0.016f, arena.Get());
  }
};

TEST_F(ActionFxProjectileTest, AThrowDrawsItsSpeedAndArcFromWhereItIsThrown) {
  StrongRef<DskActionFXProjectile> throwFx(new DskActionFXProjectile("throw"));
  throwFx->params.noView = true;
  arena->battleClock = 1000;
  {
    SCOPED_TRACE("500 units a second over 250 units take 500 ms");
    // With the flag true the first pair is the point aimed at and the second the place thrown
    // from. The 250 units at the default speed of 500 take 500 ms, and the clock stood at 1000, so
    // the flight ends at 1500.
    throwFx->Spawn(arena.Get(), 300, 400, true, 50, 400, 0, 0);
    ASSERT_EQ(Flights().size(), 1u);
    DskProjectileLogicObj* flight = Flights()[0];
    // A throw at a point has no target object. With this flag left on, the missing target would
    // end the flight early.
    EXPECT_FALSE(flight->abortWithoutTarget);
    EXPECT_EQ(flight->startTime, 1000u);
    EXPECT_EQ(flight->endTime, 1500u);
    EXPECT_FLOAT_EQ(flight->params.start.x, 50.0f);
    EXPECT_FLOAT_EQ(flight->params.targetPoint.x, 300.0f);
  }
  {
    SCOPED_TRACE("one throw, one speed and arc; another throw, another draw");
    throwFx->speedMin = 100;
    throwFx->speedMax = 900;
    throwFx->arcMin = -1;
    throwFx->arcMax = 1;
    throwFx->Spawn(arena.Get(), 700, 100, true, 20, 30, 0, 0);
    throwFx->Spawn(arena.Get(), 700, 100, true, 20, 30, 0, 0);
    // Only the start differs, 25 instead of 20. That alone changes the seed and with it the draw,
    // while the two equal throws above must match exactly.
    throwFx->Spawn(arena.Get(), 700, 100, true, 25, 30, 0, 0);
    auto flights = Flights();
    ASSERT_EQ(flights.size(), 4u);
    EXPECT_EQ(flights[1]->params.speed, flights[2]->params.speed);
    EXPECT_EQ(flights[1]->params.arc, flights[2]->params.arc);
    EXPECT_NE(flights[1]->params.speed, flights[3]->params.speed);
    // The draws of the seed the place gives, speed first.
    Vyr::RandomEngine engine;
    const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
    // The offsets from the centre are cut to signed integers first and then wrapped to unsigned.
    // Casting a negative float straight to unsigned would be undefined, and a point beyond the
    // centre gives a negative offset.
    const uint32_t seed = (static_cast<uint32_t>(static_cast<int32_t>(cx - 700)) * 8069u +
                           static_cast<uint32_t>(static_cast<int32_t>(cy - 100)) * 13u) ^
                          (static_cast<uint32_t>(static_cast<int32_t>(cx - 20)) * 99991u +
                           static_cast<uint32_t>(static_cast<int32_t>(cy - 30)) * 37u);
    engine.seed(seed);
    // The factor brings a 32-bit draw into the range 0 to 1, which is then stretched over the
    // allowed span. A draw of one half would give speed 500 and arc 0. Swapping these two lines
    // would swap the draws.
    const float speed = 100 + static_cast<float>(engine.Next() * (1.0 / 4294967296.0)) * 800;
    const float arc = -1 + static_cast<float>(engine.Next() * (1.0 / 4294967296.0)) * 2;
    EXPECT_FLOAT_EQ(flights[1]->params.speed, speed);
    EXPECT_FLOAT_EQ(flights[1]->params.arc, arc);
  }
  {
    SCOPED_TRACE("only a throw at a point launches");
    VyrTest::LogCapture log;
    // Tries both ways that must not launch: a point without the throw flag, and a figure as
    // target. Each logs once, and the four earlier flights remain the only ones.
    throwFx->Spawn(arena.Get(), 0, 0, false, 100, 100, 0, 0);
    throwFx->Spawn(arena.Get(), figure.Get(), 0, 0, false, 0, 0);
    EXPECT_EQ(log.Count("DskActionFXProjectile::SpawnDungObj -> this is a targetted effect"), 2u);
    EXPECT_EQ(Flights().size(), 4u);
  }
}

TEST_F(ActionFxProjectileTest, TheFlightBendsByItsArcAndFollowsAMovingTarget) {
  {
    SCOPED_TRACE("arc 0.5 over 200 units: 100 units aside at the middle");
    StrongRef<DskProjectileLogicObj> flight(new DskProjectileLogicObj);
    DskProjectileParams launch;
    launch.noView = true;
    launch.arc = 0.5f;
    launch.speed = 200.0f;
    launch.start = {100, 100};
    launch.targetPoint = {300, 100};
    arena->battleClock = 0;
    // Set before Init because this launch names a point and no target. The flight made through the
    // effect above gets the same setting.
    flight->abortWithoutTarget = false;
    flight->Init(arena.Get(), launch);
    arena->battleClock = 500;
    // The 200 units at speed 200 take 1000 ms, so 500 ms is the middle. The bend there is 0.5 x
    // 200 = 100, halved by the vertical scale, which puts y at 150.
    flight->Update(0.016f, arena.Get());
    EXPECT_NEAR(flight->GetPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(flight->GetPosition().y, 100.0f + 100.0f * 0.5f, 1e-3f) << "the y part scaled by the vertical scale";
  }
  {
    SCOPED_TRACE("a moving target: the line is re-aimed, the bend keeps the launch direction");
    StrongRef<EmwDungObj> target(new EmwDungObj);
    target->SetPos(300, 500);
    StrongRef<DskProjectileLogicObj> flight(new DskProjectileLogicObj);
    DskProjectileParams launch;
    launch.noView = true;
    launch.arc = 0.25f;
    launch.speed = 200.0f;
    launch.start = {100, 500};
    launch.target = target.Get();
    arena->battleClock = 0;
    flight->Init(arena.Get(), launch);
    // The target moves after the launch has fixed the flight time at 1000 ms. The new line is
    // longer, about 283 units, yet 500 ms is still halfway, and the bend stays 0.25 x 200 = 50.
    target->SetPos(300, 700);
    arena->battleClock = 500;
    flight->Update(0.016f, arena.Get());
    // Halfway along (100, 500) -> (300, 700), bent 50 units along the launch normal (0, 1) × 0.5.
    EXPECT_NEAR(flight->GetPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(flight->GetPosition().y, 600.0f + 50.0f * 0.5f, 1e-3f);
    EXPECT_FALSE(flight->done);
    target.Reset();
    // The clock still stands at 500 ms, so the flight cannot have arrived. Only the lost target
    // can set done here, as abortWithoutTarget was left at its default.
    flight->Update(0.016f, arena.Get());
    EXPECT_TRUE(flight->done) << "a target gone in flight ends it without a hit";
  }
}

TEST_F(ActionFxProjectileTest, AViewAndTrailFlyAndTheHitEndsThem) {
  StrongRef<Vyr::ParticleEffect> trailFx(new Vyr::ParticleEffect("effects\\bolt_trail.vyr"));
  // The effects are entered under their paths before Init, which looks the trail up by name. The
  // launch never names the impact effect, so finding it later shows that it was chosen by the
  // flight itself.
  Vyr::EffectManager::Get()->InsertObject(trailFx.Get());
  StrongRef<Vyr::ParticleEffect> impactFx(new Vyr::ParticleEffect("effects\\missile_fire_bolt_exp.vyr"));
  Vyr::EffectManager::Get()->InsertObject(impactFx.Get());
  StrongRef<DskProjectileLogicObj> flight(new DskProjectileLogicObj);
  DskProjectileParams launch;
  launch.kind = 7;
  launch.effectPath = "effects\\bolt_trail.vyr";
  launch.start = {100, 300};
  launch.targetPoint = {600, 300};
  arena->battleClock = 0;
  flight->abortWithoutTarget = false;
  flight->Init(arena.Get(), launch);
  ASSERT_TRUE(flight->view);
  ASSERT_TRUE(flight->trail);
  EXPECT_TRUE(flight->view->IsInScene());
  EXPECT_FLOAT_EQ(flight->view->dirX, 1.0f);
  // Only these bits are required; the mask lets the trail carry other flags as well.
  EXPECT_EQ(flight->trail->flags & 0xC008u, 0xC008u);
  EXPECT_FLOAT_EQ(flight->trail->emitterOffset.y, -48.0f);
  arena->battleClock = 500;
  flight->Update(0.016f, arena.Get());
  // No speed is given, so the default of 500 makes the 500 units last 1000 ms. At 500 ms view and
  // trail both stand at 100 + 250 = 350.
  EXPECT_FLOAT_EQ(flight->view->x, 350.0f);
  EXPECT_FLOAT_EQ(flight->trail->x, 350.0f);
  arena->battleClock = 1000;
  flight->Update(0.016f, arena.Get());
  EXPECT_TRUE(flight->done);
  EXPECT_FALSE(flight->view->IsInScene());
  EXPECT_TRUE(flight->trail->GetEffectInstance()->IsStopped());
  bool impact = false;
  // The trail is an object of the same type, so the effect is compared by pointer. The instance is
  // tested for null first because an object may have none.
  for (EmwPartFXObj* fx : BoardObjects<EmwPartFXObj>(arena.Get()))
    impact |= fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect() == impactFx.Get();
  EXPECT_TRUE(impact);

  VyrTest::LogCapture log;
  StrongRef<DskProjectileLogicObj> lost(new DskProjectileLogicObj);
  launch.effectPath = "effects\\no_such_trail.vyr";
  // A trail that cannot be loaded is logged and left empty, but the flight still gets its view,
  // which Abort then takes off the board.
  lost->Init(arena.Get(), launch);
  EXPECT_FALSE(lost->trail);
  EXPECT_TRUE(log.Contains("DskProjectileLogicObj::Init -> Failed to load particle effect: effects\\no_such_trail.vyr"));
  lost->Abort(arena.Get());
  EXPECT_FALSE(lost->view->IsInScene()) << "aborting evaporates the view";
  // The manager is shared by the whole process, so the effects are taken out again and later tests
  // do not find them.
  Vyr::EffectManager::Get()->RemoveObject(trailFx.Get());
  Vyr::EffectManager::Get()->RemoveObject(impactFx.Get());
}

}  // namespace
}  // namespace BattleTest
