// The summon spark (its delay, flight, trail, glow, burst and sounds) and the angel figure (its
// descent, hovering, wings and departure).
#include <cmath>
#include <vector>

#include "dungeon/objects/visual_angel_obj.h"
#include "dungeon/objects/visual_spark_obj.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/particle_effect.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// Runs sparks on a 3 by 3 floor. Effects and sounds exist only in tests that call
// KnowSparkFiles(), so the others also show how a spark behaves without its files.
class SparkTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    // The glow queue belongs to the class and not to one scene, so glows left by an earlier test
    // would otherwise be counted here.
    EmwDungeonBase::LightSpriteQueue().clear();
  }
  // The effects and sounds go before the fixture takes the root and its managers down.
  void TearDown() override {
    trail = nullptr;
    burst = nullptr;
    startSound = nullptr;
    hitSound = nullptr;
    DungeonFixture::TearDown();
  }
  // The two effects are those of variant 2, the variant that Spark() creates. They must be known
  // before a spark tries to spawn them.
  void KnowSparkFiles() {
    trail = KnownEffect("effects\\summon_spark_2.vyr");
    burst = KnownEffect("effects\\summon_spark_exp_2.vyr");
    startSound = ManagedSound(EmwVisualSparkObj::kStartSound);
    hitSound = ManagedSound(EmwVisualSparkObj::kHitSound);
  }
  Vyr::StrongRef<EmwVisualSparkObj> Spark(Vyr::Point2D<float> from, Vyr::Point2D<float> to, float factor,
                                          float delay) {
    Vyr::StrongRef<EmwVisualSparkObj> spark(new EmwVisualSparkObj);
    spark->radius = 5.0f;
    spark->flags = 0x1940;
    spark->Init(2, from, to, factor, delay);
    EXPECT_TRUE(scene->InsertDungObj(spark.Get(), false));
    return spark;
  }
  std::vector<EmwPartFXObj*> Effects(const char* name) {
    std::vector<EmwPartFXObj*> out;
    // An effect object may have no instance, so that is checked before its name is read.
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>())
      if (fx->GetEffectInstance() && fx->GetEffectInstance()->GetEffect()->GetName() == name) out.push_back(fx);
    return out;
  }
  // A sound counts as requested once it is in the scene's pending set. Nothing has to be played
  // for the tests to see it.
  bool Requested(Vyr::Sound* sound) { return scene->GetPendingSounds().count(sound) != 0; }

  Vyr::StrongRef<Vyr::ParticleEffect> trail, burst;
  Vyr::StrongRef<Vyr::Sound> startSound, hitSound;
};

TEST_F(SparkTest, AClosePointReachedAsTheDelayRunsOutSpawnsTrailBurstAndBothSoundsInOneFrame) {
  KnowSparkFiles();
  Vyr::StrongRef<EmwVisualSparkObj> spark = Spark({100, 100}, {101, 100}, 1.0f, 0.5f);
  spark->trailOffset = {4, -6};
  // This uses 0.3 s of the 0.5 s delay. The next update of the same length crosses the end of the
  // delay.
  spark->UpdateObj(0.3f, scene.Get());
  EXPECT_TRUE(ObjectsOf<EmwPartFXObj>().empty()) << "nothing while the delay runs";
  EXPECT_TRUE(spark->IsInScene());

  spark->UpdateObj(0.3f, scene.Get());
  ASSERT_EQ(Effects("effects\\summon_spark_2.vyr").size(), 1u);
  EmwPartFXObj* flight = Effects("effects\\summon_spark_2.vyr")[0];
  // The spark keeps a pointer to the trail, and the trail follows the spark, so the two must agree
  // on each other.
  EXPECT_EQ(spark->GetFlightEffect(), flight);
  EXPECT_EQ(flight->GetFollowedObj(), spark.Get());
  EXPECT_TRUE(flight->HasFlags(Flags::FLAG_SAVED));
  EXPECT_TRUE(flight->HasFlags(Flags::FLAG_EFFECT_STEP)) << "takes the spark's effect-step bit";
  EXPECT_EQ(flight->emitterOffset.x, 0.0f) << "the arrival puts the trail back on the spark";
  EXPECT_EQ(flight->emitterOffset.y, 0.0f);

  ASSERT_EQ(Effects("effects\\summon_spark_exp_2.vyr").size(), 1u);
  EmwPartFXObj* explosion = Effects("effects\\summon_spark_exp_2.vyr")[0];
  // The burst appears at the spark's own x of 100, not at the target's 101, and one unit less in
  // y.
  EXPECT_EQ(explosion->x, 100.0f);
  EXPECT_EQ(explosion->y, 99.0f);
  EXPECT_TRUE(explosion->autoRelease);
  EXPECT_FALSE(explosion->HasFlags(Flags::FLAG_MAIN_PASS));
  EXPECT_TRUE(explosion->HasFlags(Flags::FLAG_FLOOR_PASS | Flags::FLAG_EFFECT_STEP));
  EXPECT_TRUE(Requested(startSound.Get()));
  EXPECT_TRUE(Requested(hitSound.Get()));
  // The spark has left the scene within this same update. The test's strong reference keeps the
  // object alive, so its state can still be read.
  EXPECT_FALSE(spark->IsInScene());
  EXPECT_TRUE(spark->HasLanded());
}

TEST_F(SparkTest, FlightDependsOnDelayAndSpeedFactor) {
  KnowSparkFiles();
  struct Case {
    const char* name;
    float factor, delay;
    bool trailOfItsOwn, moves;
  };
  const Case cases[] = {
      {"delay 0: the creator spawns the trail", 1.0f, 0.0f, false, true},
      {"a delay: spawned when it runs out", 1.0f, 0.05f, true, true},
      {"speed factor 0 never moves", 0.0f, 0.05f, true, false},
      {"a negative factor holds still too", -2.0f, 0.0f, false, false},
      {"not a number holds still", std::nanf(""), 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<EmwVisualSparkObj> spark = Spark({100, 100}, {700, 100}, c.factor, c.delay);
    // At factor 1 without a delay, the ten steps of the speed ramp cover 275 units and each later
    // step covers 50. The 600 units are therefore done after about 17 of the 40 steps.
    for (int i = 0; i < 40; ++i) spark->UpdateObj(0.1f, scene.Get());
    // With a delay of 0 the spark does not spawn a trail itself, so the pointer stays null unless
    // the creator calls SpawnFlightEffect().
    EXPECT_EQ(spark->GetFlightEffect() != nullptr, c.trailOfItsOwn);
    EXPECT_EQ(spark->x > 100.0f, c.moves);
    EXPECT_EQ(spark->y, 100.0f);
    EXPECT_EQ(spark->HasLanded(), c.moves) << "4 s take a moving spark the 600 units";
    EXPECT_LE(spark->speed, EmwVisualSparkObj::kTopSpeed);
    // A spark that landed has already left the scene, while one that holds still has not. It must
    // go, along with the effects, so that the next case starts with an empty scene.
    if (spark->IsInScene()) scene->RemoveDungObj(spark.Get(), 0);
    for (EmwPartFXObj* fx : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(fx, 0);
  }
}

TEST_F(SparkTest, SpeedRampsToFiveHundredAndTheFactorScalesTheStep) {
  // The target is 1050 units away and the run covers 750, so the spark does not arrive and cut the
  // measurement short.
  Vyr::StrongRef<EmwVisualSparkObj> spark = Spark({100, 100}, {1150, 100}, 2.0f, 0.0f);
  spark->UpdateObj(0.1f, scene.Get());
  // The speed grows by 500 per second and is raised before the step is taken, so the first 0.1 s
  // already moves at 50.
  EXPECT_FLOAT_EQ(spark->speed, 50.0f);
  EXPECT_FLOAT_EQ(spark->x, 110.0f);  // 0.1 s x 50 x 2
  for (int i = 0; i < 11; ++i) spark->UpdateObj(0.1f, scene.Get());
  EXPECT_FLOAT_EQ(spark->speed, 500.0f);
  EXPECT_NEAR(spark->elapsed, 1.2f, 1e-4);
  // The first ten steps run at 50, 100 and so on up to 500, which sums to 2750, and two more run
  // at 500. That gives 100 + 0.2 x 3750 = 850.
  EXPECT_NEAR(spark->x, 100.0f + 0.1f * 2.0f * (2750.0f + 2.0f * 500.0f), 1e-2);
}

TEST_F(SparkTest, TheTrailWobblesAlongTheArcWithItsGlowAndWithoutATrailNothingGlows) {
  KnowSparkFiles();
  Vyr::StrongRef<EmwVisualSparkObj> spark = Spark({100, 100}, {500, 100}, 1.0f, 0.0f);
  spark->trailOffset = {10, 20};
  // The delay is 0, so the test plays the creator's part and spawns the trail. The offset has to
  // be set before this, because the new effect takes it over at once.
  spark->SpawnFlightEffect(scene.Get());
  EmwPartFXObj* flight = spark->GetFlightEffect();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->emitterOffset.x, 10.0f);
  EXPECT_EQ(flight->emitterOffset.y, 20.0f);

  // At the start (f = 0) the whole trail offset plus a little wobble; the glow sits on the trail,
  // queued before the spark moves on.
  spark->UpdateObj(0.1f, scene.Get());
  std::vector<EmwLightSprite>& glows = EmwDungeonBase::LightSpriteQueue();
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(glows[0].sprite, EmwVisualSparkObj::kGlowSprite);
  EXPECT_EQ(glows[0].scale, 3.0f);
  EXPECT_EQ(glows[0].color, 0x80FFFFFFu);
  // The spark stood at x = 100 when the glow was queued. The wobble is not predicted here, only
  // that glow and trail share the same offset.
  EXPECT_FLOAT_EQ(glows[0].x, 100.0f + flight->emitterOffset.x);
  EXPECT_FLOAT_EQ(glows[0].y, 100.0f + flight->emitterOffset.y);

  // At f = 0.75 the trail is 70 units up with a quarter of its offset left; the noise is sampled on
  // lattice points (q = 2), where it is 0.
  spark->elapsed = 2.0f;
  spark->SetPos(400, 100);  // T = 300, D = 100: f = 0.75
  glows.clear();
  // A step of 0 keeps the elapsed time at 2 and the spark at x = 400, so f stays exactly 0.75. The
  // offset of 10, 20 shrinks to 2.5, 5 and the arc then takes 70 off y.
  spark->UpdateObj(0.0f, scene.Get());
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_NEAR(flight->emitterOffset.x, 2.5f, 1e-4);
  EXPECT_NEAR(flight->emitterOffset.y, 5.0f - 70.0f, 1e-4);
  EXPECT_NEAR(glows[0].y, 100.0f + 5.0f - 70.0f, 1e-4);

  // A spark whose trail file is missing still flies and arrives, but queues no glow.
  Vyr::StrongRef<EmwVisualSparkObj> bare(new EmwVisualSparkObj);
  // No effect file is known for variant 9, so spawning the trail leaves the pointer null.
  bare->Init(9, {200, 300}, {260, 300}, 1.0f, 0.0f);
  ASSERT_TRUE(scene->InsertDungObj(bare.Get(), false));
  bare->SpawnFlightEffect(scene.Get());
  EXPECT_EQ(bare->GetFlightEffect(), nullptr);
  glows.clear();
  // Four steps of the ramp already cover 5 + 10 + 15 + 20 = 50 of the 60 units, so 30 steps are
  // ample. The bound ends the loop if the spark never lands.
  for (int i = 0; i < 30 && !bare->HasLanded(); ++i) bare->UpdateObj(0.1f, scene.Get());
  EXPECT_TRUE(bare->HasLanded());
  EXPECT_TRUE(glows.empty());
}

TEST_F(SparkTest, ArrivedSparkBurstsNoMoreAndTheRecordReadsBack) {
  KnowSparkFiles();
  Vyr::StrongRef<EmwVisualSparkObj> spark = Spark({100, 100}, {100.5f, 100}, 1.5f, 0.0f);
  // Setting this by hand stands for a spark that had already burst when it was saved. The update
  // must still request the hit sound and remove the spark, but not spawn a second burst.
  spark->arrived = true;
  spark->trailOffset = {3, 4};
  spark->elapsed = 0.25f;
  RecordStream saved(false);
  // Saved before the update below, so the record holds the elapsed time of 0.25 as it was set.
  ASSERT_TRUE(spark->Serialize(&saved, scene.Get()));
  spark->UpdateObj(0.1f, scene.Get());
  EXPECT_TRUE(Effects("effects\\summon_spark_exp_2.vyr").empty());
  EXPECT_TRUE(Requested(hitSound.Get()));
  EXPECT_FALSE(spark->IsInScene());

  Vyr::StrongRef<EmwVisualSparkObj> loaded(new EmwVisualSparkObj);
  RecordStream reading(true, saved.bytes);
  ASSERT_TRUE(loaded->Serialize(&reading, scene.Get()));
  EXPECT_EQ(reading.position, saved.bytes.size());
  EXPECT_EQ(loaded->variant, 2);
  EXPECT_EQ(loaded->target.x, 100.5f);
  EXPECT_EQ(loaded->trailOffset.y, 4.0f);
  EXPECT_EQ(loaded->speedFactor, 1.5f);
  EXPECT_EQ(loaded->elapsed, 0.25f);
  EXPECT_TRUE(loaded->arrived);
  // Five bytes are missing from the end, so the read must report failure and not accept a
  // half-filled spark.
  std::vector<uint8_t> cut(saved.bytes.begin(), saved.bytes.end() - 5);
  RecordStream shortReading(true, cut);
  Vyr::StrongRef<EmwVisualSparkObj> broken(new EmwVisualSparkObj);
  EXPECT_FALSE(broken->Serialize(&shortReading, scene.Get()));
}

// An angel hierarchy: a "wings" part shown in "wings_open" and hidden in "wings_close".
Vyr::HierHierarchy* MakeAngelFigure(const std::string& name) {
  auto* h = new Vyr::HierHierarchy(name);
  h->direction_count = 1;
  auto* direction = new Vyr::HierDirection("dir0");
  h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
  for (const char* partName : {"body", "wings"}) {
    auto* part = new Vyr::HierBodyPart(partName);
    part->m_RenderPass = 1;
    // One entry per state, in the order the states are inserted below: default, wings_open,
    // wings_close. A 1 hides the part, so only the wings in the third state are hidden.
    part->m_StateVisibility = {0, 0, uint8_t(std::string(partName) == "wings" ? 1 : 0)};
    h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
    auto* point = new Vyr::HierElementRefPoint(std::string(partName) + ".0");
    part->AddElement(point);
    // The same point is added to both the body part and the direction, which ties the part to the
    // figure's only direction.
    direction->AddElement(point);
  }
  for (const char* stateName : {"default", "wings_open", "wings_close"})
    h->InsertObject(new Vyr::HierState(stateName), Vyr::HierHierarchy::STATES, 1);
  h->SetDefaultState(h->States()[0]);
  // Built after the direction, the parts and their points have been added.
  h->BuildDirectionTable();
  return h;
}

// Places one angel with the small figure above in the scene. WingsShown() reads the figure
// instance itself, so it shows what the flapping did and not just the angel's own counters.
class AngelTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
    // The figure must be registered before SetHierarchy() asks for it by name.
    Vyr::HierarchyManager::Get()->InsertObject(MakeAngelFigure("figures\\angel.vyr"));
    angel = new EmwVisualAngelObj;
    ASSERT_TRUE(angel->SetHierarchy("figures\\angel.vyr", 0));
    angel->SetPos(300, 300);
    ASSERT_TRUE(scene->InsertDungObj(angel.Get(), false));
  }
  // The angel's figure goes before the fixture takes the hierarchy manager down.
  void TearDown() override {
    angel = nullptr;
    DungeonFixture::TearDown();
  }
  bool WingsShown() { return angel->GetInstance()->GetBodyPartEnabled("wings"); }
  Vyr::StrongRef<EmwVisualAngelObj> angel;
};

TEST_F(AngelTest, ArrivingDescendsWithAGrowingLightAndSettlesIntoHoveringAfterPointEightSeconds) {
  angel->SetLightParams(1.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
  ASSERT_NE(angel->light, nullptr);
  // Switched on here so that the check after settling can show the arrival turning it off.
  angel->GetInstance()->SetWobbleEnabled(true);
  angel->SetState(EmwVisualAngelObj::STATE_ARRIVING);
  // Halfway through the arrival the light is 4.8 + 2.5 = 7.3 in size. The lift still has its
  // starting value of 50, because the timer was 0 when the frame began.
  angel->UpdateObj(0.4f, scene.Get());
  EXPECT_FLOAT_EQ(angel->lift, 50.0f) << "the lift is taken from the timer before the frame";
  EXPECT_FLOAT_EQ(angel->alpha, 0.8f);
  EXPECT_FLOAT_EQ(angel->light->size, 0.4f * 12.0f + 2.5f);
  EXPECT_EQ(angel->GetState(), EmwVisualAngelObj::STATE_ARRIVING);
  angel->UpdateObj(0.4f, scene.Get());
  EXPECT_EQ(angel->GetState(), EmwVisualAngelObj::STATE_HOVERING);
  // The light is sized once more in the settling update, with the full 0.8 s: 9.6 + 2.5 = 12.1.
  EXPECT_FLOAT_EQ(angel->light->size, 12.1f);
  EXPECT_EQ(angel->lift, 0.0f);
  EXPECT_EQ(angel->alpha, 1.0f);
  EXPECT_EQ(angel->stateTimer, 0.0f);
  EXPECT_EQ(angel->wingsOpen, 0);
  // A negative timer keeps the wings from flapping, so they stay hidden through the hovering
  // update below.
  EXPECT_LT(angel->wingTimer, 0.0f);
  EXPECT_FALSE(WingsShown());
  EXPECT_FALSE(angel->GetInstance()->GetWobbleEnabled());

  // Hovering bobs 0 to 3 units over two seconds; the wings stay still.
  angel->UpdateObj(1.0f, scene.Get());
  EXPECT_FLOAT_EQ(angel->bob, 3.0f);
  EXPECT_FALSE(WingsShown());
}

TEST_F(AngelTest, LeavingRisesToFiftyFadesAtOnePerSecondAndLeavesWithALightFade) {
  angel->SetLightParams(5.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
  angel->alpha = 1.0f;
  angel->bob = 2.0f;
  // A negative wing timer keeps flapping out of this test.
  angel->wingTimer = -1.0f;
  angel->SetState(EmwVisualAngelObj::STATE_LEAVING);
  float lift = 0;
  for (int i = 1; i <= 4; ++i) {
    angel->UpdateObj(0.25f, scene.Get());
    SCOPED_TRACE(i);
    EXPECT_GT(angel->lift, lift);
    EXPECT_LE(angel->lift, 50.0f);
    lift = angel->lift;
    EXPECT_FLOAT_EQ(angel->alpha, 1.0f - 0.25f * float(i));
    // Alpha falls by 0.25 a step and reaches 0 on the fourth, and the angel leaves the scene in
    // that same update.
    EXPECT_EQ(angel->IsInScene(), i < 4);
  }
  // Each of the four updates multiplies the bob by 0.9, so it eases out through 1.8, 1.62 and
  // 1.458 to about 1.312 instead of jumping to 0.
  EXPECT_FLOAT_EQ(angel->bob, 2.0f * 0.9f * 0.9f * 0.9f * 0.9f);
  EXPECT_EQ(ObjectsOf<EmwLightFadeObj>().size(), 1u) << "its light fades out over a second where it was";
}

TEST_F(AngelTest, WingsFlapEveryThreeTenthsAndVisibilityEasesIn) {
  // 99 matches none of the angel's states, so only the parts that run in every state, the wings
  // and the visibility, change.
  angel->SetState(99);  // the state logic frozen
  angel->wingTimer = 0;
  angel->wingsOpen = 1;
  // The wings start out hidden while wingsOpen is 1, so the first flap has to show them.
  angel->GetInstance()->SetBodyPartShow("wings", false, 0.0f);
  std::vector<bool> shown;
  for (int i = 0; i < 6; ++i) {
    angel->UpdateObj(0.125f, scene.Get());
    shown.push_back(WingsShown());
  }
  // The timer passes 0.3 at every third update (0.375; reset to 0): open, then closed.
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_EQ(angel->visibility, 1.0f);
  EXPECT_EQ(angel->alpha, 0.0f) << "a frozen state leaves the alpha alone";
}

}  // namespace
}  // namespace DungeonTest
